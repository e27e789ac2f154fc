#pragma once
// Built-in sample answers that stand in for the backend in demo mode.

#include "ergebnis.h"
#include "json.h"

#include <optional>
#include <string>

namespace ghp {

/// The demo answer to a command, or absent when the demo does not handle it. Its step
/// figures follow the step journal in the data directory.
std::optional<Ergebnis<Json>> attrappe_antwort(const std::string& befehl, const Json& argument,
                                               const std::string& datenverzeichnis);

} // namespace ghp
