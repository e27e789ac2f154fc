#include "als_fremder.h"
#include "befehle.h"
#include "heimverzeichnis.h"
#include "kontext.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ghp;

namespace {

struct Fall {
    const char* name;
    const char* tagebuch;      ///< schritte.json, or nullptr for none
    const char* einstellungen; ///< einstellungen.json, or nullptr for none
    const char* csv;
    int tage;
};

// Names the row in test listings.
void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Exportieren : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("GHP_ATTRAPPE");
        kontext.verzeichnisse = {home.konfiguration(), home.cache(), home.daten(), dokumente()};
    }
    std::string dokumente() const { return home.pfad() + "/Documents"; }
    std::string datei() const { return dokumente() + "/gassenhupf-schritte.csv"; }
    Ergebnis<Json> exportieren() { return befehl_ausfuehren(kontext, "export", Json::object(), 0); }

    Heimverzeichnis home;
    Dienstkontext kontext;
};

class Export : public Exportieren, public ::testing::WithParamInterface<Fall> {};

const Fall faelle[] = {
    {"OhneTagebuch", nullptr, nullptr, "datum,schritte,meter\n", 0},
    {"LeeresTagebuch", R"({"version":2,"tage":{}})", nullptr, "datum,schritte,meter\n", 0},
    {"EinTag", R"({"version":2,"quelle":"hardware","tage":{"2026-03-01":2450}})", nullptr,
     "datum,schritte,meter\n2026-03-01,2450,1715.0\n", 1},
    {"TageDurcheinander", R"({"tage":{"2026-03-02":10,"2025-12-31":3,"2026-01-05":1}})", nullptr,
     "datum,schritte,meter\n2025-12-31,3,2.1\n2026-01-05,1,0.7\n2026-03-02,10,7.0\n", 3},
    {"ZahlenAlsTextUndObjekte",
     R"({"tage":{"2026-03-01":" 812 ","2026-03-02":{"schritte":"7"},"2026-03-03":{"schritte":812.5},)"
     R"("2026-03-04":0,"kein Datum":5,"2026-03-05":-3,"2026-03-06":"zwölf"}})",
     nullptr,
     "datum,schritte,meter\n2026-03-01,812,568.4\n2026-03-02,7,4.9\n2026-03-03,813,569.1\n", 3},
    {"SchrittlaengeWieBeimHochladen", R"({"tage":{"2026-03-01":1,"2026-03-02":1000001}})",
     R"({"schrittlaenge":0.75})",
     "datum,schritte,meter\n2026-03-01,1,0.8\n2026-03-02,1000001,750000.8\n", 2},
    {"SchrittlaengeAusserhalbGilt07", R"({"tage":{"2026-03-01":3}})", R"({"schrittlaenge":2.0})",
     "datum,schritte,meter\n2026-03-01,3,2.1\n", 1},
    {"SchrittlaengeGanzzahl", R"({"tage":{"2026-03-01":3}})", R"({"schrittlaenge":1})",
     "datum,schritte,meter\n2026-03-01,3,3.0\n", 1},
};

} // namespace

TEST_P(Export, SchreibtJedenTagAlsZeile) {
    const Fall& fall = GetParam();
    if (fall.tagebuch) home.schreiben(".local/share/gassenhupf/schritte.json", fall.tagebuch);
    if (fall.einstellungen)
        home.schreiben(".config/gassenhupf/einstellungen.json", fall.einstellungen);
    auto antwort = exportieren();
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    EXPECT_EQ(json_text(*antwort), json_text(Json{{"datei", datei()}, {"tage", fall.tage}}));
    EXPECT_EQ(home.lesen("Documents/gassenhupf-schritte.csv"), fall.csv);
    struct stat info {};
    ASSERT_EQ(::stat(datei().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~0022u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dokumente()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Tagebuecher, Export, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exportieren, SchreibgeschuetzteDokumenteLassenAlteDateiStehen) {
    home.schreiben(".local/share/gassenhupf/schritte.json", R"({"tage":{"2026-03-01":5}})");
    home.schreiben("Documents/gassenhupf-schritte.csv", "alt\n");
    ::chmod(home.pfad().c_str(), 0755);
    ::chmod(dokumente().c_str(), 0555);
    std::string fehler = als_fremder([&] {
        auto antwort = exportieren();
        return antwort.ok() ? std::string("gespeichert") : antwort.fehler();
    });
    ::chmod(dokumente().c_str(), 0755);
    EXPECT_EQ(fehler, "Export nicht gespeichert: Permission denied (os error 13)");
    EXPECT_EQ(home.lesen("Documents/gassenhupf-schritte.csv"), "alt\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dokumente()), {}), 1);
}

// Exports killed while writing leave ".NAME.PID.N.neu" files in the user's Documents; the
// next export removes those of processes that are gone, and nothing else.
TEST_F(Exportieren, RaeumtResteAbgebrochenerExporteAuf) {
    pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    const std::string tot = std::to_string(kind), lebt = std::to_string(::getppid());
    struct Rest {
        std::string name;
        bool bleibt;
    } reste[] = {
        {".gassenhupf-schritte.csv." + tot + ".3.neu", false},
        {".gassenhupf-schritte.csv." + lebt + ".0.neu", true},
        {".gassenhupf-schritte.csv." + tot + ".neu", true},
        {".gassenhupf-schritte.csv.alt.neu", true},
        {".andere.csv." + tot + ".1.neu", true},
    };
    for (const Rest& rest : reste)
        home.schreiben("Documents/" + rest.name, "x");
    auto antwort = exportieren();
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    for (const Rest& rest : reste)
        EXPECT_EQ(home.gibt_es("Documents/" + rest.name), rest.bleibt) << rest.name;
}
