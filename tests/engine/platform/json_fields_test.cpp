/*
 * Checks the way from JSON text to typed fields: parsing gives no value for bad text, and
 * readField either fills its target and returns true or leaves the target alone and returns false.
 * The tables start from targets with known values, so a refused read that still wrote something
 * shows up. One test combines the reads into a record, and the last one feeds malformed and deeply
 * nested text to the parser.
 */
#include "engine/platform/json_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

using nlohmann::json;

// A record filled from a feed object, as the game's reader of feed entries would do it.
struct Entry {
    int id = 0;
    std::string bundle_id;
    bool active = false;
    float weight = 1.0f;
};

// The results of the reads are ignored: a refused read leaves the member's initial value in place,
// which is how the defaults survive.
Entry readEntry(const json& object) {
    Entry entry;
    readField(object, "id", entry.id);
    readField(object, "bundle_id", entry.bundle_id);
    readField(object, "active", entry.active);
    readField(object, "weight", entry.weight);
    return entry;
}

TEST(JsonFields, RecordTakesTheKeysItHasAndKeepsDefaultsForTheRest) {
    // The adjacent raw strings join into one object. Keys that readEntry does not ask for, such as
    // image_url, have no effect.
    const auto full = parseJsonObject(
        R"({"id":7,"bundle_id":"com.maker.boats","image_url":"x","active":true,"weight":0.5,)"
        R"("hit_link":"https://example.com"})");
    ASSERT_TRUE(full);
    const Entry entry = readEntry(*full);
    EXPECT_EQ(entry.id, 7);
    EXPECT_EQ(entry.bundle_id, "com.maker.boats");
    EXPECT_TRUE(entry.active);
    // 0.5 has an exact float form, so plain equality works.
    EXPECT_EQ(entry.weight, 0.5f);

    const auto partial = parseJsonObject(R"({"bundle_id":"com.maker.tanks","extra":[1,2]})");
    ASSERT_TRUE(partial);
    const Entry sparse = readEntry(*partial);
    EXPECT_EQ(sparse.id, 0);
    EXPECT_EQ(sparse.bundle_id, "com.maker.tanks");
    EXPECT_FALSE(sparse.active);
    EXPECT_EQ(sparse.weight, 1.0f);
}

TEST(JsonFields, IntegerFieldsTakeWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool read;
        int value;  // the field afterwards; it starts at -1
    };
    // The value counts, not its spelling: 5.0 is read and 5.7 is not. Both ends of the int range
    // are tried together with their nearest neighbours outside it. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {R"({"n":5})", true, 5},
        {R"({"n":-7})", true, -7},
        {R"({"n":5.0})", true, 5},
        {R"({"n":2147483647})", true, 2147483647},
        {R"({"n":-2147483648})", true, -2147483647 - 1},
        {R"({"n":2147483648})", false, -1},
        {R"({"n":-2147483649})", false, -1},
        {R"({"n":18446744073709551615})", false, -1},
        {R"({"n":1e300})", false, -1},
        {R"({"n":5.7})", false, -1},
        {R"({"n":"5"})", false, -1},
        {R"({"n":true})", false, -1},
        {R"({"n":null})", false, -1},
        {R"({"n":[5]})", false, -1},
        {R"({"N":5})", false, -1},
        {R"({})", false, -1},
        {R"([5])", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsed with parseJson rather than parseJsonObject, so that the array [5] reaches
        // readField too.
        const auto document = parseJson(c.text);
        ASSERT_TRUE(document);
        int field = -1;
        // The return value matters beside the field: 18446744073709551615 cut down to 32 bits is
        // -1, the starting value, so the field alone could not tell a wrapped read from a refused
        // one.
        EXPECT_EQ(readField(*document, "n", field), c.read);
        EXPECT_EQ(field, c.value);
    }
}

TEST(JsonFields, FloatBoolAndStringFieldsTakeTheirOwnTypeOnly) {
    struct Case {
        const char* text;
        bool floatRead;
        float floatValue;  // starts at -1
        bool boolRead;
        bool boolValue;  // starts true
        bool stringRead;
        std::string stringValue;  // starts "default"
    };
    const Case cases[] = {
        {R"({"v":1.5})", true, 1.5f, false, true, false, "default"},
        {R"({"v":2})", true, 2.0f, false, true, false, "default"},
        {R"({"v":1e39})", false, -1.0f, false, true, false, "default"},
        {R"({"v":false})", false, -1.0f, true, false, false, "default"},
        {R"({"v":0})", true, 0.0f, false, true, false, "default"},
        {R"({"v":"true"})", false, -1.0f, false, true, true, "true"},
        {R"({"v":""})", false, -1.0f, false, true, true, ""},
        {R"({"v":"caf\u00e9"})", false, -1.0f, false, true, true, "caf\xc3\xa9"},
        {R"({"v":null})", false, -1.0f, false, true, false, "default"},
        {R"({"v":{"w":1}})", false, -1.0f, false, true, false, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = parseJson(c.text);
        ASSERT_TRUE(document);
        // The same key is read three times, and the type of the target decides whether the value
        // fits.
        float number = -1.0f;
        bool flag = true;
        std::string text = "default";
        EXPECT_EQ(readField(*document, "v", number), c.floatRead);
        EXPECT_EQ(number, c.floatValue);
        EXPECT_EQ(readField(*document, "v", flag), c.boolRead);
        EXPECT_EQ(flag, c.boolValue);
        EXPECT_EQ(readField(*document, "v", text), c.stringRead);
        EXPECT_EQ(text, c.stringValue);
    }
}

TEST(JsonFields, ParsingNeverThrows) {
    struct Case {
        std::string text;
        bool parses;
        bool isObject;
    };
    // The 9-byte text is a complete 8-byte object followed by a zero byte, which counts as
    // trailing text. The 100000 unclosed brackets must fail and the 5000 closed levels must parse,
    // both without a crash.
    const Case cases[] = {
        {R"({"id":1})", true, true},
        {R"([{"id":1}])", true, false},
        {"5", true, false},
        {"", false, false},
        {"{", false, false},
        {R"({"id":1} ,)", false, false},
        {R"({"id":1},{"id":2})", false, false},
        {R"({'id':1})", false, false},
        {R"({"id":1,})", false, false},
        {"{\"s\":\"\xff\"}", false, false},
        {std::string("{\"id\":1}\0", 9), false, false},
        {std::string(100000, '['), false, false},
        {std::string(5000, '[') + std::string(5000, ']'), true, false},
    };
    for (const Case& c : cases) {
        // Shortened because one of the texts is 100000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(parseJson(c.text).has_value(), c.parses);
        EXPECT_EQ(parseJsonObject(c.text).has_value(), c.isObject);
    }
}

}  // namespace
}  // namespace tw
