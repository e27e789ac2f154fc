#pragma once
// The built-in root certificate set, generated at build time (dienst/wurzeln.cmake).

#include <string_view>

namespace ghp {

/// Mozilla's root certificates as one PEM bundle ("## Bundle of CA Root Certificates").
std::string_view eingebaute_wurzeln();

} // namespace ghp
