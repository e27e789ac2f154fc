#include "bilder.h"

#include "einstellungen.h"
#include "kontext.h"
#include "netz.h"
#include "text.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace ghp {

namespace {

const char* const bildarten[] = {"png", "jpg", "gif", "webp", "svg", "bild"};

// One lock per address, so one picture is downloaded once however many ask at a time.
class Bildsperren {
public:
    std::shared_ptr<std::mutex> fuer(const std::string& adresse) {
        std::lock_guard<std::mutex> sperre(tabellensperre_);
        auto& eintrag = sperren_[adresse];
        if (!eintrag) eintrag = std::make_shared<std::mutex>();
        return eintrag;
    }

private:
    std::mutex tabellensperre_;
    std::map<std::string, std::shared_ptr<std::mutex>> sperren_;
};

Bildsperren& bildsperren() {
    static Bildsperren sperren;
    return sperren;
}

Json antwort(const std::string& datei, const std::string& art) {
    return Json{{"art", art}, {"datei", datei}};
}

std::string dateiname(const std::string& verzeichnis, const std::string& name,
                      const std::string& art) {
    return pfad(verzeichnis, name + "." + art);
}

std::optional<Json> bild_suchen(const std::string& verzeichnis, const std::string& name) {
    for (const char* art : bildarten) {
        std::string datei = dateiname(verzeichnis, name, art);
        std::error_code fehler;
        if (std::filesystem::symlink_status(datei, fehler).type() !=
                std::filesystem::file_type::not_found &&
            !fehler)
            return antwort(datei, art);
    }
    return std::nullopt;
}

Ergebnis<Json> herunterladen(Dienstkontext& kontext, const std::string& adresse,
                             const std::string& verzeichnis, const std::string& name) {
    auto geladen = bild_anfrage(*kontext.agent, adresse);
    if (!geladen) return geladen.als_fehler();
    if (geladen->status != 200 || geladen->inhalt.empty())
        return Fehler{"Bild nicht geladen (HTTP " + std::to_string(geladen->status) + ")."};
    std::string art = bildart(geladen->inhalt, geladen->inhaltstyp);
    std::string datei = dateiname(verzeichnis, name, art);
    if (auto geschrieben = atomar_schreiben(datei, geladen->inhalt, 0644); !geschrieben)
        return Fehler{"Bild nicht gespeichert: " + geschrieben.fehler()};
    return antwort(datei, art);
}

} // namespace

std::string bildname(std::string_view adresse) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : adresse) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string bildart(std::string_view inhalt, std::string_view inhaltstyp) {
    if (beginnt_mit(inhalt, "\x89PNG")) return "png";
    if (beginnt_mit(inhalt, "\xff\xd8")) return "jpg";
    if (beginnt_mit(inhalt, "GIF8")) return "gif";
    if (inhalt.size() > 12 && beginnt_mit(inhalt, "RIFF") && inhalt.substr(8, 4) == "WEBP")
        return "webp";
    if (inhaltstyp.find("svg") != std::string_view::npos) return "svg";
    return "bild";
}

Ergebnis<Json> bild_holen(Dienstkontext& kontext, const std::string& adresse) {
    if (!beginnt_mit(adresse, "https://") && !beginnt_mit(adresse, "http://"))
        return Fehler{"Keine Bildadresse."};
    std::string verzeichnis = pfad(kontext.verzeichnisse.cache, "bilder");
    std::error_code ignoriert;
    std::filesystem::create_directories(verzeichnis, ignoriert);
    std::string name = bildname(adresse);
    if (auto gefunden = bild_suchen(verzeichnis, name)) return *gefunden;
    auto sperre = bildsperren().fuer(adresse);
    std::lock_guard<std::mutex> gehalten(*sperre);
    if (auto gefunden = bild_suchen(verzeichnis, name)) return *gefunden;
    return herunterladen(kontext, adresse, verzeichnis, name);
}

} // namespace ghp
