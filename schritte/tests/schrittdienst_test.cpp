#include "schrittdienst.h"
#include "testumgebung.h"
#include "uhr.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <ctime>

// The daemon core in process: counter accounting, saving, settings and the upload trigger.
// Its timers are set far out; the tests call the tick and the upload check themselves.
class SchrittdienstTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zaehlerstand_data();
    void zaehlerstand();
    void sichernGedrosselt();
    void sichernFehlschlagWirdWiederholt();
    void unveraendertWirdNichtGeschrieben();
    void beschaedigtBleibtDaneben();
    void mitternacht();
    void tageswechsel_data();
    void tageswechsel();
    void uhrVoraus();
    void uhrAuf1970();
    void uhrBerichtigt();
    void einstellungenText_data();
    void einstellungenText();
    void einstellungenDatei();
    void hochladen();
    void dienstProgramm();

private:
    std::unique_ptr<Schrittdienst> dienstAnlegen();
    Tagebuch gespeichert() const;
    void bootSetzen(const QByteArray& id);
    void tageSichern(const QMap<QString, int>& tage);
    QString hinweis(const Schrittdienst& dienst) const;

    Testumgebung umgebung;
    QString bootPfad;
    QString aufzeichnung;
    QString programm;
};

void SchrittdienstTest::initTestCase() {
    QVERIFY(umgebung.aufbauen());
}

void SchrittdienstTest::init() {
    QDir(umgebung.heim()).removeRecursively();
    QDir().mkpath(umgebung.heim());
    bootPfad = umgebung.heim() + "/boot_id";
    bootSetzen("boot-a\n");
    aufzeichnung = umgebung.heim() + "/aufrufe.txt";
    // Stand-in for the network service: records its arguments, one line per start.
    programm = umgebung.heim() + "/ghp-dienst";
    QFile skript(programm);
    QVERIFY(skript.open(QIODevice::WriteOnly));
    skript.write("#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(aufzeichnung) + "'\n");
    skript.close();
    skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner);
    Uhr::stellen(QDateTime(QDate(2024, 5, 2), QTime(12, 0)));
}

void SchrittdienstTest::cleanup() {
    Uhr::stellen(QDateTime());
}

std::unique_ptr<Schrittdienst> SchrittdienstTest::dienstAnlegen() {
    Schrittdienst::Vorgaben vorgaben;
    vorgaben.programm = programm;
    vorgaben.bootIdPfad = bootPfad;
    vorgaben.hochladenMs = vorgaben.ersteHochladenMs = 3600 * 1000;
    return std::make_unique<Schrittdienst>(vorgaben);
}

Tagebuch SchrittdienstTest::gespeichert() const {
    Tagebuch buch(umgebung.tagebuchPfad());
    buch.laden();
    return buch;
}

void SchrittdienstTest::bootSetzen(const QByteArray& id) {
    QFile datei(bootPfad);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(id);
}

void SchrittdienstTest::zaehlerstand_data() {
    QTest::addColumn<qint64>("basis");
    QTest::addColumn<QByteArray>("bootJetzt"); // the baseline was read in boot "boot-a"
    QTest::addColumn<QList<qint64>>("lesungen");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<qint64>("letzter");

    QTest::newRow("erste Lesung ist nur Basis")
        << qint64(-1) << QByteArray("boot-a") << QList<qint64>{500, 800} << 300 << qint64(800);
    QTest::newRow("Neustart: alles Gezählte ist neu")
        << qint64(20000) << QByteArray("boot-b") << QList<qint64>{1000} << 1000 << qint64(1000);
    QTest::newRow("Neustart über 50000")
        << qint64(100) << QByteArray("boot-b") << QList<qint64>{60000} << 0 << qint64(60000);
    QTest::newRow("Sprung von genau 50000")
        << qint64(1000) << QByteArray("boot-a") << QList<qint64>{51000} << 50000 << qint64(51000);
    QTest::newRow("Sprung über 50000") << qint64(1000) << QByteArray("boot-a")
                                       << QList<qint64>{61000, 61010} << 10 << qint64(61010);
    QTest::newRow("rückwärts wird neue Basis")
        << qint64(5000) << QByteArray("boot-a") << QList<qint64>{4000, 4100} << 100 << qint64(4100);
    QTest::newRow("keine Lesung") << qint64(5000) << QByteArray("boot-a")
                                  << QList<qint64>{-2, -1, 5100} << 100 << qint64(5100);
    QTest::newRow("Boot-Kennung unlesbar")
        << qint64(5000) << QByteArray() << QList<qint64>{5100} << 5100 << qint64(5100);
}

void SchrittdienstTest::zaehlerstand() {
    QFETCH(qint64, basis);
    QFETCH(QByteArray, bootJetzt);
    QFETCH(QList<qint64>, lesungen);
    QFETCH(int, schritte);
    QFETCH(qint64, letzter);

    Tagebuch vorher(umgebung.tagebuchPfad());
    vorher.letzter = basis;
    vorher.boot = "boot-a";
    QVERIFY(vorher.sichern());
    if (bootJetzt.isEmpty())
        QFile::remove(bootPfad);
    else
        bootSetzen(bootJetzt);

    auto dienst = dienstAnlegen();
    for (qint64 wert : lesungen)
        dienst->zaehlerstand(wert);
    QCOMPARE(dienst->tagebuch().heute(), schritte);
    QCOMPARE(dienst->tagebuch().letzter, letzter);
    QCOMPARE(dienst->tagebuch().boot, bootJetzt.isEmpty() ? QString() : QString(bootJetzt));

    // Even a reading that adds nothing moves the baseline on disk.
    dienst->sichern(false);
    QCOMPARE(gespeichert().letzter, letzter);
}

void SchrittdienstTest::sichernGedrosselt() {
    auto dienst = dienstAnlegen();
    QSignalSpy geaendert(dienst.get(), &Schrittdienst::Geaendert);
    dienst->schritte(3);
    dienst->schritte(4);
    dienst->schritte(0);
    QCOMPARE(geaendert.size(), 2);
    QCOMPARE(geaendert.at(1).at(0).toInt(), 7);

    dienst->zeitgeber();
    QCOMPARE(gespeichert().heute(), 7);
    // A tick right after a forced save leaves the write to it; the next tick writes.
    dienst->schritte(1);
    dienst->sichern(true);
    dienst->schritte(1);
    Uhr::stellen(Uhr::jetzt().addSecs(4));
    dienst->zeitgeber();
    QCOMPARE(gespeichert().heute(), 8);
    Uhr::stellen(Uhr::jetzt().addSecs(1));
    dienst->zeitgeber();
    QCOMPARE(gespeichert().heute(), 9);

    // A clock set back must not stop the saving until it has caught up again.
    dienst->schritte(1);
    Uhr::stellen(Uhr::jetzt().addSecs(-3600));
    dienst->zeitgeber();
    QCOMPARE(gespeichert().heute(), 10);
}

QString SchrittdienstTest::hinweis(const Schrittdienst& dienst) const {
    return QJsonDocument::fromJson(dienst.Stand().toUtf8()).object().value("hinweis").toString();
}

// While writes fail the walker is told, beside the source's hint, and the next good write
// takes the word back.
void SchrittdienstTest::sichernFehlschlagWirdWiederholt() {
    auto dienst = dienstAnlegen();
    dienst->setQuelle("keine", "Kein Zähler.");
    const QString hindernis = umgebung.tagebuchPfad() + ".neu";
    QVERIFY(QDir().mkpath(hindernis));
    dienst->schritte(5);
    dienst->sichern(true);
    QVERIFY(gespeichert().tage.isEmpty());
    QCOMPARE(hinweis(*dienst), QString("Die Schritte können gerade nicht gespeichert werden "
                                       "(Speicher voll oder nicht beschreibbar); ein Neustart "
                                       "verlöre sie. Kein Zähler."));
    QCOMPARE(gespeichert().hinweis, QString("Kein Zähler."));

    QVERIFY(QDir().rmdir(hindernis));
    Uhr::stellen(Uhr::jetzt().addSecs(20));
    dienst->zeitgeber();
    QCOMPARE(gespeichert().heute(), 5);
    QCOMPARE(hinweis(*dienst), QString("Kein Zähler."));
}

// Only a change of a day, the baseline or the boot is written: a still counter, read again
// and again, leaves the file alone.
void SchrittdienstTest::unveraendertWirdNichtGeschrieben() {
    auto dienst = dienstAnlegen();
    dienst->zaehlerstand(1000);
    dienst->sichern(true);
    // Each write would carry its time in "stand", and the clock moves on.
    const QByteArray vorher = dateiInhalt(umgebung.tagebuchPfad());
    for (int i = 0; i < 200; ++i) {
        Uhr::stellen(Uhr::jetzt().addSecs(30));
        dienst->zaehlerstand(1000);
        dienst->Aktualisieren();
        dienst->zeitgeber();
    }
    QCOMPARE(dateiInhalt(umgebung.tagebuchPfad()), vorher);

    dienst->zaehlerstand(1004);
    dienst->sichern(true);
    QCOMPARE(gespeichert().heute(), 4);
    bootSetzen("boot-b\n");
    dienst->zaehlerstand(0);
    dienst->sichern(true);
    QCOMPARE(gespeichert().boot, QString("boot-b"));
    QCOMPARE(gespeichert().letzter, qint64(0));
}

// A journal read only in part is not lost by the next write: it stays beside it.
void SchrittdienstTest::beschaedigtBleibtDaneben() {
    const QByteArray abgeschnitten = "{\"version\":2,\"quelle\":\"hardware\",\"hinweis\":\"\","
                                     "\"hw\":{\"letzter\":7,\"boot\":\"boot-a\"},\"tage\":{"
                                     "\"2024-05-01\":8123,\"2024-05-02\":4";
    QDir().mkpath(QFileInfo(umgebung.tagebuchPfad()).absolutePath());
    QFile datei(umgebung.tagebuchPfad());
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(abgeschnitten);
    datei.close();

    auto dienst = dienstAnlegen();
    dienst->schritte(3);
    dienst->sichern(true);
    QCOMPARE(dateiInhalt(umgebung.tagebuchPfad() + ".defekt"), abgeschnitten);
    QCOMPARE(gespeichert().tage, (QMap<QString, int>{{"2024-05-01", 8123}, {"2024-05-02", 3}}));

    // A whole journal is not kept again.
    QVERIFY(QFile::remove(umgebung.tagebuchPfad() + ".defekt"));
    dienst = dienstAnlegen();
    QVERIFY(!QFile::exists(umgebung.tagebuchPfad() + ".defekt"));
}

void SchrittdienstTest::mitternacht() {
    Uhr::stellen(QDateTime(QDate(2024, 5, 2), QTime(23, 59, 50)));
    auto dienst = dienstAnlegen();
    dienst->schritte(10);
    QSignalSpy geaendert(dienst.get(), &Schrittdienst::Geaendert);

    Uhr::stellen(QDateTime(QDate(2024, 5, 3), QTime(0, 0, 5)));
    QVERIFY(dienst->Stand().startsWith("{\"heute\":\"2024-05-03\",\"schritteHeute\":0,"));
    dienst->zeitgeber();
    QCOMPARE(geaendert.size(), 1);
    QCOMPARE(geaendert.at(0).at(0).toInt(), 0);
    QCOMPARE(gespeichert().tage.value("2024-05-02"), 10);
}

void SchrittdienstTest::tageSichern(const QMap<QString, int>& tage) {
    Tagebuch vorher(umgebung.tagebuchPfad());
    vorher.tage = tage;
    QVERIFY(vorher.sichern());
}

void SchrittdienstTest::tageswechsel_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("zoneNachher");
    QTest::addColumn<QDateTime>("vorher"); // UTC
    QTest::addColumn<QString>("tagVorher");
    QTest::addColumn<QString>("tagNachher"); // 15 s later

    const QByteArray berlin = "Europe/Berlin";
    auto utc = [](int j, int m, int t, int h, int min) {
        return QDateTime(QDate(j, m, t), QTime(h, min, 50), Qt::UTC);
    };
    QTest::newRow("Sommerzeit beginnt")
        << berlin << berlin << utc(2024, 3, 31, 0, 59) << "2024-03-31"
        << "2024-03-31";
    QTest::newRow("Sommerzeit endet")
        << berlin << berlin << utc(2024, 10, 27, 0, 59) << "2024-10-27"
        << "2024-10-27";
    QTest::newRow("Mitternacht in der Sommerzeit")
        << berlin << berlin << utc(2024, 6, 30, 21, 59) << "2024-06-30"
        << "2024-07-01";
    QTest::newRow("Mitternacht nach dem Ende der Sommerzeit")
        << berlin << berlin << utc(2024, 10, 27, 22, 59) << "2024-10-27"
        << "2024-10-28";
    QTest::newRow("Schalttag") << berlin << berlin << utc(2024, 2, 28, 22, 59) << "2024-02-28"
                               << "2024-02-29";
    QTest::newRow("nach dem Schalttag")
        << berlin << berlin << utc(2024, 2, 29, 22, 59) << "2024-02-29"
        << "2024-03-01";
    QTest::newRow("Zeitzone wechselt nach Westen")
        << berlin << QByteArray("America/New_York") << utc(2024, 5, 2, 0, 59) << "2024-05-02"
        << "2024-05-01";
    QTest::newRow("Zeitzone wechselt nach Osten")
        << QByteArray("America/New_York") << berlin << utc(2024, 5, 1, 21, 59) << "2024-05-01"
        << "2024-05-02";
}

// Steps before and after a change of date (or of clock time without one) each land on
// the local date they were walked on, and none is lost.
void SchrittdienstTest::tageswechsel() {
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, zoneNachher);
    QFETCH(QDateTime, vorher);
    QFETCH(QString, tagVorher);
    QFETCH(QString, tagNachher);
    const QByteArray zoneDavor = qgetenv("TZ");
    auto zoneSetzen = [](const QByteArray& z) {
        if (z.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", z);
        tzset();
    };
    zoneSetzen(zone);
    Uhr::stellen(vorher.toLocalTime());
    auto dienst = dienstAnlegen();
    dienst->schritte(10);
    dienst->sichern(true);
    zoneSetzen(zoneNachher);
    Uhr::stellen(vorher.addSecs(15).toLocalTime());
    dienst->zeitgeber();
    dienst->schritte(4);
    dienst->sichern(true);
    const Tagebuch buch = gespeichert();
    zoneSetzen(zoneDavor);
    QMap<QString, int> erwartet{{tagVorher, 10}};
    erwartet[tagNachher] += 4;
    QCOMPARE(buch.tage, erwartet);
}

// A clock 30 days ahead for a moment neither prunes real days nor puts steps in the future.
void SchrittdienstTest::uhrVoraus() {
    QMap<QString, int> tage;
    for (int i = 0; i < 119; ++i)
        tage[QDate(2024, 5, 2).addDays(-i).toString(Qt::ISODate)] = 100;
    tageSichern(tage);
    auto dienst = dienstAnlegen();
    const QDateTime richtig = Uhr::jetzt();
    Uhr::stellen(richtig.addDays(30));
    dienst->schritte(7);
    dienst->Aktualisieren();
    QVERIFY(dienst->Stand().startsWith("{\"heute\":\"2024-05-02\",\"schritteHeute\":107,"));
    tage["2024-05-02"] = 107;
    QCOMPARE(gespeichert().tage, tage);

    Uhr::stellen(richtig.addSecs(10));
    dienst->schritte(3);
    dienst->sichern(true);
    tage["2024-05-02"] = 110;
    QCOMPARE(gespeichert().tage, tage);
}

// Booted with the clock at 1970, the first steps go to the journal's newest day, and the
// first save after network time keeps them.
void SchrittdienstTest::uhrAuf1970() {
    tageSichern({{"2024-04-30", 5000}, {"2024-05-01", 6000}});
    Uhr::stellen(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 30)));
    auto dienst = dienstAnlegen();
    dienst->schritte(100);
    dienst->sichern(true);
    QCOMPARE(gespeichert().tage, (QMap<QString, int>{{"2024-04-30", 5000}, {"2024-05-01", 6100}}));

    Uhr::stellen(QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
    dienst->schritte(100);
    dienst->sichern(true);
    QCOMPARE(gespeichert().tage,
             (QMap<QString, int>{{"2024-04-30", 5000}, {"2024-05-01", 6100}, {"2024-05-02", 100}}));
}

// A clock put right by two days is believed once it has kept time for an hour.
void SchrittdienstTest::uhrBerichtigt() {
    tageSichern({{"2024-05-01", 50}});
    auto dienst = dienstAnlegen();
    dienst->schritte(1);
    Uhr::stellen(Uhr::jetzt().addDays(2));
    dienst->schritte(2);
    Uhr::laufen(30 * 60 * 1000);
    dienst->schritte(3);
    Uhr::laufen(31 * 60 * 1000);
    dienst->schritte(4);
    dienst->sichern(true);
    QCOMPARE(gespeichert().tage,
             (QMap<QString, int>{{"2024-05-01", 50}, {"2024-05-02", 6}, {"2024-05-04", 4}}));
}

void SchrittdienstTest::einstellungenText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zaehlen");
    QTest::addColumn<bool>("beschleunigung");
    QTest::addColumn<int>("empfindlichkeit");
    QTest::addColumn<bool>("hochladen");

    QTest::newRow("leer") << "" << true << false << 3 << false;
    QTest::newRow("alles gesetzt")
        << "{\"beschleunigung\":true,\"empfindlichkeit\":5,\"hochladen\":"
           "true,\"schrittlaenge\":0.7,\"zaehlen\":false}"
        << false << true << 5 << true;
    QTest::newRow("Leerraum") << "{ \"zaehlen\" :\n false , \"empfindlichkeit\"\t: -4 }" << false
                              << false << -4 << false;
    QTest::newRow("falsche Typen")
        << "{\"zaehlen\":\"ja\",\"hochladen\":1,\"empfindlichkeit\":\"5\"}" << true << false << 3
        << false;
    QTest::newRow("Zahl zu groß") << "{\"empfindlichkeit\":99999999999}" << true << false << 0
                                  << false;
    QTest::newRow("Groß- und Kleinschreibung")
        << "{\"Zaehlen\":false,\"hochladen\":TRUE}" << true << false << 3 << false;
}

void SchrittdienstTest::einstellungenText() {
    QFETCH(QString, text);
    const Einstellungen e = Einstellungen::ausText(text);
    QTEST(e.zaehlen, "zaehlen");
    QTEST(e.beschleunigung, "beschleunigung");
    QTEST(e.empfindlichkeit, "empfindlichkeit");
    QTEST(e.hochladen, "hochladen");
}

void SchrittdienstTest::einstellungenDatei() {
    auto dienst = dienstAnlegen();
    QSignalSpy geaendert(dienst.get(), &Schrittdienst::einstellungenGeaendert);
    dienst->Neuladen(); // no file: nothing happens
    QCOMPARE(geaendert.size(), 0);

    // The tick notices a new modification time without Neuladen.
    umgebung.einstellungenSchreiben("{\"zaehlen\":false}");
    dienst->zeitgeber();
    QCOMPARE(geaendert.size(), 1);
    QVERIFY(!dienst->einstellungen().zaehlen);

    // Rewritten with the same four values: nothing to report.
    umgebung.einstellungenSchreiben("{\"schrittlaenge\":0.8,\"zaehlen\":false}");
    QFile datei(umgebung.einstellungenPfad());
    datei.open(QIODevice::ReadWrite);
    datei.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    dienst->zeitgeber();
    dienst->Neuladen();
    QCOMPARE(geaendert.size(), 1);

    QVERIFY(QFile::remove(umgebung.einstellungenPfad()));
    dienst->zeitgeber();
    QCOMPARE(geaendert.size(), 2);
    QVERIFY(dienst->einstellungen().zaehlen);
}

void SchrittdienstTest::hochladen() {
    auto zeilen = [this] { return dateiInhalt(aufzeichnung).count('\n'); };
    auto dienst = dienstAnlegen();
    dienst->hochladenPruefen(); // uploading is off
    umgebung.einstellungenSchreiben("{\"hochladen\":true}");
    dienst->Neuladen();

    dienst->hochladenPruefen();
    QTRY_COMPARE(zeilen(), 1);
    dienst->hochladenPruefen(); // nothing new today
    dienst->schritte(5);
    dienst->hochladenPruefen();
    QTRY_COMPARE(zeilen(), 2);
    QCOMPARE(gespeichert().heute(), 5); // saved for the service before it starts

    Uhr::stellen(Uhr::jetzt().addDays(1));
    dienst->hochladenPruefen(); // a new day, even without steps
    QTRY_COMPARE(zeilen(), 3);
    dienst->hochladenPruefen();
    QTest::qWait(300);
    QCOMPARE(dateiInhalt(aufzeichnung), QByteArray("sync\nsync\nsync\n"));
}

void SchrittdienstTest::dienstProgramm() {
    qputenv("GHP_DIENST_PROGRAMM", "/opt/anders/ghp-dienst");
    QCOMPARE(::dienstProgramm(), QString("/opt/anders/ghp-dienst"));
    qunsetenv("GHP_DIENST_PROGRAMM");
    QCOMPARE(::dienstProgramm(), QString(GHP_DIENST_PFAD));
}

QTEST_GUILESS_MAIN(SchrittdienstTest)
#include "schrittdienst_test.moc"
