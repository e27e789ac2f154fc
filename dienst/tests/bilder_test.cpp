// The picture cache of the real ghp-dienst against the HTTPS double.
#include "bilder.h"
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace ghp;
using namespace ghp::test;
using namespace std::chrono_literals;

namespace {

const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";

class Bilder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        attrappe = std::make_unique<HttpsAttrappe>();
        attrappe->umgebung_setzen();
    }
    static void TearDownTestSuite() { attrappe.reset(); }
    void SetUp() override { attrappe->zuruecksetzen(); }

    static void bereitstellen(const std::string& pfad, const std::string& inhalt,
                              const std::string& typ, int status = 200) {
        Antwortplan plan = Antwortplan::json(status, inhalt);
        plan.kopfzeilen = {{"Content-Type", typ}};
        attrappe->antworten("GET", pfad, plan);
    }
    std::string adresse(const std::string& pfad) const { return attrappe->basis() + pfad; }
    std::string bildarg(const std::string& pfad) const {
        return json_text(Json{{"url", adresse(pfad)}});
    }
    std::size_t downloads(const std::string& pfad) const {
        std::size_t n = 0;
        for (const auto& a : attrappe->anfragen())
            n += a.pfad == pfad;
        return n;
    }

    static inline std::unique_ptr<HttpsAttrappe> attrappe;
    Heimverzeichnis home;
};

} // namespace

TEST_F(Bilder, ArtNachInhalt) {
    struct Fall {
        const char* pfad;
        std::string inhalt;
        const char* typ;
        const char* art;
    } faelle[] = {
        {"/a.png", png, "image/jpeg", "png"},
        {"/b.jpg", "\xff\xd8\xff\xe0", "image/png", "jpg"},
        {"/c.gif", "GIF89a...", "text/plain", "gif"},
        {"/d.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp", "webp"},
        {"/e.webp", std::string("RIFF\x10\0\0\0WEBP", 12), "image/webp", "bild"},
        {"/f.svg", "<svg/>", "image/svg+xml; charset=utf-8", "svg"},
        {"/g.svg", "<svg/>", "text/plain", "bild"},
        {"/h.svg", "<svg/>", "image/SVG", "bild"},
    };
    Dienstprozess dienst(home.pfad());
    for (const auto& f : faelle) {
        bereitstellen(f.pfad, f.inhalt, f.typ);
        auto antwort = dienst.rufen("bild", bildarg(f.pfad));
        ASSERT_TRUE(antwort.ok) << antwort.roh;
        std::string datei = home.cache() + "/bilder/" + bildname(adresse(f.pfad)) + "." + f.art;
        EXPECT_EQ(antwort.nutzlast, (Json{{"art", f.art}, {"datei", datei}})) << f.pfad;
        EXPECT_EQ(home.lesen(".cache/gassenhupf/bilder/" + bildname(adresse(f.pfad)) + "." + f.art),
                  f.inhalt);
    }
}

TEST_F(Bilder, EinDownloadFuerWiederholteUndParalleleAnfragen) {
    Antwortplan langsam = Antwortplan::json(200, png);
    langsam.verzoegerung = 300ms;
    attrappe->antworten("GET", "/p.png", langsam);
    bereitstellen("/q.png", png, "image/png");
    Dienstprozess dienst(home.pfad());
    for (int i = 0; i < 8; ++i)
        dienst.anfrage(std::to_string(i), "bild", bildarg("/p.png"));
    std::set<std::string> dateien;
    for (int i = 0; i < 8; ++i) {
        auto antwort = dienst.antwort(10s);
        ASSERT_TRUE(antwort && antwort->ok);
        dateien.insert(antwort->nutzlast["datei"].get<std::string>());
    }
    EXPECT_EQ(dateien.size(), 1u);
    EXPECT_EQ(downloads("/p.png"), 1u);
    EXPECT_EQ(dienst.rufen("bild", bildarg("/p.png")).nutzlast["datei"], *dateien.begin());
    EXPECT_EQ(downloads("/p.png"), 1u);

    // The query is part of the address: another cache entry.
    auto mit_abfrage = dienst.rufen("bild", json_text(Json{{"url", adresse("/q.png") + "?v=2"}}));
    auto ohne = dienst.rufen("bild", bildarg("/q.png"));
    EXPECT_NE(mit_abfrage.nutzlast["datei"], ohne.nutzlast["datei"]);
    EXPECT_EQ(downloads("/q.png"), 2u);
}

TEST_F(Bilder, FehlerWerdenNichtGespeichert) {
    bereitstellen("/fehlt.png", "", "text/plain", 404);
    bereitstellen("/leer.png", "", "image/png");
    bereitstellen("/anders.png", png, "image/png", 203);
    Antwortplan abgebrochen = Antwortplan::json(200, png + std::string(5000, 'x'));
    abgebrochen.abbruch_nach = 100;
    attrappe->antworten("GET", "/halb.png", abgebrochen);
    Dienstprozess dienst(home.pfad());
    struct Fall {
        std::string url;
        std::string meldung;
    } faelle[] = {
        {adresse("/fehlt.png"), "Bild nicht geladen (HTTP 404)."},
        {adresse("/leer.png"), "Bild nicht geladen (HTTP 200)."},
        {adresse("/anders.png"), "Bild nicht geladen (HTTP 203)."},
        {adresse("/halb.png"), "Download abgebrochen: "},
        {"HTTPS://127.0.0.1/x.png", "Keine Bildadresse."},
        {"https://127.0.0.1:" + std::to_string(geschlossener_port()) + "/x.png",
         "Netzwerkfehler: "},
    };
    for (const auto& f : faelle) {
        auto antwort = dienst.rufen("bild", json_text(Json{{"url", f.url}}));
        EXPECT_FALSE(antwort.ok);
        EXPECT_EQ(antwort.nutzlast.get<std::string>().substr(0, f.meldung.size()), f.meldung)
            << antwort.roh;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.cache() + "/bilder"));
    bereitstellen("/fehlt.png", png, "image/png");
    EXPECT_TRUE(dienst.rufen("bild", bildarg("/fehlt.png")).ok);
    EXPECT_EQ(downloads("/fehlt.png"), 2u);
}

TEST_F(Bilder, VorhandeneDateiGewinntInTabellenfolge) {
    std::string name = bildname(adresse("/x"));
    home.schreiben(".cache/gassenhupf/bilder/" + name + ".jpg", "j");
    home.schreiben(".cache/gassenhupf/bilder/" + name + ".png", "p");
    home.schreiben(".cache/gassenhupf/bilder/" + name + ".bild", "b");
    Dienstprozess dienst(home.pfad());
    auto antwort = dienst.rufen("bild", bildarg("/x"));
    EXPECT_EQ(antwort.nutzlast["art"], "png");
    EXPECT_TRUE(attrappe->anfragen().empty());
}

TEST(Bildname, Fnv1a) {
    EXPECT_EQ(bildname(""), "cbf29ce484222325");
    EXPECT_EQ(bildname("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(bildname("https://example.org/bild.png").size(), 16u);
}
