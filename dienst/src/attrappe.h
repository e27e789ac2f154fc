#pragma once
// Built-in sample answers that stand in for the backend in demo mode.

#include "ergebnis.h"
#include "json.h"

#include <optional>
#include <string>

namespace ghp {

/// The demo answer to a command, or absent when the demo does not handle it.
std::optional<Ergebnis<Json>> attrappe_antwort(const std::string& befehl, const Json& argument);

} // namespace ghp
