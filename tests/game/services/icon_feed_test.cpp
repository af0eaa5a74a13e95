/*
 * Feeds JSON texts to the icon reader and checks what becomes of them, from the raw body to the
 * store page that a tap opens. readIconFeed() either gives a list of entries or refuses the body
 * as a whole; unknown fields and values of the wrong type cost only themselves, while broken
 * syntax or too much nesting costs everything. An entry then has to pass isShowable() to be shown,
 * and CallIcon() checks the identifier again before it builds a link. Only the link test needs a
 * runtime, because links go through the grown-up gate; the others call plain functions.
 */
#include "game/services/icon_feed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/browser.h"
#include "game/services/grown_up_gate.h"
#include "tests/support/runtime_fixture.h"

namespace tw {
namespace {

// Keeps the order and gives an entry without an identifier as an empty string, so comparing the
// lists also checks how many entries were read.
std::vector<std::string> bundles(const std::vector<IconAd>& entries) {
    std::vector<std::string> out;
    for (const IconAd& ad : entries)
        out.push_back(ad.bundle_id);
    return out;
}

TEST(IconFeed, ReadsEveryObjectOfTheArrayInOrder) {
    struct Case {
        const char* body;
        std::vector<std::string> bundles;
    };
    const Case cases[] = {
        {"[]", {}},
        {R"([{"bundle_id":"com.a"}])", {"com.a"}},
        {R"([{"bundle_id":"com.a"},{"bundle_id":"com.b"}])", {"com.a", "com.b"}},
        // Pretty-printed: spaces and line breaks between and inside the objects.
        {"[\n  {\n    \"bundle_id\": \"com.a\"\n  } ,\n  {\"bundle_id\" : \"com.b\"}\n]\n",
         {"com.a", "com.b"}},
        // A "}" inside a string is text, not the end of an object.
        {R"([{"bundle_id":"com.a","hit_link":"}{"},{"bundle_id":"com.b"}])", {"com.a", "com.b"}},
        // Values that are not objects are skipped; the objects around them stay.
        {R"([1,{"bundle_id":"com.a"},"x",null,["inner",2],[],{"bundle_id":"com.b"}])",
         {"com.a", "com.b"}},
        // A repeated key: the last value counts.
        {R"([{"bundle_id":"com.a","bundle_id":"com.b"}])", {"com.b"}},
    };
    for (const Case& c : cases) {
        auto entries = readIconFeed(c.body);
        // An empty array gives a list with nothing in it, which is a success and differs from a
        // refusal. The assertion also guards the dereference on the next line.
        ASSERT_TRUE(entries) << c.body;
        EXPECT_EQ(bundles(*entries), c.bundles) << c.body;
    }
}

TEST(IconFeed, ABodyThatIsNotAnArrayIsRefused) {
    // Valid JSON is not enough: an object or null at the top is refused too. "[{}" lacks its end,
    // and "[],[]" has text after an array that was already complete.
    for (const char* body : {"", "garbage", "{}", R"({"bundle_id":"com.a"})", "[{}", "[],[]",
                             "<html>500</html>", "null"}) {
        EXPECT_FALSE(readIconFeed(body)) << body;
    }
}

TEST(IconFeed, AFieldTheFeedHasGrownIsSkippedAndItsEntriesStay) {
    // Objects and arrays in an entry, or in the array: skipped, within bounds; a known field
    // holding one keeps its default.
    const struct {
        const char* body;
        std::vector<std::string> bundles;
    } cases[] = {
        {R"([{"bundle_id":"com.a","extra":{"nested":1}},{"bundle_id":"com.b"}])",
         {"com.a", "com.b"}},
        {R"([{"list":[1,[2,{"x":"}"}],3],"bundle_id":"com.a","active":true}])", {"com.a"}},
        {R"([{"bundle_id":{"id":"com.a"},"image_link":["x"]}])", {""}},
        {R"([[{"bundle_id":"com.a"}],{"bundle_id":"com.b"}])", {"com.b"}},
        {R"([[[]]])", {}},
        {R"([{"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":1}}}}}}},"bundle_id":"com.deep"}])",
         {"com.deep"}},
    };
    // An entry whose identifier is an object is still an entry, with an empty identifier. An
    // object inside a nested array is not one: only direct members of the outer array count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto entries = readIconFeed(c.body);
        ASSERT_TRUE(entries);
        std::vector<std::string> bundles;
        for (const IconAd& e : *entries)
            bundles.push_back(e.bundle_id);
        EXPECT_EQ(bundles, c.bundles);
    }
    // The field to skip stands between two known ones, so the reader has to find the exact end of
    // the inner object to get "active" right.
    const auto kept = readIconFeed(R"([{"bundle_id":"com.a","extra":{"n":1},"active":true}])");
    ASSERT_TRUE(kept && kept->size() == 1u);
    EXPECT_TRUE((*kept)[0].active) << "the fields after the skipped one are read";
}

TEST(IconFeed, WhatIsSkippedIsBoundedInDepthAndSize) {
    // Near the 1 MiB body limit: nesting as deep as a hostile server can send. Reading stops
    // nine levels below an entry, so refusing it costs no more than reading its first bytes.
    const std::string deep = std::string(500000, '[') + std::string(500000, ']');
    // Nested only one array deep and about 20,000 characters long, far below the body limit, so it
    // is the number of skipped values that gets it refused.
    std::string many = R"([{"bundle_id":"com.a","extra":[)";
    for (int i = 0; i < 10001; ++i)
        many += i ? ",0" : "0";
    many += "]}]";
    // The deep text stands alone, before a good entry and after one: an entry that was already
    // read does not save the body. The case with nine brackets under a field is the smallest depth
    // refused, next to the eight accepted below.
    const std::string bodies[] = {
        deep,
        "[" + deep + R"(,{"bundle_id":"com.a"}])",
        R"([{"bundle_id":"com.a"},)" + deep + "]",
        R"([{"bundle_id":"com.a","x":)" + std::string(9, '[') + std::string(9, ']') + "}]",
        many,
    };
    for (const std::string& body : bodies) {
        // Prints only the start, as some of these bodies are a million characters long.
        EXPECT_FALSE(readIconFeed(body)) << body.substr(0, 60);
    }
    // Eight levels below the entry are still read past.
    EXPECT_TRUE(readIconFeed(R"([{"bundle_id":"com.a","x":)" + std::string(8, '[') +
                             std::string(8, ']') + "}]"));
}

TEST(IconFeed, AnyBytesAreSafeToRead) {
    // Cut-off, NUL-holding and invalid texts: each is refused, none reads past its end.
    const std::string good = R"([{"bundle_id":"com.a","active":true},{"id":2}])";
    // Tries each proper beginning of the text, from nothing at all up to the one that lacks only
    // the closing bracket.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(readIconFeed(good.substr(0, length))) << length;
    }
    // The length is given because a string built from the bare literal would end at the NUL; 21
    // counts the whole text, with the NUL as one character. 1e999999 is well-formed JSON but too
    // large for a double.
    const std::string odd[] = {std::string("[{\"bundle_id\":\"a\0b\"}]", 21),
                               "[\"\xff\xfe\"]",
                               "[1e999999]",
                               "[-]",
                               "[{\"a\" 1}]",
                               "[{1:2}]",
                               "[,]",
                               "[1,]"};
    for (const std::string& body : odd) {
        EXPECT_FALSE(readIconFeed(body)) << body;
    }
    // The uncut text is accepted, so the refusals in the first loop come from the cuts and not
    // from its content.
    EXPECT_TRUE(readIconFeed(good));
}

TEST(IconFeed, FieldsTakeOnlyValuesOfTheirType) {
    auto entries = readIconFeed(R"([
        {"id": 7, "bundle_id": "com.a", "image_url": "u", "active": true,
         "image_link": "http://x/i.png", "hit_link": "h", "extra": "ignored"},
        {"id": "7", "bundle_id": 5, "active": 1, "image_link": null}
    ])");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    // Each text field holds a different value, so a mix-up between image_url and image_link would
    // show.
    const IconAd& full = (*entries)[0];
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.bundle_id, "com.a");
    EXPECT_EQ(full.image_url, "u");
    EXPECT_TRUE(full.active);
    EXPECT_EQ(full.image_link, "http://x/i.png");
    EXPECT_EQ(full.hit_link, "h");
    // The feed text has no such field, so it keeps its default.
    EXPECT_FALSE(full.ready);
    // Nothing is converted: the string "7" does not become a number and 1 does not count as true.
    // The entry itself stays in the list.
    const IconAd& wrong = (*entries)[1];  // every value of the wrong type: the defaults
    EXPECT_EQ(wrong.id, 0);
    EXPECT_EQ(wrong.bundle_id, "");
    EXPECT_FALSE(wrong.active);
    EXPECT_EQ(wrong.image_link, "");
}

TEST(IconFeed, OneObjectTextReadsAsOneEntry) {
    auto ad = IconAd::CreateIconFromJSON(R"({"id":3,"bundle_id":"com.a","active":true})");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->id, 3);
    EXPECT_TRUE(ad->active);
    // The reverse of the feed reader: here the text must be an object, and an array is refused.
    EXPECT_FALSE(IconAd::CreateIconFromJSON("[]"));
    // The id was complete before the text broke off, yet no half-filled entry comes back.
    EXPECT_FALSE(IconAd::CreateIconFromJSON(R"({"id":3)"));
}

TEST(IconFeed, OnlyActiveEntriesOfOtherAppsWithPlainIdentifiersShow) {
    struct Case {
        const char* bundle;
        bool active;
        bool shown;
    };
    // Letters of either case, digits, dots and underscores pass. Characters that could end or
    // extend the id in an address do not, nor do spaces, line breaks or letters outside ASCII,
    // such as the two-byte one in the last case.
    const Case cases[] = {
        {"com.maker.boats", true, true},          {"com.maker.boats", false, false},
        {"com.tidewatch.game", true, false},  // this app itself
        {"Com_Maker.Boats2", true, true},         {"", true, false},
        {"com.maker.boats&id=evil", true, false}, {"com.maker/../../evil", true, false},
        {"com.maker boats", true, false},         {"com.maker\"boats", true, false},
        {"com.maker;rm -rf", true, false},        {"com.maker\nboats", true, false},
        {"javascript:alert(1)", true, false},     {"com.m\xC3\xA4ker", true, false},
    };
    for (const Case& c : cases) {
        // Filled in by hand, not read from JSON, so the outcome rests on the filter alone.
        IconAd ad;
        ad.bundle_id = c.bundle;
        ad.active = c.active;
        EXPECT_EQ(isShowable(ad, "com.tidewatch.game"), c.shown) << c.bundle;
    }
}

// Built on the runtime fixture because the switch for the gate is kept in the runtime's settings.
class IconFeedLinkTest : public test::RuntimeTest {};

TEST_F(IconFeedLinkTest, CallIconOpensTheStorePageOfPlainIdentifiersOnly) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    setUrlOpener(opener);
    setGrownUpGateOn(false);  // the link opens at once
    IconAd ad;
    // Each of these would change the address or leave it without an app: "com.a&b=c" would add a
    // second parameter, and "com.a#frag" would cut the id short.
    for (const char* hostile : {"com.a&b=c", "x y", "com.a#frag", "", "../etc/passwd"}) {
        ad.bundle_id = hostile;
        ad.CallIcon();
        // The address itself comes back empty, so there is nothing to open even if the gate is
        // off.
        EXPECT_EQ(ad.storePageAddress(), "") << hostile;
    }
    EXPECT_TRUE(opener->opened().empty());
    // The same object is used again, which shows that a refusal depends on the current identifier
    // and leaves nothing behind.
    ad.bundle_id = "com.maker.boats";
    ad.CallIcon();
    EXPECT_EQ(
        opener->opened(),
        std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.boats"});
    // Reached on each run because the checks above are all EXPECTs. An ASSERT that failed would
    // return early and leave this recorder set for later tests.
    setUrlOpener(nullptr);
}

}  // namespace
}  // namespace tw
