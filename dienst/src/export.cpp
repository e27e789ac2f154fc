#include "export.h"

#include "einstellungen.h"
#include "kontext.h"
#include "schritte.h"

#include <charconv>

namespace ghp {

namespace {

// One decimal place with a point whatever the locale.
std::string eine_nachkommastelle(double zahl) {
    char puffer[64];
    auto ende = std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::fixed, 1);
    return std::string(puffer, ende.ptr);
}

std::string csv_text(const Tagesstaende& tage, double laenge) {
    std::string text = "datum,schritte,meter\n";
    for (const auto& [datum, schritte] : tage)
        text += datum + "," + std::to_string(schritte) + "," +
                eine_nachkommastelle(distanz_meter(laenge, schritte)) + "\n";
    return text;
}

} // namespace

Ergebnis<Json> schritte_exportieren(const Verzeichnisse& verzeichnisse) {
    Tagesstaende tage = tagebuch_lesen(verzeichnisse.daten);
    double laenge = schrittlaenge(einstellungen_laden(verzeichnisse.konfiguration));
    std::string datei = pfad(verzeichnisse.dokumente, "gassenhupf-schritte.csv");
    // An export killed while writing would leave its file in the user's own folder.
    tempreste_entfernen(datei);
    if (auto geschrieben = atomar_schreiben(datei, csv_text(tage, laenge), 0644); !geschrieben)
        return Fehler{"Export nicht gespeichert: " + geschrieben.fehler()};
    return Json{{"datei", datei}, {"tage", tage.size()}};
}

} // namespace ghp
