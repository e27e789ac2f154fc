// Schrittzaehler against the real step daemon ghp-schritte on a private session bus
// (the test runs under dbus-run-session). dbus-monitor counts the calls on the bus.

#include "ghp_fakten.h"
#include "schrittzaehler.h"
#include "testumgebung.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

QStringList protokoll;

void protokollieren(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("schritte: "))) protokoll.append(text);
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

} // namespace

class TestSchrittzaehler : public QObject {
    Q_OBJECT

private:
    QTemporaryDir heim;
    QProcess daemon;
    QProcess monitor;
    QByteArray mitgehoert;

    // Method calls to the daemon seen on the bus since the last call.
    int aufrufe(const char* methode) {
        QTest::qWait(300);
        mitgehoert += monitor.readAllStandardOutput();
        return mitgehoert.count(QByteArray("member=") + methode);
    }
    void aufrufeVergessen() {
        QTest::qWait(300);
        monitor.readAllStandardOutput();
        mitgehoert.clear();
    }

    void daemonStarten() {
        QVERIFY(schrittdaemonStarten(daemon, GHP_SCHRITTE_PROGRAMM, heim.path()));
    }
    void daemonBeenden() {
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(10000));
    }

    static QJsonObject status(const Schrittzaehler& z) {
        return QJsonDocument::fromJson(z.stand().toUtf8()).object();
    }

    void dateiSchreiben(const QString& name, const QByteArray& inhalt) {
        const QString pfad = heim.filePath(name);
        QDir().mkpath(QFileInfo(pfad).path());
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("braucht einen eigenen Sitzungsbus (dbus-run-session)");
        qInstallMessageHandler(protokollieren);
        const QDate heute = QDate::currentDate();
        QVERIFY(tagebuchSchreiben(heim.path(), {{heute.addDays(-1), 6012}, {heute, 4321}}));
        monitor.start("dbus-monitor",
                      {"--session", "type='method_call',interface='" GHP_SCHRITTE_NAME "'"});
        QVERIFY(monitor.waitForReadyRead(10000));
    }

    void cleanupTestCase() {
        if (daemon.state() != QProcess::NotRunning) daemonBeenden();
        monitor.kill();
        monitor.waitForFinished();
    }

    // No daemon: one log line, nothing known. The daemon starts: the next four-second
    // poll brings its status with one geaendert.
    void unerreichbarDannErreichbar() {
        Schrittzaehler z;
        QSignalSpy geaendert(&z, &Schrittzaehler::geaendert);
        QVERIFY(QTest::qWaitFor([] { return protokoll.size() == 1; }, 5000));
        z.aktualisieren();
        QTest::qWait(300);
        QCOMPARE(protokoll.size(), 1);
        QVERIFY(!z.erreichbar());
        QVERIFY(z.stand().isEmpty());
        QCOMPARE(geaendert.count(), 0);

        daemonStarten();
        QVERIFY(geaendert.wait(6000));
        QVERIFY(z.erreichbar());
        QCOMPARE(status(z).value("schritteHeute").toInt(), 4321);
        QCOMPARE(status(z).value("tage").toObject().size(), 2);
        z.aktualisieren();
        QTest::qWait(300);
        QCOMPARE(geaendert.count(), 1);
    }

    // Each outage is logged once however often the call fails; the status stays.
    void einAusfallEineZeile() {
        Schrittzaehler z;
        QVERIFY(QTest::qWaitFor([&] { return z.erreichbar(); }, 5000));
        QSignalSpy geaendert(&z, &Schrittzaehler::geaendert);
        protokoll.clear();
        for (int ausfall = 1; ausfall <= 2; ++ausfall) {
            daemonBeenden();
            for (int i = 0; i < 3; ++i) {
                z.aktualisieren();
                QTest::qWait(300);
            }
            QCOMPARE(protokoll.size(), ausfall);
            QVERIFY(!z.erreichbar());
            QCOMPARE(status(z).value("schritteHeute").toInt(), 4321);
            daemonStarten();
            QVERIFY(QTest::qWaitFor(
                [&] {
                    z.aktualisieren();
                    return z.erreichbar();
                },
                5000));
        }
        QCOMPARE(geaendert.count(), 4);
    }

    // While the daemon does not answer, neither polls nor aktualisieren send a second call.
    void keinZweiterAufruf() {
        Schrittzaehler z;
        QVERIFY(QTest::qWaitFor([&] { return z.erreichbar(); }, 5000));
        ::kill(daemon.processId(), SIGSTOP);
        aufrufeVergessen();
        z.aktualisieren();
        z.aktualisieren();
        QTest::qWait(4500);
        z.aktualisieren();
        QCOMPARE(aufrufe("Stand"), 1);
        ::kill(daemon.processId(), SIGCONT);
        QTest::qWait(300);
        z.aktualisieren();
        QCOMPARE(aufrufe("Stand"), 2);
        QVERIFY(z.erreichbar());
    }

    // Switched off, the clock stops; neuladen still works and fetches the new status.
    void setAktivUndNeuladen() {
        Schrittzaehler z;
        QVERIFY(QTest::qWaitFor([&] { return z.erreichbar(); }, 5000));
        QSignalSpy aktiv(&z, &Schrittzaehler::aktivChanged);
        z.setAktiv(false);
        z.setAktiv(false);
        QCOMPARE(aktiv.count(), 1);
        aufrufeVergessen();
        QTest::qWait(4500);
        QCOMPARE(aufrufe("Stand"), 0);

        dateiSchreiben(".config/gassenhupf/einstellungen.json", "{\"zaehlen\":false}");
        QSignalSpy geaendert(&z, &Schrittzaehler::geaendert);
        z.neuladen();
        QVERIFY(geaendert.wait(3000));
        QCOMPARE(aufrufe("Neuladen"), 1);
        QCOMPARE(aufrufe("Stand"), 1);
        QCOMPARE(status(z).value("quelle").toString(), QStringLiteral("aus"));
        QCOMPARE(status(z).value("hinweis").toString(),
                 QStringLiteral("Zählen ist ausgeschaltet."));

        z.setAktiv(true);
        QCOMPARE(aktiv.count(), 2);
        QCOMPARE(aufrufe("Stand"), 2);
    }
};

QTEST_GUILESS_MAIN(TestSchrittzaehler)
#include "tst_schrittzaehler.moc"
