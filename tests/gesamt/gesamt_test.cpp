// Steps from the sensor double through the daemon's journal to the backend double, the
// upload block and its lifting, and a settings change reaching the daemon.
#include "dienst.h"
#include "ghp_fakten.h"
#include "https_attrappe.h"
#include "testumgebung.h"
#include "zeit.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using ghp::test::Antwortplan;
using ghp::test::HttpsAttrappe;

namespace {

const QString schritte_name = QStringLiteral(GHP_SCHRITTE_NAME);

QJsonObject stand() {
    QDBusInterface schritte(schritte_name, "/", schritte_name, QDBusConnection::sessionBus());
    QDBusReply<QString> antwort = schritte.call(QStringLiteral("Stand"));
    return QJsonDocument::fromJson(antwort.value().toUtf8()).object();
}

QString datei(const QString& pfad) {
    return QString::fromUtf8(dateiInhalt(pfad));
}

// One request through the app's service bridge; the reply's status and payload.
std::pair<bool, QJsonValue> rufen(Dienst& dienst, const QString& befehl, const QString& werte) {
    QSignalSpy antworten(&dienst, &Dienst::antwort);
    int id = dienst.anfrage(befehl, werte);
    for (int versuch = 0; versuch < 60; ++versuch) {
        for (const auto& antwort : antworten)
            if (antwort[0].toInt() == id) {
                QByteArray daten = "[" + antwort[2].toString().toUtf8() + "]";
                return {antwort[1].toBool(), QJsonDocument::fromJson(daten).array()[0]};
            }
        antworten.wait(1000);
    }
    return {false, QJsonValue()};
}

} // namespace

class GesamtTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hochladenSperreUndFreigabe();
    void einstellungErreichtDenSchrittdienst();

private:
    std::vector<ghp::test::Aufzeichnung> hochgeladen() const;
    QString heim(const QString& relativ) const { return umgebung.heim() + "/" + relativ; }

    Testumgebung umgebung;
    Sensord sensord;
    std::unique_ptr<HttpsAttrappe> backend;
    QProcess daemon;
};

void GesamtTest::initTestCase() {
    qputenv("QT_SENSORS_LOAD_PLUGINS", "0");
    qputenv("GHP_DIENST_PROGRAMM", DIENST_PROGRAMM);
    QVERIFY(umgebung.aufbauen());
    backend = std::make_unique<HttpsAttrappe>();
    backend->umgebung_setzen();
    QDir().mkpath(heim(".config/gassenhupf"));
    QFile einstellungen(heim(".config/gassenhupf/einstellungen.json"));
    QVERIFY(einstellungen.open(QIODevice::WriteOnly));
    einstellungen.write(R"({"hochladen":true,"schrittlaenge":0.8})");
    einstellungen.close();
    QFile anmeldung(heim(".config/gassenhupf/anmeldung.json"));
    QVERIFY(anmeldung.open(QIODevice::WriteOnly));
    anmeldung.write(
        R"({"ablauf":9999999999,"email":"geher@example.org","idToken":"t","refreshToken":"r","uid":"u"})");
    anmeldung.close();

    QVERIFY(sensord.starten({"--stand", "1000", "--gehen", "4"}));
    daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    daemon.start(SCHRITTE_PROGRAMM,
                 {"--takt", "1", "--hochladen-takt", "2", "--erstes-hochladen", "1"});
    QVERIFY(daemon.waitForStarted());
}

void GesamtTest::cleanupTestCase() {
    daemon.terminate();
    daemon.waitForFinished(5000);
    sensord.beenden();
}

std::vector<ghp::test::Aufzeichnung> GesamtTest::hochgeladen() const {
    std::vector<ghp::test::Aufzeichnung> posts;
    for (auto& a : backend->anfragen())
        if (a.methode == "POST" && a.pfad == "/api/v1/user/health") posts.push_back(a);
    return posts;
}

void GesamtTest::hochladenSperreUndFreigabe() {
    // First run: the check after the upload cannot be read, so nothing blocks.
    backend->antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "{}"));
    backend->antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"), 1);
    backend->antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));
    QTRY_VERIFY_WITH_TIMEOUT(!hochgeladen().empty(), 30000);

    QString heute = QString::fromStdString(ghp::heute_text());
    QJsonObject gesendet =
        QJsonDocument::fromJson(QByteArray::fromStdString(hochgeladen()[0].koerper))
            .object()["health"]
            .toArray()[0]
            .toObject();
    QCOMPARE(gesendet["date"].toString(), heute);
    int schritte = gesendet["steps"].toInt();
    QVERIFY(schritte > 0);
    QCOMPARE(gesendet["distance"].toDouble(), std::round(0.8 * schritte * 10) / 10);
    QVERIFY(stand()["schritteHeute"].toInt() >= schritte);
    QVERIFY(datei(heim(".local/share/gassenhupf/schritte.json")).contains(heute));

    // The backend now reports less than was sent: the upload blocks itself.
    backend->zuruecksetzen();
    backend->antworten(
        "GET", "/api/v1/user/health",
        Antwortplan::json(200, R"([{"from":")" + heute.toStdString() + R"(","steps":1}])"));
    backend->antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"), 1);
    backend->antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));
    const QString zustand = heim(".local/share/gassenhupf/sync.json");
    QTRY_VERIFY_WITH_TIMEOUT(datei(zustand).contains("\"gesperrt\""), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        datei(heim(".cache/gassenhupf/sync.log"))
            .contains("sync: Hochladen angehalten: Nach dem Hochladen stand am Server"),
        30000);

    // Only the app lifts the block; then it uploads again.
    backend->zuruecksetzen();
    backend->antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "{}"));
    backend->antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"), 1);
    backend->antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));
    Dienst app_dienst(DIENST_PROGRAMM);
    auto [ok, ergebnis] = rufen(app_dienst, "synchronisieren", R"({"freigeben":true})");
    QVERIFY2(ok, qPrintable(ergebnis.toString()));
    QVERIFY(!ergebnis.toObject()["gesendet"].toArray().isEmpty());
    QVERIFY(!datei(zustand).contains("\"gesperrt\""));
    QVERIFY(datei(heim(".local/share/gassenhupf/hochgeladen.log"))
                .contains("Sperre aufgehoben (Nach dem Hochladen"));
}

void GesamtTest::einstellungErreichtDenSchrittdienst() {
    QCOMPARE(stand()["quelle"].toString(), QStringLiteral("hardware"));
    Dienst app_dienst(DIENST_PROGRAMM);
    QVERIFY(rufen(app_dienst, "einstellungen_setzen", R"({"zaehlen":false})").first);
    QDBusInterface schritte(schritte_name, "/", schritte_name, QDBusConnection::sessionBus());
    QVERIFY(schritte.call(QStringLiteral("Neuladen")).type() != QDBusMessage::ErrorMessage);
    QTRY_COMPARE_WITH_TIMEOUT(stand()["quelle"].toString(), QStringLiteral("aus"), 10000);
    QCOMPARE(stand()["hinweis"].toString(), QStringLiteral("Zählen ist ausgeschaltet."));
}

QTEST_GUILESS_MAIN(GesamtTest)
#include "gesamt_test.moc"
