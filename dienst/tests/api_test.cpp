// The backend contract's pure parts: error texts, profile, words, form encoding.
#include "api.h"
#include "firebase.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ghp;

namespace {

std::string wiederholt(const std::string& text, int mal) {
    std::string ergebnis;
    for (int i = 0; i < mal; ++i)
        ergebnis += text;
    return ergebnis;
}

} // namespace

TEST(ApiFehlertext, StatusUndServermeldung) {
    std::string seite = "<html>" + std::string(994, 'x');
    struct Fall {
        int status;
        std::string koerper;
        std::string meldung;
    } faelle[] = {
        {404, "", "Nicht gefunden."},
        {404, R"({"message":"Kein Nutzer"})", "Nicht gefunden. (Kein Nutzer)"},
        {404, R"({"error":{"message":"Kein Nutzer"}})", "Nicht gefunden. (Kein Nutzer)"},
        {404, R"({"error":{"code":1},"detail":"D","title":"T"})", "Nicht gefunden. (D)"},
        {400, R"({"errorCode":10301})", "Dieser Gutschein wurde bereits eingelöst!"},
        {409, R"({"error":"VOUCHER_ALREADY_REDEEMED"})",
         "Dieser Gutschein wurde bereits eingelöst!"},
        {200, R"({"errorCode":10305})", "Dieser Gutschein ist nicht mehr vorhanden!"},
        {400, R"({"message":"VOUCHER_CODES_OUT_OF_STOCK"})",
         "Dieser Gutschein ist nicht mehr vorhanden!"},
        {400, R"({"errorCode":10303})", "Eingegebener Pin ist ungültig!"},
        {400, R"({"error":"VOUCHER_REQUIRED_STEPS"})",
         "Für diesen Gutschein hast du noch nicht genug Schritte gesammelt."},
        {400, R"({"errorCode":10325})",
         "Für diesen Gutschein ist diese Option leider nicht möglich."},
        {400, R"({"error":"VOUCHER_POST_PICKUP_REQUIRED"})",
         "Für diesen Gutschein ist diese Option leider nicht möglich."},
        {400, R"({"message":"VOUCHER_UNBEKANNT"})",
         "Fehler vom Server (HTTP 400). (VOUCHER_UNBEKANNT)"},
        {400, R"({"errorCode":10301.0})", "Fehler vom Server (HTTP 400). {\"errorCode\":10301.0}"},
        {502, seite, "Der Server von Gassenhupf hat ein Problem. " + seite.substr(0, 160)},
        {500, "", "Der Server von Gassenhupf hat ein Problem."},
        {599, "  \n", "Der Server von Gassenhupf hat ein Problem."},
        {401, "kein json", "ABGEMELDET: Der Server hat die Anmeldung nicht angenommen."},
        {401, R"({"message":"abgelaufen"})",
         "ABGEMELDET: Der Server hat die Anmeldung nicht angenommen. (abgelaufen)"},
        {401, R"({"errorCode":10301})", "Dieser Gutschein wurde bereits eingelöst!"},
        {403, "", "Das ist für dieses Konto nicht erlaubt."},
        {429, "", "Zu viele Anfragen – bitte kurz warten."},
        {418, R"( {"message":""} )", "Fehler vom Server (HTTP 418). {\"message\":\"\"}"},
        {301, "ä" + wiederholt("ö", 200), "Fehler vom Server (HTTP 301). ä" + wiederholt("ö", 159)},
        // The server's words stay on one line and short, whatever it sends.
        {400, R"({"message":"zwei\r\nZeilen\tund\u0000mehr"})",
         "Fehler vom Server (HTTP 400). (zwei  Zeilen und mehr)"},
        {500, R"({"error":{"message":")" + wiederholt("ü", 1 << 20) + "\"}}",
         "Der Server von Gassenhupf hat ein Problem. (" + wiederholt("ü", 200) + ")"},
        {502, "<html>\n<body>", "Der Server von Gassenhupf hat ein Problem. <html> <body>"},
    };
    // The kind says what the text's prefix tells the app; the status travels along.
    for (const auto& f : faelle) {
        Fehler fehler = api_fehlertext(f.status, f.koerper);
        EXPECT_EQ(fehler.text, f.meldung) << f.status << " " << f.koerper;
        EXPECT_EQ(fehler.status, f.status) << f.koerper;
        EXPECT_EQ(fehler.art,
                  f.meldung.rfind("ABGEMELDET: ", 0) == 0 ? Fehlerart::abgemeldet : Fehlerart::http)
            << f.status << " " << f.koerper;
    }
}

TEST(ProfilDaten, AusArgumentenUndAktuellemNutzer) {
    Json a = *json_parsen(
        R"({"benutzername":"Gehsteig","geschlecht":"WEIBLICH ÄΣ","geburtsjahr":"1990","bezirk":7,"newsletter":"ja"})");
    EXPECT_EQ(profil_daten(a, Json(), "e@x.at"),
              *json_parsen(R"({"email":"e@x.at","gender":"weiblich äς","newsletter":false,)"
                           R"("territory":"7","username":"Gehsteig","yearOfBirth":1990})"));

    Json aktuell = *json_parsen(R"({"email":"alt@x.at","username":"Alt","gender":"male",)"
                                R"("yearOfBirth":1980,"territory":"1010","newsletter":true})");
    Json nulls = *json_parsen(R"({"benutzername":null,"geschlecht":null,"bezirk":null})");
    EXPECT_EQ(profil_daten(nulls, aktuell, "e@x.at"),
              *json_parsen(R"({"email":"alt@x.at","gender":"male","newsletter":true,)"
                           R"("territory":"1010","username":"Alt","yearOfBirth":1980})"));

    Json leer =
        *json_parsen(R"({"benutzername":"","geschlecht":5,"geburtsjahr":" 1990","bezirk":[1]})");
    EXPECT_EQ(profil_daten(leer, *json_parsen(R"({"email":""})"), "e@x.at"),
              *json_parsen(R"({"email":"e@x.at","gender":"","newsletter":false,)"
                           R"("territory":[1],"username":""})"));
    EXPECT_EQ(
        profil_daten(Json(), Json(), "e@x.at"),
        *json_parsen(R"({"email":"e@x.at","newsletter":false,"territory":null,"username":null})"));
}

TEST(Woerter, IntervallUndGruppierung) {
    struct Fall {
        const char* wort;
        const char* intervall;
        const char* gruppierung;
    } faelle[] = {{"jahr", "YEAR", "YEAR"},    {"Jahr", "YEAR", "YEAR"}, {"YEAR", "YEAR", "YEAR"},
                  {"tag", "DAY", "DAY"},       {"day", "DAY", "DAY"},    {"woche", "WEEK", "WEEK"},
                  {"monat", "MONTH", "MONTH"}, {"", "WEEK", "DAY"},      {"täg", "WEEK", "DAY"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(intervall_wert(Json{{"intervall", f.wort}}), f.intervall) << f.wort;
        EXPECT_EQ(gruppierung_wert(Json{{"gruppierung", f.wort}}), f.gruppierung) << f.wort;
    }
    EXPECT_EQ(intervall_wert(Json{{"intervall", 1}}), "WEEK");
}

TEST(Formular, KodiertWieWhatwg) {
    EXPECT_EQ(formular_kodieren("Wien, 1. Bezirk"), "Wien%2C+1.+Bezirk");
    EXPECT_EQ(formular_kodieren("a*b-c.d_e~f+g/h&i=ä"), "a*b-c.d_e%7Ef%2Bg%2Fh%26i%3D%C3%A4");
}

TEST(Anmeldefehler, CodeUndText) {
    struct Fall {
        const char* koerper;
        int status;
        const char* meldung;
    } faelle[] = {
        {R"({"error":{"message":"INVALID_PASSWORD"}})", 400, "E-Mail oder Passwort stimmt nicht."},
        {R"({"error":{"message":"INVALID_PASSWORD : mehr"}})", 400,
         "E-Mail oder Passwort stimmt nicht."},
        {R"({"error":{"message":"WEAK_PASSWORD : Password should be at least 6 characters"}})", 400,
         "Das Passwort ist zu schwach (mindestens 6 Zeichen)."},
        {R"({"error":{"message":"EMAIL_EXISTS"}})", 400,
         "Für diese E-Mail-Adresse gibt es schon ein Konto."},
        {R"({"error":{"message":"TOO_MANY_ATTEMPTS_TRY_LATER"}})", 400,
         "Zu viele Versuche – bitte später noch einmal."},
        {R"({"error":{"message":"PASSWORD_LOGIN_DISABLED"}})", 400,
         "Die Anmeldung mit E-Mail und Passwort ist nicht freigeschaltet."},
        {R"({"error":{"message":"INVALID_EMAIL"}})", 400, "Die E-Mail-Adresse ist ungültig."},
        {R"({"error":{"message":"MISSING_PASSWORD"}})", 400, "Bitte ein Passwort eingeben."},
        {R"({"error":{"message":"MISSING_EMAIL"}})", 400, "Bitte die E-Mail-Adresse eingeben."},
        {R"({"error":{"message":"USER_DISABLED"}})", 400, "Dieses Konto ist gesperrt."},
        {R"({"error":{"message":"ETWAS_NEUES"}})", 400, "Anmeldung fehlgeschlagen (ETWAS_NEUES)."},
        {R"({"error":"INVALID_PASSWORD"})", 503, "Anmeldung fehlgeschlagen (HTTP 503)."},
        {"", 503, "Anmeldung fehlgeschlagen (HTTP 503)."},
    };
    for (const auto& f : faelle) {
        Json koerper = json_parsen(f.koerper).value_or(Json());
        EXPECT_EQ(anmeldefehler_text(fehlercode(koerper), f.status), f.meldung) << f.koerper;
    }
}

TEST(Anmeldefehler, AblaufSekunden) {
    constexpr std::int64_t jetzt = 1700000000;
    constexpr std::int64_t gross = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t klein = std::numeric_limits<std::int64_t>::min();
    struct Fall {
        const char* wert;
        std::int64_t sekunden;
        /// The expiry counted from jetzt.
        std::int64_t ablauf;
    } faelle[] = {{"3600", 3600, jetzt + 3600},
                  {"\"3600\"", 3600, jetzt + 3600},
                  {"\"+60\"", 60, jetzt + 60},
                  {"\"abc\"", 3600, jetzt + 3600},
                  {"3.5", 3600, jetzt + 3600},
                  {"true", 3600, jetzt + 3600},
                  {"\" 60\"", 3600, jetzt + 3600},
                  {"-5", -5, jetzt - 5},
                  {"9223372036854775807", gross, gross},
                  {"\"9223372036000000000\"", 9223372036000000000, gross},
                  {"-9223372036854775808", klein, klein + jetzt}};
    for (const auto& f : faelle) {
        Json wert = *json_parsen(f.wert);
        EXPECT_EQ(ablauf_sekunden(&wert), f.sekunden) << f.wert;
        EXPECT_EQ(ablauf_ab(jetzt, &wert), f.ablauf) << f.wert;
    }
    EXPECT_EQ(ablauf_sekunden(nullptr), 3600);
    EXPECT_EQ(ablauf_ab(jetzt, nullptr), jetzt + 3600);
}

TEST(AntwortJson, LeerIstNullUndFehlerNenntDenAnfang) {
    EXPECT_EQ(*antwort_json(""), Json());
    EXPECT_EQ(*antwort_json(" \n\t"), Json());
    EXPECT_EQ(*antwort_json(" [1] "), Json::array({1}));
    auto fehler = antwort_json("<html>" + std::string(200, 'x'));
    ASSERT_FALSE(fehler.ok());
    EXPECT_EQ(fehler.fehler().rfind("Unerwartete Antwort vom Server (", 0), 0u);
    EXPECT_EQ(fehler.fehler().substr(fehler.fehler().size() - 123),
              "): <html>" + std::string(114, 'x'));
}
