#include "ghp_fakten.h"
#include "tagebuch.h"
#include "testumgebung.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

// The program ghp-schritte itself, on a private session bus, counting from the double.
class DaemonTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void schnittstelle();
    void zweiteInstanzBeendetSich();
    void ohneSitzungsbus();
    void sigtermSichert();
    void sensordSchweigt();
    void absturzsicher();

public slots:
    void geaendert(int heute) { meldungen << heute; }

private:
    bool daemonStarten(QProcess& prozess);
    bool nameFrei();
    QJsonObject stand();

    Testumgebung umgebung;
    Sensord sensord;
    QProcess daemon;
    QList<int> meldungen;
};

namespace {
const QString name = QStringLiteral(GHP_SCHRITTE_NAME);

QDBusInterface schritte() {
    return QDBusInterface(name, "/", name, QDBusConnection::sessionBus());
}
} // namespace

void DaemonTest::initTestCase() {
    qputenv("QT_SENSORS_LOAD_PLUGINS", "0");
    qputenv("GHP_DIENST_PROGRAMM", "/bin/true");
    QVERIFY(umgebung.aufbauen());
}

void DaemonTest::init() {
    meldungen.clear();
    QVERIFY(sensord.starten({"--stand", "1000"}));
}

void DaemonTest::cleanup() {
    daemon.kill();
    daemon.waitForFinished();
    sensord.beenden();
    QTRY_VERIFY(nameFrei());
    QDir(umgebung.heim()).removeRecursively();
    QDir().mkpath(umgebung.heim());
}

bool DaemonTest::nameFrei() {
    return !QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

bool DaemonTest::daemonStarten(QProcess& prozess) {
    prozess.start(QStringLiteral(SCHRITTE_PROGRAMM), QStringList());
    if (!prozess.waitForStarted()) return false;
    QElapsedTimer uhr;
    uhr.start();
    while (nameFrei() && prozess.state() == QProcess::Running && uhr.elapsed() < 5000)
        QTest::qWait(10);
    // The daemon answers only once its event loop runs, that is after the source is chosen
    // and the counter's first reading taken as the baseline.
    return !nameFrei() && !stand().isEmpty();
}

QJsonObject DaemonTest::stand() {
    const QDBusReply<QString> antwort = schritte().call("Stand");
    return QJsonDocument::fromJson(antwort.value().toUtf8()).object();
}

void DaemonTest::schnittstelle() {
    QVERIFY(daemonStarten(daemon));
    QVERIFY(QDBusConnection::sessionBus().connect(name, "/", name, "Geaendert", this,
                                                  SLOT(geaendert(int))));
    QCOMPARE(stand().value("quelle").toString(), QString("hardware"));
    // The daemon's today, read between two of the test's: midnight may pass in between.
    const QString vorher = QDate::currentDate().toString(Qt::ISODate);
    const QString heute = stand().value("heute").toString();
    QVERIFY2(heute == vorher || heute == QDate::currentDate().toString(Qt::ISODate),
             qPrintable(heute));

    // Exactly the four members are on the bus.
    const QDBusReply<QString> xml =
        QDBusInterface(name, "/", "org.freedesktop.DBus.Introspectable").call("Introspect");
    QStringList mitglieder;
    QRegularExpression muster("<(method|signal) name=\"(\\w+)\"");
    const QString schnittstelle =
        xml.value().section("<interface name=\"" + name + "\">", 1).section("</interface>", 0, 0);
    for (auto t = muster.globalMatch(schnittstelle); t.hasNext();)
        mitglieder << t.next().captured(2);
    mitglieder.sort();
    QCOMPARE(mitglieder, (QStringList{"Aktualisieren", "Geaendert", "Neuladen", "Stand"}));

    QVERIFY(sensord.steuern("Schreite", {25u}));
    QTRY_COMPARE(meldungen, QList<int>{25});
    QCOMPARE(stand().value("schritteHeute").toInt(), 25);

    // Aktualisieren reads the counter at once and writes the journal before it answers.
    QVERIFY(sensord.steuern("SetzeStand", {1040u}));
    QCOMPARE(schritte().call("Aktualisieren").type(), QDBusMessage::ReplyMessage);
    Tagebuch buch(umgebung.tagebuchPfad());
    buch.laden();
    QCOMPARE(buch.heute(), 40);
    QCOMPARE(buch.letzter, qint64(1040));

    umgebung.einstellungenSchreiben("{\"zaehlen\":false}");
    QCOMPARE(schritte().call("Neuladen").type(), QDBusMessage::ReplyMessage);
    QCOMPARE(stand().value("quelle").toString(), QString("aus"));
    QCOMPARE(stand().value("hinweis").toString(), QString("Zählen ist ausgeschaltet."));
    QCOMPARE(sensord.aufrufe("releaseSensor"), 1);
}

void DaemonTest::zweiteInstanzBeendetSich() {
    QVERIFY(daemonStarten(daemon));
    QTRY_VERIFY(!dateiInhalt(umgebung.tagebuchPfad()).isEmpty());
    const QByteArray vorher = dateiInhalt(umgebung.tagebuchPfad());

    QProcess zweite;
    zweite.start(QStringLiteral(SCHRITTE_PROGRAMM), QStringList());
    QVERIFY(zweite.waitForFinished(10000));
    QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zweite.exitCode(), 0);
    QCOMPARE(zweite.readAllStandardError(), QByteArray("ghp-schritte: laeuft schon\n"));
    QCOMPARE(dateiInhalt(umgebung.tagebuchPfad()), vorher);
    QCOMPARE(daemon.state(), QProcess::Running);
}

void DaemonTest::ohneSitzungsbus() {
    QProcess ohne;
    QProcessEnvironment umwelt = QProcessEnvironment::systemEnvironment();
    umwelt.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + umgebung.heim() + "/kein-bus");
    ohne.setProcessEnvironment(umwelt);
    ohne.start(QStringLiteral(SCHRITTE_PROGRAMM), QStringList());
    QVERIFY(ohne.waitForFinished(10000));
    QCOMPARE(ohne.exitCode(), 1);
    QCOMPARE(ohne.readAllStandardError(), QByteArray("ghp-schritte: kein Sitzungsbus\n"));
}

void DaemonTest::sigtermSichert() {
    QVERIFY(daemonStarten(daemon));
    QVERIFY(sensord.steuern("Schreite", {12u}));
    QTRY_COMPARE(stand().value("schritteHeute").toInt(), 12);
    daemon.terminate();
    QVERIFY(daemon.waitForFinished(10000));
    QCOMPARE(daemon.exitStatus(), QProcess::NormalExit);
    QCOMPARE(daemon.exitCode(), 0);

    Tagebuch buch(umgebung.tagebuchPfad());
    buch.laden();
    QCOMPARE(buch.heute(), 12);
    QCOMPARE(sensord.aufrufe("stop "), 1);
    QCOMPARE(sensord.aufrufe("releaseSensor"), 1);
}

// A sensor daemon that holds its name without answering does not hold up the answers.
void DaemonTest::sensordSchweigt() {
    QVERIFY(sensord.steuern("Schweige", {true}));
    QVERIFY(daemonStarten(daemon));
    QCOMPARE(stand().value("quelle").toString(), QString("keine"));
    QVERIFY(stand().value("hinweis").toString().startsWith("sensorfwd antwortet nicht."));
}

// Killed at random moments while steps flow and Aktualisieren forces writes: the file is
// always one whole journal, and steps and baseline in it always belong together.
void DaemonTest::absturzsicher() {
    sensord.beenden();
    QVERIFY(sensord.starten({"--stand", "1000", "--gehen", "200"}));
    Tagebuch anfang(umgebung.tagebuchPfad());
    anfang.letzter = 1000;
    anfang.boot = bootId();
    QVERIFY(anfang.sichern());

    const QRegularExpression form(
        "^\\{\"version\":2,\"quelle\":\"[a-z]*\",\"hinweis\":\"\",\"stand\":\"[-0-9: ]{19}\","
        "\"hw\":\\{\"letzter\":\\d+,\"boot\":\"[-0-9a-f]*\"\\},\"tage\":\\{(\"[-0-9]{10}\":\\d+)?"
        "\\}\\}\n$");
    QTimer antreiben;
    connect(&antreiben, &QTimer::timeout, [] {
        QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(name, "/", name, "Aktualisieren"), QDBus::NoBlock);
    });
    antreiben.start(5);

    for (int runde = 0; runde < 200; ++runde) {
        daemon.start(QStringLiteral(SCHRITTE_PROGRAMM), QStringList());
        QVERIFY(daemon.waitForStarted());
        QTest::qWait(QRandomGenerator::global()->bounded(20, 200));
        ::kill(pid_t(daemon.processId()), SIGKILL);
        QVERIFY(daemon.waitForFinished());
        QTRY_VERIFY(nameFrei());

        const QByteArray inhalt = dateiInhalt(umgebung.tagebuchPfad());
        QVERIFY2(form.match(QString::fromUtf8(inhalt)).hasMatch(), inhalt.constData());
        Tagebuch buch(umgebung.tagebuchPfad());
        buch.laden();
        int summe = 0;
        for (int n : buch.tage)
            summe += n;
        QCOMPARE(qint64(summe), buch.letzter - 1000);
    }
}

QTEST_GUILESS_MAIN(DaemonTest)
#include "daemon_test.moc"
