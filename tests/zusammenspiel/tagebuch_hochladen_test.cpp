// A journal written by the step daemon's own code, uploaded by `ghp-dienst sync`.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"
#include "tagebuch.h"

#include <QDate>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace ghp::test;

TEST(TagebuchHochladen, HintergrundlaufSendetDieTageDesSchrittdienstes) {
    // Both programs must agree on "today": the phone's clock set to Central European time.
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    HttpsAttrappe attrappe;
    attrappe.umgebung_setzen();
    attrappe.antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"));
    attrappe.antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));

    Heimverzeichnis home;
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
    std::string journal = home.daten() + "/schritte.json";
    Tagebuch tagebuch(QString::fromStdString(journal));
    QString gestern = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    tagebuch.tage[gestern] = 4321;
    tagebuch.hinzu(1234);
    tagebuch.quelle = QStringLiteral("hardware");
    tagebuch.hinweis = QStringLiteral("Zeile \"eins\"\\\nzwei");
    ASSERT_TRUE(tagebuch.sichern());

    Dienstprozess lauf(home.pfad(), {"sync"});
    auto zeile = lauf.zeile();
    EXPECT_EQ(lauf.warten(), 0);
    ASSERT_TRUE(zeile);
    auto anfragen = attrappe.anfragen();
    ASSERT_EQ(anfragen.size(), 3u);
    std::string heute = Tagebuch::heuteDatum().toStdString();
    EXPECT_EQ(anfragen[1].koerper, R"({"health":[{"date":")" + gestern.toStdString() +
                                       R"(","distance":3024.7,"steps":4321},{"date":")" + heute +
                                       R"(","distance":863.8,"steps":1234}]})");
}
