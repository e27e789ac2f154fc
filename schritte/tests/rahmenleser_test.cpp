/*
 * Feeds the stream parser pieces of bytes and compares, piece by piece, what it reports. Each row
 * is one connection: a greeting byte, then frames made of a record count and records, cut at
 * chosen places. One parser takes all pieces of a row, so an unfinished frame has to survive until
 * its rest arrives.
 */
#include "rahmen.h"
#include "rahmenleser.h"

#include <QtTest>

// The data stream parser, fed in the pieces in which bytes may arrive.
class RahmenleserTest : public QObject {
    Q_OBJECT
private slots:
    void lesen_data();
    void lesen();
};

namespace {
const QByteArray gruss("\x07", 1);
const qint64 nichts = -1;
// A marker of this test alone; it must differ from -1 and from counter values, which are not
// negative.
const qint64 ausserTritt = -2;
} // namespace

void RahmenleserTest::lesen_data() {
    QTest::addColumn<QList<QByteArray>>("stuecke");
    // Per piece: the reported value, `nichts`, or `ausserTritt`.
    QTest::addColumn<QList<qint64>>("erwartet");
    using namespace rahmen;

    const QByteArray r100 = einzeln(100);
    QTest::newRow("Gruß im selben Stück wie der Rahmen")
        << QList<QByteArray>{gruss + r100} << QList<qint64>{100};
    QTest::newRow("Gruß allein") << QList<QByteArray>{gruss, r100} << QList<qint64>{nichts, 100};
    QTest::newRow("Rahmen geteilt")
        << QList<QByteArray>{gruss + r100.left(2), r100.mid(2, 9), r100.mid(11)}
        << QList<qint64>{nichts, nichts, 100};
    QTest::newRow("zwei Rahmen in einem Stück: nur der neueste")
        << QList<QByteArray>{gruss + r100 + einzeln(105)} << QList<qint64>{105};
    QTest::newRow("Rahmen und angefangener Rahmen")
        << QList<QByteArray>{gruss + r100 + einzeln(110).left(7), einzeln(110).mid(7)}
        << QList<qint64>{100, 110};
    QTest::newRow("mehrere Sätze: der letzte zählt")
        << QList<QByteArray>{gruss + anzahl(2) + satz(120, 5) + satz(130, 6)} << QList<qint64>{130};
    // A last record without a measurement hides the valid 120 before it; the parser does not fall
    // back to it.
    QTest::newRow("letzter Satz ohne Messung")
        << QList<QByteArray>{gruss + anzahl(2) + satz(120, 5) + satz(130, 0)}
        << QList<qint64>{nichts};
    // Read as a signed 32-bit number, this value would turn into -294967296.
    QTest::newRow("Wert über 2^31")
        << QList<QByteArray>{gruss + einzeln(4000000000u)} << QList<qint64>{4000000000};
    // The record behind the bad count is dropped with its piece; the next piece starts directly
    // with a frame, without a second greeting.
    QTest::newRow("Anzahl 0, danach wieder im Tritt")
        << QList<QByteArray>{gruss + anzahl(0) + satz(1, 1), r100}
        << QList<qint64>{ausserTritt, 100};
    QTest::newRow("Anzahl 1001 verwirft auch den Wert davor")
        << QList<QByteArray>{gruss + r100 + anzahl(1001)} << QList<qint64>{ausserTritt};
}

void RahmenleserTest::lesen() {
    QFETCH(QList<QByteArray>, stuecke);
    QFETCH(QList<qint64>, erwartet);

    Rahmenleser leser;
    QList<qint64> gelesen;
    for (const QByteArray& stueck : stuecke) {
        const Rahmenleser::Ergebnis e = leser.hinzu(stueck);
        gelesen << (e.ausserTritt ? ausserTritt : e.wert);
    }
    QCOMPARE(gelesen, erwartet);
}

QTEST_APPLESS_MAIN(RahmenleserTest)
#include "rahmenleser_test.moc"
