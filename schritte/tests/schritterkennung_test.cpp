#include "gangsignal.h"
#include "schritterkennung.h"

#include <QtTest>

Q_DECLARE_METATYPE(Gangsignal)

// The detector's answers for whole sample streams: which non-zero step counts it releases.
class SchritterkennungTest : public QObject {
    Q_OBJECT
private slots:
    void freigaben_data();
    void freigaben();
};

void SchritterkennungTest::freigaben_data() {
    QTest::addColumn<Gangsignal>("signal");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("doppelt");
    QTest::addColumn<QList<int>>("erwartet");

    // Standing for a second, then steps every 500 ms. The first step after standing
    // reaches the minimum swing only after its crossing, so nine of the ten count.
    Gangsignal gehen{takt(1000, 6000, 500), 250, 2.0, 6000};
    const QList<int> neun{4, 1, 1, 1, 1, 1};
    QTest::newRow("Rhythmus: erst beim vierten Schritt 4, dann je 1")
        << gehen << 3 << false << neun;
    QTest::newRow("gleiche Zeitstempel werden übergangen") << gehen << 3 << true << neun;

    Gangsignal schwach = gehen;
    schwach.hub = 1.5;
    QTest::newRow("Hub 1,5 unter Stufe 3") << schwach << 3 << false << QList<int>();
    QTest::newRow("Hub 1,5 reicht für Stufe 4") << schwach << 4 << false << neun;
    Gangsignal sehrSchwach = gehen;
    sehrSchwach.hub = 1.0;
    QTest::newRow("Stufe 9 wie Stufe 5") << sehrSchwach << 9 << false << neun;
    Gangsignal stark = gehen;
    stark.hub = 2.5;
    QTest::newRow("Stufe 0 wie Stufe 1") << stark << 0 << false << QList<int>();

    // Three steps in rhythm, then one 1,200 ms later: a new sequence starts there.
    Gangsignal bruch{takt(1000, 3000, 500) + takt(3700, 6000, 500), 250, 2.0, 6000};
    QTest::newRow("Rhythmusbruch verwirft gehaltene Schritte")
        << bruch << 3 << false << QList<int>{4, 1};

    Gangsignal pause{takt(1000, 4000, 500) + takt(6500, 9500, 500), 250, 2.0, 9500};
    QTest::newRow("nach 2,5 s Pause neu bestätigen")
        << pause << 3 << false << QList<int>{4, 1, 4, 1};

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

QTEST_APPLESS_MAIN(SchritterkennungTest)
#include "schritterkennung_test.moc"
