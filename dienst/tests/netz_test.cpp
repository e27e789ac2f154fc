// The HTTP transport against the HTTPS double on 127.0.0.1; nothing leaves the machine.
#include "netz.h"

#include "ghp_fakten.h"
#include "https_attrappe.h"
#include "protokoll.h"
#include "wurzeln.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace ghp;
using namespace ghp::test;

namespace {

constexpr char keine_verbindung[] =
    "Keine Verbindung: der Server ist nicht erreichbar (kein Netz?).";
constexpr char zeitueberschreitung[] = "Zeitüberschreitung: der Server antwortet nicht.";
constexpr std::size_t mib16 = 16u << 20;

std::string datei_lesen(const std::string& pfad) {
    std::ifstream eingabe(pfad, std::ios::binary);
    std::ostringstream text;
    text << eingabe.rdbuf();
    return text.str();
}

/// A fresh folder below /tmp, removed with everything in it at the end.
class Ordner {
public:
    Ordner() {
        char muster[] = "/tmp/netz-test-XXXXXX";
        pfad_ = mkdtemp(muster);
    }
    ~Ordner() { std::filesystem::remove_all(pfad_); }
    std::string datei(const std::string& name) const { return pfad_ + "/" + name; }

private:
    std::string pfad_;
};

/// The folder of this test process, removed also when a test ends it with exit().
const Ordner& testordner() {
    static const Ordner ordner;
    return ordner;
}

/// The lines written through the log writer since the last call, without their time stamps.
class Protokoll {
public:
    Protokoll() {
        static const std::string pfad = [] {
            protokoll_oeffnen(testordner().datei("dienst.log"));
            return testordner().datei("dienst.log");
        }();
        pfad_ = pfad;
        neue_zeilen();
    }

    std::vector<std::string> neue_zeilen() {
        std::string text = datei_lesen(pfad_);
        std::istringstream neu(text.substr(std::min(gelesen_, text.size())));
        gelesen_ = text.size();
        std::vector<std::string> zeilen;
        for (std::string zeile; std::getline(neu, zeile);)
            zeilen.push_back(zeile.substr(20)); // "YYYY-MM-DD HH:MM:SS "
        return zeilen;
    }

private:
    std::string pfad_;
    std::size_t gelesen_ = 0;
};

// A short overall limit keeps a hanging request from stalling the suite.
Zeitgrenzen testgrenzen() {
    return {std::chrono::seconds(5), std::chrono::seconds(10)};
}

class Netz : public ::testing::Test {
protected:
    static void SetUpTestSuite() { attrappe_ = new HttpsAttrappe(); }
    static void TearDownTestSuite() { delete attrappe_; }

    void SetUp() override {
        attrappe_->zuruecksetzen();
        setenv("GHP_WURZELN", attrappe_->ca_datei().c_str(), 1);
        agent_ = agent_einrichten(testgrenzen());
        protokoll_.neue_zeilen();
    }
    void TearDown() override { unsetenv("GHP_WURZELN"); }

    HttpsAttrappe& attrappe() { return *attrappe_; }
    std::string url(const std::string& pfad, Eingang eingang = Eingang::haupt) {
        return attrappe_->basis(eingang) + pfad;
    }
    /// host:port/pfad as log lines show an https URL.
    std::string im_log(const std::string& pfad, Eingang eingang = Eingang::haupt) {
        return "127.0.0.1:" + std::to_string(attrappe_->port(eingang)) + pfad;
    }
    /// The new log lines less the one for the roots, which each agent writes at its first
    /// connection (tested under Wurzeln).
    std::vector<std::string> zeilen() {
        std::vector<std::string> neu = protokoll_.neue_zeilen();
        neu.erase(std::remove_if(neu.begin(), neu.end(),
                                 [](const std::string& zeile) {
                                     return zeile.find(" Wurzelzertifikate geladen") !=
                                            std::string::npos;
                                 }),
                  neu.end());
        return neu;
    }
    Ergebnis<Antwort> holen(const std::string& pfad, bool leise = false) {
        return anfrage(*agent_, "GET", url(pfad), std::nullopt, {}, leise);
    }

    static HttpsAttrappe* attrappe_;
    std::shared_ptr<Agent> agent_;
    Protokoll protokoll_;
};

HttpsAttrappe* Netz::attrappe_ = nullptr;

// --- Requests as sent ----------------------------------------------------------------------

TEST_F(Netz, AnfrageSendetKopfzeilenUndKoerperJeNachArt) {
    struct Fall {
        Anfragekoerper koerper;
        std::optional<std::string> typ;
        std::string bytes;
    } faelle[] = {
        {std::monostate{}, std::nullopt, ""},
        {Json{{"z", 1}, {"a", "ä"}}, "application/json; charset=UTF-8", R"({"a":"ä","z":1})"},
        {Formular{"grant_type=refresh_token&refresh_token=a%2Bb"},
         "application/x-www-form-urlencoded", "grant_type=refresh_token&refresh_token=a%2Bb"},
    };
    for (const Fall& fall : faelle) {
        attrappe().zuruecksetzen();
        attrappe().antworten("POST", "/api/x", Antwortplan::json(200, "{}"));
        auto antwort = anfrage(*agent_, "POST", url("/api/x?a=1"), "tok123", fall.koerper, false);
        ASSERT_TRUE(antwort.ok()) << antwort.fehler();
        auto anfragen = attrappe().anfragen();
        ASSERT_EQ(anfragen.size(), 1u);
        const Aufzeichnung& a = anfragen[0];
        EXPECT_EQ(a.methode, "POST");
        EXPECT_EQ(a.abfrage, "a=1");
        EXPECT_EQ(a.kopf("Accept"), "application/json");
        EXPECT_EQ(a.kopf("Authorization"), "Bearer tok123");
        EXPECT_EQ(a.kopf("Accept-Encoding"), "gzip");
        EXPECT_EQ(a.kopf("User-Agent"), "gassenhupf/" GHP_VERSION
                                        " (inoffizieller Client; MeeGo Harmattan / Sailfish OS)");
        EXPECT_EQ(a.kopf("Content-Type"), fall.typ);
        EXPECT_EQ(a.kopf("Content-Length"), std::to_string(fall.bytes.size()));
        EXPECT_EQ(a.kopf("Expect"), std::nullopt);
        EXPECT_EQ(a.koerper, fall.bytes);
    }
}

TEST_F(Netz, MethodenOhneKoerper) {
    for (std::string methode : {"GET", "DELETE"}) {
        attrappe().zuruecksetzen();
        ASSERT_TRUE(anfrage(*agent_, methode, url("/api/y"), std::nullopt, {}, false).ok());
        auto a = attrappe().anfragen().at(0);
        EXPECT_EQ(a.methode, methode);
        EXPECT_EQ(a.kopf("Authorization"), std::nullopt);
        EXPECT_EQ(a.kopf("Content-Type"), std::nullopt);
        EXPECT_EQ(a.koerper, "");
    }
}

TEST_F(Netz, BildanfrageOhneEigeneKopfzeilenUndMitRohenBytes) {
    const std::string png("\x89PNG\r\n\x1a\n\xff\xfe", 10);
    Antwortplan plan = Antwortplan::json(200, png);
    plan.kopfzeilen = {{"Content-Type", "image/png; q=1"}};
    attrappe().antworten("GET", "/bild", plan);
    auto bild = bild_anfrage(*agent_, url("/bild?gross=1", Eingang::http));
    ASSERT_TRUE(bild.ok()) << bild.fehler();
    EXPECT_EQ(bild->status, 200);
    EXPECT_EQ(bild->inhalt, png);
    EXPECT_EQ(bild->inhaltstyp, "image/png");
    auto a = attrappe().anfragen().at(0);
    EXPECT_NE(a.kopf("Accept"), "application/json");
    EXPECT_EQ(a.kopf("Authorization"), std::nullopt);
    EXPECT_EQ(a.kopf("Accept-Encoding"), "gzip");
    EXPECT_EQ(zeilen(),
              std::vector<std::string>{"netz: GET http://" + im_log("/bild", Eingang::http) +
                                       " -> 200 image/png (10 B)"});

    // The type as sent, up to its ";"; only a missing header counts as text/plain.
    const std::pair<std::optional<std::string>, std::string> typen[] = {
        {std::nullopt, "text/plain"}, {"", ""}, {"image/svg+xml;charset=x", "image/svg+xml"}};
    for (const auto& [gesendet, inhaltstyp] : typen) {
        Antwortplan ohne = Antwortplan::json(404, "");
        if (gesendet) ohne.kopfzeilen = {{"Content-Type", *gesendet}};
        attrappe().antworten("GET", "/ohne-typ", ohne);
        bild = bild_anfrage(*agent_, url("/ohne-typ"));
        ASSERT_TRUE(bild.ok());
        EXPECT_EQ(bild->status, 404);
        EXPECT_EQ(bild->inhaltstyp, inhaltstyp);
        EXPECT_EQ(zeilen(), std::vector<std::string>{"netz: GET " + im_log("/ohne-typ") +
                                                     " -> 404 " + inhaltstyp + " (0 B)"});
    }
}

// --- Responses -----------------------------------------------------------------------------

TEST_F(Netz, FehlerstatusIstKeinFehler) {
    attrappe().antworten("GET", "/kaputt", Antwortplan::json(500, R"({"message":"kaputt"})"));
    auto antwort = holen("/kaputt");
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    EXPECT_EQ(antwort->status, 500);
    EXPECT_EQ(antwort->text, R"({"message":"kaputt"})");
}

TEST_F(Netz, GzipWirdEntpacktUndDieEntpackteGroesseProtokolliert) {
    std::string text = R"({"liste":[)" + std::string(5000, '7') + "]}";
    Antwortplan plan = Antwortplan::json(200, text);
    plan.gzip = true;
    attrappe().antworten("GET", "/gross", plan);
    auto antwort = holen("/gross", true);
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    EXPECT_EQ(antwort->text, text);
    EXPECT_EQ(zeilen(),
              std::vector<std::string>{"netz: GET " + im_log("/gross") + " -> 200 (5012 B)"});

    auto bild = bild_anfrage(*agent_, url("/gross"));
    ASSERT_TRUE(bild.ok());
    EXPECT_EQ(bild->inhalt, text);
}

TEST_F(Netz, KoerperWirdBei16MiBAbgeschnittenOhneFehler) {
    Antwortplan riesig;
    riesig.groesse = 20u << 20;
    attrappe().antworten("GET", "/riesig", riesig);
    riesig.gzip = true;
    attrappe().antworten("GET", "/riesig.gz", riesig);
    for (std::string pfad : {"/riesig", "/riesig.gz"}) {
        auto antwort = holen(pfad, true);
        ASSERT_TRUE(antwort.ok()) << antwort.fehler();
        EXPECT_EQ(antwort->text.size(), mib16) << pfad;
        auto bild = bild_anfrage(*agent_, url(pfad));
        ASSERT_TRUE(bild.ok()) << bild.fehler();
        EXPECT_EQ(bild->inhalt.size(), mib16) << pfad;
        std::string groesse = " (16777216 B)";
        EXPECT_EQ(zeilen(),
                  (std::vector<std::string>{"netz: GET " + im_log(pfad) + " -> 200" + groesse,
                                            "netz: GET " + im_log(pfad) + " -> 200 " +
                                                "application/json" + groesse}));
    }
    ASSERT_TRUE(holen("/danach").ok()); // the handle is usable again
}

TEST_F(Netz, UngueltigesUtf8WirdErsetzt) {
    struct Fall {
        std::string roh, text;
    } faelle[] = {
        {"a\xff"
         "b",
         "a\uFFFD"
         "b"},
        {"\xe2\x82"
         "x",
         "\uFFFD"
         "x"},                                  // a cut-off character counts once
        {"\xf0\x9f\x98", "\uFFFD"},             // also at the end
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"}, // surrogates are no prefix
        {"\xc0\xaf", "\uFFFD\uFFFD"},           // nor overlong forms
        {"\xc3\xa4 \xf0\x9f\x98\x80", "ä 😀"},
    };
    for (const Fall& fall : faelle) {
        attrappe().antworten("GET", "/text", Antwortplan::json(200, fall.roh));
        auto antwort = holen("/text", true);
        ASSERT_TRUE(antwort.ok());
        EXPECT_EQ(antwort->text, fall.text);
        EXPECT_EQ(zeilen().at(0), "netz: GET " + im_log("/text") + " -> 200 (" +
                                      std::to_string(fall.roh.size()) + " B)");
    }
}

// --- Log lines -----------------------------------------------------------------------------

TEST_F(Netz, ProtokollzeileLeiseOderMitAuszugUndNieMitAbfrage) {
    std::string lang;
    for (int i = 0; i < 40; ++i)
        lang += "zeile\nüber";
    attrappe().antworten("POST", "/v1/token", Antwortplan::json(200, lang));
    std::string erwartet;
    for (int i = 0; i < 30; ++i)
        erwartet += "zeile über";
    std::string ort =
        "netz: POST " + im_log("/v1/token") + " -> 200 (" + std::to_string(lang.size()) + " B)";
    struct Fall {
        bool leise;
        std::string zeile;
    } faelle[] = {{true, ort}, {false, ort + " " + erwartet}};
    for (const Fall& fall : faelle) {
        auto antwort = anfrage(*agent_, "POST", url("/v1/token?key=GEHEIM-SCHLUESSEL"),
                               std::nullopt, Formular{"a=b"}, fall.leise);
        ASSERT_TRUE(antwort.ok());
        EXPECT_EQ(zeilen(), std::vector<std::string>{fall.zeile});
    }
}

TEST(LogAdresse, OhneAbfrageUndOhneHttps) {
    EXPECT_EQ(log_adresse("https://a.example/v1/token?key=x?y"), "a.example/v1/token");
    EXPECT_EQ(log_adresse("http://a.example/b.png?x"), "http://a.example/b.png");
    EXPECT_EQ(log_adresse("https://https://a/"), "a/");
}

// libcurl's result code decides; its English text only follows "Netzwerkfehler: ".
TEST(Fehlertext, OrdnetNachErgebniscode) {
    struct Fall {
        CURLcode code;
        const char* beschreibung;
        std::string meldung;
        Fehlerart art;
    } faelle[] = {
        {CURLE_COULDNT_RESOLVE_HOST, "Could not resolve host: x.invalid", keine_verbindung,
         Fehlerart::keine_verbindung},
        {CURLE_COULDNT_RESOLVE_HOST, "", keine_verbindung, Fehlerart::keine_verbindung},
        {CURLE_OPERATION_TIMEDOUT, "Operation timed out after 1000 milliseconds",
         zeitueberschreitung, Fehlerart::zeitueberschreitung},
        {CURLE_OPERATION_TIMEDOUT, "SSL connection timeout", zeitueberschreitung,
         Fehlerart::zeitueberschreitung},
        {CURLE_PEER_FAILED_VERIFICATION, "SSL certificate problem",
         "Netzwerkfehler: SSL certificate problem", Fehlerart::netzwerk},
        {CURLE_RECV_ERROR, "Dns lookup timed out", "Netzwerkfehler: Dns lookup timed out",
         Fehlerart::netzwerk},
        {CURLE_TOO_MANY_REDIRECTS, "Maximum (5) redirects followed",
         "Netzwerkfehler: Maximum (5) redirects followed", Fehlerart::netzwerk},
    };
    for (const Fall& fall : faelle) {
        Fehler fehler = fehlertext(fall.code, fall.beschreibung);
        EXPECT_EQ(fehler.text, fall.meldung) << fall.beschreibung;
        EXPECT_EQ(fehler.art, fall.art) << fall.beschreibung;
        EXPECT_EQ(fehler.status, 0) << fall.beschreibung;
    }
}

// --- Redirects -----------------------------------------------------------------------------

TEST_F(Netz, UmleitungOhneAuthorization) {
    struct Fall {
        int status;
        std::string methode;
        bool mit_koerper;
    } faelle[] = {
        {301, "GET", false}, {302, "GET", false}, {303, "GET", false},
        {307, "POST", true}, {308, "POST", true},
    };
    for (const Fall& fall : faelle) {
        attrappe().zuruecksetzen();
        attrappe().antworten("", "/alt", Antwortplan::umleitung("/neu?seite=2", fall.status));
        attrappe().antworten("", "/neu", Antwortplan::json(200, R"({"da":true})"));
        auto antwort =
            anfrage(*agent_, "POST", url("/alt"), "geheim-token", Json{{"email", "a@b.de"}}, false);
        ASSERT_TRUE(antwort.ok()) << antwort.fehler();
        EXPECT_EQ(antwort->text, R"({"da":true})");
        auto anfragen = attrappe().anfragen();
        ASSERT_EQ(anfragen.size(), 2u) << fall.status;
        EXPECT_EQ(anfragen[0].kopf("Authorization"), "Bearer geheim-token");
        const Aufzeichnung& ziel = anfragen[1];
        EXPECT_EQ(ziel.abfrage, "seite=2");
        EXPECT_EQ(ziel.methode, fall.methode) << fall.status;
        EXPECT_EQ(ziel.kopf("Authorization"), std::nullopt) << fall.status;
        EXPECT_EQ(ziel.kopf("Accept"), "application/json");
        EXPECT_EQ(ziel.koerper, fall.mit_koerper ? R"({"email":"a@b.de"})" : "") << fall.status;
    }
}

// A password, a refresh token or a bearer token never travels in the clear or to another
// server: such calls go over HTTPS only and follow no redirect off their scheme, host and
// port, whatever the status. Images may still come over http and from elsewhere.
TEST_F(Netz, AnmeldedatenNurUeberHttpsZumSelbenServer) {
    struct Fall {
        std::string ziel;
        int status;
        std::string beschreibung;
    } faelle[] = {
        {url("/neu", Eingang::http), 307, "Umleitung nach http://" + im_log("/neu", Eingang::http)},
        {url("/neu?key=GEHEIM", Eingang::http), 308,
         "Umleitung nach http://" + im_log("/neu", Eingang::http)},
        {url("/neu", Eingang::falscher_name), 308,
         "Umleitung nach " + im_log("/neu", Eingang::falscher_name)},
        {"https://localhost:" + std::to_string(attrappe().port()) + "/neu", 302,
         "Umleitung nach localhost:" + std::to_string(attrappe().port()) + "/neu"},
    };
    for (const Fall& fall : faelle) {
        attrappe().zuruecksetzen();
        attrappe().antworten("", "/alt", Antwortplan::umleitung(fall.ziel, fall.status));
        auto antwort = anfrage(*agent_, "POST", url("/alt?key=GEHEIM"), "geheim-token",
                               Formular{"refresh_token=geheim"}, true);
        EXPECT_EQ(antwort.ok() ? "" : antwort.fehler(),
                  "Netzwerkfehler: " + fall.beschreibung + " nicht gefolgt")
            << fall.ziel;
        EXPECT_EQ(attrappe().anfragen().size(), 1u) << fall.ziel;
        EXPECT_EQ(zeilen(), std::vector<std::string>{"netz: POST " + im_log("/alt") + " -> " +
                                                     fall.beschreibung + " nicht gefolgt"});
    }

    attrappe().zuruecksetzen();
    auto klar = anfrage(*agent_, "POST", url("/v1/token?key=GEHEIM", Eingang::http), std::nullopt,
                        Formular{"refresh_token=geheim"}, true);
    EXPECT_EQ(klar.ok() ? "" : klar.fehler(), "Netzwerkfehler: nur über https erlaubt");
    EXPECT_TRUE(attrappe().anfragen().empty());

    attrappe().antworten("GET", "/bild", Antwortplan::umleitung(url("/b.png", Eingang::http)));
    attrappe().antworten("GET", "/b.png", Antwortplan::json(200, "png"));
    auto bild = bild_anfrage(*agent_, url("/bild"));
    ASSERT_TRUE(bild.ok()) << bild.fehler();
    EXPECT_EQ(bild->inhalt, "png");
}

TEST_F(Netz, FuenfUmleitungenWerdenGefolgtDieSechsteNicht) {
    for (int i = 0; i < 6; ++i)
        attrappe().antworten("GET", "/u" + std::to_string(i),
                             Antwortplan::umleitung(url("/u" + std::to_string(i + 1))));
    attrappe().antworten("GET", "/u6", Antwortplan::json(200, "{}"));
    auto fuenf = holen("/u1");
    ASSERT_TRUE(fuenf.ok()) << fuenf.fehler();
    EXPECT_EQ(fuenf->status, 200);
    auto sechs = holen("/u0");
    EXPECT_EQ(sechs.ok() ? "" : sechs.fehler(), "Netzwerkfehler: Maximum (5) redirects followed");
}

// --- Failures ------------------------------------------------------------------------------

struct Ausfall {
    std::string name;
    /// Sets up the double and returns the URL to ask.
    std::function<std::string(HttpsAttrappe&)> vorbereiten;
    /// The message, or its beginning.
    std::string meldung;
    bool genau;
    /// Part of the logged description.
    std::string beschreibung;
};

void PrintTo(const Ausfall& ausfall, std::ostream* aus) {
    *aus << ausfall.name;
}

class Transportfehler : public Netz, public ::testing::WithParamInterface<Ausfall> {};

std::string mit_pfad(HttpsAttrappe& attrappe, Eingang eingang) {
    return attrappe.basis(eingang) + "/api/x?key=GEHEIM";
}

TEST_P(Transportfehler, WirdAbgelehntUndProtokolliert) {
    const Ausfall& fall = GetParam();
    agent_ = agent_einrichten({std::chrono::seconds(5), std::chrono::seconds(1)});
    zeilen();
    std::string adresse = fall.vorbereiten(attrappe());
    auto antwort = anfrage(*agent_, "GET", adresse, "tok", {}, false);
    ASSERT_FALSE(antwort.ok());
    if (fall.genau)
        EXPECT_EQ(antwort.fehler(), fall.meldung);
    else
        EXPECT_EQ(antwort.fehler().rfind(fall.meldung, 0), 0u) << antwort.fehler();
    auto zeilen = this->zeilen();
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].rfind("netz: GET " + log_adresse(adresse) + " -> ", 0), 0u) << zeilen[0];
    EXPECT_NE(zeilen[0].find(fall.beschreibung), std::string::npos) << zeilen[0];
    EXPECT_EQ(zeilen[0].find("GEHEIM"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Netz, Transportfehler,
    ::testing::Values(
        Ausfall{"Verbindung_verweigert",
                [](HttpsAttrappe&) {
                    return "https://127.0.0.1:" + std::to_string(geschlossener_port()) + "/x";
                },
                "Netzwerkfehler: ", false, "Couldn't connect"},
        Ausfall{"Falscher_Name",
                [](HttpsAttrappe& a) { return mit_pfad(a, Eingang::falscher_name); },
                "Netzwerkfehler: ", false, "mismatch"},
        Ausfall{"Fremde_Wurzel", [](HttpsAttrappe& a) { return mit_pfad(a, Eingang::fremde_ca); },
                "Netzwerkfehler: SSL certificate problem: unable to get local issuer certificate",
                true, "unable to get local issuer certificate"},
        Ausfall{"Nur_TLS_1_1", [](HttpsAttrappe& a) { return mit_pfad(a, Eingang::tls11); },
                "Netzwerkfehler: ", false, "protocol version"},
        Ausfall{"Umleitungsschleife",
                [](HttpsAttrappe& a) {
                    a.antworten("GET", "/api/x", Antwortplan::umleitung("/api/x?key=GEHEIM"));
                    return mit_pfad(a, Eingang::haupt);
                },
                "Netzwerkfehler: Maximum (5) redirects followed", true, "redirects"},
        Ausfall{"Keine_Antwort",
                [](HttpsAttrappe& a) {
                    Antwortplan nie;
                    nie.nie_antworten = true;
                    a.antworten("GET", "/api/x", nie);
                    return mit_pfad(a, Eingang::haupt);
                },
                zeitueberschreitung, true, "timed out"}),
    [](const auto& info) { return info.param.name; });

// The TCP connection has a limit of its own; the TLS handshake counts towards the whole
// request's limit only. Either running out is a time-out for the user; the log names the
// TCP limit only when it was that one.
TEST_F(Netz, ZeitgrenzenTrennenTcpVerbindungUndTlsHandschlag) {
    using namespace std::chrono_literals;
    struct Fall {
        const char* name;
        bool tcp_haengt;
        Zeitgrenzen grenzen;
        std::chrono::milliseconds mindestens;
        std::chrono::milliseconds hoechstens;
        const char* protokoll;
    } faelle[] = {
        {"TLS-Handschlag ohne Antwort", false, {1s, 4s}, 3500ms, 8000ms, "timed out after"},
        {"TCP-Verbindung kommt nicht zustande",
         true,
         {1s, 4s},
         900ms,
         3500ms,
         "TCP connection not established within 1000 ms"},
        {"Gesamtzeit endet vor der TCP-Grenze", true, {4s, 1s}, 900ms, 3500ms, "timed out after"},
    };
    for (const Fall& fall : faelle) {
        agent_ = agent_einrichten(fall.grenzen);
        StillerPort still(fall.tcp_haengt);
        std::string adresse = "https://127.0.0.1:" + std::to_string(still.port()) + "/x";
        zeilen();
        auto beginn = std::chrono::steady_clock::now();
        auto antwort = anfrage(*agent_, "GET", adresse, std::nullopt, {}, false);
        auto dauer = std::chrono::steady_clock::now() - beginn;
        ASSERT_FALSE(antwort.ok()) << fall.name;
        EXPECT_EQ(antwort.fehler(), zeitueberschreitung) << fall.name;
        EXPECT_EQ(antwort.als_fehler().art, Fehlerart::zeitueberschreitung) << fall.name;
        EXPECT_GE(dauer, fall.mindestens) << fall.name;
        EXPECT_LT(dauer, fall.hoechstens) << fall.name;
        auto zeilen = this->zeilen();
        ASSERT_EQ(zeilen.size(), 1u) << fall.name;
        EXPECT_EQ(zeilen[0].rfind("netz: GET " + log_adresse(adresse) + " -> ", 0), 0u);
        EXPECT_NE(zeilen[0].find(fall.protokoll), std::string::npos) << zeilen[0];
    }
}

TEST_F(Netz, AbgebrocheneAntwort) {
    Antwortplan halb = Antwortplan::json(200, std::string(10000, 'x'));
    halb.abbruch_nach = 4000;
    attrappe().antworten("GET", "/halb", halb);
    Antwortplan langsam = Antwortplan::json(200, "{}");
    langsam.abbruch_nach = 0;
    attrappe().antworten("GET", "/leer", langsam);
    for (std::string pfad : {"/halb", "/leer"}) {
        auto antwort = holen(pfad);
        ASSERT_FALSE(antwort.ok());
        EXPECT_EQ(antwort.fehler().rfind("Antwort abgebrochen: ", 0), 0u) << antwort.fehler();
        EXPECT_EQ(zeilen(), std::vector<std::string>{}) << pfad;
        auto bild = bild_anfrage(*agent_, url(pfad));
        ASSERT_FALSE(bild.ok());
        EXPECT_EQ(bild.fehler().rfind("Download abgebrochen: ", 0), 0u) << bild.fehler();
    }
}

TEST_F(Netz, BildanfrageMeldetTransportfehlerOhneProtokoll) {
    auto bild = bild_anfrage(*agent_, url("/x", Eingang::fremde_ca));
    ASSERT_FALSE(bild.ok());
    EXPECT_EQ(bild.fehler().rfind("Netzwerkfehler: SSL certificate problem", 0), 0u);
    EXPECT_EQ(zeilen(), std::vector<std::string>{});
}

// --- Inside a namespace of their own -------------------------------------------------------
//
// These tests need names that resolve without a resolver, or a system trust store of ours:
// each runs itself again in a network namespace with only loopback (no query can leave) and
// a mount namespace in which it may replace /etc/hosts and /etc/ssl/certs.

bool im_namensraum() {
    return std::getenv("GHP_NETZ_NAMENSRAUM") != nullptr;
}

void im_namensraum_wiederholen() {
    if (std::system("unshare -n -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "kein eigener Netz- und Einhängenamensraum möglich";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char programm[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", programm, sizeof programm - 1), 0);
    std::string befehl = std::string("GHP_NETZ_NAMENSRAUM=1 unshare -n -m sh -c ") +
                         "'ip link set lo up && exec \"$0\" --gtest_filter=\"$1\"' '" + programm +
                         "' '" + test->test_suite_name() + "." + test->name() + "'";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
}

// Replaces a file or folder for the rest of this process's mount namespace.
void ueberdecken(const std::string& ziel, const std::string& quelle) {
    ASSERT_EQ(std::system(("mount --bind '" + quelle + "' '" + ziel + "'").c_str()), 0) << ziel;
}

TEST(OhneNetz, UnbekannterHost) {
    if (!im_namensraum()) return im_namensraum_wiederholen();
    auto agent = agent_einrichten(testgrenzen());
    auto antwort =
        anfrage(*agent, "GET", "https://gassenhupf.invalid/api/x", std::nullopt, {}, false);
    EXPECT_EQ(antwort.ok() ? "" : antwort.fehler(), keine_verbindung);
    auto bild = bild_anfrage(*agent, "http://bilder.gassenhupf.invalid/a.png");
    EXPECT_EQ(bild.ok() ? "" : bild.fehler(), keine_verbindung);
}

TEST(OhneNetz, NamenMitSniUndNurGanzenPlatzhaltern) {
    if (!im_namensraum()) return im_namensraum_wiederholen();
    HttpsAttrappe attrappe;
    std::string hosts = testordner().datei("hosts");
    std::ofstream(hosts) << "127.0.0.1 localhost api.gassenhupf.test a.b.gassenhupf.test\n";
    ueberdecken("/etc/hosts", hosts);
    setenv("GHP_WURZELN", attrappe.ca_datei().c_str(), 1);
    auto agent = agent_einrichten(testgrenzen());
    auto adresse = [&](const std::string& host, Eingang eingang) {
        return "https://" + host + ":" + std::to_string(attrappe.port(eingang)) + "/x";
    };
    struct Fall {
        std::string url;
        std::string sni; // empty: refused
    } faelle[] = {
        {adresse("api.gassenhupf.test", Eingang::platzhalter), "api.gassenhupf.test"},
        {adresse("localhost", Eingang::haupt), "localhost"},
        {adresse("127.0.0.1", Eingang::haupt), ""},
        {adresse("a.b.gassenhupf.test", Eingang::platzhalter), ""},
        {adresse("api.gassenhupf.test", Eingang::teilplatzhalter), ""},
    };
    for (const Fall& fall : faelle) {
        attrappe.zuruecksetzen();
        auto antwort = anfrage(*agent, "GET", fall.url, std::nullopt, {}, true);
        bool angenommen = !fall.sni.empty() || fall.url.find("127.0.0.1") != std::string::npos;
        ASSERT_EQ(antwort.ok(), angenommen) << fall.url << ": " << antwort.fehler();
        if (angenommen)
            EXPECT_EQ(attrappe.anfragen().at(0).sni, fall.sni) << fall.url;
        else
            EXPECT_EQ(antwort.fehler(),
                      "Netzwerkfehler: SSL certificate problem: hostname mismatch");
    }
    unsetenv("GHP_WURZELN");
}

/// How long a request to a name takes that resolves to a silent address first (its SYNs are
/// dropped) and then to 127.0.0.1, where the double serves; with the service's own limits.
std::chrono::steady_clock::duration ueber_stille_adresse(const std::string& still_ip) {
    HttpsAttrappe attrappe;
    StillerPort still(true, still_ip, attrappe.port(Eingang::platzhalter));
    std::string hosts = testordner().datei("hosts");
    // libcurl resolves localhost itself, IPv4 first, so another name.
    std::ofstream(hosts) << still_ip << " api.gassenhupf.test\n127.0.0.1 api.gassenhupf.test\n";
    ueberdecken("/etc/hosts", hosts);
    setenv("GHP_WURZELN", attrappe.ca_datei().c_str(), 1);
    auto agent = agent_einrichten(Zeitgrenzen{});
    std::string adresse = "https://api.gassenhupf.test:" + std::to_string(still.port()) + "/x";
    auto beginn = std::chrono::steady_clock::now();
    auto antwort = anfrage(*agent, "GET", adresse, std::nullopt, {}, true);
    auto dauer = std::chrono::steady_clock::now() - beginn;
    EXPECT_TRUE(antwort.ok()) << antwort.fehler();
    unsetenv("GHP_WURZELN");
    return dauer;
}

// A silent IPv6 address, as on a phone network with broken IPv6: the connection falls back
// to IPv4 within moments rather than after the TCP limit.
TEST(OhneNetz, StilleIpv6AdresseWeichtDerIpv4Adresse) {
    using namespace std::chrono_literals;
    if (!im_namensraum()) return im_namensraum_wiederholen();
    EXPECT_LT(ueber_stille_adresse("::1"), 3s);
}

// Two IPv4 addresses, the first silent: libcurl would give the first half of the request's
// time, the TCP limit gives each address its own 20 s; the second address is reached after
// the first one's 20 s and within the request's 45 s.
TEST(OhneNetz, StilleErsteAdresseWeichtNachIhrerTcpGrenzeDerZweiten) {
    using namespace std::chrono_literals;
    if (!im_namensraum()) return im_namensraum_wiederholen();
    // An address of its own keeps glibc from putting 127.0.0.1 first (longest prefix).
    ASSERT_EQ(std::system("ip addr add 127.0.0.2/32 dev lo"), 0);
    auto dauer = ueber_stille_adresse("127.0.0.2");
    EXPECT_GE(dauer, 20s);
    EXPECT_LT(dauer, 45s);
}

/// A name server on 127.0.0.1:53 (in the test's own network namespace): an A query is
/// answered with 127.0.0.1, an AAAA query with no address, both after the delay; a name
/// whose first label is "nie" is never answered.
class LangsamerNameserver {
public:
    explicit LangsamerNameserver(std::chrono::milliseconds verzoegerung)
        : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_port = htons(53);
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0)
            throw std::runtime_error("LangsamerNameserver: Port 53 nicht frei");
        thread_ = std::thread([this, verzoegerung] { bedienen(verzoegerung); });
    }
    ~LangsamerNameserver() {
        ende_ = true;
        thread_.join();
        ::close(fd_);
    }

private:
    struct Antwort {
        std::chrono::steady_clock::time_point faellig;
        std::string bytes;
        sockaddr_in an;
    };

    // The reply to a query of one question, or nothing for a name never answered.
    static std::optional<std::string> antwort(const std::string& frage) {
        std::size_t pos = 12;
        while (pos < frage.size() && frage[pos] != 0)
            pos += 1 + static_cast<unsigned char>(frage[pos]);
        if (pos + 5 > frage.size() || frage.compare(12, 4, "\x03nie") == 0) return std::nullopt;
        bool a = frage[pos + 2] == 1; // QTYPE A; AAAA is 28
        std::string bytes = frage.substr(0, pos + 5);
        bytes[2] = '\x81'; // a response; recursion desired and available, no error
        bytes[3] = '\x80';
        bytes.replace(6, 6, std::string{0, char(a ? 1 : 0), 0, 0, 0, 0});
        if (a) bytes += std::string("\xc0\x0c\0\x01\0\x01\0\0\0\x3c\0\x04\x7f\0\0\x01", 16);
        return bytes;
    }

    void bedienen(std::chrono::milliseconds verzoegerung) {
        std::vector<Antwort> offen;
        while (!ende_) {
            pollfd warten{fd_, POLLIN, 0};
            if (::poll(&warten, 1, 20) == 1) {
                char puffer[512];
                sockaddr_in von{};
                socklen_t laenge = sizeof von;
                ssize_t n = ::recvfrom(fd_, puffer, sizeof puffer, 0,
                                       reinterpret_cast<sockaddr*>(&von), &laenge);
                if (n <= 12) continue;
                if (auto bytes = antwort(std::string(puffer, n)))
                    offen.push_back({std::chrono::steady_clock::now() + verzoegerung, *bytes, von});
            }
            auto jetzt = std::chrono::steady_clock::now();
            for (auto it = offen.begin(); it != offen.end();) {
                if (it->faellig > jetzt) {
                    ++it;
                    continue;
                }
                ::sendto(fd_, it->bytes.data(), it->bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&it->an), sizeof it->an);
                it = offen.erase(it);
            }
        }
    }

    int fd_;
    std::atomic<bool> ende_{false};
    std::thread thread_;
};

// A name lookup that takes 21 s is no TCP connection: the request goes on. One that never
// ends runs into the request's limit and is logged as what it is.
TEST(OhneNetz, LangsameNamensaufloesungZaehltNichtZurTcpGrenze) {
    using namespace std::chrono_literals;
    if (!im_namensraum()) return im_namensraum_wiederholen();
    HttpsAttrappe attrappe;
    LangsamerNameserver nameserver(21s);
    std::string resolv = testordner().datei("resolv.conf");
    // glibc waits at most 30 s for an answer.
    std::ofstream(resolv) << "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n";
    ueberdecken("/etc/resolv.conf", resolv);
    setenv("GHP_WURZELN", attrappe.ca_datei().c_str(), 1);
    auto agent = agent_einrichten(Zeitgrenzen{});
    auto port = std::to_string(attrappe.port(Eingang::platzhalter));
    auto antwort = anfrage(*agent, "GET", "https://api.gassenhupf.test:" + port + "/x",
                           std::nullopt, {}, true);
    EXPECT_TRUE(antwort.ok()) << antwort.fehler();

    agent = agent_einrichten({std::chrono::seconds(1), std::chrono::seconds(3)});
    Protokoll protokoll;
    auto beginn = std::chrono::steady_clock::now();
    antwort = anfrage(*agent, "GET", "https://nie.gassenhupf.test/x", std::nullopt, {}, true);
    // Not held up until the resolver gives up after its 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 20s);
    EXPECT_EQ(antwort.ok() ? "" : antwort.fehler(), zeitueberschreitung);
    auto zeilen = protokoll.neue_zeilen();
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].rfind("netz: GET nie.gassenhupf.test/x -> Resolving timed out after ", 0),
              0u)
        << zeilen[0];
    unsetenv("GHP_WURZELN");
}

// The test CA as the system's whole trust store: curl's default bundle and folder and
// OpenSSL's default locations all point into /etc/ssl/certs on Debian.
TEST(OhneNetz, SystemzertifikateZaehlenNicht) {
    if (!im_namensraum()) return im_namensraum_wiederholen();
    HttpsAttrappe attrappe;
    ASSERT_EQ(std::system(("mount -t tmpfs none /etc/ssl/certs && cp '" + attrappe.ca_datei() +
                           "' /etc/ssl/certs/ca-certificates.crt && cd /etc/ssl/certs && "
                           "ln -s ca-certificates.crt \"$(openssl x509 -hash -noout "
                           "-in ca-certificates.crt).0\"")
                              .c_str()),
              0);
    unsetenv("GHP_WURZELN");
    auto agent = agent_einrichten(testgrenzen());
    auto antwort = anfrage(*agent, "GET", attrappe.basis() + "/x", std::nullopt, {}, false);
    EXPECT_EQ(antwort.ok() ? "" : antwort.fehler(),
              "Netzwerkfehler: SSL certificate problem: unable to get local issuer certificate");
}

// --- Connections ---------------------------------------------------------------------------

TEST_F(Netz, FuenfzigAnfragenNacheinanderEineTlsVerbindung) {
    setenv("https_proxy", ("http://127.0.0.1:" + std::to_string(geschlossener_port())).c_str(), 1);
    setenv("HTTPS_PROXY", std::getenv("https_proxy"), 1);
    setenv("ALL_PROXY", std::getenv("https_proxy"), 1);
    attrappe().antworten("", "/api/v1/user", Antwortplan::json(200, R"({"username":"x"})"));
    for (int i = 0; i < 50; ++i) {
        auto antwort = anfrage(*agent_, i % 2 ? "POST" : "GET", url("/api/v1/user"), "tok",
                               i % 2 ? Anfragekoerper{Json{{"i", i}}} : Anfragekoerper{}, false);
        ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    }
    unsetenv("https_proxy");
    unsetenv("HTTPS_PROXY");
    unsetenv("ALL_PROXY");
    EXPECT_EQ(attrappe().anfragen().size(), 50u);
    EXPECT_EQ(attrappe().tls_verbindungen(), 1);
}

TEST_F(Netz, ParalleleAnfragenBekommenIhreEigeneAntwort) {
    constexpr int faeden = 8, je_faden = 10;
    for (int f = 0; f < faeden; ++f)
        attrappe().antworten("GET", "/f" + std::to_string(f),
                             Antwortplan::json(200, std::string(1000 + f, 'a' + f)));
    std::vector<std::thread> threads;
    std::atomic<int> richtig{0};
    for (int f = 0; f < faeden; ++f)
        threads.emplace_back([&, f] {
            for (int i = 0; i < je_faden; ++i) {
                auto antwort = holen("/f" + std::to_string(f));
                if (antwort.ok() && antwort->text == std::string(1000 + f, 'a' + f)) ++richtig;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(richtig, faeden * je_faden);
    attrappe().zuruecksetzen();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(holen("/nachher").ok());
    EXPECT_EQ(attrappe().tls_verbindungen(), 0); // the idle connection kept from before
}

// --- Roots ---------------------------------------------------------------------------------

// The set is read at the first connection, once, and not when the agent is made.
TEST(Wurzeln, EingebauterSatzVollstaendigBeimErstenVerbindenGeladen) {
    HttpsAttrappe attrappe;
    unsetenv("GHP_WURZELN");
    Protokoll protokoll;
    std::string_view text = eingebaute_wurzeln();
    ASSERT_EQ(text.rfind("##\n## Bundle of CA Root Certificates\n", 0), 0u);
    std::size_t anzahl = 0;
    for (auto pos = text.find("-----BEGIN CERTIFICATE-----"); pos != text.npos;
         pos = text.find("-----BEGIN CERTIFICATE-----", pos + 1))
        ++anzahl;
    EXPECT_GT(anzahl, 100u);
    auto agent = agent_einrichten(testgrenzen());
    EXPECT_EQ(protokoll.neue_zeilen(), std::vector<std::string>{});
    for (int i = 0; i < 2; ++i)
        anfrage(*agent, "GET", attrappe.basis() + "/x", std::nullopt, {}, false);
    std::string geladen = "netz: " + std::to_string(anzahl) + " Wurzelzertifikate geladen";
    auto zeilen = protokoll.neue_zeilen();
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), geladen), 1)
        << ::testing::PrintToString(zeilen);
    EXPECT_EQ(zeilen.front(), geladen);
}

TEST(Wurzeln, EingebauterSatzTrautDerTestCaNichtAuchNichtUeberSslCertFile) {
    HttpsAttrappe attrappe;
    unsetenv("GHP_WURZELN");
    std::string ordner = attrappe.ca_datei().substr(0, attrappe.ca_datei().rfind('/'));
    setenv("SSL_CERT_FILE", attrappe.ca_datei().c_str(), 1);
    setenv("SSL_CERT_DIR", ordner.c_str(), 1);
    auto agent = agent_einrichten(testgrenzen());
    auto antwort = anfrage(*agent, "GET", attrappe.basis() + "/x", std::nullopt, {}, false);
    unsetenv("SSL_CERT_FILE");
    unsetenv("SSL_CERT_DIR");
    EXPECT_EQ(antwort.ok() ? "" : antwort.fehler(),
              "Netzwerkfehler: SSL certificate problem: unable to get local issuer certificate");
    EXPECT_EQ(attrappe.anfragen().size(), 0u);
}

TEST(Wurzeln, UmgebungsdateiErsetztDenSatzUndUeberspringtKaputtes) {
    HttpsAttrappe attrappe;
    attrappe.antworten("GET", "/x", Antwortplan::json(200, "{}"));
    std::string pem = "## Kopf\n" + datei_lesen(attrappe.ca_datei()) +
                      "-----BEGIN CERTIFICATE-----\nkaputt\n-----END CERTIFICATE-----\n" +
                      "Titel\n=====\n" + datei_lesen(attrappe.fremde_ca_datei()) + "Rest\n";
    std::string datei = attrappe.ca_datei() + ".gemischt";
    std::ofstream(datei) << pem;
    setenv("GHP_WURZELN", datei.c_str(), 1);
    Protokoll protokoll;
    auto agent = agent_einrichten(testgrenzen());
    for (Eingang eingang : {Eingang::haupt, Eingang::fremde_ca}) {
        auto antwort =
            anfrage(*agent, "GET", attrappe.basis(eingang) + "/x", std::nullopt, {}, true);
        EXPECT_TRUE(antwort.ok()) << antwort.fehler();
    }
    EXPECT_EQ(protokoll.neue_zeilen().front(), "netz: 2 Wurzelzertifikate geladen");
    setenv("GHP_WURZELN", (datei + ".fehlt").c_str(), 1);
    agent = agent_einrichten(testgrenzen());
    anfrage(*agent, "GET", attrappe.basis() + "/x", std::nullopt, {}, true);
    auto zeilen = protokoll.neue_zeilen();
    zeilen.resize(2);
    EXPECT_EQ(zeilen,
              (std::vector<std::string>{"netz: GHP_WURZELN nicht lesbar: " + datei + ".fehlt",
                                        "netz: 0 Wurzelzertifikate geladen"}));
    unsetenv("GHP_WURZELN");
}

// OpenSSL with only its empty "null" provider cannot make a TLS context.
TEST(WurzelnDeathTest, OpenSslOhneAlgorithmenBeendetDenDienst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string datei = testordner().datei("openssl.cnf");
    std::ofstream(datei) << "openssl_conf = start\n[start]\nproviders = anbieter\n"
                            "[anbieter]\nnull = null_teil\n[null_teil]\nactivate = 1\n";
    setenv("OPENSSL_CONF", datei.c_str(), 1);
    EXPECT_EXIT(agent_einrichten(), ::testing::ExitedWithCode(1),
                "OpenSSL laesst sich nicht einrichten: .*no ciphers");
    unsetenv("OPENSSL_CONF");
}

} // namespace
