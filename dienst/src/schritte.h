#pragma once
// Uploading the journal's daily totals, and reading the journal.

#include "ergebnis.h"
#include "json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ghp {

struct Dienstkontext;

/// Date text → step count, in date order.
using Tagesstaende = std::map<std::string, std::uint64_t>;

/// Uploads the recent days that grew; background runs report "nothing to do" as success.
Ergebnis<Json> schritte_hochladen(Dienstkontext& kontext, const Json& argument, bool hintergrund);

/// The settings' step length in metres; 0.7 when missing or outside 0.3…1.5.
double schrittlaenge(const Json& einstellungen);

/// The walked distance in metres, rounded to tenths (halves away from zero).
double distanz_meter(double schrittlaenge, std::uint64_t schritte);

/// The counted days of the step journal; never fails.
Tagesstaende tagebuch_lesen(const std::string& datenverzeichnis);

/// The server's daily values, or absent when one element cannot be read.
std::optional<Tagesstaende> serverstand_lesen(const Json& wert);

/// A step count from a number or a digit text, or absent.
std::optional<std::uint64_t> zahl_lesen(const Json* wert);

/// Appends one timestamped line to the upload log.
void protokoll_notieren(const std::string& datenverzeichnis, const std::string& nachricht);

} // namespace ghp
