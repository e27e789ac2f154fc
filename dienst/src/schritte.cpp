#include "schritte.h"

#include "api.h"
#include "einstellungen.h"
#include "kontext.h"
#include "protokoll.h"
#include "text.h"
#include "zeit.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace ghp {

namespace {

constexpr std::int64_t hochladetage = 14;
constexpr std::int64_t gesendet_aufbewahrung = 60;

struct Eintrag {
    std::string datum;
    std::uint64_t schritte;
    double distanz;
};

struct Lauf {
    Dienstkontext& kontext;
    std::string heute;
    std::int64_t heute_tag;
    std::string zeitstempel;
    std::string zustandsdatei;
    Json zustand;
};

std::string datumsschluessel(const std::string& text) {
    return std::string(trimmen(text).substr(0, 10));
}

std::optional<std::uint64_t> aus_text(std::string_view text) {
    text = trimmen(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t wert = 0;
    for (char c : text) {
        std::uint64_t ziffer = static_cast<std::uint64_t>(c - '0');
        if (wert > (std::numeric_limits<std::uint64_t>::max() - ziffer) / 10) return std::nullopt;
        wert = wert * 10 + ziffer;
    }
    return wert;
}

std::optional<std::uint64_t> aus_bruch(double zahl) {
    if (zahl < 0) return std::nullopt;
    double gerundet = std::round(zahl);
    if (gerundet >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(gerundet);
}

// Whole upload runs take turns, across processes and threads: each run opens the lock file
// anew, and flock locks of separate opens exclude each other.
class Hochladesperre {
public:
    explicit Hochladesperre(const std::string& datei)
        : fd_(::open(datei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        int r = fd_;
        while (fd_ >= 0 && (r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r < 0) grund_ = systemfehler(errno);
    }
    ~Hochladesperre() {
        if (fd_ >= 0) ::close(fd_);
    }
    Hochladesperre(const Hochladesperre&) = delete;
    Hochladesperre& operator=(const Hochladesperre&) = delete;

    /// Why the lock is not held; empty when it is.
    const std::string& grund() const { return grund_; }

private:
    int fd_;
    std::string grund_;
};

Json zustand_lesen(const std::string& datei) {
    auto zustand = json_lesen(datei);
    return zustand && zustand->is_object() ? *zustand : Json::object();
}

Tagesstaende juengste_tage(const Tagesstaende& tage, std::int64_t heute) {
    Tagesstaende juengste;
    for (const auto& [datum, schritte] : tage) {
        auto tag = datum_lesen(datum);
        if (tag && *tag >= heute - (hochladetage - 1) && *tag <= heute) juengste[datum] = schritte;
    }
    return juengste;
}

std::uint64_t wert_oder_null(const Tagesstaende& tage, const std::string& datum) {
    auto it = tage.find(datum);
    return it == tage.end() ? 0 : it->second;
}

Ergebnis<Tagesstaende> serverstand_holen(Lauf& lauf, const std::string& erster) {
    auto antwort =
        api_aufruf(lauf.kontext, "GET",
                   "v1/user/health?from=" + erster + "&until=" + lauf.heute + "&grouping=DAY");
    if (!antwort) return antwort.als_fehler();
    auto stand = serverstand_lesen(antwort.wert());
    if (!stand) return Fehler{"Der Stand am Server ist nicht lesbar – nichts hochgeladen."};
    return *stand;
}

Json eintraege_json(const std::vector<Eintrag>& eintraege) {
    Json liste = Json::array();
    for (const Eintrag& e : eintraege)
        liste.push_back({{"date", e.datum}, {"distance", e.distanz}, {"steps", e.schritte}});
    return liste;
}

// Compares what the server holds after the upload with what was sent.
Json abweichungen(const std::vector<Eintrag>& eintraege, const Tagesstaende& vorher,
                  const Tagesstaende& nachher) {
    Json liste = Json::array();
    for (const Eintrag& e : eintraege) {
        std::uint64_t am_server = wert_oder_null(nachher, e.datum);
        if (am_server != e.schritte)
            liste.push_back({{"amServer", am_server},
                             {"date", e.datum},
                             {"gesendet", e.schritte},
                             {"vorher", wert_oder_null(vorher, e.datum)}});
    }
    return liste;
}

void sperren(Lauf& lauf, const Json& abweichung) {
    std::string liste;
    for (const Json& a : abweichung) {
        if (!liste.empty()) liste += ", ";
        liste += a["date"].get<std::string>() + ": " +
                 std::to_string(a["amServer"].get<std::uint64_t>()) + " statt " +
                 std::to_string(a["gesendet"].get<std::uint64_t>());
    }
    std::string meldung = "Nach dem Hochladen stand am Server ein anderer Wert als geschickt (" +
                          liste + "). Automatisches Hochladen ist angehalten.";
    protokollieren("sync: " + meldung);
    protokoll_notieren(lauf.kontext.verzeichnisse.daten, meldung);
    lauf.zustand["gesperrt"] = meldung;
}

void gesendet_merken(Lauf& lauf, const std::vector<Eintrag>& eintraege) {
    Json gesendet = lauf.zustand.value("gesendet", Json::object());
    if (!gesendet.is_object()) gesendet = Json::object();
    for (const Eintrag& e : eintraege)
        gesendet[e.datum] = e.schritte;
    for (auto it = gesendet.begin(); it != gesendet.end();) {
        auto tag = datum_lesen(it.key());
        if (!tag || *tag < lauf.heute_tag - gesendet_aufbewahrung)
            it = gesendet.erase(it);
        else
            ++it;
    }
    lauf.zustand["gesendet"] = gesendet;
}

// Lifts the block when the app asks for it; otherwise a block ends the run.
std::optional<Fehler> sperre_pruefen(Lauf& lauf, const Json& argument, bool hintergrund) {
    const Json* sperre = json_mitglied(lauf.zustand, "gesperrt");
    if (!sperre || !sperre->is_string()) return std::nullopt;
    std::string text = sperre->get<std::string>();
    const Json* freigeben = json_mitglied(argument, "freigeben");
    if (hintergrund || !freigeben || *freigeben != Json(true))
        return Fehler{"Hochladen angehalten: " + text};
    protokoll_notieren(lauf.kontext.verzeichnisse.daten, "Sperre aufgehoben (" + text + ")");
    lauf.zustand.erase("gesperrt");
    json_schreiben(lauf.zustandsdatei, lauf.zustand);
    return std::nullopt;
}

Ergebnis<Json> hochladen(Lauf& lauf, const Tagesstaende& juengste, const Json& einstellungen) {
    auto vorher = serverstand_holen(lauf, juengste.begin()->first);
    if (!vorher) return vorher.als_fehler();
    double laenge = schrittlaenge(einstellungen);
    std::vector<Eintrag> eintraege;
    std::uint64_t unveraendert = 0;
    for (const auto& [datum, schritte] : juengste) {
        if (wert_oder_null(vorher.wert(), datum) >= schritte) {
            ++unveraendert;
            continue;
        }
        eintraege.push_back({datum, schritte, distanz_meter(laenge, schritte)});
    }
    lauf.zustand["letzterAbgleich"] = lauf.zeitstempel;
    lauf.zustand.erase("fehlversuch");
    if (eintraege.empty()) {
        json_schreiben(lauf.zustandsdatei, lauf.zustand);
        return Json{{"gesendet", Json::array()},
                    {"hinweis", "Am Server steht schon gleich viel oder mehr."},
                    {"unveraendert", unveraendert}};
    }
    Json gesendet = eintraege_json(eintraege);
    auto post = api_aufruf(lauf.kontext, "POST", "v1/user/health", Json{{"health", gesendet}});
    if (!post) return post.als_fehler();
    for (const Eintrag& e : eintraege)
        protokoll_notieren(lauf.kontext.verzeichnisse.daten,
                           "gesendet " + e.datum + " " + std::to_string(e.schritte) + " Schritte");
    Json abweichung = Json::array();
    if (auto nachher = serverstand_holen(lauf, juengste.begin()->first))
        abweichung = abweichungen(eintraege, vorher.wert(), nachher.wert());
    else
        protokollieren("sync: Nachkontrolle nicht lesbar");
    if (!abweichung.empty()) sperren(lauf, abweichung);
    lauf.zustand["letzter"] = lauf.zeitstempel;
    gesendet_merken(lauf, eintraege);
    json_schreiben(lauf.zustandsdatei, lauf.zustand);
    return Json{{"abweichung", abweichung}, {"gesendet", gesendet}, {"unveraendert", unveraendert}};
}

// A failed run leaves its message in the state until the next run that reaches the server,
// so the app can still tell it when the run was in the background. The state is read
// afresh: what the run changed in memory (the time of the comparison) did not happen.
Ergebnis<Json> fehlversuch_merken(const Lauf& lauf, Ergebnis<Json> ergebnis) {
    if (ergebnis) return ergebnis;
    Json zustand = zustand_lesen(lauf.zustandsdatei);
    zustand["fehlversuch"] = {{"meldung", ergebnis.fehler()}, {"zeit", lauf.zeitstempel}};
    json_schreiben(lauf.zustandsdatei, zustand);
    return ergebnis;
}

Json uebersprungen(const char* grund) {
    return Json{{"uebersprungen", grund}};
}

} // namespace

Ergebnis<Json> schritte_hochladen(Dienstkontext& kontext, const Json& argument, bool hintergrund) {
    Json einstellungen = einstellungen_laden(kontext.verzeichnisse.konfiguration);
    if (einstellungen.value("hochladen", Json()) != Json(true)) {
        if (hintergrund) return uebersprungen("Hochladen ist ausgeschaltet.");
        return Fehler{"Das Hochladen ist in den Einstellungen ausgeschaltet."};
    }
    if (!kontext.anmeldung.vorhanden()) {
        if (hintergrund) return uebersprungen("Nicht angemeldet.");
        return nicht_angemeldet();
    }
    // From reading the state to writing it, so that no run checks the server while
    // another one's upload changes it.
    Hochladesperre sperre(pfad(kontext.verzeichnisse.daten, "sync.lock"));
    if (!sperre.grund().empty()) {
        // A background run comes again later; the user who asked goes ahead alone.
        Fehler ohne_sperre{"Hochladesperre nicht nutzbar: " + sperre.grund()};
        if (hintergrund) return ohne_sperre;
        protokollieren("sync: " + ohne_sperre.text + "; das Hochladen läuft ohne sie.");
    }
    std::string datei = pfad(kontext.verzeichnisse.daten, "sync.json");
    std::string heute = heute_text();
    Lauf lauf{kontext, heute, *datum_lesen(heute), zeitstempel_text(), datei, zustand_lesen(datei)};
    if (auto gesperrt = sperre_pruefen(lauf, argument, hintergrund)) return *gesperrt;
    Tagesstaende juengste =
        juengste_tage(tagebuch_lesen(kontext.verzeichnisse.daten), lauf.heute_tag);
    if (juengste.empty())
        return Json{{"gesendet", Json::array()}, {"hinweis", "Noch keine gezählten Schritte."}};
    return fehlversuch_merken(lauf, hochladen(lauf, juengste, einstellungen));
}

double schrittlaenge(const Json& einstellungen) {
    const Json* wert = json_mitglied(einstellungen, "schrittlaenge");
    double laenge = wert && wert->is_number() ? wert->get<double>() : 0.7;
    return (laenge >= 0.3 && laenge <= 1.5) ? laenge : 0.7;
}

double distanz_meter(double schrittlaenge, std::uint64_t schritte) {
    return std::round(schrittlaenge * static_cast<double>(schritte) * 10) / 10;
}

Tagesstaende tagebuch_lesen(const std::string& datenverzeichnis) {
    Tagesstaende tage;
    auto tagebuch = json_lesen(pfad(datenverzeichnis, "schritte.json"));
    const Json* eintraege = tagebuch ? json_mitglied(*tagebuch, "tage") : nullptr;
    if (!eintraege || !eintraege->is_object()) return tage;
    for (const auto& [name, wert] : eintraege->items()) {
        auto schritte = zahl_lesen(wert.is_object() ? json_mitglied(wert, "schritte") : &wert);
        if (!datum_lesen(name) || !schritte || *schritte == 0) continue;
        tage[datumsschluessel(name)] = *schritte;
    }
    return tage;
}

std::optional<Tagesstaende> serverstand_lesen(const Json& wert) {
    if (!wert.is_array()) return std::nullopt;
    Tagesstaende stand;
    for (const Json& element : wert) {
        std::optional<std::string> datum;
        for (const char* name : {"from", "date", "until"}) {
            const Json* text = json_mitglied(element, name);
            if (text && text->is_string() && datum_lesen(text->get<std::string>())) {
                datum = datumsschluessel(text->get<std::string>());
                break;
            }
        }
        auto schritte = zahl_lesen(json_mitglied(element, "steps"));
        if (!datum || !schritte) return std::nullopt;
        auto [it, neu] = stand.emplace(*datum, *schritte);
        if (!neu && it->second < *schritte) it->second = *schritte;
    }
    return stand;
}

std::optional<std::uint64_t> zahl_lesen(const Json* wert) {
    if (!wert) return std::nullopt;
    if (wert->is_number_unsigned()) return wert->get<std::uint64_t>();
    if (wert->is_number_integer()) {
        std::int64_t zahl = wert->get<std::int64_t>();
        return zahl < 0 ? std::nullopt : std::optional<std::uint64_t>(zahl);
    }
    if (wert->is_number_float()) return aus_bruch(wert->get<double>());
    if (wert->is_string()) return aus_text(wert->get_ref<const std::string&>());
    return std::nullopt;
}

void protokoll_notieren(const std::string& datenverzeichnis, const std::string& nachricht) {
    std::string datei = pfad(datenverzeichnis, "hochgeladen.log");
    int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    std::string zeile = zeitstempel_text() + " " + nachricht + "\n";
    [[maybe_unused]] ssize_t geschrieben = ::write(fd, zeile.data(), zeile.size());
    ::close(fd);
}

} // namespace ghp
