#include "schrittdienst.h"
#include "testumgebung.h"
#include "uhr.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// The notice for a reached daily goal, sent to the notification service double on the
// private session bus. A notice sent where none belongs would arrive before a later one
// (one connection keeps its order), so the tests end with one expected notice and count.
class ZielmeldungTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void einstellungen_data();
    void einstellungen();
    void einmalJeTag();
    void keineMeldung_data();
    void keineMeldung();
    void ohneDienstEinProtokollJeAusfall();

private:
    std::unique_ptr<Schrittdienst> dienstAnlegen();
    bool attrappeStarten();
    void attrappeBeenden();
    // Every notice the double received so far.
    QStringList meldungen();
    void naechsterTag() { Uhr::stellen(Uhr::jetzt().addDays(1)); }

    Testumgebung umgebung;
    QProcess attrappe;
    QStringList erhalten;
};

namespace {
const QString erwartet =
    QStringLiteral("Notify\tgassenhupf\t0\tgassenhupf\tTagesziel erreicht\t"
                   "10.000 Schritte – weiter so!\t\tcategory=x-gassenhupf.ziel\t-1");

// Standard error of this process into a file while it lives: the daemon's log lines.
class Mitschnitt {
public:
    explicit Mitschnitt(const QString& pfad) : alt(::dup(2)) {
        const int datei = ::open(QFile::encodeName(pfad).constData(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(datei, 2);
        ::close(datei);
    }
    ~Mitschnitt() {
        ::dup2(alt, 2);
        ::close(alt);
    }

private:
    int alt;
};
} // namespace

void ZielmeldungTest::initTestCase() {
    QVERIFY(umgebung.aufbauen());
}

void ZielmeldungTest::init() {
    QDir(umgebung.heim()).removeRecursively();
    QDir().mkpath(umgebung.heim());
    erhalten.clear();
    Uhr::stellen(QDateTime(QDate(2024, 5, 2), QTime(12, 0)));
    umgebung.einstellungenSchreiben("{\"tagesziel\":10000}");
    QVERIFY(attrappeStarten());
}

void ZielmeldungTest::cleanup() {
    attrappeBeenden();
    Uhr::stellen(QDateTime());
}

std::unique_ptr<Schrittdienst> ZielmeldungTest::dienstAnlegen() {
    Schrittdienst::Vorgaben vorgaben;
    vorgaben.programm = QStringLiteral("/bin/true");
    vorgaben.bootIdPfad = umgebung.heim() + QStringLiteral("/boot_id");
    vorgaben.hochladenMs = vorgaben.ersteHochladenMs = 3600 * 1000;
    return std::make_unique<Schrittdienst>(vorgaben);
}

bool ZielmeldungTest::attrappeStarten() {
    attrappe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    attrappe.start(QStringLiteral(MELDUNGEN_ATTRAPPE), QStringList());
    if (!attrappe.waitForStarted()) return false;
    while (!attrappe.canReadLine() && attrappe.waitForReadyRead(5000)) {
    }
    return attrappe.readLine().trimmed() == "bereit";
}

void ZielmeldungTest::attrappeBeenden() {
    if (attrappe.state() == QProcess::NotRunning) return;
    // The double prints a notice before it answers it. One bus connection keeps its order,
    // so once this call is answered, every earlier answer has reached the daemon here and
    // none is lost with the double: a notice seen as printed was also seen as delivered.
    const QDBusMessage frage = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities"));
    QDBusConnection::sessionBus().call(frage, QDBus::Block, 5000);
    attrappe.terminate();
    if (!attrappe.waitForFinished(3000)) attrappe.kill();
    attrappe.waitForFinished();
}

QStringList ZielmeldungTest::meldungen() {
    while (attrappe.canReadLine())
        erhalten << QString::fromUtf8(attrappe.readLine()).remove(QLatin1Char('\n'));
    return erhalten;
}

void ZielmeldungTest::einstellungen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tagesziel");
    QTest::addColumn<bool>("zielMelden");

    QTest::newRow("nichts gesetzt") << "{}" << 0 << true;
    QTest::newRow("Ziel und Schalter")
        << "{\"tagesziel\":8000,\"zielMelden\":false}" << 8000 << false;
    QTest::newRow("Grenzen") << "{\"tagesziel\" : 100000 }" << 100000 << true;
    QTest::newRow("über 100000") << "{\"tagesziel\":100001}" << 0 << true;
    QTest::newRow("null und negativ") << "{\"tagesziel\":0,\"x\":{\"tagesziel\":-5}}" << 0 << true;
    QTest::newRow("Bruch") << "{\"tagesziel\":5000.5}" << 0 << true;
    QTest::newRow("Exponent") << "{\"tagesziel\":5e3}" << 0 << true;
    QTest::newRow("Text") << "{\"tagesziel\":\"5000\",\"zielMelden\":\"nein\"}" << 0 << true;
    QTest::newRow("zu groß für int") << "{\"tagesziel\":99999999999}" << 0 << true;
    QTest::newRow("mit Zielverlauf")
        << "{\"tagesziel\":9000,\"zielAusstehend\":9000,\"zielverlauf\":{\"2027-01-04\":8000,"
           "\"2027-01-05\":9000},\"zielVomKonto\":true}"
        << 9000 << true;
    QTest::newRow("Zielverlauf ohne Ziel")
        << "{\"zielverlauf\":{\"2027-01-05\":9000}}" << 0 << true;
}

void ZielmeldungTest::einstellungen() {
    QFETCH(QString, text);
    const Einstellungen e = Einstellungen::ausText(text);
    QTEST(e.tagesziel, "tagesziel");
    QTEST(e.zielMelden, "zielMelden");
}

void ZielmeldungTest::einmalJeTag() {
    auto dienst = dienstAnlegen();
    dienst->schritte(9999);
    dienst->schritte(1);
    QTRY_COMPARE(meldungen(), QStringList{erwartet});

    dienst->schritte(500);
    dienst->Neuladen();
    dienst->sichern(true);
    dienst = dienstAnlegen(); // a restart with the goal already reached today
    dienst->schritte(10);

    naechsterTag();
    dienst->zeitgeber();
    dienst->schritte(10000);
    QTRY_COMPARE(meldungen().size(), 2);
    QCOMPARE(meldungen(), (QStringList{erwartet, erwartet}));
}

void ZielmeldungTest::keineMeldung_data() {
    QTest::addColumn<QByteArray>("einstellungen");
    QTest::newRow("ausgeschaltet") << QByteArray("{\"tagesziel\":10000,\"zielMelden\":false}");
    QTest::newRow("kein Ziel") << QByteArray("{}");
    QTest::newRow("kein gültiges Ziel") << QByteArray("{\"tagesziel\":100001}");
}

void ZielmeldungTest::keineMeldung() {
    QFETCH(QByteArray, einstellungen);
    umgebung.einstellungenSchreiben(einstellungen);
    auto dienst = dienstAnlegen();
    dienst->schritte(20000);

    // The next day with a goal: this notice must be the only one.
    naechsterTag();
    umgebung.einstellungenSchreiben("{\"tagesziel\":10000}");
    dienst->Neuladen();
    dienst->zeitgeber();
    dienst->schritte(10000);
    QTRY_COMPARE(meldungen().size(), 1);
    QCOMPARE(meldungen(), QStringList{erwartet});
}

void ZielmeldungTest::ohneDienstEinProtokollJeAusfall() {
    const QString protokoll = umgebung.heim() + QStringLiteral("/stderr.txt");
    const QByteArray zeile = "ghp-schritte: Benachrichtigung nicht zugestellt";
    auto ausfaelle = [&] { return dateiInhalt(protokoll).count(zeile); };
    Mitschnitt mitschnitt(protokoll);
    attrappeBeenden();
    auto dienst = dienstAnlegen();
    dienst->schritte(10000);
    QTRY_COMPARE(ausfaelle(), 1);
    naechsterTag();
    dienst->schritte(10000);
    dienst->sichern(true);
    Tagebuch gespeichert(umgebung.tagebuchPfad()); // counting and saving go on
    gespeichert.laden();
    QCOMPARE(gespeichert.heute(), 10000);

    // The service is back: its notice arrives, the outage before it was logged once.
    QVERIFY(attrappeStarten());
    naechsterTag();
    dienst->schritte(10000);
    QTRY_COMPARE(meldungen(), QStringList{erwartet});
    QCOMPARE(ausfaelle(), 1);

    // A new outage is logged again.
    attrappeBeenden();
    naechsterTag();
    dienst->schritte(10000);
    QTRY_COMPARE(ausfaelle(), 2);
}

QTEST_GUILESS_MAIN(ZielmeldungTest)
#include "zielmeldung_test.moc"
