// Reading records from JSON objects: each field is filled from the key of the same name when
// the key holds a value of the field's type, and otherwise keeps the value it had (its default).
// Nothing here throws.
//
//     std::optional<nlohmann::json> entry = parseJsonObject(text);
//     if (!entry) return;                       // not a JSON object
//     readField(*entry, "id", ad.id);
//     readField(*entry, "bundle_id", ad.bundle_id);
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The parsed document, or empty when `text` is not one complete JSON value (a NUL byte
// anywhere makes it incomplete).
std::optional<nlohmann::json> parseJson(std::string_view text);

// The parsed document when it is a JSON object; empty for anything else.
std::optional<nlohmann::json> parseJsonObject(std::string_view text);

// Each readField sets `field` from object[key] and returns true when the key is there with a
// value of the field's type; otherwise (no such key, another type, `object` not an object) it
// leaves `field` as it was and returns false. The types match strictly:
//   int:    a JSON integer within int's range, or a number with no fraction (5.0); not 5.7,
//           not "5", not true
//   float:  any JSON number within float's range; not "1.5"
//   bool:   true or false only; not 0, 1 or "true"
//   string: a JSON string only; not a number
bool readField(const nlohmann::json& object, std::string_view key, int& field);
bool readField(const nlohmann::json& object, std::string_view key, float& field);
bool readField(const nlohmann::json& object, std::string_view key, bool& field);
bool readField(const nlohmann::json& object, std::string_view key, std::string& field);

}  // namespace tw
