#include "gangsignal.h"
#include "schritterkennung.h"

#include <QtTest>

#include <cmath>
#include <random>

Q_DECLARE_METATYPE(Gangsignal)
Q_DECLARE_METATYPE(QVector<Probe>)

namespace {

// Reproducible noise on every platform: the engine of std::mt19937 is fixed by the
// standard, its distributions are not.
class Zufall {
public:
    explicit Zufall(unsigned saat) : quelle(saat) {}
    double gleich(double von, double bis) { return von + (bis - von) * (quelle() / 4294967296.0); }
    double normal(double sigma) {
        const double u = gleich(1e-12, 1), v = gleich(0, 1);
        return sigma * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
    }
    double warten(double mittel) { return -mittel * std::log(gleich(1e-12, 1)); }

private:
    std::mt19937 quelle;
};

// A raised-cosine bump of `hoehe` that lasts `breite` ms from `beginn`.
double buckel(qint64 t, qint64 beginn, qint64 breite, double hoehe) {
    if (t < beginn || t >= beginn + breite) return 0;
    return hoehe * 0.5 * (1 - std::cos(2 * M_PI * double(t - beginn) / double(breite)));
}

// A damped oscillation of `frequenz` Hz set off at `beginn` with `hoehe`.
double schwingung(qint64 t, qint64 beginn, double hoehe, double frequenz, double daempfung) {
    if (t < beginn) return 0;
    const double s = double(t - beginn) / 1000, w = 2 * M_PI * frequenz;
    return hoehe * std::exp(-daempfung * w * s) *
           std::sin(w * std::sqrt(1 - daempfung * daempfung) * s);
}

// `ms` of samples every 50 ms (the rate while moving): gravity plus `bewegung(t)`.
template <typename F> QVector<Probe> strom(qint64 ms, F bewegung) {
    QVector<Probe> proben;
    for (qint64 t = 0; t <= ms; t += 50)
        proben.append({t, 9.81 + bewegung(t)});
    return proben;
}

// In a trouser pocket each step is the heel strike and, 250 ms later, the smaller swing of
// the leg.
QVector<Probe> hosentasche(int schritte) {
    return strom(2000 + schritte * 550, [=](qint64 t) {
        double m = 0;
        for (int i = 0; i < schritte; ++i) {
            const qint64 s = 1500 + i * 550;
            m += buckel(t, s, 200, 8.0) + buckel(t, s + 250, 200, 4.0);
        }
        return m;
    });
}

// Lying on the table: the sensor's own noise only.
QVector<Probe> stillLiegen() {
    Zufall zufall(1);
    return strom(60000, [&](qint64) { return zufall.normal(0.02); });
}

// Lifted from the table (up, then braked), held in a trembling hand, then still.
QVector<Probe> aufheben() {
    Zufall zufall(2);
    return strom(12000, [&](qint64 t) {
        const double zittern = t >= 3000 && t < 9000 ? zufall.normal(0.15) : zufall.normal(0.02);
        return buckel(t, 3000, 300, 3.0) - buckel(t, 3300, 300, 3.0) + zittern;
    });
}

// Held, lowered and set down with a knock that rings briefly.
QVector<Probe> ablegen() {
    Zufall zufall(3);
    return strom(12000, [&](qint64 t) {
        const double zittern = t < 6000 ? zufall.normal(0.15) : zufall.normal(0.02);
        return -buckel(t, 5000, 400, 2.0) + buckel(t, 5400, 300, 2.5) +
               schwingung(t, 5700, 8.0, 15, 0.2) + zittern;
    });
}

// Lying still, one tap with a finger on the table.
QVector<Probe> tippen() {
    Zufall zufall(4);
    return strom(10000,
                 [&](qint64 t) { return schwingung(t, 5000, 6.0, 15, 0.1) + zufall.normal(0.02); });
}

// Ten minutes in a car: the engine's second order (4 cylinders at 1,400–2,600 rpm, folded
// down by the 20 Hz sampling), road noise, and bumps every 5 s on average, each felt by the
// front and then the rear axle: a jolt of the wheels (12 Hz) and a bounce of the body
// (1.3 Hz, damping 0.3, as a car's suspension).
QVector<Probe> autofahrt() {
    Zufall zufall(5);
    QVector<QPair<qint64, double>> stoesse;
    for (double s = zufall.warten(5); s < 600; s += zufall.warten(5)) {
        const double hoehe = zufall.gleich(0.5, 2.5);
        stoesse << qMakePair(qint64(s * 1000), hoehe)
                << qMakePair(qint64(s * 1000) + 190, 0.8 * hoehe);
    }
    return strom(600000, [&](qint64 t) {
        const double s = double(t) / 1000;
        const double drehzahl = 2000 + 600 * std::sin(2 * M_PI * s / 23), f = drehzahl / 60 * 2;
        double m = 0.25 * std::sin(2 * M_PI * f * s) + 0.1 * std::sin(4 * M_PI * f * s + 1) +
                   zufall.normal(0.08);
        for (const auto& stoss : stoesse)
            if (t >= stoss.first && t < stoss.first + 3000)
                m += schwingung(t, stoss.first, stoss.second, 1.3, 0.3) +
                     schwingung(t, stoss.first, 0.5 * stoss.second, 12, 0.26);
        return m;
    });
}

} // namespace

// The detector's answers for whole sample streams: which non-zero step counts it releases.
class SchritterkennungTest : public QObject {
    Q_OBJECT
private slots:
    void freigaben_data();
    void freigaben();
    void summen_data();
    void summen();
};

void SchritterkennungTest::freigaben_data() {
    QTest::addColumn<Gangsignal>("signal");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("doppelt");
    QTest::addColumn<QList<int>>("erwartet");

    // Standing for a second, then ten steps every 500 ms.
    Gangsignal gehen{takt(1000, 6000, 500), 250, 2.0, 6000};
    const QList<int> zehn{4, 1, 1, 1, 1, 1, 1};
    QTest::newRow("Rhythmus: erst beim vierten Schritt 4, dann je 1")
        << gehen << 3 << false << zehn;
    QTest::newRow("gleiche Zeitstempel werden übergangen") << gehen << 3 << true << zehn;

    Gangsignal schwach = gehen;
    schwach.hub = 1.5;
    QTest::newRow("Hub 1,5 unter Stufe 3") << schwach << 3 << false << QList<int>();
    QTest::newRow("Hub 1,5 reicht für Stufe 4") << schwach << 4 << false << zehn;
    Gangsignal sehrSchwach = gehen;
    sehrSchwach.hub = 1.0;
    QTest::newRow("Stufe 9 wie Stufe 5") << sehrSchwach << 9 << false << zehn;
    Gangsignal stark = gehen;
    stark.hub = 2.5;
    QTest::newRow("Stufe 0 wie Stufe 1") << stark << 0 << false << QList<int>();

    // Three steps in rhythm, then one 1,200 ms later: a new sequence starts there.
    Gangsignal bruch{takt(1500, 3000, 500) + takt(3700, 6000, 500), 250, 2.0, 6500};
    QTest::newRow("Rhythmusbruch verwirft gehaltene Schritte")
        << bruch << 3 << false << QList<int>{4, 1};

    Gangsignal pause{takt(1000, 4000, 500) + takt(6500, 9500, 500), 250, 2.0, 9500};
    QTest::newRow("nach 2,5 s Pause neu bestätigen")
        << pause << 3 << false << QList<int>{4, 1, 1, 4, 1, 1};

    // A second edge 200 ms after a step is no step and leaves the rhythm alone.
    Gangsignal zucken{takt(1000, 2500, 500) + QList<qint64>{2200} + takt(2500, 4500, 500), 60, 5.0,
                      4500};
    QTest::newRow("Kandidat nach 200 ms übergangen") << zucken << 3 << false << QList<int>{4, 1, 1};

    // The sensor stalls for 1.5 s after three held steps: they are lost, and the window
    // needs a full second again.
    Gangsignal luecke{takt(1000, 2600, 500) + takt(4500, 7100, 500), 250, 2.0, 7100, 2700, 4200};
    QTest::newRow("Lücke von 1,5 s") << luecke << 3 << false << QList<int>{4};

    Gangsignal sofort{takt(0, 4000, 500), 250, 2.0, 4000};
    QTest::newRow("erste Sekunde zählt nicht") << sofort << 3 << false << QList<int>{4, 1, 1};
}

void SchritterkennungTest::freigaben() {
    QFETCH(Gangsignal, signal);
    QFETCH(int, stufe);
    QFETCH(bool, doppelt);
    QFETCH(QList<int>, erwartet);

    Schritterkennung erkennung;
    erkennung.setEmpfindlichkeit(stufe);
    QList<int> freigaben;
    for (const Probe& p : signal.proben()) {
        if (const int n = erkennung.probe(0, 0, p.m, p.t)) freigaben << n;
        // A wild reading with the same timestamp must not count or disturb anything.
        if (doppelt) QCOMPARE(erkennung.probe(0, 0, 40.0, p.t), 0);
    }
    QCOMPARE(freigaben, erwartet);
    QCOMPARE(erkennung.geht(), !erwartet.isEmpty());
}

// Whole streams and the steps they add up to, at every sensitivity level up to `bisStufe`.
void SchritterkennungTest::summen_data() {
    QTest::addColumn<QVector<Probe>>("proben");
    QTest::addColumn<int>("bisStufe");
    QTest::addColumn<int>("erwartet");

    QTest::newRow("Hosentasche: ein Schritt je Fersenauftritt") << hosentasche(20) << 5 << 20;
    QTest::newRow("still liegen") << stillLiegen() << 5 << 0;
    QTest::newRow("aufheben") << aufheben() << 5 << 0;
    QTest::newRow("ablegen") << ablegen() << 5 << 0;
    QTest::newRow("auf den Tisch tippen") << tippen() << 5 << 0;
    // At sensitivity 5 the body's bounce after the larger bumps can pass for steps.
    QTest::newRow("Autofahrt") << autofahrt() << 4 << 0;
}

void SchritterkennungTest::summen() {
    QFETCH(QVector<Probe>, proben);
    QFETCH(int, bisStufe);
    QFETCH(int, erwartet);

    for (int stufe = 1; stufe <= bisStufe; ++stufe) {
        Schritterkennung erkennung;
        erkennung.setEmpfindlichkeit(stufe);
        int summe = 0;
        for (const Probe& p : proben)
            summe += erkennung.probe(0, 0, p.m, p.t);
        QVERIFY2(summe == erwartet, qPrintable(QStringLiteral("Stufe %1: %2 Schritte, erwartet %3")
                                                   .arg(stufe)
                                                   .arg(summe)
                                                   .arg(erwartet)));
    }
}

QTEST_APPLESS_MAIN(SchritterkennungTest)
#include "schritterkennung_test.moc"
