#include "als_fremder.h"
#include "einstellungen.h"
#include "heimverzeichnis.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ghp;

namespace {

const char* vorgaben =
    R"({"beschleunigung":false,"empfindlichkeit":3,"hochladen":false,"schrittlaenge":0.7,"zaehlen":true})";

class Einstellungen : public ::testing::Test {
protected:
    Heimverzeichnis home;
    std::uint64_t nummer = 0;
    std::string datei() const { return home.konfiguration() + "/einstellungen.json"; }
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(home.konfiguration()))
            namen.push_back(e.path().filename().string());
        return namen;
    }
};

} // namespace

TEST_F(Einstellungen, OhneDateiDieVorgabenUndKeineDatei) {
    EXPECT_EQ(json_text(einstellungen_laden(home.konfiguration())), vorgaben);
    EXPECT_FALSE(home.gibt_es(".config/gassenhupf/einstellungen.json"));
}

TEST_F(Einstellungen, UngueltigeDateienGeltenAlsLeer) {
    for (const char* inhalt : {"[1,2]", "kein json", "{} {}", "", "\"zaehlen\""}) {
        home.schreiben(".config/gassenhupf/einstellungen.json", inhalt);
        EXPECT_EQ(json_text(einstellungen_laden(home.konfiguration())), vorgaben) << inhalt;
        auto neu = einstellungen_setzen(home.konfiguration(), Json{{"zaehlen", false}}, ++nummer);
        ASSERT_TRUE(neu.ok());
        EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"), R"({"zaehlen":false})");
    }
}

TEST_F(Einstellungen, SetzenSchreibtNurGesendeteSchluessel) {
    auto neu = einstellungen_setzen(home.konfiguration(), Json{{"hochladen", true}}, ++nummer);
    ASSERT_TRUE(neu.ok());
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"), R"({"hochladen":true})");
    EXPECT_EQ((*neu)["hochladen"], true);
    EXPECT_EQ((*neu)["schrittlaenge"], 0.7);

    neu = einstellungen_setzen(home.konfiguration(),
                               Json{{"neu", {{"x", 1}}}, {"empfindlichkeit", "hoch"}}, ++nummer);
    ASSERT_TRUE(neu.ok());
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"),
              R"({"empfindlichkeit":"hoch","hochladen":true,"neu":{"x":1}})");
    EXPECT_EQ((*neu)["neu"], Json({{"x", 1}}));
    EXPECT_EQ((*neu)["empfindlichkeit"], "hoch");
}

TEST_F(Einstellungen, ArgumentOhneObjektAendertNichts) {
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({ "zaehlen" : false })");
    for (Json argument : {Json("zaehlen"), Json(), Json::array({1})}) {
        auto neu = einstellungen_setzen(home.konfiguration(), argument, ++nummer);
        ASSERT_TRUE(neu.ok());
        EXPECT_EQ((*neu)["zaehlen"], false);
        EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"), R"({"zaehlen":false})");
    }
}

TEST_F(Einstellungen, SchreibgeschuetztesVerzeichnisLaesstAlteDateiStehen) {
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"zaehlen":false})");
    ::chmod(home.pfad().c_str(), 0755);
    ::chmod(home.konfiguration().c_str(), 0555);
    std::string fehler = als_fremder([&] {
        auto neu = einstellungen_setzen(home.konfiguration(), Json{{"zaehlen", true}}, ++nummer);
        return neu.ok() ? std::string("gespeichert") : neu.fehler();
    });
    ::chmod(home.konfiguration().c_str(), 0755);
    EXPECT_EQ(fehler, "Einstellungen nicht gespeichert: Permission denied (os error 13)");
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"), R"({"zaehlen":false})");
    EXPECT_EQ(dateien(), std::vector<std::string>{"einstellungen.json"});
}

// Writes reach the lock in the order their threads get there, not the order of their
// requests: a write that comes late changes only what no later request has set.
TEST_F(Einstellungen, SpaeteSchreibvorgaengeUeberschreibenNeuereWerteNicht) {
    ASSERT_TRUE(einstellungen_setzen(home.konfiguration(), Json{{"tagesziel", 3}}, 3).ok());
    auto frueher =
        einstellungen_setzen(home.konfiguration(), Json{{"tagesziel", 2}, {"zaehlen", false}}, 2);
    ASSERT_TRUE(frueher.ok());
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"),
              R"({"tagesziel":3,"zaehlen":false})");
    EXPECT_EQ((*frueher)["tagesziel"], 3);
    ASSERT_TRUE(einstellungen_setzen(home.konfiguration(), Json{{"tagesziel", 4}}, 4).ok());
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"),
              R"({"tagesziel":4,"zaehlen":false})");
}

TEST_F(Einstellungen, AtomarSchreibenHinterlaesstKeineTempDatei) {
    ASSERT_TRUE(atomar_schreiben(datei(), "eins", 0644).ok());
    // The target name as a directory makes the rename fail after the temp file was written.
    std::filesystem::create_directories(home.konfiguration() + "/verzeichnis/drin");
    auto fehler = atomar_schreiben(home.konfiguration() + "/verzeichnis", "zwei", 0644);
    ASSERT_FALSE(fehler.ok());
    EXPECT_NE(fehler.fehler().find("(os error 21)"), std::string::npos) << fehler.fehler();
    auto namen = dateien();
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"einstellungen.json", "verzeichnis"}));
    EXPECT_EQ(home.lesen(".config/gassenhupf/einstellungen.json"), "eins");
}

TEST_F(Einstellungen, RechteDerGeschriebenenDateien) {
    ::umask(022);
    ASSERT_TRUE(atomar_schreiben(datei(), "x", 0600).ok());
    struct stat info {};
    ASSERT_EQ(::stat(datei().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(json_schreiben(datei(), Json::object()).ok());
    ASSERT_EQ(::stat(datei().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(JsonLesen, FehlendeUndUngueltigeDateien) {
    Heimverzeichnis home;
    EXPECT_FALSE(json_lesen(home.pfad() + "/fehlt.json"));
    EXPECT_FALSE(json_lesen(home.pfad()));
    home.schreiben("a.json", "{\"a\":1} x");
    EXPECT_FALSE(json_lesen(home.pfad() + "/a.json"));
    home.schreiben("b.json", " [1] \n");
    EXPECT_EQ(json_lesen(home.pfad() + "/b.json"), Json::array({1}));
}
