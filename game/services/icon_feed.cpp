#include "game/services/icon_feed.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tw {

namespace {

using nlohmann::json;

// Reads the feed as it streams past, one event per value, and builds the entries without
// holding the document. The feed is an array of objects; a field an entry holds that is itself
// an object or an array (a field the feed has grown) is skipped, as are arrays in the array,
// within bounds: nesting deeper than kDeepestSkipped levels below an entry, or more than
// kMostSkipped values skipped in one body, refuses the body at once, so a body nested a million
// deep costs no more than the bytes before that point. Values in the array that are not objects
// are skipped.
class FeedReader final : public json::json_sax_t {
public:
    static constexpr int kDeepestSkipped = 8;
    static constexpr int kMostSkipped = 10000;

    std::vector<IconAd> entries;

    bool null() override { return value(json(nullptr)); }
    bool boolean(bool v) override { return value(json(v)); }
    bool number_integer(number_integer_t v) override { return value(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(json(v)); }
    bool number_float(number_float_t v, const string_t& /*text*/) override {
        return value(json(v));
    }
    bool string(string_t& v) override { return value(json(std::move(v))); }
    bool binary(binary_t& /*v*/) override { return false; }  // JSON text has none

    bool start_object(std::size_t /*elements*/) override {
        ++depth_;
        if (depth_ == kBody) return false;  // the body itself: not an array
        if (depth_ == kElement) {
            current_ = json::object();
            return true;
        }
        return skipped();  // an object inside an entry or a skipped array
    }
    bool key(string_t& name) override {
        if (depth_ == kElement) key_ = std::move(name);
        return true;
    }
    bool end_object() override {
        if (depth_ == kElement) entries.push_back(IconAd::fromJson(current_));
        --depth_;
        return true;
    }
    bool start_array(std::size_t /*elements*/) override {
        ++depth_;
        if (depth_ == kBody) return true;  // the feed's array
        if (depth_ == kElement) {
            current_ = nullptr;  // an array in the array: skipped
            return skipped();
        }
        return skipped();
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

private:
    static constexpr int kBody = 1;
    static constexpr int kElement = 2;  // inside the feed's array: an entry or a skipped value

    // One more value or container skipped; false once past the bounds.
    bool skipped() {
        return depth_ - kElement <= kDeepestSkipped && ++skippedCount_ <= kMostSkipped;
    }

    bool value(json v) {
        if (depth_ == 0) return false;            // a lone value is not an array
        if (depth_ > kElement) return skipped();  // inside a skipped field
        // A value of an entry's key; values directly in the array are dropped.
        if (depth_ == kElement && current_.is_object()) current_[key_] = std::move(v);
        return true;
    }

    int depth_ = 0;
    int skippedCount_ = 0;
    json current_;
    string_t key_;
};

}  // namespace

std::optional<std::vector<IconAd>> readIconFeed(std::string_view body) {
    // nlohmann's reader stops at a NUL byte as if the text ended there; JSON text never holds
    // one, so whatever follows it would be silently dropped.
    if (body.find('\0') != std::string_view::npos) return std::nullopt;
    FeedReader reader;
    const bool complete = json::sax_parse(body.begin(), body.end(), &reader,
                                          json::input_format_t::json, /*strict=*/true);
    if (!complete) return std::nullopt;
    return std::move(reader.entries);
}

bool isShowable(const IconAd& ad, const std::string& ownIdentifier) {
    return ad.active && ad.bundle_id != ownIdentifier && IconAd::isSafeIdentifier(ad.bundle_id);
}

}  // namespace tw
