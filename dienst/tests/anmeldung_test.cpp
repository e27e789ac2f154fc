#include "firebase.h"
#include "heimverzeichnis.h"
#include "kontext.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ghp;

namespace {

class Anmeldedatei : public ::testing::Test {
protected:
    void SetUp() override {
        kontext.verzeichnisse = {home.konfiguration(), home.cache(), home.daten()};
    }
    std::optional<Anmeldung> laden(const std::string& inhalt) {
        home.schreiben(".config/gassenhupf/anmeldung.json", inhalt);
        return anmeldung_laden(home.konfiguration());
    }

    Heimverzeichnis home;
    Dienstkontext kontext;
};

} // namespace

TEST_F(Anmeldedatei, RundreiseMitRechten0600) {
    ::umask(022);
    Anmeldung a{1700000000, "gehe\"r@example.org", "u1", "refresh/+=", "id.token"};
    anmeldung_speichern(kontext, a);
    EXPECT_EQ(home.lesen(".config/gassenhupf/anmeldung.json"),
              R"({"ablauf":1700000000,"email":"gehe\"r@example.org","idToken":"id.token",)"
              R"("refreshToken":"refresh/+=","uid":"u1"})");
    struct stat info {};
    ASSERT_EQ(::stat((home.konfiguration() + "/anmeldung.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto gelesen = anmeldung_laden(home.konfiguration());
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->ablauf, a.ablauf);
    EXPECT_EQ(gelesen->email, a.email);
    EXPECT_EQ(gelesen->uid, a.uid);
    EXPECT_EQ(gelesen->refreshToken, a.refreshToken);
    EXPECT_EQ(gelesen->idToken, a.idToken);
    EXPECT_EQ(kontext.anmeldung.kopie()->idToken, "id.token");

    anmeldung_speichern(kontext, std::nullopt);
    EXPECT_FALSE(home.gibt_es(".config/gassenhupf/anmeldung.json"));
    EXPECT_FALSE(kontext.anmeldung.vorhanden());
}

TEST_F(Anmeldedatei, OhneRefreshTokenKeineAnmeldung) {
    for (const char* inhalt : {R"({"refreshToken":""})", R"({"email":"a@b.c"})",
                               R"({"refreshToken":5})", "[]", "kaputt"})
        EXPECT_FALSE(laden(inhalt)) << inhalt;
    EXPECT_FALSE(anmeldung_laden(home.pfad() + "/fehlt"));
}

TEST_F(Anmeldedatei, FehlendeFelderMachenDasTokenFaellig) {
    struct Fall {
        const char* inhalt;
        std::int64_t ablauf;
    } faelle[] = {
        {R"({"refreshToken":"r"})", 0},
        {R"({"refreshToken":"r","ablauf":12.5})", 0},
        {R"({"refreshToken":"r","ablauf":9223372036854775808})", 0},
        {R"({"refreshToken":"r","ablauf":"5"})", 0},
        {R"({"refreshToken":"r","ablauf":-5,"idToken":7})", -5},
    };
    for (const auto& f : faelle) {
        auto a = laden(f.inhalt);
        ASSERT_TRUE(a) << f.inhalt;
        EXPECT_EQ(a->ablauf, f.ablauf) << f.inhalt;
        EXPECT_EQ(a->idToken, "") << f.inhalt;
        EXPECT_EQ(a->email, "") << f.inhalt;
    }
}

TEST_F(Anmeldedatei, NichtSchreibbarBleibtImSpeicher) {
    home.schreiben(".config/gassenhupf/anmeldung.json/drin", "");
    anmeldung_speichern(kontext, Anmeldung{1, "a@b.c", "", "r", "i"});
    EXPECT_TRUE(kontext.anmeldung.vorhanden());
}
