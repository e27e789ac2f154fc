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
    "latestHealth":{"_id":"h","distance":3584.0,"from":"HEUTE","steps":5120,"until":"HEUTE"},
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

// The demo's dates that follow the calendar: HEUTE is today, JAHR this year.
std::string heute_eingesetzt(std::string text) {
    for (auto [platzhalter, wert] :
         {std::pair{"HEUTE", heute_text()}, {"JAHR", heute_text().substr(0, 4)}})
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

Json rueckblick(const Json& jahr) {
    return {{"year", jahr}, {"review", json(R"({"dailyTarget":8000,"dailyTargetReached":187,
        "daysWithZeroSteps":3,"fromCityName":"Wien",
        "leastSteps":{"date1":"2026-02-02","date2":"2026-01-12","date3":"2026-03-01",
                      "steps1":412,"steps2":530,"steps3":611},
        "mostSteps":{"date1":"2026-06-21","date2":"2026-05-09","date3":"2026-07-14",
                     "steps1":31244,"steps2":28710,"steps3":25002},
        "nextGoalCityDistance":598000.0,"nextGoalCityName":"Lissabon","numberOfChallenges":4,
        "numberOfVouchers":6,"toCityName":"Barcelona","totalDistance":1688400.0,
        "totalDistanceForYear":1688400.0,"totalSteps":2412000,"totalStepsForYear":2412000})")}};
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
         json(R"({"abweichung":[],"gesendet":[{"date":"HEUTE","distance":3584.0,"steps":5120}],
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
        {"rang", R"({"intervall":"MONTH"})",
         json(R"({"distance":33747.0,"global":{"distanceToLead":42715.0,"rank":1532,
             "stepsToLead":61022},"steps":48210,"territory":{"distanceToLead":21084.0,
             "rank":41,"stepsToLead":30120}})")},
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
        {"rueckblick", "{}", rueckblick(2026)},
        {"rueckblick", R"({"jahr":2025})", rueckblick(2025)},
        {"rueckblick", R"({"jahr":"zwei"})", rueckblick("zwei")},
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
        {"gesundheit", R"({"von":"2026-10-05","bis":"2026-10-06","gruppierung":"day"})",
         json(R"([{"distance":6334.3,"from":"2026-10-05","steps":9049,"until":"2026-10-05"},
                  {"distance":5835.2,"from":"2026-10-06","steps":8336,"until":"2026-10-06"}])")},
        {"gesundheit", R"({"von":"2026-10-01","bis":"2026-10-13","gruppierung":"WEEK"})",
         json(R"([{"distance":24518.2,"from":"2026-09-28","steps":35026,"until":"2026-10-04"},
                  {"distance":40083.4,"from":"2026-10-05","steps":57262,"until":"2026-10-11"},
                  {"distance":10874.5,"from":"2026-10-12","steps":15535,"until":"2026-10-13"}])")},
        {"gesundheit", R"({"von":"2026-10-05","bis":"kein Datum"})", Json::array()},
    };
}

// The real service with the switch present but empty.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        heim = std::make_unique<Heimverzeichnis>();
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

TEST_F(Demo, BestenlisteAbVersatz) {
    Json liste = antwort("bestenliste", R"({"offset":30,"limit":5,"intervall":"MONTH"})");
    EXPECT_EQ(json_text(liste.at("list").at(0)), json_text({{"_id", "n31"},
                                                            {"username", "Geher31"},
                                                            {"steps", 77499},
                                                            {"distance", 77499 * 0.7},
                                                            {"position", 31}}));
    EXPECT_EQ(liste.at("list").size(), 30u);
    EXPECT_EQ(liste.at("list").at(29).at("position"), 60);
    EXPECT_EQ(liste.at("list").at(29).at("steps"), 120000 - 1371 * 60);
    liste.erase("list");
    EXPECT_EQ(liste, json(R"({"interval":"WEEK","limit":30,"offset":30,"total":95})"));
    // Beyond position 87 the steps turn negative, and stay signed.
    Json letzter = antwort("bestenliste", R"({"offset":60})").at("list").at(29);
    EXPECT_EQ(json_text(letzter.at("steps")), "-3390");
    EXPECT_EQ(letzter.at("distance"), -3390 * 0.7);
}

TEST_F(Demo, BestenlisteOhneVersatz) {
    for (const char* argument : {"{}", R"({"offset":"30"})", R"({"offset":30.0})"}) {
        Json liste = antwort("bestenliste", argument);
        EXPECT_EQ(liste.at("offset"), 0) << argument;
        for (const Json& eintrag : liste.at("list")) {
            std::int64_t p = eintrag.at("position");
            EXPECT_EQ(eintrag.at("username"), p == 7 ? "Gehsteigfan" : "Geher" + std::to_string(p));
        }
        EXPECT_EQ(liste.at("list").at(29).at("steps"), 120000 - 1371 * 30) << argument;
    }
}

// Positions and steps saturate instead of overflowing.
TEST_F(Demo, BestenlisteAmZahlenrand) {
    using Grenzen = std::numeric_limits<std::int64_t>;
    Json letzter = antwort("bestenliste", R"({"offset":9223372036854775807})").at("list").at(29);
    EXPECT_EQ(letzter.at("position"), Grenzen::max());
    EXPECT_EQ(letzter.at("steps"), Grenzen::min());
    Json erster = antwort("bestenliste", R"({"offset":-9223372036854775808})").at("list").at(0);
    EXPECT_EQ(erster.at("position"), Grenzen::min() + 1);
    EXPECT_EQ(erster.at("steps"), Grenzen::max());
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
        antwort("gesundheit", R"({"von":"2025-11-01","bis":"2026-10-13","gruppierung":"MONTH"})");
    ASSERT_EQ(monate.size(), 12u);
    EXPECT_EQ(monate.at(0).at("from"), "2025-11-01");
    EXPECT_EQ(monate.at(0).at("until"), "2025-11-30");
    EXPECT_EQ(monate.at(11).at("from"), "2026-10-01");
    EXPECT_EQ(monate.at(11).at("until"), "2026-10-13");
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
        EXPECT_FALSE(attrappe_antwort(befehl, Json::object())) << befehl;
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
