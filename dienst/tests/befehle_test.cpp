#include "befehle.h"
#include "heimverzeichnis.h"
#include "kontext.h"
#include "zeit.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace ghp;

namespace {

class Befehle : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("GHP_ATTRAPPE");
        kontext.verzeichnisse = {home.konfiguration(), home.cache(), home.daten()};
    }
    Ergebnis<Json> ausfuehren(const std::string& befehl, const std::string& argument) {
        return befehl_ausfuehren(kontext, befehl, json_parsen(argument).value_or(Json()), ++nummer);
    }
    void anmelden() {
        Anmeldung a;
        a.email = "geher@example.org";
        a.refreshToken = "r";
        kontext.anmeldung.ersetzen(a);
    }

    Heimverzeichnis home;
    Dienstkontext kontext;
    std::uint64_t nummer = 0;
};

} // namespace

TEST_F(Befehle, MeldungenDerPruefungen) {
    anmelden();
    struct Fall {
        const char* befehl;
        const char* argument;
        const char* meldung;
    } faelle[] = {
        {"Status", "{}", "Unbekannter Befehl: Status"},
        {"foo", "null", "Unbekannter Befehl: foo"},
        {"", "{}", "Unbekannter Befehl: "},
        {"anmelden", "{}", "Bitte E-Mail und Passwort eingeben."},
        {"anmelden", R"({"email":"  ","passwort":"x"})", "Bitte E-Mail und Passwort eingeben."},
        {"anmelden", R"({"email":"a@b.c","passwort":""})", "Bitte E-Mail und Passwort eingeben."},
        {"anmelden", "[1]", "Bitte E-Mail und Passwort eingeben."},
        {"registrieren", R"({"benutzername":" ","bezirk":"1010"})",
         "Bitte Benutzernamen und Bezirk angeben."},
        {"registrieren", R"({"benutzername":"Geher","bezirk":1010})",
         "Bitte Benutzernamen und Bezirk angeben."},
        {"registrieren", R"({"benutzername":"Geher","bezirk":""})",
         "Bitte Benutzernamen und Bezirk angeben."},
        {"passwort_vergessen", R"({"email":"\u00a0"})", "Bitte die E-Mail-Adresse eingeben."},
        {"profil_anlegen", R"({"benutzername":""})", "Bitte einen Benutzernamen angeben."},
        {"profil_anlegen", R"({"benutzername":" \t"})", "Bitte einen Benutzernamen angeben."},
        {"profil_anlegen", "{}", "Bitte einen Benutzernamen angeben."},
        {"tagesziel", "{}", "Kein Tagesziel angegeben."},
        {"tagesziel", R"({"ziel":true})", "Kein Tagesziel angegeben."},
        {"tagesziel", R"({"ziel":"viel"})", "Kein Tagesziel angegeben."},
        {"tagesziel", R"({"ziel":99})",
         "Das Tagesziel muss zwischen 100 und 100 000 Schritten liegen."},
        {"tagesziel", R"({"ziel":100001})",
         "Das Tagesziel muss zwischen 100 und 100 000 Schritten liegen."},
        {"tagesziel", R"({"ziel":99.9})",
         "Das Tagesziel muss zwischen 100 und 100 000 Schritten liegen."},
        {"challenge", "{}", "Keine Challenge angegeben."},
        {"teilnehmen", R"({"id":"x"})", "Keine Challenge angegeben."},
        {"gutschein", R"({"id":null})", "Kein Gutschein angegeben."},
        {"einloesen", "{}", "Kein Gutschein angegeben."},
        {"einloesen", R"({"id":1,"address":{"postalCode":"10a"}})",
         "Die Postleitzahl muss eine Zahl sein."},
        {"einloesen", R"({"id":1,"address":{"postalCode":null}})",
         "Die Postleitzahl muss eine Zahl sein."},
        {"einloesen", R"({"id":1,"address":{"postalCode":1010.5}})",
         "Die Postleitzahl muss eine Zahl sein."},
        {"bild", R"({"url":"ftp://x/y.png"})", "Keine Bildadresse."},
        {"bild", R"({"url":" https://x/y.png"})", "Keine Bildadresse."},
        {"bild", "{}", "Keine Bildadresse."},
    };
    for (const auto& f : faelle) {
        auto ergebnis = ausfuehren(f.befehl, f.argument);
        ASSERT_FALSE(ergebnis.ok()) << f.befehl << " " << f.argument;
        EXPECT_EQ(ergebnis.fehler(), f.meldung) << f.befehl << " " << f.argument;
    }
}

TEST_F(Befehle, BackendBefehleOhneAnmeldung) {
    const char* befehle[] = {
        "nutzer",           "tagesziel",          "gesundheit", "rang",       "bestenliste",
        "challenges",       "challenge",          "teilnehmen", "gutscheine", "eingeloest",
        "gutschein",        "einloesen",          "rueckblick", "feedback",   "profil_anlegen",
        "profil_speichern", "bestaetigung_senden"};
    for (const char* befehl : befehle) {
        auto ergebnis = ausfuehren(befehl, R"({"id":7,"ziel":5000,"benutzername":"G"})");
        ASSERT_FALSE(ergebnis.ok()) << befehl;
        EXPECT_EQ(ergebnis.fehler(), "ABGEMELDET: Bitte zuerst anmelden.") << befehl;
    }
}

TEST_F(Befehle, StatusUndAbmelden) {
    auto status = ausfuehren("status", "{}");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(*status, (Json{{"angemeldet", false}, {"email", ""}, {"heute", heute_text()}}));

    anmelden();
    home.schreiben(".config/gassenhupf/anmeldung.json", "{}");
    EXPECT_EQ(ausfuehren("status", "{}")->at("email"), "geher@example.org");
    EXPECT_EQ(*ausfuehren("abmelden", "{}"), (Json{{"angemeldet", false}}));
    EXPECT_FALSE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
    EXPECT_EQ(ausfuehren("status", "{}")->at("angemeldet"), false);
    EXPECT_TRUE(ausfuehren("abmelden", "null").ok());
}

TEST_F(Befehle, LokalOhneTagebuchUndHochladestand) {
    auto lokal = ausfuehren("lokal", "{}");
    ASSERT_TRUE(lokal.ok());
    EXPECT_EQ(lokal->at("tage"), Json::object());
    EXPECT_EQ(lokal->at("schritteHeute"), 0);
    EXPECT_EQ(lokal->at("sync"), Json::object());
    for (const char* leer : {"quelle", "hinweis", "stand"})
        EXPECT_TRUE(lokal->at(leer).is_null());
    EXPECT_EQ(lokal->at("einstellungen").at("zaehlen"), true);
    EXPECT_EQ(lokal->at("heute"), heute_text());
}

TEST_F(Befehle, LokalMitTagebuchUndHochladestand) {
    std::string heute = heute_text();
    std::string gestern = datum_text(*datum_lesen(heute) - 1);
    home.schreiben(
        ".local/share/gassenhupf/schritte.json",
        R"({"version":2,"quelle":"hardware","hinweis":"","stand":"2026-12-14 10:00:00","tage":{)"
        R"(")" +
            heute + R"(":{"schritte":"812"},")" + gestern +
            R"(":5000.5,"kein":3,"2020-01-01":0}})");
    home.schreiben(".local/share/gassenhupf/sync.json", "[1]");
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
    auto lokal = ausfuehren("lokal", "{}");
    ASSERT_TRUE(lokal.ok());
    EXPECT_EQ(lokal->at("tage"), (Json{{gestern, 5001}, {heute, 812}}));
    EXPECT_EQ(lokal->at("schritteHeute"), 812);
    EXPECT_EQ(lokal->at("quelle"), "hardware");
    EXPECT_EQ(lokal->at("hinweis"), "");
    EXPECT_EQ(lokal->at("stand"), "2026-12-14 10:00:00");
    EXPECT_EQ(lokal->at("sync"), Json::array({1}));
    EXPECT_EQ(lokal->at("einstellungen").at("hochladen"), true);
}

TEST(Argumente, GanzzahlArgument) {
    struct Fall {
        const char* argument;
        std::optional<std::int64_t> wert;
    } faelle[] = {
        {R"({"n":5000})", 5000},
        {R"({"n":-5})", -5},
        {R"({"n":5000.9})", 5000},
        {R"({"n":-5000.9})", -5000},
        {R"({"n":9223372036854775808})", INT64_MAX},
        {R"({"n":18446744073709551616})", INT64_MAX},
        {R"({"n":-1e30})", INT64_MIN},
        {R"({"n":" +5000 "})", 5000},
        {R"({"n":"\u00a0-7\u2003"})", -7},
        {R"({"n":"5000.0"})", std::nullopt},
        {R"({"n":"+-1"})", std::nullopt},
        {R"({"n":true})", std::nullopt},
        {R"({"n":null})", std::nullopt},
        {R"({"n":[1]})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ganzzahl_argument(*json_parsen(f.argument), "n"), f.wert) << f.argument;
}

TEST(Argumente, TextArgumentNimmtNurTexte) {
    Json a = *json_parsen(R"({"s":" x ","n":1,"o":{}})");
    EXPECT_EQ(text_argument(a, "s"), " x ");
    EXPECT_EQ(text_argument(a, "n"), "");
    EXPECT_EQ(text_argument(a, "o"), "");
    EXPECT_EQ(text_argument(a, "fehlt"), "");
    EXPECT_EQ(text_argument(Json(), "s"), "");
}
