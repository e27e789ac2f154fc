// Dienst against a stand-in service program (dienst_attrappe).

#include "dienst.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Holds the JSON form with its quotes, because beendetMitAusstehenden() compares it with the raw
// payload and does not decode it first.
const QString abbruch = QStringLiteral("\"Der Netzdienst wurde unerwartet beendet.\"");

struct Antwort {
    int id;
    bool ok;
    QString daten;
};

// Relies on the argument order of Dienst::antwort: id, success flag, payload. A change to that
// signal's signature must be matched here.
Antwort antwortAus(const QList<QVariant>& signal) {
    return {signal.at(0).toInt(), signal.at(1).toBool(), signal.at(2).toString()};
}

// The text of a JSON string payload.
QString jsonText(const QString& daten) {
    // The brackets turn a bare string into an array document, which fromJson() accepts: "erste" in
    // quotes becomes ["erste"], and first() yields erste. Text that doesn't parse yields an empty
    // string.
    return QJsonDocument::fromJson("[" + daten.toUtf8() + "]").array().first().toString();
}

} // namespace

// Each test builds its own Dienst, so ids start at 1 every time. Requests go out through anfrage()
// and replies come back as antwort() signals, which need a running event loop; that is why the
// tests wait instead of checking at once.
class TestDienst : public QObject {
    Q_OBJECT

private:
    QTemporaryDir ordner;
    QString protokoll() const { return ordner.filePath("protokoll"); }

    // Waits until at least n replies have arrived.
    static bool warten(QSignalSpy& spy, int n) {
        // Returns as soon as the count is reached; ten seconds is only the upper limit. More than
        // n replies also pass, so tests that need an exact number wait a little longer and compare
        // the count themselves.
        return QTest::qWaitFor([&] { return spy.count() >= n; }, 10000);
    }

private slots:
    // Must run before the first Dienst is created, since a child process gets its environment when
    // it starts. ende() later reads the log at this path.
    void initTestCase() { qputenv("GHP_ATTRAPPE_PROTOKOLL", protokoll().toLocal8Bit()); }

    void rahmen_data() {
        QTest::addColumn<QString>("werte");
        QTest::addColumn<QString>("zeile");
        // Empty values are expected on the wire as an empty object, so the third field is never
        // blank.
        QTest::newRow("leer") << ""
                              << "1\techo\t{}";
        QTest::newRow("objekt") << "{\"a\":1}"
                                << "1\techo\t{\"a\":1}";
        // A line break would end the request early, so a space is expected in its place. A tab, as
        // in the next row, may stay.
        QTest::newRow("zeilenumbruch") << "{\"a\":\n1}"
                                       << "1\techo\t{\"a\": 1}";
        QTest::newRow("tabulator") << "{\"a\":\t1}"
                                   << "1\techo\t{\"a\":\t1}";
        QTest::newRow("umlaute") << "{\"s\":\"Große Straße – Wien\"}"
                                 << "1\techo\t{\"s\":\"Große Straße – Wien\"}";
    }

    void rahmen() {
        QFETCH(QString, werte);
        QFETCH(QString, zeile);
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(&dienst, &Dienst::antwort);
        QCOMPARE(dienst.anfrage("echo", werte), 1);
        QVERIFY(warten(spy, 1));
        const Antwort a = antwortAus(spy.first());
        QCOMPARE(a.id, 1);
        QVERIFY(a.ok);
        // The reply's payload is the received request line as a JSON string: id, command and
        // values, parted by tabs.
        QCOMPARE(jsonText(a.daten), zeile);
    }

    void beendetMitAusstehenden_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("absturz") << "absturz"
                                 << "dienst: beendet \\(code \\d+, abgestuerzt\\)";
        QTest::newRow("ende") << "ende"
                              << "dienst: beendet \\(code 3, normal\\)";
    }

    // Every pending request fails with the same message; the next request starts the
    // service again and the ids keep counting.
    void beendetMitAusstehenden() {
        QFETCH(QString, befehl);
        QFETCH(QString, meldung);
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(&dienst, &Dienst::antwort);
        QSignalSpy laeuft(&dienst, &Dienst::laeuftChanged);
        // Has to be set before the message appears. It also acts as a check: the test fails if no
        // matching warning is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(meldung));
        // This request stays unanswered, so it is still pending when the second command ends the
        // program.
        QCOMPARE(dienst.anfrage("haengen", "{}"), 1);
        QCOMPARE(dienst.anfrage(befehl, "{}"), 2);
        QVERIFY(warten(spy, 2));
        QSet<int> ids;
        for (const auto& signal : spy) {
            const Antwort a = antwortAus(signal);
            QVERIFY(!a.ok);
            QCOMPARE(a.daten, abbruch);
            ids.insert(a.id);
        }
        // A set is used because the order in which the pending requests fail is left open.
        QCOMPARE(ids, (QSet<int>{1, 2}));
        QVERIFY(!dienst.laeuft());
        QCOMPARE(laeuft.count(), 1);

        spy.clear();
        QCOMPARE(dienst.anfrage("echo", "{}"), 3);
        QVERIFY(dienst.laeuft());
        QVERIFY(warten(spy, 1));
        QCOMPARE(antwortAus(spy.first()).id, 3);
        QVERIFY(antwortAus(spy.first()).ok);
        // Leaves time for surplus replies, so the count shows that requests 1 and 2 are not
        // answered again after the restart.
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
    }

    void geteilteUndVerbundeneZeilen() {
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(&dienst, &Dienst::antwort);
        dienst.anfrage("stueckweise", "{}");
        dienst.anfrage("doppelt", "{}");
        QVERIFY(warten(spy, 3));
        QTest::qWait(100);
        QCOMPARE(spy.count(), 3);
        QList<QPair<int, QString>> erhalten;
        for (const auto& signal : spy)
            erhalten.append({signal.at(0).toInt(), jsonText(signal.at(2).toString())});
        // Two requests lead to three replies, checked in order of arrival. The last has id 1002,
        // which no request was given, and is still passed on.
        QCOMPARE(erhalten.at(0), qMakePair(1, QStringLiteral("1\tstueckweise\t{}")));
        QCOMPARE(erhalten.at(1), qMakePair(2, QStringLiteral("erste")));
        QCOMPARE(erhalten.at(2), qMakePair(1002, QStringLiteral("zweite")));
    }

    // A line without two tabs is logged, one with a non-numeric id dropped silently.
    void unlesbareZeilen() {
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(&dienst, &Dienst::antwort);
        QTest::ignoreMessage(QtWarningMsg, "dienst: unlesbare Zeile: kaputt ohne tabs");
        dienst.anfrage("unlesbar", "{}");
        QVERIFY(warten(spy, 1));
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(antwortAus(spy.first()).id, 1);
    }

    void statusfeld_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("daten");
        QTest::newRow("fehler") << "fehler" << false << "\"Etwas ging schief.\"";
        QTest::newRow("status 2") << "status2" << false << "{}";
    }

    void statusfeld() {
        QFETCH(QString, befehl);
        QFETCH(bool, ok);
        QFETCH(QString, daten);
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(&dienst, &Dienst::antwort);
        dienst.anfrage(befehl, "{}");
        QVERIFY(warten(spy, 1));
        QCOMPARE(antwortAus(spy.first()).ok, ok);
        QCOMPARE(antwortAus(spy.first()).daten, daten);
    }

    // Only a failure whose text carries the mark says the sign-in is gone, and it says so
    // before its antwort(), which stays as the service wrote it.
    void anmeldungVerloren_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("abgemeldet") << "abgemeldet"
                                    << "Bitte zuerst anmelden.";
        // A null string, not merely an empty one, marks rows where no anmeldungVerloren() is
        // expected; the test branches on isNull().
        QTest::newRow("anderer fehler") << "fehler" << QString();
        QTest::newRow("erfolg mit dem text") << "abgemeldet_ok" << QString();
        // As statusfeld_data() shows, this command fails with the payload {}, an object rather
        // than a string.
        QTest::newRow("kein json") << "status2" << QString();
    }

    void anmeldungVerloren() {
        QFETCH(QString, befehl);
        QFETCH(QString, meldung);
        Dienst dienst(GHP_ATTRAPPE_PROGRAMM);
        // Both signals write to one list, which records their order relative to each other; two
        // separate spies would not.
        QStringList folge;
        connect(&dienst, &Dienst::anmeldungVerloren, this, [&](int id, const QString& text) {
            folge << QString("weg %1 %2").arg(id).arg(text);
        });
        connect(&dienst, &Dienst::antwort, this, [&](int id, bool, const QString& daten) {
            folge << QString("antwort %1 %2").arg(id).arg(daten);
        });
        dienst.anfrage(befehl, "{}");
        // The negated bool adds 0 or 1: two entries are awaited for "abgemeldet", one for the
        // other rows.
        QVERIFY(QTest::qWaitFor([&] { return folge.size() >= 1 + !meldung.isNull(); }, 10000));
        QTest::qWait(50);
        if (meldung.isNull()) {
            QCOMPARE(folge.size(), 1);
            QVERIFY(folge.first().startsWith("antwort 1 "));
        } else {
            // The first signal carries the text without the mark "ABGEMELDET: ", while the reply
            // keeps it.
            QCOMPARE(folge, QStringList(
                                {"weg 1 " + meldung, "antwort 1 \"ABGEMELDET: " + meldung + "\""}));
        }
    }

    void programmFehlt() {
        Dienst dienst(ordner.filePath("gibt-es-nicht"));
        QSignalSpy spy(&dienst, &Dienst::antwort);
        // Once for the start at construction, once for the new try of the request.
        const QRegularExpression meldung("dienst: .*gibt-es-nicht nicht startbar");
        // Each call swallows a single message, so two expected warnings need two calls.
        QTest::ignoreMessage(QtWarningMsg, meldung);
        QTest::ignoreMessage(QtWarningMsg, meldung);
        QSignalSpy laeuft(&dienst, &Dienst::laeuftChanged);
        QVERIFY(laeuft.wait(10000));
        QVERIFY(!dienst.laeuft());
        // A request still gets an id when the program can't start; the failure arrives later as an
        // ordinary reply.
        QCOMPARE(dienst.anfrage("status", "{}"), 1);
        QVERIFY(warten(spy, 1));
        QVERIFY(!antwortAus(spy.first()).ok);
        QCOMPARE(jsonText(antwortAus(spy.first()).daten),
                 QStringLiteral("Der Netzdienst konnte nicht gestartet werden."));
        QVERIFY(!dienst.laeuft());
    }

    void ende_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("folgsam") << "echo";
        QTest::newRow("taub") << "taub";
    }

    // Closing the app ends its service: by the end of input, or by force after 1.5 s;
    // pending requests get no reply then.
    void ende() {
        QFETCH(QString, befehl);
        // Created on the heap so that it can be deleted mid-test while the spy and its records
        // live on.
        auto* dienst = new Dienst(GHP_ATTRAPPE_PROGRAMM);
        QSignalSpy spy(dienst, &Dienst::antwort);
        dienst->anfrage(befehl, "{}");
        // The first reply proves that the program is up before its log is read.
        QVERIFY(warten(spy, 1));
        dienst->anfrage("haengen", "{}");
        QFile datei(protokoll());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The log's first line must be the pid of the program just started, although earlier tests
        // used the same path.
        const pid_t pid = datei.readLine().trimmed().toInt();
        datei.close();
        delete dienst;
        QCOMPARE(spy.count(), 1);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QVERIFY(datei.readAll().contains("ende"));
        // Signal 0 delivers nothing and only tests whether the process exists. An ended child that
        // was not yet waited for would still count as existing, so the destructor must also have
        // collected it. An unreadable pid becomes 0, for which kill() succeeds and the check
        // fails.
        QCOMPARE(::kill(pid, 0), -1);
    }
};

// Sets up an application object without a GUI, so the tests have an event loop but need no
// display.
QTEST_GUILESS_MAIN(TestDienst)
#include "tst_dienst.moc"
