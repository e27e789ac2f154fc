// The real ghp-dienst against the HTTPS double: every backend command, sign-in and renewal.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"
#include "zeit.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

using namespace ghp;
using namespace ghp::test;
using namespace std::chrono_literals;

namespace {

const char* const web_schluessel = "schluessel-nur-fuer-tests-0123456789abc";
const char* const id_token = "id-token-geheim-1";
const char* const refresh_token = "refresh-token-geheim-1";
const char* const passwort = "passwort-geheim-1";

std::string einmal_json(std::string_view text) {
    return json_text(*json_parsen(text));
}

class Backend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        attrappe = std::make_unique<HttpsAttrappe>();
        attrappe->umgebung_setzen();
        ::setenv("GHP_WEB_SCHLUESSEL", web_schluessel, 1);
    }
    static void TearDownTestSuite() { attrappe.reset(); }

    void SetUp() override { attrappe->zuruecksetzen(); }

    // No token, password or key may reach a log file.
    void TearDown() override {
        for (const char* datei : {".cache/gassenhupf/dienst.log", ".cache/gassenhupf/sync.log"}) {
            std::string log = home.lesen(datei);
            for (const char* geheim : {id_token, refresh_token, passwort, web_schluessel,
                                       "key=", "neues-id-token", "neues-refresh-token"})
                EXPECT_EQ(log.find(geheim), std::string::npos) << geheim << " in " << datei;
        }
    }

    void anmelden(std::int64_t ablauf = jetzt() + 3600) {
        home.schreiben(".config/gassenhupf/anmeldung.json",
                       json_text(Json{{"ablauf", ablauf},
                                      {"email", "geher@example.org"},
                                      {"idToken", id_token},
                                      {"refreshToken", refresh_token},
                                      {"uid", "u1"}}));
    }

    std::vector<Aufzeichnung> backend_anfragen(const std::string& praefix = "/api/") const {
        std::vector<Aufzeichnung> gefiltert;
        for (auto& a : attrappe->anfragen())
            if (a.pfad.rfind(praefix, 0) == 0) gefiltert.push_back(a);
        return gefiltert;
    }

    std::size_t erneuerungen() const { return backend_anfragen("/v1/token").size(); }

    static void token_antwort(int status, const std::string& koerper, int mal = 0,
                              std::chrono::milliseconds verzoegerung = 0ms) {
        Antwortplan plan = Antwortplan::json(status, koerper);
        plan.verzoegerung = verzoegerung;
        attrappe->antworten("POST", "/v1/token", plan, mal);
    }

    /// Signed in; the user's data come 1.5 s late.
    void langsamer_nutzer() {
        anmelden();
        Antwortplan langsam = Antwortplan::json(200, R"({"langsam":true})");
        langsam.verzoegerung = 1500ms;
        attrappe->antworten("GET", "/api/v1/user", langsam);
    }

    static inline std::unique_ptr<HttpsAttrappe> attrappe;
    Heimverzeichnis home;
};

struct Befehlsfall {
    const char* befehl;
    const char* argument;
    const char* methode;
    const char* pfad;
    std::string abfrage;
    const char* koerper; // nullptr: no body
};

} // namespace

TEST_F(Backend, JederBefehlSendetMethodePfadAbfrageUndKoerper) {
    anmelden();
    attrappe->antworten("", "*", Antwortplan::json(200, R"({"ok":true})"));
    std::int64_t heute = *datum_lesen(heute_text());
    std::string woche =
        "from=" + datum_text(heute - 6) + "&until=" + heute_text() + "&grouping=DAY";
    const Befehlsfall faelle[] = {
        {"nutzer", "{}", "GET", "/api/v1/user", "", nullptr},
        {"tagesziel", R"({"ziel":"5000"})", "POST", "/api/v1/user/sync", "",
         R"({"dailyTarget":5000})"},
        {"tagesziel", R"({"ziel":100000.9})", "POST", "/api/v1/user/sync", "",
         R"({"dailyTarget":100000})"},
        {"gesundheit", "{}", "GET", "/api/v1/user/health", woche, nullptr},
        {"gesundheit", R"({"von":"2026-01-01","bis":"2026-01-31","gruppierung":"monat"})", "GET",
         "/api/v1/user/health", "from=2026-01-01&until=2026-01-31&grouping=MONTH", nullptr},
        {"gesundheit", R"({"bis":"kein Datum"})", "GET", "/api/v1/user/health",
         "from=kein+Datum&until=kein+Datum&grouping=DAY", nullptr},
        {"rang", R"({"intervall":"Jahr"})", "GET", "/api/v1/user/rank",
         "interval=YEAR&withTerritory=true&withGlobal=true", nullptr},
        {"bestenliste", R"({"limit":0,"offset":-3,"bezirk":"Wien, 1"})", "GET", "/api/v1/rank",
         "interval=WEEK&limit=1&offset=0&territory=Wien%2C+1", nullptr},
        {"bestenliste", R"({"limit":500,"offset":"20","bezirk":1010,"intervall":"tag"})", "GET",
         "/api/v1/rank", "interval=DAY&limit=100&offset=20&territory=1010", nullptr},
        {"bestenliste", R"({"bezirk":""})", "GET", "/api/v1/rank",
         "interval=WEEK&limit=30&offset=0", nullptr},
        {"challenges", "{}", "GET", "/api/v1/challenge", "", nullptr},
        {"challenge", R"({"id":"12"})", "GET", "/api/v1/challenge/12", "", nullptr},
        {"teilnehmen", R"({"id":3,"ja":"nein"})", "PUT", "/api/v1/challenge/3/participate", "",
         R"({"participate":true})"},
        {"teilnehmen", R"({"id":3,"ja":false})", "PUT", "/api/v1/challenge/3/participate", "",
         R"({"participate":false})"},
        {"gutscheine", "{}", "GET", "/api/v1/voucher", "", nullptr},
        {"eingeloest", "{}", "GET", "/api/v1/voucher/redeemed", "", nullptr},
        {"gutschein", R"({"id":5})", "GET", "/api/v1/voucher/5", "", nullptr},
        {"einloesen", R"({"id":5,"code":" X1 ","email":"a@b.c"})", "POST",
         "/api/v1/voucher/5/redeem", "", R"({"code":"X1"})"},
        {"einloesen", R"({"id":5,"email":" a@b.c"})", "POST", "/api/v1/voucher/5/redeem", "",
         R"({"email":"a@b.c"})"},
        {"einloesen", R"({"id":5,"pickupStationId":"7"})", "POST", "/api/v1/voucher/5/redeem", "",
         R"({"pickupStationId":7})"},
        {"einloesen", R"({"id":5,"address":{"street":"Gasse 1","postalCode":" 1010"}})", "POST",
         "/api/v1/voucher/5/redeem", "", R"({"address":{"postalCode":1010,"street":"Gasse 1"}})"},
        {"einloesen", R"({"id":5,"address":"Gasse"})", "POST", "/api/v1/voucher/5/redeem", "",
         "{}"},
        {"rueckblick", R"({"jahr":2025})", "GET", "/api/v1/user/review", "year=2025", nullptr},
        {"rueckblick", "{}", "GET", "/api/v1/user/review", "year=" + heute_text().substr(0, 4),
         nullptr},
        {"feedback", R"({"sterne":0,"text":"Super"})", "POST", "/api/v1/feedback", "",
         R"({"note":"Super","stars":1})"},
        {"feedback", R"({"sterne":9})", "POST", "/api/v1/feedback", "", R"({"note":"","stars":5})"},
        {"bestaetigung_senden", "{}", "POST", "/api/v1/user/verify-email", "", nullptr},
        {"profil_anlegen", R"({"benutzername":"Geher","bezirk":1070,"geburtsjahr":"1990"})", "POST",
         "/api/v1/user/sync", "",
         R"({"email":"geher@example.org","newsletter":false,"territory":"1070","username":"Geher","yearOfBirth":1990})"},
    };
    Dienstprozess dienst(home.pfad());
    for (const auto& f : faelle) {
        attrappe->zuruecksetzen();
        attrappe->antworten("", "*", Antwortplan::json(200, R"({"ok":true})"));
        auto antwort = dienst.rufen(f.befehl, f.argument);
        EXPECT_TRUE(antwort.ok) << f.befehl << " " << antwort.roh;
        auto anfragen = backend_anfragen();
        ASSERT_EQ(anfragen.size(), 1u) << f.befehl << " " << f.argument;
        const auto& a = anfragen[0];
        EXPECT_EQ(a.methode, f.methode) << f.befehl;
        EXPECT_EQ(a.pfad, f.pfad) << f.befehl;
        EXPECT_EQ(a.abfrage, f.abfrage) << f.befehl << " " << f.argument;
        EXPECT_EQ(a.koerper, f.koerper ? f.koerper : "") << f.befehl << " " << f.argument;
        EXPECT_EQ(a.kopf("Authorization"), std::string("Bearer ") + id_token) << f.befehl;
        EXPECT_EQ(a.kopf("Accept"), "application/json") << f.befehl;
        EXPECT_EQ(a.kopf("Content-Type"),
                  f.koerper ? std::optional<std::string>("application/json; charset=UTF-8")
                            : std::nullopt)
            << f.befehl;
    }
}

TEST_F(Backend, ErgebnisseDerBefehle) {
    anmelden();
    attrappe->antworten("", "*", Antwortplan::json(204, ""));
    attrappe->antworten("GET", "/api/v1/voucher",
                        Antwortplan::json(200, R"([{"id":1,"description":"**Gratis** Kaffee"}])"));
    Dienstprozess dienst(home.pfad());
    EXPECT_EQ(dienst.rufen("teilnehmen", R"({"id":3,"ja":false})").nutzlast,
              Json({{"teilgenommen", false}}));
    EXPECT_EQ(dienst.rufen("feedback", "{}").nutzlast, Json({{"gesendet", true}}));
    EXPECT_EQ(dienst.rufen("bestaetigung_senden", "{}").nutzlast, Json({{"gesendet", true}}));
    EXPECT_EQ(dienst.rufen("nutzer", "{}").nutzlast, Json());
    auto gutscheine = dienst.rufen("gutscheine", "{}");
    ASSERT_TRUE(gutscheine.ok);
    EXPECT_EQ(gutscheine.nutzlast[0]["descriptionHtml"], "<p><strong>Gratis</strong> Kaffee</p>");
}

TEST_F(Backend, HttpFehlerWerdenDeutscheMeldungen) {
    anmelden();
    Dienstprozess dienst(home.pfad());
    struct Fall {
        int status;
        const char* koerper;
        const char* meldung;
    } faelle[] = {
        {404, "", "Nicht gefunden."},
        {409, R"({"error":"VOUCHER_ALREADY_REDEEMED"})",
         "Dieser Gutschein wurde bereits eingelöst!"},
        {503, "", "Der Server von Gassenhupf hat ein Problem."},
        {200, "<html>", nullptr},
    };
    for (const auto& f : faelle) {
        attrappe->zuruecksetzen();
        attrappe->antworten("POST", "/api/v1/voucher/1/redeem",
                            Antwortplan::json(f.status, f.koerper));
        auto antwort = dienst.rufen("einloesen", R"({"id":1,"code":"A"})");
        EXPECT_FALSE(antwort.ok);
        if (f.meldung)
            EXPECT_EQ(antwort.nutzlast, f.meldung);
        else
            EXPECT_EQ(
                antwort.nutzlast.get<std::string>().rfind("Unerwartete Antwort vom Server (", 0),
                0u)
                << antwort.roh;
    }
}

TEST_F(Backend, ProfilSpeichernLiestDenAktuellenNutzer) {
    anmelden();
    attrappe->antworten(
        "GET", "/api/v1/user",
        Antwortplan::json(200, R"({"email":"alt@example.org","username":"Alt","gender":"male",)"
                               R"("yearOfBirth":1980,"territory":"1010","newsletter":true})"));
    attrappe->antworten("POST", "/api/v1/user/sync",
                        Antwortplan::json(200, R"({"gespeichert":1})"));
    Dienstprozess dienst(home.pfad());
    auto antwort =
        dienst.rufen("profil_speichern", R"({"benutzername":null,"geschlecht":"DIVERS"})");
    EXPECT_EQ(antwort.nutzlast, Json({{"gespeichert", 1}}));
    auto anfragen = backend_anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[1].koerper,
              einmal_json(R"({"email":"alt@example.org","gender":"divers","newsletter":true,)"
                          R"("territory":"1010","username":"Alt","yearOfBirth":1980})"));
    auto leer = dienst.rufen("profil_speichern", R"({"benutzername":""})");
    EXPECT_EQ(leer.nutzlast, "Bitte einen Benutzernamen angeben.");
}

TEST_F(Backend, Nach401EineErneuerungUndEineWiederholung) {
    anmelden();
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, R"({"username":"G"})"));
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(401, ""), 1);
    token_antwort(200, R"({"id_token":"neues-id-token","refresh_token":"neues-refresh-token",)"
                       R"("expires_in":"3600","user_id":"u2"})");
    Dienstprozess dienst(home.pfad());
    auto antwort = dienst.rufen("nutzer");
    EXPECT_EQ(antwort.nutzlast, Json({{"username", "G"}}));
    auto alle = attrappe->anfragen();
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(alle[0].kopf("Authorization"), std::string("Bearer ") + id_token);
    EXPECT_EQ(alle[1].pfad, "/v1/token");
    EXPECT_EQ(alle[1].abfrage, std::string("key=") + web_schluessel);
    EXPECT_EQ(alle[1].koerper,
              std::string("grant_type=refresh_token&refresh_token=") + refresh_token);
    EXPECT_EQ(alle[1].kopf("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(alle[1].kopf("Authorization"), std::nullopt);
    EXPECT_EQ(alle[2].kopf("Authorization"), "Bearer neues-id-token");
    auto datei = *json_parsen(home.lesen(".config/gassenhupf/anmeldung.json"));
    EXPECT_EQ(datei["idToken"], "neues-id-token");
    EXPECT_EQ(datei["refreshToken"], "neues-refresh-token");
    EXPECT_EQ(datei["uid"], "u2");
    EXPECT_NEAR(datei["ablauf"].get<double>(), static_cast<double>(jetzt() + 3600), 5);
}

TEST_F(Backend, Zweiter401WirdNichtWiederholt) {
    anmelden();
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(401, R"({"message":"nein"})"));
    token_antwort(200, R"({"id_token":"neues-id-token"})");
    Dienstprozess dienst(home.pfad());
    EXPECT_EQ(dienst.rufen("nutzer").nutzlast,
              "ABGEMELDET: Der Server hat die Anmeldung nicht angenommen. (nein)");
    EXPECT_EQ(backend_anfragen().size(), 2u);
    EXPECT_EQ(erneuerungen(), 1u);
}

TEST_F(Backend, ZehnParalleleBefehleEineErneuerung) {
    anmelden(0);
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, "{}"));
    token_antwort(200, R"({"id_token":"neues-id-token","expires_in":3600})", 0, 300ms);
    Dienstprozess dienst(home.pfad());
    for (int i = 0; i < 10; ++i)
        dienst.anfrage(std::to_string(i), "nutzer");
    for (int i = 0; i < 10; ++i) {
        auto antwort = dienst.antwort(30s);
        ASSERT_TRUE(antwort);
        EXPECT_TRUE(antwort->ok) << antwort->roh;
    }
    EXPECT_EQ(erneuerungen(), 1u);
    for (const auto& a : backend_anfragen())
        EXPECT_EQ(a.kopf("Authorization"), "Bearer neues-id-token");
}

TEST_F(Backend, TokenKurzVorAblaufWirdErneuert) {
    token_antwort(200, R"({"id_token":"neues-id-token"})");
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, "{}"));
    for (auto [vorlauf, erneuert] : {std::pair{130, 0u}, std::pair{115, 1u}}) {
        attrappe->zuruecksetzen();
        token_antwort(200, R"({"id_token":"neues-id-token"})");
        attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, "{}"));
        anmelden(jetzt() + vorlauf);
        Dienstprozess dienst(home.pfad());
        EXPECT_TRUE(dienst.rufen("nutzer").ok);
        EXPECT_EQ(erneuerungen(), erneuert) << vorlauf;
    }
}

TEST_F(Backend, AbgelehnteErneuerungMeldetAb) {
    auto abgelaufen = [](const std::string& code) {
        return "Die Anmeldung ist abgelaufen (" + code + ").";
    };
    struct Fall {
        std::string code, text, antwort;
    } faelle[] = {
        {"TOKEN_EXPIRED", abgelaufen("TOKEN_EXPIRED"), " Bitte neu anmelden."},
        {"USER_NOT_FOUND", abgelaufen("USER_NOT_FOUND"), " Bitte neu anmelden."},
        {"USER_DISABLED", "Dieses Konto ist gesperrt.", ""},
        {"INVALID_REFRESH_TOKEN", abgelaufen("INVALID_REFRESH_TOKEN"), " Bitte neu anmelden."},
        {"INVALID_GRANT_TYPE", abgelaufen("INVALID_GRANT_TYPE"), " Bitte neu anmelden."},
        {"MISSING_REFRESH_TOKEN", abgelaufen("MISSING_REFRESH_TOKEN"), " Bitte neu anmelden."},
    };
    for (const Fall& f : faelle) {
        attrappe->zuruecksetzen();
        anmelden(0);
        token_antwort(400, R"({"error":{"message":")" + f.code + R"("}})");
        Dienstprozess dienst(home.pfad());
        EXPECT_EQ(dienst.rufen("rang").nutzlast, "ABGEMELDET: " + f.text + f.antwort);
        EXPECT_FALSE(home.gibt_es(".config/gassenhupf/anmeldung.json")) << f.code;
        EXPECT_EQ(dienst.rufen("rang").nutzlast, "ABGEMELDET: Bitte zuerst anmelden.");
        EXPECT_EQ(dienst.rufen("status").nutzlast["angemeldet"], false);
        EXPECT_NE(home.lesen(".cache/gassenhupf/dienst.log").find("api: " + f.text),
                  std::string::npos)
            << f.code;
        EXPECT_TRUE(backend_anfragen().empty());
    }
}

TEST_F(Backend, AndereErneuerungsfehlerBehaltenDieAnmeldung) {
    struct Fall {
        int status;
        const char* koerper;
        const char* meldung;
    } faelle[] = {{503, "", "Anmeldung fehlgeschlagen (HTTP 503)."},
                  {400, R"({"error":{"message":"QUOTA_EXCEEDED"}})",
                   "Anmeldung fehlgeschlagen (QUOTA_EXCEEDED)."},
                  {200, R"({"access_token":"x"})", "Token-Erneuerung lieferte kein Token."}};
    for (const auto& f : faelle) {
        attrappe->zuruecksetzen();
        anmelden(0);
        token_antwort(f.status, f.koerper);
        Dienstprozess dienst(home.pfad());
        EXPECT_EQ(dienst.rufen("nutzer").nutzlast, f.meldung);
        EXPECT_TRUE(home.gibt_es(".config/gassenhupf/anmeldung.json")) << f.meldung;
        EXPECT_EQ(dienst.rufen("status").nutzlast["angemeldet"], true);
    }
}

TEST_F(Backend, AnmeldenMitDenDreiAusgaengen) {
    struct Fall {
        int status;
        const char* nutzer;
        const char* erwartet;
    } faelle[] = {
        {200, R"({"username":"Geher"})",
         R"({"angemeldet":true,"email":"geher@example.org","nutzer":{"username":"Geher"},"profilFehlt":false})"},
        {200, R"({"username":""})",
         R"({"angemeldet":true,"email":"geher@example.org","nutzer":{"username":""},"profilFehlt":true})"},
        {200, "",
         R"({"angemeldet":true,"email":"geher@example.org","nutzer":null,"profilFehlt":true})"},
        {404, "",
         R"({"angemeldet":true,"email":"geher@example.org","nutzer":null,"profilFehlt":true})"},
        {500, "",
         R"({"angemeldet":true,"email":"geher@example.org","fehler":"Der Server von Gassenhupf hat ein Problem.","nutzer":null})"},
    };
    for (const auto& f : faelle) {
        attrappe->zuruecksetzen();
        attrappe->antworten(
            "POST", "/v1/accounts:signInWithPassword",
            Antwortplan::json(
                200, std::string(R"({"idToken":")") + id_token + R"(","refreshToken":")" +
                         refresh_token +
                         R"(","email":"geher@example.org","localId":"u9","expiresIn":"3600"})"));
        attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(f.status, f.nutzer));
        Dienstprozess dienst(home.pfad());
        auto antwort = dienst.rufen("anmelden",
                                    std::string(R"({"email":"  Geher@Example.org ","passwort":")") +
                                        passwort + "\"}");
        EXPECT_TRUE(antwort.ok);
        EXPECT_EQ(json_text(antwort.nutzlast), einmal_json(f.erwartet));
        auto anmeldung = attrappe->anfragen()[0];
        EXPECT_EQ(anmeldung.abfrage, std::string("key=") + web_schluessel);
        EXPECT_EQ(anmeldung.koerper, std::string(R"({"email":"Geher@Example.org","password":")") +
                                         passwort + R"(","returnSecureToken":true})");
        auto datei = *json_parsen(home.lesen(".config/gassenhupf/anmeldung.json"));
        EXPECT_EQ(datei["uid"], "u9");
        EXPECT_NE(home.lesen(".cache/gassenhupf/dienst.log")
                      .find("api: angemeldet als geher@example.org"),
                  std::string::npos);
    }
}

TEST_F(Backend, AnmeldenMitFalschemPasswortSpeichertNichts) {
    attrappe->antworten(
        "POST", "/v1/accounts:signInWithPassword",
        Antwortplan::json(400, R"({"error":{"message":"INVALID_LOGIN_CREDENTIALS"}})"));
    Dienstprozess dienst(home.pfad());
    auto antwort = dienst.rufen("anmelden", std::string(R"({"email":"a@b.c","passwort":" "})"));
    EXPECT_EQ(antwort.nutzlast, "E-Mail oder Passwort stimmt nicht.");
    EXPECT_EQ(attrappe->anfragen()[0].koerper,
              R"({"email":"a@b.c","password":" ","returnSecureToken":true})");
    EXPECT_FALSE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
}

TEST_F(Backend, RegistrierenLegtKontoUndProfilAn) {
    attrappe->antworten("POST", "/v1/accounts:signUp",
                        Antwortplan::json(200, std::string(R"({"idToken":")") + id_token +
                                                   R"(","refreshToken":")" + refresh_token +
                                                   R"("})"));
    attrappe->antworten("POST", "/api/v1/user/sync",
                        Antwortplan::json(200, R"({"username":"Geher"})"));
    attrappe->antworten("POST", "/api/v1/user/verify-email", Antwortplan::json(500, ""));
    Dienstprozess dienst(home.pfad());
    auto antwort = dienst.rufen(
        "registrieren", std::string(R"({"email":" neu@example.org","passwort":")") + passwort +
                            R"(","benutzername":" Geher ","bezirk":"1070","newsletter":true})");
    EXPECT_EQ(json_text(antwort.nutzlast),
              R"({"angemeldet":true,"email":"neu@example.org","nutzer":{"username":"Geher"}})");
    auto anfragen = backend_anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(
        anfragen[0].koerper,
        R"({"email":"neu@example.org","newsletter":true,"territory":"1070","username":" Geher "})");
    EXPECT_EQ(anfragen[1].pfad, "/api/v1/user/verify-email");
    EXPECT_NE(home.lesen(".cache/gassenhupf/dienst.log")
                  .find("api: verify-email: Der Server von Gassenhupf hat ein Problem."),
              std::string::npos);
    EXPECT_TRUE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
}

TEST_F(Backend, PasswortVergessenOhneAnmeldung) {
    attrappe->antworten("POST", "/api/v1/user/reset-password", Antwortplan::json(200, ""));
    Dienstprozess dienst(home.pfad());
    EXPECT_EQ(dienst.rufen("passwort_vergessen", R"({"email":" a@b.c "})").nutzlast,
              Json({{"gesendet", true}}));
    auto anfragen = backend_anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].koerper, R"({"email":"a@b.c"})");
    EXPECT_EQ(anfragen[0].kopf("Authorization"), std::nullopt);
    attrappe->antworten("POST", "/api/v1/user/reset-password", Antwortplan::json(404, ""));
    EXPECT_EQ(dienst.rufen("passwort_vergessen", R"({"email":"a@b.c"})").nutzlast,
              "Nicht gefunden.");
}

TEST_F(Backend, LangsameAnfragenWerdenSpaeterBeantwortet) {
    langsamer_nutzer();
    Dienstprozess dienst(home.pfad());
    dienst.anfrage("1", "nutzer");
    dienst.anfrage("2", "status");
    auto erste = dienst.antwort();
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->id, "2");
    auto zweite = dienst.antwort();
    ASSERT_TRUE(zweite);
    EXPECT_EQ(zweite->id, "1");

    // End of input while a request runs: its reply still comes, then the service ends.
    dienst.anfrage("3", "nutzer");
    dienst.schliessen();
    auto letzte = dienst.antwort();
    ASSERT_TRUE(letzte);
    EXPECT_EQ(letzte->id, "3");
    EXPECT_EQ(letzte->nutzlast, Json({{"langsam", true}}));
    EXPECT_EQ(dienst.warten(), 0);
}

// A request still running when the wind-down after the end of input is over gets no reply;
// the log names it.
TEST_F(Backend, NachDemAusklingenNenntDasProtokollDieOffenenAnfragen) {
    langsamer_nutzer();
    Dienstprozess dienst(home.pfad(), {}, {{"GHP_AUSKLINGEN_MS", "300"}});
    dienst.anfrage("lang", "nutzer");
    dienst.anfrage("kurz", "status");
    dienst.schliessen();
    auto antwort = dienst.antwort();
    ASSERT_TRUE(antwort);
    EXPECT_EQ(antwort->id, "kurz");
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_FALSE(dienst.antwort(100ms));
    std::string log = home.lesen(".cache/gassenhupf/dienst.log");
    EXPECT_NE(log.find(" ghp-dienst: ohne Antwort beendet: lang nutzer\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("beendet: kurz"), std::string::npos);
}

// Threads that have answered wait for the next request; more requests than idle threads
// must still each get a thread at once, so the quick one overtakes all slow ones.
TEST_F(Backend, MehrLangsameAnfragenAlsFreieThreadsWartenNichtAufeinander) {
    langsamer_nutzer();
    Dienstprozess dienst(home.pfad());
    ASSERT_TRUE(dienst.rufen("status").ok);
    ASSERT_TRUE(dienst.rufen("status").ok);
    for (const char* id : {"1", "2", "3"})
        dienst.anfrage(id, "nutzer");
    dienst.anfrage("4", "status");
    std::vector<std::string> reihenfolge;
    for (int i = 0; i < 4; ++i) {
        auto antwort = dienst.antwort();
        ASSERT_TRUE(antwort);
        reihenfolge.push_back(antwort->id);
    }
    EXPECT_EQ(reihenfolge.front(), "4");
    EXPECT_EQ(backend_anfragen().size(), 3u);
}

// After a reply one thread stays awake for the wake time and takes the next request without
// being woken; a second request at that moment must wake a sleeping thread at once rather
// than wait until the first is done. Rows: a thread surely awake, none awake at all, and all
// asleep again after the usual wake time.
TEST_F(Backend, EinWacherThreadNimmtNurEineAnfrage) {
    struct Fall {
        const char* wachzeit_us;
        std::chrono::milliseconds pause;
    } faelle[] = {{"5000000", 0ms}, {"0", 0ms}, {"", 20ms}};
    anmelden();
    for (const Fall& fall : faelle) {
        attrappe->zuruecksetzen();
        Antwortplan langsam = Antwortplan::json(200, "{}");
        langsam.verzoegerung = 1500ms;
        attrappe->antworten("GET", "/api/v1/user", langsam);
        // Two requests at once give two threads; both are free when both are answered.
        langsam.verzoegerung = 200ms;
        attrappe->antworten("GET", "/api/v1/user", langsam, 2);
        Dienstprozess dienst(home.pfad(), {}, {{"GHP_WACHZEIT_US", fall.wachzeit_us}});
        dienst.senden("a\tnutzer\t{}\nb\tnutzer\t{}\n");
        ASSERT_TRUE(dienst.antwort());
        ASSERT_TRUE(dienst.antwort());
        std::this_thread::sleep_for(fall.pause);
        dienst.senden("langsam\tnutzer\t{}\nschnell\tstatus\t{}\n");
        auto erste = dienst.antwort(1000ms);
        ASSERT_TRUE(erste) << fall.wachzeit_us;
        EXPECT_EQ(erste->id, "schnell") << fall.wachzeit_us;
        EXPECT_EQ(dienst.antwort()->id, "langsam");
    }
}

TEST_F(Backend, FuenfzigBefehleEineTlsVerbindung) {
    anmelden();
    attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, "{}"));
    Dienstprozess dienst(home.pfad());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(dienst.rufen("nutzer").ok);
    EXPECT_EQ(backend_anfragen().size(), 50u);
    EXPECT_EQ(attrappe->tls_verbindungen(), 1);
}

// A background upload renews the token, or reads the server, while the user signs out or in
// with the app: the login file keeps the user's change, and the stale run uploads nothing.
TEST_F(Backend, HintergrundlaufUeberschreibtKeinenWechselInDerApp) {
    struct Fall {
        const char* name;
        std::int64_t ablauf; // of the sign-in that both processes start with
        int token_status;
        const char* token_koerper;
        const char* wartet_auf; // the delayed request of the run
        bool neues_konto;       // the app signs in as another account, else it signs out
    } faelle[] = {
        {"Erneuerung, Abmelden", 0, 200,
         R"({"id_token":"neues-id-token","refresh_token":"neues-refresh-token"})", "/v1/token",
         false},
        {"Erneuerung, neues Konto", 0, 200,
         R"({"id_token":"neues-id-token","refresh_token":"neues-refresh-token"})", "/v1/token",
         true},
        {"abgelehnte Erneuerung, neues Konto", 0, 400, R"({"error":{"message":"TOKEN_EXPIRED"}})",
         "/v1/token", true},
        {"gültiges Token, Abmelden", jetzt() + 3600, 200, "{}", "/api/v1/user/health", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        attrappe->zuruecksetzen();
        anmelden(f.ablauf);
        home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
        home.schreiben(".local/share/gassenhupf/schritte.json",
                       R"({"tage":{")" + heute_text() + R"(":{"schritte":500}}})");
        token_antwort(f.token_status, f.token_koerper, 0, 1500ms);
        Antwortplan serverstand = Antwortplan::json(200, "[]");
        serverstand.verzoegerung = 1500ms;
        attrappe->antworten("GET", "/api/v1/user/health", serverstand);
        attrappe->antworten("POST", "/api/v1/user/health", Antwortplan::json(200, "{}"));
        attrappe->antworten("POST", "/v1/accounts:signInWithPassword",
                            Antwortplan::json(200, R"({"idToken":"konto2-id",)"
                                                   R"("refreshToken":"konto2-refresh",)"
                                                   R"("email":"zweite@example.org"})"));
        attrappe->antworten("GET", "/api/v1/user", Antwortplan::json(200, "{}"));

        Dienstprozess app(home.pfad());
        ASSERT_TRUE(app.rufen("status").ok);
        Dienstprozess lauf(home.pfad(), {"sync"});
        for (int i = 0; i < 400 && backend_anfragen(f.wartet_auf).empty(); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_FALSE(backend_anfragen(f.wartet_auf).empty());
        if (f.neues_konto)
            EXPECT_TRUE(
                app.rufen("anmelden", R"({"email":"zweite@example.org","passwort":"p"})").ok);
        else
            EXPECT_TRUE(app.rufen("abmelden").ok);
        EXPECT_EQ(lauf.warten(), 1);

        if (f.neues_konto)
            EXPECT_EQ(json_parsen(home.lesen(".config/gassenhupf/anmeldung.json"))
                          .value_or(Json::object())
                          .value("refreshToken", ""),
                      "konto2-refresh");
        else
            EXPECT_FALSE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
        EXPECT_TRUE(backend_anfragen("/api/v1/user/health").size() <= 1u);
        for (const auto& a : backend_anfragen())
            EXPECT_NE(a.methode + " " + a.pfad, "POST /api/v1/user/health");
        EXPECT_EQ(app.rufen("status").nutzlast["angemeldet"], f.neues_konto);
        // The next case starts afresh: signed out, and no upload state that could block it.
        ::unlink((home.konfiguration() + "/anmeldung.json").c_str());
        ::unlink((home.daten() + "/sync.json").c_str());
    }
}

// A process killed while it wrote the login file leaves a temporary file with the refresh
// token; the next start removes it, but not one that a writer still holds locked.
TEST_F(Backend, VerwaisteAnmeldedateienWerdenEntfernt) {
    const std::string rest = ".config/gassenhupf/.anmeldung.json.4242.0.neu";
    home.schreiben(rest, R"({"refreshToken":"alt-geheim"})");
    Dienstprozess dienst(home.pfad());
    ASSERT_TRUE(dienst.rufen("status").ok);
    EXPECT_FALSE(home.gibt_es(rest));
}

// While the token endpoint is slow, the requests that waited for its renewal take its
// failure, instead of each trying again after the other.
TEST_F(Backend, WartendeNehmenDasErgebnisDerErneuerung) {
    anmelden(0);
    token_antwort(503, "", 0, 3000ms);
    Dienstprozess dienst(home.pfad());
    for (int i = 0; i < 3; ++i)
        dienst.anfrage(std::to_string(i), "nutzer");
    for (int i = 0; i < 3; ++i) {
        auto antwort = dienst.antwort(60s);
        ASSERT_TRUE(antwort);
        EXPECT_EQ(antwort->nutzlast, "Anmeldung fehlgeschlagen (HTTP 503).");
    }
    EXPECT_EQ(erneuerungen(), 1u);
    EXPECT_TRUE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
}

// Address variables that point the identity service at plain http get neither the password
// nor the refresh token.
TEST_F(Backend, AnmeldedienstNurUeberHttps) {
    const std::string klar = attrappe->basis(Eingang::http);
    anmelden(0);
    Dienstprozess dienst(
        home.pfad(), {},
        {{"GHP_KONTO_BASIS", klar + "/v1/accounts:"}, {"GHP_TOKEN_ADRESSE", klar + "/v1/token"}});
    EXPECT_EQ(dienst.rufen("nutzer").nutzlast, "Netzwerkfehler: nur über https erlaubt");
    EXPECT_EQ(
        dienst.rufen("anmelden", std::string(R"({"email":"a@b.c","passwort":")") + passwort + "\"}")
            .nutzlast,
        "Netzwerkfehler: nur über https erlaubt");
    EXPECT_TRUE(attrappe->anfragen().empty());
}
