#include "attrappe.h"
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "zeit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

using namespace ghp;

namespace {

// --- the sample data as the app receives it, display HTML included ---

const char* const nutzer = R"({"_id":"probe","dailyTarget":8000,"distance":864197.0,
    "email":"gehsteigfan@example.org","gender":"female",
    "latestHealth":{"_id":"h","distance":HEUTE_METER,"from":"HEUTE","steps":HEUTE_SCHRITTE,"until":"HEUTE"},
    "newsletter":false,"points":4180,"signInProvider":"password","steps":1234567,
    "territory":"1070","username":"Gehsteigfan","yearOfBirth":1987})";

const char* const challenge_1 = R"({"challengeIsLocked":false,
    "description":"Gemeinsam **eine Million Schritte** im Oktober – für mehr Platz zum Gehen.\n\nMehr auf [gassenhupf.example.org](https://gassenhupf.example.org).",
    "descriptionHtml":"<p>Gemeinsam <strong>eine Million Schritte</strong> im Oktober – für mehr Platz zum Gehen.</p>\n<p>Mehr auf <a href=\"https://gassenhupf.example.org\">gassenhupf.example.org</a>.</p>",
    "from":"2026-10-01","hasJoined":true,"id":1,"imageUrl":"",
    "ranking":[{"_id":"a","position":1,"steps":98211,"username":"Donaukanalgeher"},
               {"_id":"b","position":2,"steps":87120,"username":"Margaretner"},
               {"_id":"c","position":3,"steps":80544,"username":"Stiegenläuferin"}],
    "stepGoal":1000000,"title":"Oktober-Million","to":"2026-10-31","totalSteps":612345,
    "userRank":{"_id":"u","position":17,"steps":41230}})";

const char* const gutschein_11 = R"({"contingent":200,
    "description":"Einzulösen bis Ende des Jahres. *Pro Person ein Gutschein.*",
    "descriptionHtml":"<p>Einzulösen bis Ende des Jahres. <em>Pro Person ein Gutschein.</em></p>",
    "eventPickupRestriction":null,"hasCodes":false,"headerImageUrl":"","id":11,
    "listImageUrl":"","name":"Partnerbetrieb",
    "pickupStations":[{"address":{"city":"Wien","street":"Praterstraße 1","zip":"1020"},
                       "id":3,"name":"Kampagnenbüro Gassenhupf"}],
    "published":{"from":"JAHR-01-01","until":"JAHR-12-31"},"redeemed":57,
    "requiredSteps":50000,"title":"Melange im Kaffeehaus","type":"gastronomy"})";

// What the phone counted today and yesterday, in the journal of the demo's home.
constexpr std::int64_t heute_gezaehlt = 4321;
constexpr std::int64_t gestern_gezaehlt = 9876;

std::string meter_text(std::int64_t schritte) {
    return json_text(Json(static_cast<double>(schritte) * 0.7));
}

// The demo's dates and today's figures that follow the calendar and the journal: HEUTE is
// today, JAHR this year.
std::string heute_eingesetzt(std::string text) {
    for (auto [platzhalter, wert] : {std::pair{"HEUTE_SCHRITTE", std::to_string(heute_gezaehlt)},
                                     {"HEUTE_METER", meter_text(heute_gezaehlt)},
                                     {"HEUTE", heute_text()},
                                     {"JAHR", heute_text().substr(0, 4)}})
        for (auto stelle = text.find(platzhalter); stelle != std::string::npos;
             stelle = text.find(platzhalter))
            text.replace(stelle, std::string_view(platzhalter).size(), wert);
    return text;
}

Json json(const std::string& text) {
    return Json::parse(heute_eingesetzt(text));
}

Json mit(Json wert, const Json& aenderung) {
    wert.merge_patch(aenderung);
    return wert;
}

Json challenge(std::int64_t id, const char* titel, bool dabei) {
    Json aenderung = {{"id", id}, {"title", titel}, {"hasJoined", dabei}};
    Json ergebnis = mit(json(challenge_1), aenderung);
    if (!dabei) ergebnis["userRank"] = nullptr; // merge_patch would remove it
    return ergebnis;
}

Json gutschein(std::int64_t id, const char* titel, const char* art, std::int64_t schritte) {
    return mit(json(gutschein_11),
               {{"id", id}, {"title", titel}, {"type", art}, {"requiredSteps", schritte}});
}

Json gutschein_11_als(std::int64_t id) {
    return mit(json(gutschein_11), {{"id", id}});
}

Json gutschein_12() {
    Json g = gutschein(12, "Zwei Karten fürs Volkstheater", "event", 120000);
    g["eventPickupRestriction"] = "post";
    return g;
}

Json gutschein_13() {
    return gutschein(13, "Baum für den Augarten", "donation", 30000);
}

Json eingeloest() {
    Json g = gutschein(10, "Eis am Schwedenplatz", "gastronomy", 40000);
    g["redeemedVoucher"] = json(R"({"code":"GHP-4711","createdAt":"2026-08-14T15:02:11.000Z",
        "id":99,"redeemText":"Beim Bezahlen den Code zeigen.",
        "redeemTextHtml":"<p>Beim Bezahlen den Code zeigen.</p>"})");
    return Json::array({g});
}

struct Fall {
    const char* befehl;
    const char* argument;
    Json erwartet;
};

// Commands that would change something on the backend come first: the answers after them
// show that nothing changed.
std::vector<Fall> faelle() {
    return {
        {"teilnehmen", R"({"id":1,"ja":false})", {{"teilgenommen", false}}},
        {"teilnehmen", R"({"id":1,"ja":"nein"})", {{"teilgenommen", true}}},
        {"teilnehmen", "{}", {{"teilgenommen", true}}},
        {"einloesen", R"({"id":11,"code":"X"})",
         json(R"({"code":"GHP-0815","createdAt":"JETZT","id":100,
             "redeemText":"Viel Freude damit!","redeemTextHtml":"<p>Viel Freude damit!</p>"})")},
        {"profil_speichern", R"({"username":"Anders"})", json(nutzer)},
        {"profil_anlegen", "{}", json(nutzer)},
        {"tagesziel", R"({"ziel":5})", json(nutzer)},
        {"synchronisieren", R"({"freigeben":true})",
         json(
             R"({"abweichung":[],"gesendet":[{"date":"HEUTE","distance":HEUTE_METER,"steps":HEUTE_SCHRITTE}],
             "unveraendert":0})")},
        {"status", "{}",
         json(R"({"angemeldet":true,"email":"gehsteigfan@example.org","heute":"HEUTE"})")},
        {"anmelden",
         R"({"email":"jemand@example.org","passwort":"geheim"})",
         {{"angemeldet", true},
          {"email", "gehsteigfan@example.org"},
          {"nutzer", json(nutzer)},
          {"profilFehlt", false}}},
        {"nutzer", "{}", json(nutzer)},
        // Today's steps are the phone's; six places of a day's gap lie between the user and
        // the lead of the city, four to the lead of the district.
        {"rang", R"({"intervall":"DAY"})",
         json(R"({"distance":HEUTE_METER,"global":{"distanceToLead":5758.2,"rank":7,
             "stepsToLead":8226},"steps":HEUTE_SCHRITTE,"territory":{"distanceToLead":3838.7999999999997,
             "rank":2,"stepsToLead":5484}})")},
        {"challenges",
         "{}",
         {{"joined", Json::array({challenge(1, "Oktober-Million", true)})},
          {"available", Json::array({challenge(2, "Grätzlrunde Neubau", false)})},
          {"closed", Json::array({challenge(3, "Sommer am Donaukanal", false)})}}},
        {"challenge", "{}", challenge(1, "Oktober-Million", true)},
        {"challenge", R"({"id":2})", challenge(2, "Oktober-Million", false)},
        {"challenge", R"({"id":"2"})", challenge(1, "Oktober-Million", true)},
        {"challenge", R"({"id":2.0})", challenge(1, "Oktober-Million", true)},
        {"challenge", "[2]", challenge(1, "Oktober-Million", true)},
        {"gutscheine", "{}", Json::array({json(gutschein_11), gutschein_12(), gutschein_13()})},
        {"eingeloest", "{}", eingeloest()},
        {"gutschein", "{}", json(gutschein_11)},
        {"gutschein", R"({"id":12})", gutschein_12()},
        {"gutschein", R"({"id":13})", gutschein_13()},
        {"gutschein", R"({"id":42})", gutschein_11_als(42)},
        {"gutschein", R"({"id":10})", gutschein_11_als(10)},
        // Long before the journal: the sample walks, the same each time.
        {"rueckblick", R"({"jahr":2020})",
         json(R"({"review":{"dailyTarget":8000,"dailyTargetReached":180,"daysWithZeroSteps":0,
             "fromCityName":"Wien",
             "leastSteps":{"date1":"2020-09-23","date2":"2020-07-22","date3":"2020-05-20",
                           "steps1":2890,"steps2":2927,"steps3":2964},
             "mostSteps":{"date1":"2020-04-15","date2":"2020-06-17","date3":"2020-08-19",
                          "steps1":13187,"steps2":13150,"steps3":13113},
             "nextGoalCityDistance":229389.7000000002,"nextGoalCityName":"Lissabon",
             "numberOfChallenges":4,"numberOfVouchers":6,"toCityName":"Barcelona",
             "totalDistance":2060610.2999999998,"totalDistanceForYear":2060610.2999999998,
             "totalSteps":2943729,"totalStepsForYear":2943729},"year":2020})")},
        {"feedback", R"({"sterne":4,"text":"Fein"})", {{"gesendet", true}}},
        {"bestaetigung_senden", "{}", {{"gesendet", true}}},
        {"passwort_vergessen", R"({"email":" jemand@example.org "})", {{"gesendet", true}}},
        {"registrieren",
         R"({"email":"neu@example.org","passwort":"x","benutzername":"Neu","bezirk":"1010"})",
         {{"angemeldet", true},
          {"email", "gehsteigfan@example.org"},
          {"nutzer", json(nutzer)},
          {"profilFehlt", false}}},
        // Every day of the range walks the same steps each time it is asked for.
        {"gesundheit", R"({"von":"2020-10-05","bis":"2020-10-06","gruppierung":"day"})",
         json(
             R"([{"distance":4657.799999999999,"from":"2020-10-05","steps":6654,"until":"2020-10-05"},
                  {"distance":7224.7,"from":"2020-10-06","steps":10321,"until":"2020-10-06"}])")},
        {"gesundheit", R"({"von":"2020-10-01","bis":"2020-10-13","gruppierung":"WEEK"})",
         json(
             R"([{"distance":20416.199999999997,"from":"2020-09-28","steps":29166,"until":"2020-10-04"},
                  {"distance":37467.5,"from":"2020-10-05","steps":53525,"until":"2020-10-11"},
                  {"distance":13309.099999999999,"from":"2020-10-12","steps":19013,"until":"2020-10-13"}])")},
        {"gesundheit", R"({"von":"2026-10-05","bis":"kein Datum"})", Json::array()},
    };
}

// The real service with the switch present but empty.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        heim = std::make_unique<Heimverzeichnis>();
        std::string gestern = datum_text(*datum_lesen(heute_text()) - 1);
        heim->schreiben(
            ".local/share/gassenhupf/schritte.json",
            Json{{"version", 2},
                 {"tage",
                  {{heute_text(), heute_gezaehlt}, {gestern, {{"schritte", gestern_gezaehlt}}}}}}
                .dump());
        dienst = std::make_unique<Dienstprozess>(
            heim->pfad(), std::vector<std::string>{},
            std::map<std::string, std::string>{{"GHP_ATTRAPPE", ""}});
    }
    static void TearDownTestSuite() {
        dienst.reset();
        heim.reset();
    }

    static Json antwort(const std::string& befehl, const std::string& argument) {
        Antwortzeile zeile = dienst->rufen(befehl, argument);
        EXPECT_TRUE(zeile.ok) << befehl << " " << argument << ": " << zeile.roh;
        return zeile.nutzlast;
    }

    static std::unique_ptr<Heimverzeichnis> heim;
    static std::unique_ptr<Dienstprozess> dienst;
};

std::unique_ptr<Heimverzeichnis> Demo::heim;
std::unique_ptr<Dienstprozess> Demo::dienst;

// A redemption is made now: its time in the backend's form, within a minute of the clock.
void jetzt_ersetzt(Json& einloesung) {
    std::tm zeit{};
    std::istringstream text(einloesung.value("createdAt", ""));
    text >> std::get_time(&zeit, "%Y-%m-%dT%H:%M:%S.000Z");
    EXPECT_FALSE(text.fail()) << einloesung;
    EXPECT_LE(std::abs(static_cast<std::int64_t>(timegm(&zeit)) - jetzt()), 60) << einloesung;
    einloesung["createdAt"] = "JETZT";
}

TEST_F(Demo, JederBefehlAntwortetMitDenMusterdaten) {
    for (const Fall& fall : faelle()) {
        Json ist = antwort(fall.befehl, fall.argument);
        if (fall.erwartet.is_object() && fall.erwartet.value("createdAt", "") == "JETZT")
            jetzt_ersetzt(ist);
        // Compared as text, so that integers and floating-point numbers stay apart.
        EXPECT_EQ(json_text(ist), json_text(fall.erwartet)) << fall.befehl << " " << fall.argument;
    }
}

// The list pages through the 95 walkers and ends after the last; the user stands at the
// place the rank names.
TEST_F(Demo, BestenlisteSeitenweise) {
    struct {
        const char* argument;
        std::int64_t erster, anzahl;
    } const faelle[] = {
        {"{}", 1, 30},
        {R"({"offset":30,"limit":5})", 31, 30},
        {R"({"offset":90})", 91, 5},
        {R"({"offset":95})", 0, 0},
        {R"({"offset":-10})", 1, 20},
        {R"({"offset":"30"})", 1, 30},
        {R"({"offset":30.0})", 1, 30},
        {R"({"offset":9223372036854775807})", 0, 0},
        {R"({"offset":-9223372036854775808})", 0, 0},
    };
    for (const auto& fall : faelle) {
        Json seite = antwort("bestenliste", fall.argument);
        const Json& liste = seite.at("list");
        ASSERT_EQ(static_cast<std::int64_t>(liste.size()), fall.anzahl) << fall.argument;
        EXPECT_EQ(seite.at("total"), 95) << fall.argument;
        for (std::size_t i = 0; i < liste.size(); ++i) {
            std::int64_t p = fall.erster + static_cast<std::int64_t>(i);
            EXPECT_EQ(liste[i].at("position"), p) << fall.argument;
            EXPECT_EQ(liste[i].at("_id"), "n" + std::to_string(p));
            EXPECT_EQ(liste[i].at("username"),
                      p == 7 ? "Gehsteigfan" : "Geher" + std::to_string(p));
            EXPECT_EQ(liste[i].at("distance"), liste[i].at("steps").get<double>() * 0.7);
            if (i > 0) {
                EXPECT_LE(liste[i].at("steps"), liste[i - 1].at("steps")) << fall.argument;
            }
        }
        if (!liste.empty()) {
            EXPECT_GE(liste.back().at("steps"), 0) << fall.argument;
        }
    }
}

// Rank, list, history and year review tell the same story for each period: the user's steps
// are the days' sum, the list holds them at the user's place, the lead is the list's first.
TEST_F(Demo, ZahlenStimmenUeberein) {
    std::int64_t heute = *datum_lesen(heute_text());
    Datum datum = datum_aus_tagen(heute);
    struct {
        const char* intervall;
        std::int64_t beginn;
    } const zeitraeume[] = {
        {"DAY", heute},
        {"WEEK", heute - ((heute - tage_aus_datum(2024, 1, 1)) % 7 + 7) % 7}, // from a Monday
        {"MONTH", tage_aus_datum(datum.jahr, datum.monat, 1)},
        {"YEAR", tage_aus_datum(datum.jahr, 1, 1)},
    };
    for (const auto& zeitraum : zeitraeume) {
        Json argument = {{"intervall", zeitraum.intervall}};
        Json rang = antwort("rang", argument.dump());
        Json tage = antwort("gesundheit", Json{{"von", datum_text(zeitraum.beginn)},
                                               {"bis", heute_text()},
                                               {"gruppierung", "DAY"}}
                                              .dump());
        std::int64_t summe = 0;
        for (const Json& tag : tage)
            summe += tag.at("steps").get<std::int64_t>();
        EXPECT_EQ(rang.at("steps"), summe) << zeitraum.intervall;
        EXPECT_EQ(tage.back().at("until"), heute_text());
        EXPECT_EQ(tage.back().at("steps"), heute_gezaehlt);

        Json liste = antwort("bestenliste", argument.dump()).at("list");
        std::int64_t platz = rang.at("global").at("rank");
        EXPECT_EQ(liste.at(platz - 1).at("username"), "Gehsteigfan") << zeitraum.intervall;
        EXPECT_EQ(liste.at(platz - 1).at("steps"), summe) << zeitraum.intervall;
        EXPECT_EQ(rang.at("global").at("stepsToLead"),
                  liste.at(0).at("steps").get<std::int64_t>() - summe)
            << zeitraum.intervall;
        EXPECT_LT(rang.at("territory").at("rank"), platz);
    }
    Json jahr = antwort("rueckblick", "{}");
    EXPECT_EQ(jahr.at("year"), datum.jahr);
    EXPECT_EQ(jahr.at("review").at("totalStepsForYear"),
              antwort("rang", R"({"intervall":"YEAR"})").at("steps"));
}

// Each year is reviewed from its own days; a year still to come has none.
TEST_F(Demo, RueckblickJeJahr) {
    std::int64_t jahr = datum_aus_tagen(*datum_lesen(heute_text())).jahr;
    Json voriges = antwort("rueckblick", Json{{"jahr", jahr - 1}}.dump());
    EXPECT_EQ(voriges.at("year"), jahr - 1);
    Json jahrestage = antwort("gesundheit", Json{{"von", std::to_string(jahr - 1) + "-01-01"},
                                                 {"bis", std::to_string(jahr - 1) + "-12-31"},
                                                 {"gruppierung", "YEAR"}}
                                                .dump());
    EXPECT_EQ(voriges.at("review").at("totalStepsForYear"), jahrestage.at(0).at("steps"));
    EXPECT_EQ(voriges.at("review").at("mostSteps").at("date1").get<std::string>().substr(0, 4),
              std::to_string(jahr - 1));
    EXPECT_NE(voriges.at("review").at("totalStepsForYear"),
              antwort("rueckblick", Json{{"jahr", jahr - 2}}.dump())
                  .at("review")
                  .at("totalStepsForYear"));

    Json kommendes = antwort("rueckblick", Json{{"jahr", jahr + 1}}.dump()).at("review");
    EXPECT_EQ(kommendes.at("totalStepsForYear"), 0);
    EXPECT_EQ(kommendes.at("mostSteps"), Json::object());
    EXPECT_FALSE(kommendes.contains("toCityName"));
    EXPECT_EQ(kommendes.at("nextGoalCityName"), "Bratislava");
    // An argument that is no integer year stays as given and reviews this year.
    Json zwei = antwort("rueckblick", R"({"jahr":"zwei"})");
    EXPECT_EQ(zwei.at("year"), "zwei");
    EXPECT_EQ(zwei.at("review"), antwort("rueckblick", "{}").at("review"));
}

TEST_F(Demo, AndereBefehleLaufenNormal) {
    EXPECT_TRUE(antwort("lokal", "{}").contains("tage"));
    EXPECT_EQ(antwort("einstellungen", "{}"), antwort("lokal", "{}").at("einstellungen"));
    EXPECT_EQ(antwort("abmelden", "{}"), Json({{"angemeldet", false}}));
}

// Without a month grouping the history would end the demo's history page in a blank.
TEST_F(Demo, VerlaufOhneZeitraumUndNachMonaten) {
    Json woche = antwort("gesundheit", "{}");
    ASSERT_EQ(woche.size(), 7u);
    EXPECT_EQ(woche.at(6).at("until"), heute_text());
    Json monate =
        antwort("gesundheit", R"({"von":"2019-11-01","bis":"2020-10-13","gruppierung":"MONTH"})");
    ASSERT_EQ(monate.size(), 12u);
    EXPECT_EQ(monate.at(0).at("from"), "2019-11-01");
    EXPECT_EQ(monate.at(0).at("until"), "2019-11-30");
    EXPECT_EQ(monate.at(11).at("from"), "2020-10-01");
    EXPECT_EQ(monate.at(11).at("until"), "2020-10-13");
    // The campaign knows no steps of days still to come.
    std::string morgen = datum_text(*datum_lesen(heute_text()) + 1);
    Json bis_morgen = antwort("gesundheit", Json{{"bis", morgen}, {"gruppierung", "DAY"}}.dump());
    EXPECT_EQ(bis_morgen.back().at("until"), heute_text());
}

// What the user left empty gets the service's own message, not a sample answer.
TEST_F(Demo, LeereEingabenPrueftDerDienst) {
    struct {
        const char* befehl;
        const char* argument;
        const char* meldung;
    } const faelle[] = {
        {"passwort_vergessen", R"({"email":"  "})", "Bitte die E-Mail-Adresse eingeben."},
        {"registrieren", R"({"email":"a@example.org","passwort":"x","bezirk":"1010"})",
         "Bitte Benutzernamen und Bezirk angeben."},
        {"registrieren", R"({"email":"a@example.org","passwort":"x","benutzername":"A"})",
         "Bitte Benutzernamen und Bezirk angeben."},
    };
    for (const auto& fall : faelle) {
        Antwortzeile zeile = dienst->rufen(fall.befehl, fall.argument);
        EXPECT_FALSE(zeile.ok) << zeile.roh;
        EXPECT_EQ(zeile.nutzlast, fall.meldung) << fall.befehl << " " << fall.argument;
    }
}

TEST(Attrappe, BehandeltNurIhreBefehle) {
    for (const char* befehl :
         {"abmelden", "bild", "einstellungen", "einstellungen_setzen", "lokal", "Status", ""}) {
        EXPECT_FALSE(attrappe_antwort(befehl, Json::object(), "")) << befehl;
    }
}

TEST(Attrappe, OhneSchalterAntwortetDerDienstSelbst) {
    Heimverzeichnis heim;
    Dienstprozess dienst(heim.pfad());
    Antwortzeile status = dienst.rufen("status");
    ASSERT_TRUE(status.ok) << status.roh;
    EXPECT_EQ(status.nutzlast.at("angemeldet"), false);
    Antwortzeile challenges = dienst.rufen("challenges");
    EXPECT_EQ(challenges.nutzlast.get<std::string>().rfind("ABGEMELDET:", 0), 0u) << challenges.roh;
}

} // namespace
