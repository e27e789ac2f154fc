// The step upload in both callers against the HTTPS double, as a table of scenarios.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"
#include "schritte.h"
#include "zeit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

using namespace ghp;
using namespace ghp::test;

namespace {

// "{T}" is today's date, "{T-3}" three days before.
std::string datiert(std::string text) {
    static const std::regex platzhalter(R"(\{T(?:-(\d+))?\})");
    std::int64_t heute = *datum_lesen(heute_text());
    std::smatch treffer;
    while (std::regex_search(text, treffer, platzhalter)) {
        std::int64_t zurueck = treffer[1].matched ? std::stoll(treffer[1]) : 0;
        text.replace(treffer.position(0), treffer.length(0), datum_text(heute - zurueck));
    }
    return text;
}

struct Fall {
    const char* name;
    const char* einstellungen = R"({"hochladen":true})";
    bool angemeldet = true;
    const char* zustand = nullptr; ///< sync.json before the run
    const char* tage = "{}";       ///< the journal's days
    const char* vorher = nullptr;  ///< server values before the upload (nullptr: no answer rule)
    int post_status = 200;
    const char* nachher = nullptr; ///< server values after the upload (nullptr: as vorher)
    const char* argument = "{}";
    bool sperrdatei_ordner = false; ///< sync.lock cannot be opened as a file
    // Expectations.
    bool ok = true;
    const char* ergebnis = "";                ///< reply JSON, or the error message
    const char* hintergrund = nullptr;        ///< the background run's own output, where it differs
    const char* hintergrund_fehler = nullptr; ///< the background run's failure, where it differs
    const char* zustand_danach = nullptr;     ///< nullptr: sync.json unchanged
    int anfragen = 0;
    const char* hochgeladen = "";    ///< content of hochgeladen.log without timestamps
    const char* dienstlog = nullptr; ///< a line the app's run logs
};

void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

const Fall faelle[] = {
    {.name = "ausgeschaltet",
     .einstellungen = "{}",
     .ok = false,
     .ergebnis = "Das Hochladen ist in den Einstellungen ausgeschaltet.",
     .hintergrund = R"({"uebersprungen":"Hochladen ist ausgeschaltet."})"},
    {.name = "nur_true_schaltet_ein",
     .einstellungen = R"({"hochladen":"true"})",
     .ok = false,
     .ergebnis = "Das Hochladen ist in den Einstellungen ausgeschaltet.",
     .hintergrund = R"({"uebersprungen":"Hochladen ist ausgeschaltet."})"},
    {.name = "abgemeldet",
     .angemeldet = false,
     .ok = false,
     .ergebnis = "ABGEMELDET: Bitte zuerst anmelden.",
     .hintergrund = R"({"uebersprungen":"Nicht angemeldet."})"},
    {.name = "gesperrt",
     .zustand = R"({"gesperrt":"Grund"})",
     .tage = R"({"{T}":5})",
     .argument = R"({"freigeben":"true"})",
     .ok = false,
     .ergebnis = "Hochladen angehalten: Grund"},
    {.name = "nichts_aktuell",
     .tage = R"({"{T-14}":5000,"{T}":0})",
     .ergebnis = R"({"gesendet":[],"hinweis":"Noch keine gezählten Schritte."})"},
    {.name = "nichts_zu_senden",
     .zustand = R"({"fehlversuch":{"meldung":"alt","zeit":"2026-01-01 10:00:00"},"x":1})",
     .tage = R"({"{T-2}":5000,"{T}":7000})",
     .vorher = R"([{"from":"{T-2}","steps":5200},{"date":"{T}","steps":"7000"}])",
     .ergebnis =
         R"({"gesendet":[],"hinweis":"Am Server steht schon gleich viel oder mehr.","unveraendert":2})",
     .zustand_danach = R"({"letzterAbgleich":"*","x":1})",
     .anfragen = 1},
    {.name = "teilweise",
     .tage = R"({"{T-2}":5000,"{T}":7000,"{T-20}":3})",
     .vorher = R"([{"from":"{T-2}","steps":5000},{"from":"{T}","steps":6000}])",
     .nachher = R"([{"from":"{T-2}","steps":5000},{"from":"{T}","steps":7000}])",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":4900.0,"steps":7000}],"unveraendert":1})",
     .zustand_danach = R"({"gesendet":{"{T}":7000},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 7000 Schritte\n"},
    {.name = "abweichung_nach_unten",
     .tage = R"({"{T}":7000})",
     .vorher = R"([{"from":"{T}","steps":6000}])",
     .nachher = R"([{"until":"{T}","steps":6500}])",
     .ergebnis = R"({"abweichung":[{"amServer":6500,"date":"{T}","gesendet":7000,"vorher":6000}],)"
                 R"("gesendet":[{"date":"{T}","distance":4900.0,"steps":7000}],"unveraendert":0})",
     .zustand_danach =
         R"({"gesendet":{"{T}":7000},"gesperrt":"Nach dem Hochladen stand am Server ein anderer )"
         R"(Wert als geschickt ({T}: 6500 statt 7000). Automatisches Hochladen ist angehalten.",)"
         R"("letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen =
         "gesendet {T} 7000 Schritte\nNach dem Hochladen stand am Server ein anderer Wert als "
         "geschickt ({T}: 6500 statt 7000). Automatisches Hochladen ist angehalten.\n"},
    {.name = "abweichung_nach_oben",
     .tage = R"({"{T}":7000})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":7200}])",
     .ergebnis = R"({"abweichung":[{"amServer":7200,"date":"{T}","gesendet":7000,"vorher":0}],)"
                 R"("gesendet":[{"date":"{T}","distance":4900.0,"steps":7000}],"unveraendert":0})",
     .zustand_danach =
         R"({"gesendet":{"{T}":7000},"gesperrt":"Nach dem Hochladen stand am Server ein anderer )"
         R"(Wert als geschickt ({T}: 7200 statt 7000). Automatisches Hochladen ist angehalten.",)"
         R"("letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen =
         "gesendet {T} 7000 Schritte\nNach dem Hochladen stand am Server ein anderer Wert als "
         "geschickt ({T}: 7200 statt 7000). Automatisches Hochladen ist angehalten.\n"},
    {.name = "freigeben_hebt_sperre_auf",
     .zustand = R"({"gesperrt":"Grund","gesendet":{"abc":1,"{T-61}":2,"{T-60}":3}})",
     .tage = R"({"{T}":{"schritte":" 812 "}})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":812}])",
     .argument = R"({"freigeben":true})",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":568.4,"steps":812}],"unveraendert":0})",
     .hintergrund_fehler = "Hochladen angehalten: Grund",
     .zustand_danach = R"({"gesendet":{"{T-60}":3,"{T}":812},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "Sperre aufgehoben (Grund)\ngesendet {T} 812 Schritte\n"},
    {.name = "nachkontrolle_unlesbar",
     .tage = R"({"{T}":812.5})",
     .vorher = "[]",
     .nachher = R"({"kaputt":1})",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":569.1,"steps":813}],"unveraendert":0})",
     .zustand_danach = R"({"gesendet":{"{T}":813},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 813 Schritte\n"},
    {.name = "stand_vorher_unlesbar",
     .zustand = R"({"x":1})",
     .tage = R"({"{T}":5})",
     .vorher = R"([{"from":"{T}","steps":5},{"from":"kein","steps":1}])",
     .ok = false,
     .ergebnis = "Der Stand am Server ist nicht lesbar – nichts hochgeladen.",
     .zustand_danach = R"({"fehlversuch":{"meldung":"Der Stand am Server ist nicht lesbar – )"
                       R"(nichts hochgeladen.","zeit":"*"},"x":1})",
     .anfragen = 1},
    {.name = "get_scheitert",
     .zustand = R"([1])",
     .tage = R"({"{T}":5})",
     .ok = false,
     .ergebnis = "Nicht gefunden. (keine Regel)",
     .zustand_danach =
         R"j({"fehlversuch":{"meldung":"Nicht gefunden. (keine Regel)","zeit":"*"}})j",
     .anfragen = 1},
    {.name = "post_scheitert",
     .zustand = R"({"x":1})",
     .tage = R"({"{T}":5})",
     .vorher = "[]",
     .post_status = 500,
     .ok = false,
     .ergebnis = "Der Server von Gassenhupf hat ein Problem.",
     .zustand_danach =
         R"({"fehlversuch":{"meldung":"Der Server von Gassenhupf hat ein Problem.","zeit":"*"},"x":1})",
     .anfragen = 2},
    {.name = "schrittlaenge_ausser_bereich",
     .einstellungen = R"({"hochladen":true,"schrittlaenge":2.0})",
     .tage = R"({"{T}":2450})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":2450}])",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":1715.0,"steps":2450}],"unveraendert":0})",
     .zustand_danach = R"({"gesendet":{"{T}":2450},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 2450 Schritte\n"},
    {.name = "schrittlaenge_ganzzahl",
     .einstellungen = R"({"hochladen":true,"schrittlaenge":1})",
     .tage = R"({"{T}":3})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":3}])",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":3.0,"steps":3}],"unveraendert":0})",
     .zustand_danach = R"({"gesendet":{"{T}":3},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 3 Schritte\n"},
    {.name = "schrittlaenge_rundet_halbe_weg_von_null",
     .einstellungen = R"({"hochladen":true,"schrittlaenge":0.75})",
     .tage = R"({"{T}":1})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":1}])",
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":0.8,"steps":1}],"unveraendert":0})",
     .zustand_danach = R"({"gesendet":{"{T}":1},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 1 Schritte\n"},
    {.name = "sperrdatei_unbrauchbar",
     .tage = R"({"{T}":7000})",
     .vorher = "[]",
     .nachher = R"([{"from":"{T}","steps":7000}])",
     .sperrdatei_ordner = true,
     .ergebnis =
         R"({"abweichung":[],"gesendet":[{"date":"{T}","distance":4900.0,"steps":7000}],"unveraendert":0})",
     .hintergrund_fehler = "Hochladesperre nicht nutzbar: Is a directory (os error 21)",
     .zustand_danach = R"({"gesendet":{"{T}":7000},"letzter":"*","letzterAbgleich":"*"})",
     .anfragen = 3,
     .hochgeladen = "gesendet {T} 7000 Schritte\n",
     .dienstlog = " sync: Hochladesperre nicht nutzbar: Is a directory (os error 21); das "
                  "Hochladen läuft ohne sie.\n"},
};

// Timestamps differ from run to run: they must be timestamp texts and are compared as "*".
void ohne_zeitstempel(Json& objekt, const char* name) {
    static const std::regex stempel(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    if (!objekt.is_object() || !objekt.contains(name)) return;
    EXPECT_TRUE(std::regex_match(objekt[name].get<std::string>(), stempel)) << objekt[name];
    objekt[name] = "*";
}

Json ohne_zeitstempel(Json zustand) {
    for (const char* name : {"letzter", "letzterAbgleich"})
        ohne_zeitstempel(zustand, name);
    if (zustand.is_object() && zustand.contains("fehlversuch"))
        ohne_zeitstempel(zustand["fehlversuch"], "zeit");
    return zustand;
}

std::string ohne_zeit(const std::string& log) {
    static const std::regex stempel(R"((^|\n)\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )");
    return std::regex_replace(log, stempel, "$1");
}

class Hochladen : public ::testing::TestWithParam<std::tuple<Fall, bool>> {
protected:
    static void SetUpTestSuite() {
        attrappe = std::make_unique<HttpsAttrappe>();
        attrappe->umgebung_setzen();
    }
    static void TearDownTestSuite() { attrappe.reset(); }

    void vorbereiten(const Fall& f) {
        attrappe->zuruecksetzen();
        home.schreiben(".config/gassenhupf/einstellungen.json", f.einstellungen);
        if (f.angemeldet)
            home.schreiben(
                ".config/gassenhupf/anmeldung.json",
                json_text(
                    Json{{"ablauf", jetzt() + 3600}, {"idToken", "t"}, {"refreshToken", "r"}}));
        if (f.zustand) home.schreiben(".local/share/gassenhupf/sync.json", datiert(f.zustand));
        home.schreiben(".local/share/gassenhupf/schritte.json",
                       R"({"version":2,"tage":)" + datiert(f.tage) + "}");
        const char* nachher = f.nachher ? f.nachher : f.vorher;
        if (nachher)
            attrappe->antworten("GET", "/api/v1/user/health",
                                Antwortplan::json(200, datiert(nachher)));
        if (f.vorher)
            attrappe->antworten("GET", "/api/v1/user/health",
                                Antwortplan::json(200, datiert(f.vorher)), 1);
        attrappe->antworten("POST", "/api/v1/user/health", Antwortplan::json(f.post_status, ""));
        if (f.sperrdatei_ordner) home.schreiben(".local/share/gassenhupf/sync.lock/x", "");
    }

    static inline std::unique_ptr<HttpsAttrappe> attrappe;
    Heimverzeichnis home;
};

} // namespace

TEST_P(Hochladen, Szenario) {
    const auto& [f, hintergrund] = GetParam();
    vorbereiten(f);
    std::string zustand_vorher = home.lesen(".local/share/gassenhupf/sync.json");
    if (hintergrund) {
        Dienstprozess lauf(home.pfad(), {"sync"});
        auto zeile = lauf.zeile();
        int status = lauf.warten();
        const char* fehler = f.hintergrund_fehler ? f.hintergrund_fehler
                             : f.ok               ? nullptr
                                                  : f.ergebnis;
        if (f.hintergrund) {
            EXPECT_EQ(zeile, std::string(f.hintergrund));
            EXPECT_EQ(status, 0);
        } else if (fehler) {
            EXPECT_FALSE(zeile);
            EXPECT_EQ(status, 1);
            EXPECT_NE(home.lesen(".cache/gassenhupf/sync.log")
                          .find(std::string(" sync: ") + fehler + "\n"),
                      std::string::npos);
        } else {
            ASSERT_TRUE(zeile);
            EXPECT_EQ(*zeile, json_text(*json_parsen(datiert(f.ergebnis))));
            EXPECT_EQ(status, 0);
        }
        if (f.hintergrund_fehler) return; // only the app can lift a block
    } else {
        Dienstprozess dienst(home.pfad());
        auto antwort = dienst.rufen("synchronisieren", f.argument);
        EXPECT_EQ(antwort.ok, f.ok) << antwort.roh;
        if (f.ok)
            EXPECT_EQ(json_text(antwort.nutzlast), json_text(*json_parsen(datiert(f.ergebnis))));
        else
            EXPECT_EQ(antwort.nutzlast, f.ergebnis);
        std::string log = home.lesen(".cache/gassenhupf/dienst.log");
        EXPECT_TRUE(!f.dienstlog || log.find(f.dienstlog) != std::string::npos) << log;
    }
    std::string zustand = home.lesen(".local/share/gassenhupf/sync.json");
    if (f.zustand_danach)
        EXPECT_EQ(ohne_zeitstempel(*json_parsen(zustand)), *json_parsen(datiert(f.zustand_danach)));
    else
        EXPECT_EQ(zustand, zustand_vorher);
    EXPECT_EQ(attrappe->anfragen().size(), static_cast<std::size_t>(f.anfragen));
    EXPECT_EQ(ohne_zeit(home.lesen(".local/share/gassenhupf/hochgeladen.log")),
              datiert(f.hochgeladen));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Hochladen,
                         ::testing::Combine(::testing::ValuesIn(faelle), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_hintergrund" : "_app");
                         });

TEST(Hochladen, GesendeteTageUndKoerper) {
    HttpsAttrappe attrappe;
    attrappe.umgebung_setzen();
    Heimverzeichnis home;
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
    home.schreiben(
        ".local/share/gassenhupf/schritte.json",
        datiert(
            R"({"tage":{"{T-13}":{"schritte":100},"{T-14}":5,"{T-3}":"+300","{T-1}":-4,"x":1}})"));
    attrappe.antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"));
    attrappe.antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));
    Dienstprozess dienst(home.pfad());
    ASSERT_TRUE(dienst.rufen("synchronisieren").ok);
    auto anfragen = attrappe.anfragen();
    ASSERT_EQ(anfragen.size(), 3u);
    EXPECT_EQ(anfragen[0].abfrage, datiert("from={T-13}&until={T}&grouping=DAY"));
    EXPECT_EQ(anfragen[1].koerper,
              datiert(R"({"health":[{"date":"{T-13}","distance":70.0,"steps":100},)"
                      R"({"date":"{T-3}","distance":210.0,"steps":300}]})"));
    EXPECT_EQ(anfragen[2].abfrage, anfragen[0].abfrage);
}

// Two runs overlap: the first one's POST is slow, the walker walks on meanwhile and a second
// run starts. The runs take turns, so the first one's check after posting does not take the
// second one's upload for a deviation, whichever run would end first.
struct Ueberlappung {
    const char* name;
    bool erster_im_hintergrund;
    bool zweiter_im_hintergrund;
    /// The second run's POST is slower still.
    bool zweiter_langsam = false;
};

void PrintTo(const Ueberlappung& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Ueberlappen : public ::testing::TestWithParam<Ueberlappung> {
protected:
    static void SetUpTestSuite() {
        attrappe = std::make_unique<HttpsAttrappe>();
        attrappe->umgebung_setzen();
    }
    static void TearDownTestSuite() { attrappe.reset(); }

    void SetUp() override {
        attrappe->zuruecksetzen();
        Antwortplan speicher;
        speicher.schrittspeicher = true;
        attrappe->antworten("", "/api/v1/user/health", speicher);
        if (GetParam().zweiter_langsam) {
            speicher.verzoegerung = std::chrono::seconds(4);
            attrappe->antworten("POST", "/api/v1/user/health", speicher, 1);
        }
        speicher.verzoegerung = std::chrono::seconds(2);
        attrappe->antworten("POST", "/api/v1/user/health", speicher, 1);
        home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
        home.schreiben(".config/gassenhupf/anmeldung.json",
                       R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
        // The service reads the sign-in when it starts, so only now.
        app_.emplace(home.pfad());
    }

    void heute_gezaehlt(int schritte) {
        home.schreiben(".local/share/gassenhupf/schritte.json",
                       datiert(R"({"tage":{"{T}":)" + std::to_string(schritte) + "}}"));
    }

    void starten(bool hintergrund, const std::string& id) {
        if (hintergrund)
            hintergrund_.push_back(
                std::make_unique<Dienstprozess>(home.pfad(), std::vector<std::string>{"sync"}));
        else
            app_->anfrage(id, "synchronisieren");
    }

    bool post_angekommen() {
        for (int i = 0; i < 200; ++i) {
            for (const Aufzeichnung& a : attrappe->anfragen())
                if (a.methode == "POST") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    /// The replies of the app's runs by id, and the background runs' result lines.
    std::map<std::string, Json> ergebnisse(int app_laeufe) {
        std::map<std::string, Json> ergebnisse;
        for (int i = 0; i < app_laeufe; ++i) {
            auto antwort = app_->antwort(std::chrono::seconds(30));
            if (!antwort) break;
            EXPECT_TRUE(antwort->ok) << antwort->roh;
            ergebnisse[antwort->id] = antwort->nutzlast;
        }
        for (std::size_t i = 0; i < hintergrund_.size(); ++i) {
            auto zeile = hintergrund_[i]->zeile(std::chrono::seconds(30));
            EXPECT_EQ(hintergrund_[i]->warten(), 0);
            ergebnisse["sync" + std::to_string(i)] =
                json_parsen(zeile.value_or("")).value_or(Json());
        }
        return ergebnisse;
    }

    static inline std::unique_ptr<HttpsAttrappe> attrappe;
    Heimverzeichnis home;
    std::optional<Dienstprozess> app_;
    std::vector<std::unique_ptr<Dienstprozess>> hintergrund_;
};

TEST_P(Ueberlappen, KeineFalscheSperre) {
    const Ueberlappung& fall = GetParam();
    heute_gezaehlt(5000);
    starten(fall.erster_im_hintergrund, "erster");
    ASSERT_TRUE(post_angekommen());
    heute_gezaehlt(5100);
    starten(fall.zweiter_im_hintergrund, "zweiter");
    int app_laeufe = !fall.erster_im_hintergrund + !fall.zweiter_im_hintergrund;
    auto alle = ergebnisse(app_laeufe);
    ASSERT_EQ(alle.size(), 2u);
    for (const auto& [lauf, ergebnis] : alle)
        EXPECT_EQ(ergebnis.value("abweichung", Json()), Json::array()) << lauf << ": " << ergebnis;
    auto zustand = json_parsen(home.lesen(".local/share/gassenhupf/sync.json")).value_or(Json());
    EXPECT_FALSE(zustand.contains("gesperrt")) << zustand;
    EXPECT_EQ(ohne_zeit(home.lesen(".local/share/gassenhupf/hochgeladen.log")),
              datiert("gesendet {T} 5000 Schritte\ngesendet {T} 5100 Schritte\n"));
    auto anfragen = attrappe->anfragen();
    auto letzter_post = std::find_if(anfragen.rbegin(), anfragen.rend(),
                                     [](const Aufzeichnung& a) { return a.methode == "POST"; });
    ASSERT_NE(letzter_post, anfragen.rend());
    EXPECT_NE(letzter_post->koerper.find(R"("steps":5100)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Ueberlappen,
                         ::testing::Values(Ueberlappung{"hintergrund_dann_app", true, false},
                                           Ueberlappung{"hintergrund_dann_langsame_app", true,
                                                        false, true},
                                           Ueberlappung{"app_dann_hintergrund", false, true},
                                           Ueberlappung{"app_und_app", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tagebuch, ZahlenUndTage) {
    struct Fall {
        const char* wert;
        std::optional<std::uint64_t> zahl;
    } faelle[] = {{"812", 812},
                  {"\" 812 \"", 812},
                  {"\"+812\"", 812},
                  {"812.5", 813},
                  {"812.4", 812},
                  {"-1", std::nullopt},
                  {"-0.5", std::nullopt},
                  {"\"8 12\"", std::nullopt},
                  {"\"-1\"", std::nullopt},
                  {"\"\"", std::nullopt},
                  {"\"18446744073709551616\"", std::nullopt},
                  {"1e30", 18446744073709551615u},
                  {"true", std::nullopt},
                  {"null", std::nullopt},
                  {"[1]", std::nullopt}};
    for (const auto& f : faelle) {
        Json wert = *json_parsen(f.wert);
        EXPECT_EQ(zahl_lesen(&wert), f.zahl) << f.wert;
    }
    EXPECT_EQ(zahl_lesen(nullptr), std::nullopt);

    Heimverzeichnis home;
    home.schreiben(
        "schritte.json",
        R"({"tage":{" 2025-03-01 ":5,"2025-03-01":7,"2025-03-02x":1,"2025-02-30":9,"2025-03-03":0,)"
        R"("2025-03-04":{"schritte":"12"},"2025-03-05":{"anders":1}}})");
    EXPECT_EQ(tagebuch_lesen(home.pfad()),
              (Tagesstaende{{"2025-03-01", 7}, {"2025-03-02", 1}, {"2025-03-04", 12}}));
    home.schreiben("schritte.json", R"({"tage":[1]})");
    EXPECT_TRUE(tagebuch_lesen(home.pfad()).empty());
}

TEST(Serverstand, LesenUndGroessererWert) {
    EXPECT_EQ(serverstand_lesen(*json_parsen(
                  R"([{"from":"2025-03-01","steps":300},{"date":"2025-03-01T00:00Z","steps":500},)"
                  R"({"from":5,"until":"2025-03-02","steps":"7"}])")),
              (Tagesstaende{{"2025-03-01", 500}, {"2025-03-02", 7}}));
    EXPECT_EQ(serverstand_lesen(Json::array()), Tagesstaende{});
    for (const char* kaputt : {R"({})", R"([1])", R"([{"from":"2025-03-01"}])", R"([{"steps":1}])"})
        EXPECT_FALSE(serverstand_lesen(*json_parsen(kaputt))) << kaputt;
}
