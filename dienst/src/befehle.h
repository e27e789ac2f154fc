#pragma once
// The command dispatcher: names, argument readers, checks and the work behind each command.

#include "ergebnis.h"
#include "json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace ghp {

struct Dienstkontext;

/// Runs one command of the app; the error is a German message. nummer counts the requests
/// in the order in which they were read; settings writes take effect in that order.
Ergebnis<Json> befehl_ausfuehren(Dienstkontext& kontext, const std::string& befehl,
                                 const Json& argument, std::uint64_t nummer);

/// From and until of a step history request: until defaults to today, from to the
/// seven days ending with until.
std::pair<std::string, std::string> gesundheit_zeitraum(const Json& argument);

/// The member's text when it is a string, else the empty text.
std::string text_argument(const Json& argument, const char* name);

/// The member as a signed 64-bit integer (numbers saturate, texts are parsed), or absent.
std::optional<std::int64_t> ganzzahl_argument(const Json& argument, const char* name);

} // namespace ghp
