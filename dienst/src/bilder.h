#pragma once
// Pictures downloaded once per address and served from the cache directory.

#include "ergebnis.h"
#include "json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ghp {

struct Dienstkontext;

/// The cached file of a picture address ({art, datei}), downloading it when needed.
Ergebnis<Json> bild_holen(Dienstkontext& kontext, const std::string& adresse);

/// 64-bit FNV-1a of the address as 16 lower-case hex digits.
std::string bildname(std::string_view adresse);

/// The type word of a downloaded picture: by its content, then by the content type.
std::string bildart(std::string_view inhalt, std::string_view inhaltstyp);

} // namespace ghp
