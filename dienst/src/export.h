#pragma once
// The user's own step data as a CSV file in the documents folder.

#include "ergebnis.h"
#include "json.h"

namespace ghp {

struct Verzeichnisse;

/// Writes every counted day of the journal to gassenhupf-schritte.csv in the documents
/// folder, replacing the file atomically; answers {"datei": path, "tage": rows}.
Ergebnis<Json> schritte_exportieren(const Verzeichnisse& verzeichnisse);

} // namespace ghp
