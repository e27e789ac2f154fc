#include "attrappe.h"

#include "api.h"
#include "befehle.h"
#include "schritte.h"
#include "text.h"
#include "zeit.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

namespace ghp {

namespace {

constexpr const char* demo_email = "gehsteigfan@example.org";
constexpr const char* heimatstadt = "Wien";
constexpr std::int64_t tagesziel = 8000;

using Grenzen = std::numeric_limits<std::int64_t>;

// --- argument members: only JSON integers count, unlike the real commands' readers ---

std::optional<std::int64_t> ganzzahl_mitglied(const Json& argument, const char* name) {
    const Json* wert = json_mitglied(argument, name);
    return wert ? ganzzahl_wert(*wert) : std::nullopt;
}

// --- the demo's days: the phone's journal where it has a day, sample walks before it ---

// What a request may draw on: its argument and the journal of this phone, read only by the
// answers that tell steps, at their first need.
struct Anfrage {
    const Json& argument;
    const std::string& datenverzeichnis;
    std::int64_t heute;
    mutable std::optional<Tagesstaende> tagebuch;
};

const Tagesstaende& gezaehlt(const Anfrage& anfrage) {
    if (!anfrage.tagebuch) anfrage.tagebuch = tagebuch_lesen(anfrage.datenverzeichnis);
    return *anfrage.tagebuch;
}

std::int64_t summe(std::int64_t a, std::int64_t b) {
    std::int64_t ergebnis = 0;
    return __builtin_add_overflow(a, b, &ergebnis) ? Grenzen::max() : ergebnis;
}

std::int64_t produkt(std::int64_t a, std::int64_t b) {
    std::int64_t ergebnis = 0;
    return __builtin_mul_overflow(a, b, &ergebnis) ? Grenzen::max() : ergebnis;
}

// The same day always walks the same plausible number of steps.
std::int64_t musterschritte(std::int64_t tag) {
    constexpr std::int64_t muster[] = {6210, 9840, 4120, 11230, 8050, 7300, 2890, 12040, 5530};
    std::int64_t stelle = tag % 9 < 0 ? tag % 9 + 9 : tag % 9;
    return muster[stelle] + 37 * (tag & 31);
}

// The campaign knows the steps the phone counted; days before the journal get sample walks,
// today only what the phone has counted so far, and the future nothing.
std::int64_t tagesschritte(const Anfrage& anfrage, std::int64_t tag) {
    if (tag > anfrage.heute) return 0;
    const Tagesstaende& tage = gezaehlt(anfrage);
    auto eintrag = tage.find(datum_text(tag));
    if (eintrag != tage.end())
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(eintrag->second, static_cast<std::uint64_t>(Grenzen::max())));
    return tag == anfrage.heute ? 0 : musterschritte(tag);
}

// The first day of the week (Monday), month or year that holds the day.
std::int64_t zeitraum_beginn(std::int64_t tag, const std::string& gruppierung) {
    Datum datum = datum_aus_tagen(tag);
    if (gruppierung == "WEEK") return tag - ((tag % 7 + 7 + 3) % 7); // day 0 was a Thursday
    if (gruppierung == "MONTH") return tage_aus_datum(datum.jahr, datum.monat, 1);
    if (gruppierung == "YEAR") return tage_aus_datum(datum.jahr, 1, 1);
    return tag;
}

std::int64_t schritte_seit(const Anfrage& anfrage, std::int64_t beginn) {
    std::int64_t schritte = 0;
    for (std::int64_t tag = beginn; tag <= anfrage.heute; ++tag)
        schritte = summe(schritte, tagesschritte(anfrage, tag));
    return schritte;
}

double meter(std::int64_t schritte) {
    return static_cast<double>(schritte) * 0.7;
}

// --- sample data ---

// Today's figures agree with what the phone counted.
Json heute_gezaehlt(const Anfrage& anfrage, const char* datumsname) {
    std::int64_t schritte = tagesschritte(anfrage, anfrage.heute);
    return {{datumsname, datum_text(anfrage.heute)},
            {"steps", schritte},
            {"distance", meter(schritte)}};
}

Json demo_nutzer(const Anfrage& anfrage) {
    Json heute = heute_gezaehlt(anfrage, "from");
    heute["_id"] = "h";
    heute["until"] = heute["from"];
    return {{"_id", "probe"},       {"username", "Gehsteigfan"},
            {"email", demo_email},  {"gender", "female"},
            {"yearOfBirth", 1987},  {"territory", "1070"},
            {"newsletter", false},  {"dailyTarget", tagesziel},
            {"steps", 1234567},     {"distance", 864197.0},
            {"points", 4180},       {"signInProvider", "password"},
            {"latestHealth", heute}};
}

Json platzierung(const char* id, const char* name, std::int64_t schritte, std::int64_t position) {
    return {{"_id", id}, {"username", name}, {"steps", schritte}, {"position", position}};
}

Json demo_challenge(std::int64_t id, const char* titel, bool dabei) {
    Json rang = dabei ? Json{{"_id", "u"}, {"steps", 41230}, {"position", 17}} : Json();
    return {{"id", id},
            {"title", titel},
            {"description", "Gemeinsam **eine Million Schritte** im Oktober – für mehr Platz zum "
                            "Gehen.\n\nMehr auf [gassenhupf.example.org](https://"
                            "gassenhupf.example.org)."},
            {"imageUrl", ""},
            {"from", "2026-10-01"},
            {"to", "2026-10-31"},
            {"stepGoal", 1000000},
            {"totalSteps", 612345},
            {"hasJoined", dabei},
            {"challengeIsLocked", false},
            {"userRank", rang},
            {"ranking", Json::array({platzierung("a", "Donaukanalgeher", 98211, 1),
                                     platzierung("b", "Margaretner", 87120, 2),
                                     platzierung("c", "Stiegenläuferin", 80544, 3)})}};
}

struct Mustergutschein {
    std::int64_t id;
    const char* titel;
    const char* art;
    std::int64_t schritte;
};

constexpr Mustergutschein mustergutscheine[] = {
    {10, "Eis am Schwedenplatz", "gastronomy", 40000},
    {11, "Melange im Kaffeehaus", "gastronomy", 50000},
    {12, "Zwei Karten fürs Volkstheater", "event", 120000},
    {13, "Baum für den Augarten", "donation", 30000},
};

const Mustergutschein& muster(std::int64_t id) {
    for (const Mustergutschein& m : mustergutscheine)
        if (m.id == id) return m;
    return mustergutscheine[1]; // 11, the voucher shown for unknown ids
}

Json abholstelle() {
    return {{"id", 3},
            {"name", "Kampagnenbüro Gassenhupf"},
            {"address", {{"street", "Praterstraße 1"}, {"zip", "1020"}, {"city", heimatstadt}}}};
}

// The sample voucher's data under the given id.
// On offer the whole current year, as "Einzulösen bis Ende des Jahres" says: fixed dates
// would leave the demo with nothing to redeem once they have passed.
Json veroeffentlicht() {
    std::string jahr = heute_text().substr(0, 4);
    return {{"from", jahr + "-01-01"}, {"until", jahr + "-12-31"}};
}

// Now as the backend writes its times (UTC, ISO 8601 with milliseconds).
std::string jetzt_iso() {
    std::time_t t = static_cast<std::time_t>(jetzt());
    std::tm zeit{};
    gmtime_r(&t, &zeit);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &zeit);
    return text;
}

Json demo_gutschein(const Mustergutschein& m, std::int64_t id) {
    bool veranstaltung = std::string_view(m.art) == "event";
    return {{"id", id},
            {"name", "Partnerbetrieb"},
            {"title", m.titel},
            {"type", m.art},
            {"description", "Einzulösen bis Ende des Jahres. *Pro Person ein Gutschein.*"},
            {"requiredSteps", m.schritte},
            {"contingent", 200},
            {"redeemed", 57},
            {"hasCodes", false},
            {"listImageUrl", ""},
            {"headerImageUrl", ""},
            {"published", veroeffentlicht()},
            {"eventPickupRestriction", veranstaltung ? Json("post") : Json()},
            {"pickupStations", Json::array({abholstelle()})}};
}

Json demo_gutschein(std::int64_t id) {
    return demo_gutschein(muster(id), id);
}

Json einloesung(std::int64_t id, const char* code, const char* text, const std::string& zeitpunkt) {
    return {{"id", id}, {"code", code}, {"redeemText", text}, {"createdAt", zeitpunkt}};
}

// --- the leaderboard around the user ---

constexpr std::int64_t teilnehmer = 95;
constexpr std::int64_t eigener_platz = 7;
// The best walker of the user's district stands at this place of the city's list, and
// the user second in the district.
constexpr std::int64_t bezirksspitze = 3;
constexpr std::int64_t platz_im_bezirk = 2;

// The user's steps in the period the request asks for, and the gap between two places
// above the user, which grows with the period's days.
struct Zeitraumstand {
    std::int64_t schritte;
    std::int64_t abstand;
};

Zeitraumstand zeitraumstand(const Anfrage& anfrage) {
    std::int64_t beginn = zeitraum_beginn(anfrage.heute, intervall_wert(anfrage.argument));
    return {schritte_seit(anfrage, beginn), 1371 * (anfrage.heute - beginn + 1)};
}

// Those above the user walked more, those below a little less each: the list holds the
// user at the place the rank names, whatever the user walked.
std::int64_t bestenschritte(const Zeitraumstand& stand, std::int64_t position) {
    if (position <= eigener_platz)
        return summe(stand.schritte, produkt(eigener_platz - position, stand.abstand));
    return stand.schritte - (position - eigener_platz) * (stand.schritte / 100);
}

Json rangplatz(const Zeitraumstand& stand, std::int64_t rang, std::int64_t spitze) {
    std::int64_t abstand = bestenschritte(stand, spitze) - stand.schritte;
    return {{"rank", rang}, {"stepsToLead", abstand}, {"distanceToLead", meter(abstand)}};
}

Json bestenplatz(const Zeitraumstand& stand, std::int64_t position) {
    std::string nummer = std::to_string(position);
    std::int64_t schritte = bestenschritte(stand, position);
    return {{"_id", "n" + nummer},
            {"username", position == eigener_platz ? "Gehsteigfan" : "Geher" + nummer},
            {"steps", schritte},
            {"distance", meter(schritte)},
            {"position", position}};
}

// --- the year review from the same days ---

struct Reiseziel {
    const char* stadt;
    double meter; // as the crow flies from the home city
};

constexpr Reiseziel reiseziele[] = {
    {"Bratislava", 55000.0},  {"Budapest", 215000.0},   {"München", 355000.0},
    {"Venedig", 430000.0},    {"Zürich", 600000.0},     {"Rom", 765000.0},
    {"Paris", 1035000.0},     {"Barcelona", 1350000.0}, {"Lissabon", 2290000.0},
    {"Reykjavík", 2950000.0}, {"Kapstadt", 9100000.0},
};

// The farthest city the distance reaches (none before the first) and the next one.
void reise_eintragen(Json& rueckblick, double strecke) {
    const Reiseziel* naechstes = std::begin(reiseziele);
    while (naechstes + 1 != std::end(reiseziele) && naechstes->meter <= strecke)
        ++naechstes;
    if (naechstes != std::begin(reiseziele)) rueckblick["toCityName"] = (naechstes - 1)->stadt;
    if (naechstes->meter <= strecke) rueckblick["toCityName"] = naechstes->stadt;
    rueckblick["nextGoalCityName"] = naechstes->stadt;
    rueckblick["nextGoalCityDistance"] = std::max(0.0, naechstes->meter - strecke);
}

struct Tageswert {
    std::int64_t tag;
    std::int64_t schritte;
};

// The year's days up to today, in order.
std::vector<Tageswert> jahrestage(const Anfrage& anfrage, std::int64_t jahr) {
    std::vector<Tageswert> tage;
    if (jahr < 1 || jahr > 9999) return tage;
    std::int64_t ende = std::min(tage_aus_datum(jahr, 12, 31), anfrage.heute);
    for (std::int64_t tag = tage_aus_datum(jahr, 1, 1); tag <= ende; ++tag)
        tage.push_back({tag, tagesschritte(anfrage, tag)});
    return tage;
}

// The first three days in the order the comparison gives (earlier days first among equals).
template <typename Vergleich> Json drei_tage(std::vector<Tageswert> tage, Vergleich vergleich) {
    std::stable_sort(tage.begin(), tage.end(), [&](const Tageswert& a, const Tageswert& b) {
        return vergleich(a.schritte, b.schritte);
    });
    Json drei = Json::object();
    for (std::size_t i = 0; i < std::min<std::size_t>(3, tage.size()); ++i) {
        std::string nummer = std::to_string(i + 1);
        drei["date" + nummer] = datum_text(tage[i].tag);
        drei["steps" + nummer] = tage[i].schritte;
    }
    return drei;
}

Json jahresrueckblick(const Anfrage& anfrage, std::int64_t jahr) {
    std::vector<Tageswert> tage = jahrestage(anfrage, jahr);
    std::int64_t schritte = 0, erreicht = 0, ohne_schritte = 0;
    for (const Tageswert& t : tage) {
        schritte = summe(schritte, t.schritte);
        erreicht += t.schritte >= tagesziel;
        ohne_schritte += t.schritte == 0 && t.tag < anfrage.heute;
    }
    // Today is not over yet: it is no quiet day.
    std::vector<Tageswert> vorbei = tage;
    if (!vorbei.empty() && vorbei.back().tag == anfrage.heute) vorbei.pop_back();
    Json rueckblick = {{"totalSteps", schritte},
                       {"totalDistance", meter(schritte)},
                       {"totalStepsForYear", schritte},
                       {"totalDistanceForYear", meter(schritte)},
                       {"dailyTarget", tagesziel},
                       {"dailyTargetReached", erreicht},
                       {"daysWithZeroSteps", ohne_schritte},
                       {"numberOfChallenges", tage.empty() ? 0 : 4},
                       {"numberOfVouchers", tage.empty() ? 0 : 6},
                       {"mostSteps", drei_tage(tage, std::greater<std::int64_t>())},
                       {"leastSteps", drei_tage(vorbei, std::less<std::int64_t>())},
                       {"fromCityName", heimatstadt}};
    reise_eintragen(rueckblick, meter(schritte));
    return rueckblick;
}

// --- the answers ---

Json status(const Anfrage&) {
    return {{"angemeldet", true}, {"email", demo_email}, {"heute", heute_text()}};
}

Json anmelden(const Anfrage& anfrage) {
    return {{"angemeldet", true},
            {"email", demo_email},
            {"nutzer", demo_nutzer(anfrage)},
            {"profilFehlt", false}};
}

Json nutzer(const Anfrage& anfrage) {
    return demo_nutzer(anfrage);
}

Json rang(const Anfrage& anfrage) {
    Zeitraumstand stand = zeitraumstand(anfrage);
    return {{"steps", stand.schritte},
            {"distance", meter(stand.schritte)},
            {"global", rangplatz(stand, eigener_platz, 1)},
            {"territory", rangplatz(stand, platz_im_bezirk, bezirksspitze)}};
}

// The page of the list from the offset on; past the last walker it ends.
Json bestenliste(const Anfrage& anfrage) {
    std::int64_t versatz = ganzzahl_mitglied(anfrage.argument, "offset").value_or(0);
    Zeitraumstand stand = zeitraumstand(anfrage);
    Json liste = Json::array();
    for (std::int64_t k = 1; k <= 30 && versatz <= teilnehmer - k; ++k)
        if (versatz + k >= 1) liste.push_back(bestenplatz(stand, versatz + k));
    return {{"interval", intervall_wert(anfrage.argument)},
            {"limit", 30},
            {"offset", versatz},
            {"total", teilnehmer},
            {"list", liste}};
}

Json challenges(const Anfrage&) {
    return {{"joined", Json::array({demo_challenge(1, "Oktober-Million", true)})},
            {"available", Json::array({demo_challenge(2, "Grätzlrunde Neubau", false)})},
            {"closed", Json::array({demo_challenge(3, "Sommer am Donaukanal", false)})}};
}

Json challenge(const Anfrage& anfrage) {
    std::int64_t id = ganzzahl_mitglied(anfrage.argument, "id").value_or(1);
    return demo_challenge(id, "Oktober-Million", id == 1);
}

Json teilnehmen(const Anfrage& anfrage) {
    const Json* ja = json_mitglied(anfrage.argument, "ja");
    return {{"teilgenommen", !(ja && ja->is_boolean() && !ja->get<bool>())}};
}

Json gutscheine(const Anfrage&) {
    return Json::array({demo_gutschein(11), demo_gutschein(12), demo_gutschein(13)});
}

Json eingeloest(const Anfrage&) {
    Json gutschein = demo_gutschein(10);
    gutschein["redeemedVoucher"] =
        einloesung(99, "GHP-4711", "Beim Bezahlen den Code zeigen.", "2026-08-14T15:02:11.000Z");
    return Json::array({gutschein});
}

Json gutschein(const Anfrage& anfrage) {
    std::int64_t id = ganzzahl_mitglied(anfrage.argument, "id").value_or(11);
    return demo_gutschein(muster(id == 12 || id == 13 ? id : 11), id);
}

Json einloesen(const Anfrage&) {
    return einloesung(100, "GHP-0815", "Viel Freude damit!", jetzt_iso());
}

// The year asked for (this year when none is given as an integer) from the demo's days.
Json rueckblick(const Anfrage& anfrage) {
    std::int64_t dieses_jahr = datum_aus_tagen(anfrage.heute).jahr;
    const Json* jahr = json_mitglied(anfrage.argument, "jahr");
    std::int64_t gewaehlt = ganzzahl_mitglied(anfrage.argument, "jahr").value_or(dieses_jahr);
    return {{"year", jahr ? *jahr : Json(dieses_jahr)},
            {"review", jahresrueckblick(anfrage, gewaehlt)}};
}

// One entry per day, week, month or year of the range up to today, as the backend groups
// them; at most the last 2000 days are walked.
Json gesundheit(const Anfrage& anfrage) {
    auto [von, bis] = gesundheit_zeitraum(anfrage.argument);
    auto erster = datum_lesen(von), letzter = datum_lesen(bis);
    Json liste = Json::array();
    if (!erster || !letzter) return liste;
    std::int64_t ende = std::min(*letzter, anfrage.heute);
    std::string gruppierung = gruppierung_wert(anfrage.argument);
    for (std::int64_t tag = std::max(*erster, ende - 2000); tag <= ende; ++tag) {
        std::string beginn = datum_text(zeitraum_beginn(tag, gruppierung));
        if (liste.empty() || liste.back().at("from") != beginn)
            liste.push_back({{"from", beginn}, {"steps", 0}});
        Json& eintrag = liste.back();
        std::int64_t schritte =
            summe(eintrag.at("steps").get<std::int64_t>(), tagesschritte(anfrage, tag));
        eintrag["until"] = datum_text(tag);
        eintrag["steps"] = schritte;
        eintrag["distance"] = meter(schritte);
    }
    return liste;
}

Json gesendet(const Anfrage&) {
    return {{"gesendet", true}};
}

// A new account is the demo user; the demo has only one.
Json registrieren(const Anfrage& anfrage) {
    return anmelden(anfrage);
}

// The service's own checks of what the user typed run before the demo answers, so the
// demo shows the same messages for empty fields.
bool email_angegeben(const Json& argument) {
    return !trimmen(text_argument(argument, "email")).empty();
}

bool profil_angegeben(const Json& argument) {
    return !trimmen(text_argument(argument, "benutzername")).empty() &&
           !text_argument(argument, "bezirk").empty();
}

Json synchronisieren(const Anfrage& anfrage) {
    return {{"gesendet", Json::array({heute_gezaehlt(anfrage, "date")})},
            {"abweichung", Json::array()},
            {"unveraendert", 0}};
}

struct Antwort {
    std::string_view befehl;
    Json (*bauen)(const Anfrage& anfrage);
    // When set, the demo answers only arguments it accepts.
    bool (*nimmt)(const Json& argument) = nullptr;
};

constexpr Antwort antworten[] = {
    {"status", status},
    {"anmelden", anmelden},
    {"nutzer", nutzer},
    {"tagesziel", nutzer},
    {"profil_speichern", nutzer},
    {"profil_anlegen", nutzer},
    {"rang", rang},
    {"bestenliste", bestenliste},
    {"challenges", challenges},
    {"challenge", challenge},
    {"teilnehmen", teilnehmen},
    {"gutscheine", gutscheine},
    {"eingeloest", eingeloest},
    {"gutschein", gutschein},
    {"einloesen", einloesen},
    {"rueckblick", rueckblick},
    {"synchronisieren", synchronisieren},
    {"gesundheit", gesundheit},
    {"feedback", gesendet},
    {"bestaetigung_senden", gesendet},
    {"passwort_vergessen", gesendet, email_angegeben},
    {"registrieren", registrieren, profil_angegeben},
};

} // namespace

std::optional<Ergebnis<Json>> attrappe_antwort(const std::string& befehl, const Json& argument,
                                               const std::string& datenverzeichnis) {
    for (const Antwort& antwort : antworten)
        if (antwort.befehl == befehl && (!antwort.nimmt || antwort.nimmt(argument))) {
            Anfrage anfrage{argument, datenverzeichnis, datum_lesen(heute_text()).value_or(0), {}};
            return Ergebnis<Json>(antwort.bauen(anfrage));
        }
    return std::nullopt;
}

} // namespace ghp
