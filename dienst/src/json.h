#pragma once
// The service's JSON value and its text form: compact, keys in byte order, raw UTF-8.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ghp {

using Json = nlohmann::json;

/// Deepest nesting of arrays and objects accepted when parsing.
constexpr int json_tiefe_max = 128;

/// Compact text: no white space, members in ascending key order, only '"', '\\' and
/// control characters escaped, floating-point numbers always with a fraction part.
std::string json_text(const Json& wert);

/// Exactly one JSON value (white space around it allowed), nested at most
/// json_tiefe_max deep; anything else is absent.
std::optional<Json> json_parsen(std::string_view text);

/// The parser's description of why text is not one JSON value; empty when it is.
std::string json_parsefehler(std::string_view text);

/// The member of an object, or nullptr when it is missing or the value is no object.
const Json* json_mitglied(const Json& objekt, const char* name);

/// The value of a JSON integer within the signed 64-bit range, else absent.
std::optional<std::int64_t> ganzzahl_wert(const Json& wert);

} // namespace ghp
