// The request loop of the real ghp-dienst: framing, escaping, robustness and the logs.
#include "dienstprozess.h"
#include "ghp_fakten.h"
#include "heimverzeichnis.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace ghp;
using namespace std::chrono_literals;

namespace {

/// The number of threads of a process now, from /proc.
int threads_von(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("Threads:", 0) == 0) return std::stoi(zeile.substr(8));
    return -1;
}

class Anfragen : public ::testing::Test {
protected:
    Heimverzeichnis home;
    std::string protokoll() const { return home.lesen(".cache/gassenhupf/dienst.log"); }
};

} // namespace

TEST_F(Anfragen, AntwortzeileUndBereitmeldung) {
    Dienstprozess dienst(home.pfad());
    dienst.anfrage("7", "status", "{}");
    auto zeile = dienst.zeile();
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->rfind("7\t1\t{\"angemeldet\":false,\"email\":\"\",\"heute\":\"", 0), 0u)
        << *zeile;
    dienst.schliessen();
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_NE(protokoll().find(" ghp-dienst " GHP_VERSION ": bereit\n"), std::string::npos);
    EXPECT_NE(protokoll().find(" ghp-dienst: status ok in "), std::string::npos);
    EXPECT_NE(dienst.fehlerausgabe().find("ghp-dienst: status ok in "), std::string::npos);
}

TEST_F(Anfragen, ArgumenteWieLeeresObjekt) {
    Dienstprozess dienst(home.pfad());
    auto erwartet = dienst.rufen("einstellungen", "{}").roh.substr(2);
    for (const char* argument : {"", "kein json", "{\"a\":", "{} {}", "\t{ }\t"}) {
        auto antwort = dienst.rufen("einstellungen", argument);
        EXPECT_EQ(antwort.roh.substr(antwort.id.size() + 1), erwartet) << argument;
    }
}

TEST_F(Anfragen, ZeilenendenTabsUndUnlesbareZeilen) {
    Dienstprozess dienst(home.pfad());
    dienst.senden("a\tstatus\t{}\r\n");
    dienst.senden("\n");
    dienst.senden("nur\teinen Tab\n");
    dienst.senden("b\tfoo\r\t{}\r\n");
    dienst.senden("c\teinstellungen_setzen\t{\t\"x\"\t:\t\"\\tA\"\t}\n");
    dienst.senden("d\tStatus\t{}");
    dienst.schliessen();
    std::map<std::string, Antwortzeile> antworten;
    while (auto a = dienst.antwort(5s))
        antworten[a->id] = *a;
    EXPECT_EQ(dienst.warten(), 0);
    ASSERT_EQ(antworten.size(), 4u);
    EXPECT_TRUE(antworten["a"].ok);
    EXPECT_EQ(antworten["b"].nutzlast, "Unbekannter Befehl: foo\r");
    EXPECT_EQ(antworten["b"].roh, "b\t0\t\"Unbekannter Befehl: foo\\r\"");
    EXPECT_EQ(antworten["c"].nutzlast.at("x"), "\tA");
    EXPECT_EQ(antworten["d"].nutzlast, "Unbekannter Befehl: Status");
    EXPECT_NE(protokoll().find("ghp-dienst: unlesbare Anfrage: \n"), std::string::npos);
    EXPECT_NE(protokoll().find("ghp-dienst: unlesbare Anfrage: nur\teinen Tab\n"),
              std::string::npos);
    EXPECT_NE(protokoll().find("ghp-dienst: foo\r FEHLER in "), std::string::npos);
}

TEST_F(Anfragen, MeldungenWerdenInEinerZeileEscapet) {
    Dienstprozess dienst(home.pfad());
    dienst.anfrage("7",
                   "foo\"\\\x01"
                   "ä",
                   "{}");
    auto zeile = dienst.zeile();
    ASSERT_TRUE(zeile);
    EXPECT_EQ(*zeile, "7\t0\t\"Unbekannter Befehl: foo\\\"\\\\\\u0001ä\"");
    dienst.anfrage("8", "einstellungen_setzen", R"({"z":"a\nb","e":"\u00e9\u2028"})");
    zeile = dienst.zeile();
    ASSERT_TRUE(zeile);
    EXPECT_NE(zeile->find("\"e\":\"é\u2028\""), std::string::npos) << *zeile;
    EXPECT_NE(zeile->find(R"("z":"a\nb")"), std::string::npos) << *zeile;
}

TEST_F(Anfragen, UngueltigesUtf8BeendetDieEingabe) {
    Dienstprozess dienst(home.pfad());
    dienst.senden("1\tstatus\t{}\n2\tstatus\t\xff\n3\tstatus\t{}\n");
    auto erste = dienst.antwort();
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->id, "1");
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_FALSE(dienst.antwort(200ms));
}

TEST_F(Anfragen, OhneLaufendeAnfrageEndetDerDienstSofort) {
    Dienstprozess dienst(home.pfad());
    dienst.schliessen();
    EXPECT_EQ(dienst.warten(5s), 0);
}

TEST_F(Anfragen, ProtokolldateiWirdNurUeber300KiBGeleert) {
    for (std::size_t groesse : {307200u, 307201u}) {
        home.schreiben(".cache/gassenhupf/dienst.log", std::string(groesse, 'x'));
        {
            Dienstprozess dienst(home.pfad());
            dienst.schliessen();
            ASSERT_EQ(dienst.warten(), 0);
        }
        std::string inhalt = protokoll();
        bool geleert = inhalt.rfind("xxx", 0) != 0;
        EXPECT_EQ(geleert, groesse > 307200) << groesse;
        EXPECT_NE(inhalt.find("ghp-dienst " GHP_VERSION ": bereit"), std::string::npos);
    }
}

TEST_F(Anfragen, HochladelaufSchreibtSyncLog) {
    Dienstprozess lauf(home.pfad(), {"sync", "egal"});
    auto zeile = lauf.zeile();
    EXPECT_EQ(lauf.warten(), 0);
    ASSERT_TRUE(zeile);
    EXPECT_EQ(*zeile, R"({"uebersprungen":"Hochladen ist ausgeschaltet."})");
    EXPECT_TRUE(home.gibt_es(".cache/gassenhupf/sync.log"));
    EXPECT_FALSE(home.gibt_es(".cache/gassenhupf/dienst.log"));
}

TEST_F(Anfragen, HochladelaufMitFehlerEndetMitStatus1) {
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
    home.schreiben(".config/gassenhupf/anmeldung.json", R"({"refreshToken":"r"})");
    home.schreiben(".local/share/gassenhupf/sync.json", R"({"gesperrt":"Test"})");
    Dienstprozess lauf(home.pfad(), {"sync"});
    EXPECT_EQ(lauf.warten(), 1);
    EXPECT_FALSE(lauf.zeile(100ms));
    EXPECT_NE(home.lesen(".cache/gassenhupf/sync.log").find(" sync: Hochladen angehalten: Test\n"),
              std::string::npos);
}

TEST_F(Anfragen, ParalleleEinstellungenVerlierenKeinenSchluessel) {
    constexpr int anzahl = 500;
    Dienstprozess dienst(home.pfad());
    std::string alle;
    for (int i = 0; i < anzahl; ++i)
        alle += std::to_string(i) + "\teinstellungen_setzen\t{\"k" + std::to_string(i) +
                "\":" + std::to_string(i) + "}\n";
    dienst.senden(alle);
    dienst.schliessen();
    std::set<std::string> ids;
    while (auto a = dienst.antwort(30s)) {
        EXPECT_TRUE(a->ok) << a->roh;
        EXPECT_TRUE(ids.insert(a->id).second) << "doppelt: " << a->id;
    }
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(anzahl));
    auto datei = json_parsen(home.lesen(".config/gassenhupf/einstellungen.json"));
    ASSERT_TRUE(datei);
    for (int i = 0; i < anzahl; ++i)
        EXPECT_EQ(datei->value("k" + std::to_string(i), -1), i);
}

TEST_F(Anfragen, UnsinnigeEingabenBringenDenDienstNichtZuFall) {
    Dienstprozess dienst(home.pfad());
    std::string lang(6 << 20, 'a');
    dienst.senden("1\tstatus\t" + lang + "\n");
    dienst.senden(lang + "\n");
    dienst.senden("2\teinstellungen_setzen\t" + std::string(200000, '[') + "\n");
    dienst.senden("3\teinstellungen_setzen\t{\"a\":" + std::string(100000, '{') + "\n");
    std::mt19937 zufall(4711);
    for (int i = 0; i < 200; ++i) {
        std::string zeile = std::to_string(100 + i) + "\tstatus\t";
        for (int j = 0; j < 64; ++j) {
            char c = static_cast<char>(zufall() % 0x80);
            zeile += (c == '\n') ? ' ' : c;
        }
        dienst.senden(zeile + "\n");
    }
    dienst.senden("9\tstatus\t{}\n");
    dienst.senden("\xc3\x28 kaputt\n10\tstatus\t{}\n");
    std::set<std::string> ids;
    while (auto a = dienst.antwort(10s)) {
        EXPECT_TRUE(a->ok) << a->roh.substr(0, 80);
        ids.insert(a->id);
    }
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids.size(), 204u);
    EXPECT_TRUE(ids.count("9"));
    EXPECT_FALSE(ids.count("10"));
}

// Threads that have waited the idle time in vain end; reading stays with the main thread
// alone. Several idle periods in a row, then long lines one at a time and a burst.
TEST_F(Anfragen, NachLeerlaufLiestNurEinerDieEingabe) {
    Dienstprozess dienst(home.pfad(), {}, {{"GHP_LEERLAUF_MS", "100"}});
    for (int runde = 0; runde < 4; ++runde) {
        ASSERT_TRUE(dienst.rufen("status").ok);
        std::this_thread::sleep_for(250ms);
    }
    const std::string lang = R"({"x":")" + std::string(20000, 'a') + R"("})";
    for (int i = 0; i < 30; ++i) {
        auto antwort = dienst.rufen("status", lang);
        EXPECT_TRUE(antwort.ok) << antwort.roh.substr(0, 80);
    }
    constexpr int buendel = 1500;
    std::string zeilen;
    for (int i = 0; i < buendel; ++i)
        zeilen += "b" + std::to_string(i) + "\tstatus\t" + lang + "\n";
    dienst.senden(zeilen);
    dienst.schliessen();
    std::multiset<std::string> ids;
    while (auto antwort = dienst.antwort(10s))
        ids.insert(antwort->id);
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(buendel));
    for (int i = 0; i < buendel; ++i)
        EXPECT_EQ(ids.count("b" + std::to_string(i)), 1u) << i;
    EXPECT_EQ(protokoll().find("unlesbare Anfrage"), std::string::npos);
}

// A libcurl built against another OpenSSL than the service's: no request goes out with a
// foreign SSL_CTX; each gets a German reply, the log says why, and an upload run fails.
TEST_F(Anfragen, LibcurlAufFremdemOpenSslFuehrtKeineAnfrageAus) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::map<std::string, std::string> umgebung{
        {"LD_PRELOAD", FREMDES_TLS},
        // Our double comes before the sanitizer's runtime in a sanitizer build.
        {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
    Dienstprozess dienst(home.pfad(), {}, umgebung);
    // Commands without a request of their own: nothing may reach the network here.
    for (const char* befehl : {"status", "einstellungen"}) {
        auto antwort = dienst.rufen(befehl);
        EXPECT_FALSE(antwort.ok) << befehl;
        EXPECT_NE(antwort.roh.find("\t\"Netzwerkfehler: die libcurl des Systems nutzt "
                                   "OpenSSL/1.1.1w statt OpenSSL/"),
                  std::string::npos)
            << antwort.roh;
    }
    dienst.schliessen();
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_NE(protokoll().find("netz: libcurl nutzt OpenSSL/1.1.1w, ghp-dienst aber OpenSSL/"),
              std::string::npos)
        << protokoll();

    Dienstprozess hochladen(home.pfad(), {"sync"}, umgebung);
    EXPECT_EQ(hochladen.warten(), 1);
    EXPECT_NE(home.lesen(".cache/gassenhupf/sync.log").find("sync: Netzwerkfehler: die libcurl"),
              std::string::npos);
}

// A reader that stops reading (a busy GUI thread) holds up the writing of replies, not the
// requests: a finished request leaves its line to the one writer, so the threads follow the
// requests running. Bound: once all 3,000 requests are done and the idle threads have
// ended, as many threads remain as before the first request (main thread and writer) while
// the 3,000 replies still wait; the reader pauses at least 3 s.
TEST_F(Anfragen, WartendeAntwortenHaltenKeineThreads) {
    constexpr int anzahl = 3000;
    Dienstprozess dienst(home.pfad(), {}, {{"GHP_LEERLAUF_MS", "100"}});
    auto zaehlen = [this](const std::string& text) {
        std::string inhalt = protokoll();
        int n = 0;
        for (auto pos = inhalt.find(text); pos != std::string::npos;
             pos = inhalt.find(text, pos + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 1000 && zaehlen(": bereit\n") == 0; ++i)
        std::this_thread::sleep_for(10ms);
    const int vorher = threads_von(dienst.pid());
    std::string zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen += std::to_string(i) + "\tstatus\t{}\n";
    dienst.senden(zeilen);
    int threads = -1;
    auto beginn = std::chrono::steady_clock::now();
    for (auto jetzt = beginn; jetzt < beginn + 30s; jetzt = std::chrono::steady_clock::now()) {
        std::this_thread::sleep_for(20ms);
        if (jetzt < beginn + 3s || zaehlen(" status ok in ") < anzahl) continue;
        if ((threads = threads_von(dienst.pid())) <= vorher) break;
    }
    EXPECT_EQ(threads, vorher);
    dienst.schliessen();
    std::multiset<std::string> ids;
    while (auto antwort = dienst.antwort(10s)) {
        EXPECT_TRUE(antwort->ok) << antwort->roh.substr(0, 80);
        ids.insert(antwort->id);
    }
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i)
        EXPECT_EQ(ids.count(std::to_string(i)), 1u) << i;
}

// The settings page sends each change without waiting for the one before; the request
// read last wins for the file whatever the timing of the threads: 1,000 writes at once in
// three runs, and 150 pairs 0 to 5 ms apart.
TEST_F(Anfragen, EinstellungenGeltenInDerReihenfolgeDerAnfragen) {
    constexpr int anzahl = 1000;
    auto tagesziel = [this] {
        auto datei = json_parsen(home.lesen(".config/gassenhupf/einstellungen.json"));
        return datei ? datei->value("tagesziel", -1) : -1;
    };
    for (int lauf = 0; lauf < 3; ++lauf) {
        Dienstprozess dienst(home.pfad());
        std::string zeilen;
        for (int i = 0; i <= anzahl; ++i)
            zeilen += std::to_string(i) +
                      "\teinstellungen_setzen\t{\"tagesziel\":" + std::to_string(i) + "}\n";
        dienst.senden(zeilen);
        dienst.schliessen();
        std::set<std::string> ids;
        while (auto antwort = dienst.antwort(30s))
            ids.insert(antwort->id);
        EXPECT_EQ(dienst.warten(), 0);
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(anzahl + 1));
        EXPECT_EQ(tagesziel(), anzahl) << "Lauf " << lauf;
    }
    Dienstprozess dienst(home.pfad());
    std::mt19937 zufall(4711);
    int falsch = 0;
    for (int runde = 0; runde < 150; ++runde) {
        dienst.anfrage("a", "einstellungen_setzen",
                       "{\"tagesziel\":" + std::to_string(runde) + "}");
        std::this_thread::sleep_for(std::chrono::microseconds(zufall() % 5000));
        dienst.anfrage("b", "einstellungen_setzen",
                       "{\"tagesziel\":-" + std::to_string(runde) + "}");
        ASSERT_TRUE(dienst.antwort());
        ASSERT_TRUE(dienst.antwort());
        falsch += tagesziel() != -runde;
    }
    EXPECT_EQ(falsch, 0);
}
