#include "gangsignal.h"
#include "rahmen.h"
#include "schrittdienst.h"
#include "steuerung.h"
#include "testumgebung.h"

#include <QAccelerometer>
#include <QSensorBackend>
#include <QSensorBackendFactory>
#include <QSensorManager>
#include <QtTest>
#include <keepalive/backgroundactivity.h>

// Accelerometer backend of the tests: readings pushed by the test flow through the real
// QAccelerometer and its filters.
class TestBeschleunigungsmesser : public QSensorBackend {
public:
    explicit TestBeschleunigungsmesser(QSensor* sensor) : QSensorBackend(sensor) {
        lesung = setReading<QAccelerometerReading>(nullptr);
        addDataRate(1, 100);
        aktiv = this;
    }
    ~TestBeschleunigungsmesser() override { aktiv = nullptr; }
    void start() override {}
    void stop() override {}

    void messen(qint64 ms, double z) {
        lesung->setTimestamp(quint64(ms) * 1000);
        lesung->setX(0);
        lesung->setY(0);
        lesung->setZ(z);
        newReadingAvailable();
    }

    static TestBeschleunigungsmesser* aktiv;

private:
    QAccelerometerReading* lesung;
};

TestBeschleunigungsmesser* TestBeschleunigungsmesser::aktiv = nullptr;

class Fabrik : public QSensorBackendFactory {
public:
    QSensorBackend* createBackend(QSensor* sensor) override {
        return new TestBeschleunigungsmesser(sensor);
    }
};

const QByteArray testSensor("ghp.test.beschleunigung");

// Source choice against the sensor daemon double on a private system bus.
class SteuerungTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void quelle_data();
    void quelle();
    void wiederholungenEnden();
    void hardwareErscheint();
    void hardwareZaehlt();
    void lesenOhneNebenrufe();
    void verbindungVerloren();
    void weckruf();
    void weckslot();
    void beschleunigungZaehlt();
    void ruhemodus();

private:
    void anlegen(const QByteArray& einstellungen, Steuerung::Takte takte = kurz());
    static Steuerung::Takte kurz();
    QAccelerometer* messer() const { return steuerung->findChild<QAccelerometer*>(); }
    void messgeraet(bool vorhanden);
    QString aktuelleQuelle() const { return dienst->tagebuch().quelle; }
    Tagebuch gespeichert() const {
        Tagebuch buch(umgebung.tagebuchPfad());
        buch.laden();
        return buch;
    }
    void gehen(const Gangsignal& signal, qint64 versatz);

    Testumgebung umgebung;
    Fabrik fabrik;
    Sensord sensord;
    std::unique_ptr<Schrittdienst> dienst;
    std::unique_ptr<Steuerung> steuerung;
};

void SteuerungTest::initTestCase() {
    qputenv("QT_SENSORS_LOAD_PLUGINS", "0"); // the machine's own sensors stay out
    QVERIFY(umgebung.aufbauen());
}

void SteuerungTest::cleanup() {
    steuerung.reset();
    dienst.reset();
    sensord.beenden();
    messgeraet(false);
    QDir(umgebung.heim()).removeRecursively();
    QDir().mkpath(umgebung.heim());
}

Steuerung::Takte SteuerungTest::kurz() {
    Steuerung::Takte takte;
    takte.lesenMs = 100;
    takte.wiederholenMs = 50;
    takte.verlorenMs = 100;
    return takte;
}

void SteuerungTest::messgeraet(bool vorhanden) {
    if (vorhanden == QSensorManager::isBackendRegistered(QAccelerometer::type, testSensor)) return;
    if (vorhanden)
        QSensorManager::registerBackend(QAccelerometer::type, testSensor, &fabrik);
    else
        QSensorManager::unregisterBackend(QAccelerometer::type, testSensor);
}

void SteuerungTest::anlegen(const QByteArray& einstellungen, Steuerung::Takte takte) {
    umgebung.einstellungenSchreiben(einstellungen);
    Schrittdienst::Vorgaben vorgaben;
    vorgaben.taktMs = vorgaben.hochladenMs = vorgaben.ersteHochladenMs = 3600 * 1000;
    dienst = std::make_unique<Schrittdienst>(vorgaben);
    steuerung = std::make_unique<Steuerung>(dienst.get(), takte);
    steuerung->anwenden();
}

void SteuerungTest::quelle_data() {
    QTest::addColumn<QString>("sensord"); // refused step, or "fehlt" for no sensor daemon
    QTest::addColumn<QByteArray>("einstellungen");
    QTest::addColumn<bool>("messgeraet");
    QTest::addColumn<QString>("quelle");
    QTest::addColumn<QString>("hinweis");

    const QString ersatz = ". Der Beschleunigungssensor ist als Ersatz möglich, braucht aber mehr "
                           "Akku (Einstellungen).";
    QTest::newRow("Hardware") << "" << QByteArray("{}") << true << "hardware"
                              << "";
    QTest::newRow("kein Plugin") << "plugin" << QByteArray("{}") << true << "keine"
                                 << "Kein Hardware-Schrittzähler (sensorfw kennt stepcountersensor "
                                    "nicht)" +
                                        ersatz;
    QTest::newRow("keine Sitzung") << "sitzung" << QByteArray("{}") << true << "keine"
                                   << "Schrittzähler nicht verfügbar (requestSensor)" + ersatz;
    QTest::newRow("kein sensorfwd") << "fehlt" << QByteArray("{}") << true << "keine"
                                    << "sensorfwd nicht erreichbar" + ersatz;
    QTest::newRow("Beschleunigung erlaubt")
        << "plugin" << QByteArray("{\"beschleunigung\":true}") << true << "beschleunigung"
        << "";
    QTest::newRow("Beschleunigung erlaubt, kein Sensor")
        << "plugin" << QByteArray("{\"beschleunigung\":true}") << false << "keine"
        << "Beschleunigungssensor nicht verfügbar.";
    QTest::newRow("Zählen aus") << "" << QByteArray("{\"zaehlen\":false,\"beschleunigung\":true}")
                                << true << "aus"
                                << "Zählen ist ausgeschaltet.";
}

void SteuerungTest::quelle() {
    QFETCH(QString, sensord);
    QFETCH(QByteArray, einstellungen);
    QFETCH(bool, messgeraet);

    if (sensord != "fehlt") {
        QVERIFY(this->sensord.starten({"--stand", "10"}));
        QVERIFY(this->sensord.steuern("Verweigere", {sensord}));
    }
    this->messgeraet(messgeraet);
    anlegen(einstellungen);
    QTEST(aktuelleQuelle(), "quelle");
    QTEST(dienst->tagebuch().hinweis, "hinweis");
    QCOMPARE(gespeichert().quelle, aktuelleQuelle()); // a new source is saved at once
    if (aktuelleQuelle() == "aus") {
        QCOMPARE(this->sensord.aufrufe().size(), 0);
        QVERIFY(!messer());
    }
}

void SteuerungTest::wiederholungenEnden() {
    QVERIFY(sensord.starten());
    QVERIFY(sensord.steuern("Verweigere", {"plugin"}));
    anlegen("{}");
    // The first attempt and five retries, then no more.
    QTRY_COMPARE(sensord.aufrufe("loadPlugin"), 6);
    QTest::qWait(400);
    QCOMPARE(sensord.aufrufe("loadPlugin"), 6);
    QCOMPARE(aktuelleQuelle(), QString("keine"));
}

// The accelerometer stands in while the counter is missing, and gives way when it appears.
void SteuerungTest::hardwareErscheint() {
    messgeraet(true);
    QVERIFY(sensord.starten({"--stand", "10"}));
    QVERIFY(sensord.steuern("Verweigere", {"plugin"}));
    anlegen("{\"beschleunigung\":true}");
    QCOMPARE(aktuelleQuelle(), QString("beschleunigung"));
    QVERIFY(messer()->isActive());

    QVERIFY(sensord.steuern("Verweigere", {""}));
    QTRY_COMPARE(aktuelleQuelle(), QString("hardware"));
    QVERIFY(!messer()->isActive());
}

void SteuerungTest::hardwareZaehlt() {
    QVERIFY(sensord.starten({"--stand", "1000"}));
    anlegen("{}");
    QCOMPARE(dienst->tagebuch().letzter, qint64(1000)); // first reading: the baseline
    QTRY_COMPARE(sensord.verbindungen(), 1);

    QVERIFY(sensord.steuern("Schreite", {30u})); // pushed through the socket
    QTRY_COMPARE(dienst->tagebuch().heute(), 30);
    QVERIFY(sensord.steuern("SetzeStand", {1050u})); // only readable over D-Bus
    QVERIFY(sensord.steuern("Sende", {rahmen::anzahl(0)}));
    QTRY_COMPARE(dienst->tagebuch().heute(), 50);
    QVERIFY(sensord.steuern("SetzeStand", {1060u})); // picked up by the poll
    QTRY_COMPARE(dienst->tagebuch().heute(), 60);
    QTest::qWait(300);
    QCOMPARE(dienst->tagebuch().heute(), 60);
}

// A counter read is one call to the sensor daemon: no owner lookup, no introspection.
void SteuerungTest::lesenOhneNebenrufe() {
    QVERIFY(sensord.starten({"--stand", "1000"}));
    Steuerung::Takte takte = kurz();
    takte.lesenMs = 3600 * 1000;
    anlegen("{}", takte);
    QCOMPARE(aktuelleQuelle(), QString("hardware"));

    QProcess monitor;
    monitor.start("dbus-monitor",
                  {"--address", qgetenv("DBUS_SYSTEM_BUS_ADDRESS"), "type='method_call'"});
    QVERIFY(monitor.waitForReadyRead(10000));
    monitor.readAllStandardOutput();
    for (int i = 0; i < 3; ++i)
        steuerung->hwLesen();
    sensord.aufrufe(); // a marker after the reads
    QByteArray mitgehoert;
    QTRY_VERIFY((mitgehoert += monitor.readAllStandardOutput()).contains("member=Aufrufe"));
    monitor.kill();
    monitor.waitForFinished();
    QCOMPARE(mitgehoert.count("member=steps"), 3);
    QCOMPARE(mitgehoert.count("member=Introspect"), 0);
    QCOMPARE(mitgehoert.count("member=GetNameOwner"), 0);
}

void SteuerungTest::verbindungVerloren() {
    QVERIFY(sensord.starten({"--stand", "1000"}));
    anlegen("{}");
    QTRY_COMPARE(sensord.verbindungen(), 1);
    QVERIFY(sensord.steuern("Trenne"));
    QTRY_COMPARE(sensord.aufrufe("requestSensor"), 2);
    QTRY_COMPARE(sensord.verbindungen(), 1);
    QCOMPARE(aktuelleQuelle(), QString("hardware"));
    QVERIFY(sensord.steuern("Schreite", {5u}));
    QTRY_COMPARE(dienst->tagebuch().heute(), 5);
}

// A keep-alive wake-up reads the counter and writes the journal, without the poll.
void SteuerungTest::weckruf() {
    QVERIFY(sensord.starten({"--stand", "1000"}));
    Steuerung::Takte takte = kurz();
    takte.lesenMs = 3600 * 1000;
    takte.weckSekunden = 1;
    anlegen("{}", takte);
    QVERIFY(sensord.steuern("SetzeStand", {1040u}));
    QTRY_COMPARE_WITH_TIMEOUT(gespeichert().heute(), 40, 5000);
}

// Without a test interval the daemon waits in the phone's shared ten-minute slot, also
// after each wake-up.
void SteuerungTest::weckslot() {
    QVERIFY(sensord.starten());
    anlegen("{}");
    QCOMPARE(aktuelleQuelle(), QString("hardware"));
    for (int weckruf = 0; weckruf < 2; ++weckruf) {
        if (weckruf) steuerung->geweckt();
        const auto aktivitaeten = steuerung->findChildren<BackgroundActivity*>();
        const auto wartend = std::find_if(aktivitaeten.cbegin(), aktivitaeten.cend(),
                                          [](BackgroundActivity* a) { return a->isWaiting(); });
        QVERIFY(wartend != aktivitaeten.cend());
        QCOMPARE((*wartend)->wakeupFrequency(), BackgroundActivity::TenMinutes);
    }
}

void SteuerungTest::gehen(const Gangsignal& signal, qint64 versatz) {
    for (const Probe& p : signal.proben(versatz))
        TestBeschleunigungsmesser::aktiv->messen(p.t, p.m);
}

void SteuerungTest::beschleunigungZaehlt() {
    messgeraet(true);
    QVERIFY(sensord.starten());
    QVERIFY(sensord.steuern("Verweigere", {"plugin"}));
    anlegen("{\"beschleunigung\":true}");
    QVERIFY(TestBeschleunigungsmesser::aktiv);

    // Too weak for sensitivity 3; counted once the settings ask for 5, with the same sensor.
    const Gangsignal schwach{takt(1000, 6000, 500), 250, 1.0, 6000};
    gehen(schwach, 0);
    QCOMPARE(dienst->tagebuch().heute(), 0);
    umgebung.einstellungenSchreiben("{\"beschleunigung\":true,\"empfindlichkeit\":5}");
    dienst->Neuladen();
    QAccelerometer* vorher = messer();
    gehen(schwach, 10000);
    QCOMPARE(dienst->tagebuch().heute(), 10); // all ten steps of the signal
    QVERIFY(dienst->Stand().contains("\"geht\":true"));
    QCOMPARE(messer(), vorher);
    QVERIFY(messer()->isActive());
}

void SteuerungTest::ruhemodus() {
    messgeraet(true);
    QVERIFY(sensord.starten());
    QVERIFY(sensord.steuern("Verweigere", {"plugin"}));
    anlegen("{\"beschleunigung\":true}");
    QCOMPARE(messer()->dataRate(), 20);

    // Lying still: quiet only after more than 30 s.
    Gangsignal still;
    still.ende = 30000;
    still.abstandMs = 50;
    gehen(still, 0);
    QCoreApplication::processEvents();
    QCOMPARE(messer()->dataRate(), 20);
    TestBeschleunigungsmesser::aktiv->messen(30050, 9.81);
    TestBeschleunigungsmesser::aktiv->messen(30100, 9.81);
    QTRY_COMPARE(messer()->dataRate(), 5);
    QVERIFY(messer()->isActive());

    // Small jitter does not wake it; picking the phone up does.
    TestBeschleunigungsmesser::aktiv->messen(30300, 10.41);
    QCoreApplication::processEvents();
    QCOMPARE(messer()->dataRate(), 5);
    TestBeschleunigungsmesser::aktiv->messen(30500, 11.2);
    QTRY_COMPARE(messer()->dataRate(), 20);
}

QTEST_GUILESS_MAIN(SteuerungTest)
#include "steuerung_test.moc"
