// Security properties of the real ghp-dienst: the login file stays private whatever the
// umask, and the image cache writes nothing outside its folder whatever the address.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sys/stat.h>

using namespace ghp;
using namespace ghp::test;
namespace fs = std::filesystem;

namespace {

unsigned rechte(const std::string& datei) {
    struct stat info {};
    return ::stat(datei.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

std::set<std::string> alle_dateien(const std::string& ordner) {
    std::set<std::string> dateien;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        if (!e.is_directory()) dateien.insert(e.path().string());
    return dateien;
}

} // namespace

// Written at sign-in and again at token renewal, both times with umask 0.
TEST(Anmeldedatei, NurFuerDenNutzerLesbarAuchOhneUmask) {
    Heimverzeichnis home;
    HttpsAttrappe attrappe;
    attrappe.umgebung_setzen();
    attrappe.antworten(
        "POST", "/v1/accounts:signInWithPassword",
        Antwortplan::json(200, R"({"idToken":"id-geheim","refreshToken":"refresh-geheim",)"
                               R"("email":"a@b.c","localId":"u1","expiresIn":"3600"})"));
    attrappe.antworten("POST", "/v1/token",
                       Antwortplan::json(200, R"({"id_token":"neu-geheim","refresh_token":)"
                                              R"("neu-refresh-geheim","expires_in":"3600"})"));
    attrappe.antworten("GET", "/api/v1/user", Antwortplan::json(200, R"({"username":"g"})"));
    mode_t alt = ::umask(0);
    std::string datei = home.konfiguration() + "/anmeldung.json";
    {
        Dienstprozess dienst(home.pfad());
        EXPECT_TRUE(dienst.rufen("anmelden", R"({"email":"a@b.c","passwort":"pw-geheim"})").ok);
    }
    EXPECT_EQ(rechte(datei), 0600u);
    auto abgelaufen = *json_parsen(home.lesen(".config/gassenhupf/anmeldung.json"));
    abgelaufen["ablauf"] = 1;
    home.schreiben(".config/gassenhupf/anmeldung.json", json_text(abgelaufen));
    ::chmod(datei.c_str(), 0600);
    {
        Dienstprozess dienst(home.pfad());
        EXPECT_TRUE(dienst.rufen("nutzer").ok);
    }
    ::umask(alt);
    EXPECT_NE(home.lesen(".config/gassenhupf/anmeldung.json").find("neu-geheim"),
              std::string::npos);
    EXPECT_EQ(rechte(datei), 0600u);
}

TEST(Bildspeicher, SchreibtNurInSeinenOrdner) {
    Heimverzeichnis home;
    HttpsAttrappe attrappe;
    attrappe.umgebung_setzen();
    attrappe.antworten("GET", "*", Antwortplan::json(200, "\x89PNG bild"));
    const std::string http = attrappe.basis(Eingang::http);
    const std::string https = attrappe.basis();
    const std::vector<std::string> geladen = {
        http + "/../../../../tmp/ausbruch.png",
        http + "/%2e%2e%2f%2e%2e%2f%2e%2e%2fausbruch.png",
        https + "/a?datei=../../ausbruch&pfad=/etc/passwd",
        https + "/x#/../../ausbruch",
        http + "/" + std::string(3000, 'a'),
        https + "/%C3%A4/b\\..\\..\\ausbruch.png",
    };
    const std::vector<std::string> abgelehnt = {
        "file:///etc/passwd", "../../ausbruch.png", "/etc/passwd", "HTTPS://x/y.png", "",
        "ftp://x/y"};
    {
        Dienstprozess dienst(home.pfad());
        dienst.rufen("status");
        auto vorher = alle_dateien(home.pfad());
        const std::string ordner = home.cache() + "/bilder";
        const std::regex name(R"([0-9a-f]{16}\.png)");
        for (const auto& url : geladen) {
            auto antwort = dienst.rufen("bild", json_text(Json{{"url", url}}));
            ASSERT_TRUE(antwort.ok) << url << ": " << antwort.roh;
            fs::path datei = antwort.nutzlast["datei"].get<std::string>();
            EXPECT_EQ(datei.parent_path(), fs::path(ordner)) << url;
            EXPECT_TRUE(std::regex_match(datei.filename().string(), name)) << datei;
        }
        for (const auto& url : abgelehnt)
            EXPECT_EQ(dienst.rufen("bild", json_text(Json{{"url", url}})).nutzlast,
                      "Keine Bildadresse.")
                << url;
        for (const auto& datei : alle_dateien(home.pfad())) {
            if (!vorher.count(datei)) {
                EXPECT_EQ(fs::path(datei).parent_path(), fs::path(ordner)) << datei;
            }
        }
        EXPECT_EQ(alle_dateien(ordner).size(), geladen.size());
    }
    EXPECT_FALSE(fs::exists("/tmp/ausbruch.png"));
}
