/*
 * Parses text into a JSON document without exceptions, then copies single members into typed
 * fields. Each readField looks its key up through member(), checks the stored type and range, and
 * writes the field only after every check has passed, so a refused value leaves the default in
 * place.
 */
#include "engine/platform/json_fields.h"

#include <cmath>
#include <limits>

namespace tw {

namespace {

using nlohmann::json;

// The pointer refers into `object` and is valid only while that object lives unchanged. Null
// covers both a missing key and a value that is not an object.
const json* member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::optional<json> parseJson(std::string_view text) {
    // nlohmann's reader stops at a NUL byte as if the text ended there; JSON text never holds
    // one, so whatever follows it would be silently dropped.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before use.
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

std::optional<json> parseJsonObject(std::string_view text) {
    std::optional<json> document = parseJson(text);
    if (!document || !document->is_object()) return std::nullopt;
    return document;
}

bool readField(const json& object, std::string_view key, int& field) {
    const json* value = member(object, key);
    if (value == nullptr) return false;
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    // The unsigned case comes first because is_number_integer() is also true for unsigned values.
    // Read as signed, 18446744073709551615 would turn into -1 and pass the range check; here it is
    // refused.
    if (value->is_number_unsigned()) {
        const auto number = value->get<json::number_unsigned_t>();
        if (number > static_cast<json::number_unsigned_t>(high)) return false;
        field = static_cast<int>(number);
        return true;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<json::number_integer_t>();
        if (number < low || number > high) return false;
        field = static_cast<int>(number);
        return true;
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (!std::isfinite(number) || number != std::trunc(number)) return false;
        // Both int limits are exact as doubles, so 2147483647.0 passes and 2147483648.0 does not.
        // The check must precede the cast, which is undefined for values out of range.
        if (number < static_cast<double>(low) || number > static_cast<double>(high)) return false;
        field = static_cast<int>(number);
        return true;
    }
    return false;
}

bool readField(const json& object, std::string_view key, float& field) {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return false;
    const double number = value->get<double>();
    // The range is tested in double, before narrowing: 1e39 is refused, while 0.1 is accepted and
    // rounded to the nearest float.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    field = static_cast<float>(number);
    return true;
}

bool readField(const json& object, std::string_view key, bool& field) {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_boolean()) return false;
    field = value->get<bool>();
    return true;
}

bool readField(const json& object, std::string_view key, std::string& field) {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_string()) return false;
    field = value->get_ref<const std::string&>();
    return true;
}

}  // namespace tw
