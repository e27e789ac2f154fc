#include "attrappe.h"

#include "api.h"
#include "befehle.h"
#include "text.h"
#include "zeit.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <string_view>

namespace ghp {

namespace {

constexpr const char* demo_email = "gehsteigfan@example.org";
constexpr const char* heimatstadt = "Wien";

using Grenzen = std::numeric_limits<std::int64_t>;

// --- argument members: only JSON integers count, unlike the real commands' readers ---

std::optional<std::int64_t> ganzzahl_mitglied(const Json& argument, const char* name) {
    const Json* wert = json_mitglied(argument, name);
    return wert ? ganzzahl_wert(*wert) : std::nullopt;
}

// --- sample data ---

Json demo_nutzer() {
    std::string heute = heute_text();
    return {
        {"_id", "probe"},
        {"username", "Gehsteigfan"},
        {"email", demo_email},
        {"gender", "female"},
        {"yearOfBirth", 1987},
        {"territory", "1070"},
        {"newsletter", false},
        {"dailyTarget", 8000},
        {"steps", 1234567},
        {"distance", 864197.0},
        {"points", 4180},
        {"signInProvider", "password"},
        {"latestHealth",
         {{"_id", "h"}, {"from", heute}, {"until", heute}, {"steps", 5120}, {"distance", 3584.0}}}};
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

Json rangplatz(std::int64_t rang, std::int64_t schritte, double distanz) {
    return {{"rank", rang}, {"stepsToLead", schritte}, {"distanceToLead", distanz}};
}

// 120000 - 1371 * position, saturating at the 64-bit limits for absurd offsets.
std::int64_t bestenschritte(std::int64_t position) {
    std::int64_t produkt = 0, schritte = 0;
    if (__builtin_mul_overflow(position, -1371, &produkt) ||
        __builtin_add_overflow(produkt, 120000, &schritte))
        return position > 0 ? Grenzen::min() : Grenzen::max();
    return schritte;
}

Json bestenplatz(std::int64_t position) {
    std::string nummer = std::to_string(position);
    std::int64_t schritte = bestenschritte(position);
    return {{"_id", "n" + nummer},
            {"username", position == 7 ? "Gehsteigfan" : "Geher" + nummer},
            {"steps", schritte},
            {"distance", static_cast<double>(schritte) * 0.7},
            {"position", position}};
}

Json drei_tage(const char* d1, int s1, const char* d2, int s2, const char* d3, int s3) {
    return {{"date1", d1},  {"steps1", s1}, {"date2", d2},
            {"steps2", s2}, {"date3", d3},  {"steps3", s3}};
}

Json jahresrueckblick() {
    return {{"totalSteps", 2412000},
            {"totalDistance", 1688400.0},
            {"totalStepsForYear", 2412000},
            {"totalDistanceForYear", 1688400.0},
            {"dailyTarget", 8000},
            {"dailyTargetReached", 187},
            {"daysWithZeroSteps", 3},
            {"numberOfChallenges", 4},
            {"numberOfVouchers", 6},
            {"mostSteps", drei_tage("2026-06-21", 31244, "2026-05-09", 28710, "2026-07-14", 25002)},
            {"leastSteps", drei_tage("2026-02-02", 412, "2026-01-12", 530, "2026-03-01", 611)},
            {"fromCityName", heimatstadt},
            {"toCityName", "Barcelona"},
            {"nextGoalCityName", "Lissabon"},
            {"nextGoalCityDistance", 598000.0}};
}

// --- the answers ---

Json status(const Json&) {
    return {{"angemeldet", true}, {"email", demo_email}, {"heute", heute_text()}};
}

Json anmelden(const Json&) {
    return {{"angemeldet", true},
            {"email", demo_email},
            {"nutzer", demo_nutzer()},
            {"profilFehlt", false}};
}

Json nutzer(const Json&) {
    return demo_nutzer();
}

Json rang(const Json&) {
    return {{"steps", 48210},
            {"distance", 33747.0},
            {"global", rangplatz(1532, 61022, 42715.0)},
            {"territory", rangplatz(41, 30120, 21084.0)}};
}

Json bestenliste(const Json& argument) {
    std::int64_t versatz = ganzzahl_mitglied(argument, "offset").value_or(0);
    Json liste = Json::array();
    for (std::int64_t k = 1; k <= 30; ++k) {
        bool am_rand = versatz > Grenzen::max() - k;
        liste.push_back(bestenplatz(am_rand ? Grenzen::max() : versatz + k));
    }
    return {
        {"interval", "WEEK"}, {"limit", 30}, {"offset", versatz}, {"total", 95}, {"list", liste}};
}

Json challenges(const Json&) {
    return {{"joined", Json::array({demo_challenge(1, "Oktober-Million", true)})},
            {"available", Json::array({demo_challenge(2, "Grätzlrunde Neubau", false)})},
            {"closed", Json::array({demo_challenge(3, "Sommer am Donaukanal", false)})}};
}

Json challenge(const Json& argument) {
    std::int64_t id = ganzzahl_mitglied(argument, "id").value_or(1);
    return demo_challenge(id, "Oktober-Million", id == 1);
}

Json teilnehmen(const Json& argument) {
    const Json* ja = json_mitglied(argument, "ja");
    return {{"teilgenommen", !(ja && ja->is_boolean() && !ja->get<bool>())}};
}

Json gutscheine(const Json&) {
    return Json::array({demo_gutschein(11), demo_gutschein(12), demo_gutschein(13)});
}

Json eingeloest(const Json&) {
    Json gutschein = demo_gutschein(10);
    gutschein["redeemedVoucher"] =
        einloesung(99, "GHP-4711", "Beim Bezahlen den Code zeigen.", "2026-08-14T15:02:11.000Z");
    return Json::array({gutschein});
}

Json gutschein(const Json& argument) {
    std::int64_t id = ganzzahl_mitglied(argument, "id").value_or(11);
    return demo_gutschein(muster(id == 12 || id == 13 ? id : 11), id);
}

Json einloesen(const Json&) {
    return einloesung(100, "GHP-0815", "Viel Freude damit!", jetzt_iso());
}

Json rueckblick(const Json& argument) {
    const Json* jahr = json_mitglied(argument, "jahr");
    return {{"year", jahr ? *jahr : Json(2026)}, {"review", jahresrueckblick()}};
}

// The same day always walks the same plausible number of steps.
std::int64_t tagesschritte(std::int64_t tag) {
    constexpr std::int64_t muster[] = {6210, 9840, 4120, 11230, 8050, 7300, 2890, 12040, 5530};
    std::int64_t stelle = tag % 9 < 0 ? tag % 9 + 9 : tag % 9;
    return muster[stelle] + 37 * (tag & 31);
}

// The first day of the week (Monday), month or year that holds the day.
std::int64_t zeitraum_beginn(std::int64_t tag, const std::string& gruppierung) {
    Datum datum = datum_aus_tagen(tag);
    if (gruppierung == "WEEK") return tag - ((tag % 7 + 7 + 3) % 7); // day 0 was a Thursday
    if (gruppierung == "MONTH") return tage_aus_datum(datum.jahr, datum.monat, 1);
    if (gruppierung == "YEAR") return tage_aus_datum(datum.jahr, 1, 1);
    return tag;
}

// One entry per day, week, month or year of the range, as the backend groups them; at
// most the last 2000 days are walked.
Json gesundheit(const Json& argument) {
    auto [von, bis] = gesundheit_zeitraum(argument);
    auto erster = datum_lesen(von), letzter = datum_lesen(bis);
    Json liste = Json::array();
    if (!erster || !letzter) return liste;
    std::string gruppierung = gruppierung_wert(argument);
    for (std::int64_t tag = std::max(*erster, *letzter - 2000); tag <= *letzter; ++tag) {
        std::string beginn = datum_text(zeitraum_beginn(tag, gruppierung));
        if (liste.empty() || liste.back().at("from") != beginn)
            liste.push_back({{"from", beginn}, {"steps", 0}});
        Json& eintrag = liste.back();
        std::int64_t schritte = eintrag.at("steps").get<std::int64_t>() + tagesschritte(tag);
        eintrag["until"] = datum_text(tag);
        eintrag["steps"] = schritte;
        eintrag["distance"] = static_cast<double>(schritte * 7) / 10;
    }
    return liste;
}

Json gesendet(const Json&) {
    return {{"gesendet", true}};
}

// A new account is the demo user; the demo has only one.
Json registrieren(const Json&) {
    return anmelden(Json());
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

Json synchronisieren(const Json&) {
    Json tag = {{"date", heute_text()}, {"steps", 5120}, {"distance", 3584.0}};
    return {{"gesendet", Json::array({tag})}, {"abweichung", Json::array()}, {"unveraendert", 0}};
}

struct Antwort {
    std::string_view befehl;
    Json (*bauen)(const Json& argument);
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

std::optional<Ergebnis<Json>> attrappe_antwort(const std::string& befehl, const Json& argument) {
    for (const Antwort& antwort : antworten)
        if (antwort.befehl == befehl && (!antwort.nimmt || antwort.nimmt(argument)))
            return Ergebnis<Json>(antwort.bauen(argument));
    return std::nullopt;
}

} // namespace ghp
