// What the pages tell the user, driven like a user: the upload question and switch, the
// today page with the goal unknown, the daemon gone and counting off, the history offline
// and without an account, the picture picker and the chart. Each case runs the real QML
// on ghp-dienst (the demo, or the real service with every address on a closed local
// port) and the real step daemon on the test's private bus.

#include "qrbilder.h"
#include "testumgebung.h"
#include "testumgebung_oberflaeche.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utime.h>

namespace {

// How the service is started: with its demo answers, or as itself without a network,
// without and with a stored sign-in.
enum class Art { Demo, OhneKonto, Offline };

// Nothing listens on port 1, so every request of the real service fails at once.
const char* const niemand = "https://127.0.0.1:1";

QByteArray dateiInhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

bool dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

QString zahl(int n) {
    return QLocale(QLocale::German).toString(n);
}

} // namespace

Q_DECLARE_METATYPE(Art)

class TestInhalte : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> heim;
    QProcess daemon;
    std::unique_ptr<Oberflaeche> app;
    QMap<QDate, int> tage;

    QString pfad(const QString& relativ) const { return heim->filePath(relativ); }
    QString einstellungen() const {
        return QString::fromUtf8(dateiInhalt(pfad(".config/gassenhupf/einstellungen.json")));
    }

    void starten(Art art, const QByteArray& einstellungenJson = QByteArray()) {
        if (art == Art::Demo) qputenv("GHP_ATTRAPPE", "1");
        if (art == Art::Offline)
            QVERIFY(dateiSchreiben(pfad(".config/gassenhupf/anmeldung.json"),
                                   R"({"ablauf":4102444800,"email":"geher@example.org",)"
                                   R"("idToken":"i","refreshToken":"r","uid":"u1"})"));
        if (!einstellungenJson.isEmpty())
            QVERIFY(
                dateiSchreiben(pfad(".config/gassenhupf/einstellungen.json"), einstellungenJson));
        QVERIFY(schrittdaemonStarten(daemon, GHP_SCHRITTE_PROGRAMM, heim->path()));
        app.reset(new Oberflaeche(GHP_DIENST_PROGRAMM, GHP_QML_ORDNER "/gassenhupf.qml",
                                  fenstergroesse()));
        QVERIFY(QTest::qWaitForWindowExposed(&app->view()));
        QVERIFY(app->warten("heute"));
    }

    void daemonBeenden() {
        if (daemon.state() == QProcess::NotRunning) return;
        daemon.terminate();
        daemon.waitForFinished();
    }

    void oeffnen(const QString& seite) {
        app->auswerten(QString("App.oeffnen('%1')").arg(seite));
        QVERIFY(app->warten(seite.left(1).toLower() + seite.mid(1)));
    }

    int sichtbareMitText(const QString& teil) const {
        int n = 0;
        for (QQuickItem* item : app->sichtbare())
            if (item->property("text").toString().contains(teil)) ++n;
        return n;
    }

    int summeLetzte(int anzahl) const {
        int summe = 0;
        for (int i = 0; i < anzahl; ++i)
            summe += tage.value(QDate::currentDate().addDays(-i));
        return summe;
    }

private slots:
    void initTestCase() {
        warnungenSammeln();
        QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
        for (const char* variable : {"GHP_API_BASIS", "GHP_KONTO_BASIS", "GHP_TOKEN_ADRESSE"})
            qputenv(variable, QByteArray(niemand) + "/");
        const int muster[] = {6210, 9840, 4120, 11230, 8050, 7300, 2890, 12040};
        for (int i = 0; i < 32; ++i)
            tage.insert(QDate::currentDate().addDays(-i), muster[i % 8] + 37 * i);
        tage.insert(QDate::currentDate(), 6284);
    }

    void init() {
        qunsetenv("GHP_ATTRAPPE");
        heim.reset(new QTemporaryDir);
        qputenv("HOME", heim->path().toLocal8Bit());
        QVERIFY(tagebuchSchreiben(heim->path(), tage));
    }

    void cleanup() {
        keineWarnungen();
        gesammelteWarnungen().clear();
        app.reset();
        daemonBeenden();
    }

    // Without an account the phone still counts: the steps and the phone's own history,
    // and an invitation where the campaign's pages would be.
    void ohneKonto() {
        starten(Art::OhneKonto);
        QVERIFY(!app->finden("anmelden"));
        QVERIFY(app->warteAufText("6.284"));
        QVERIFY(!app->finden("hochladenAus"));
        QVERIFY(app->finden("ohneKontoHinweis"));
        app->foto("inhalte_ohne_konto");
        for (const char* reiter : {"Rangliste", "Challenges", "Gutscheine"}) {
            app->tippen(QString("reiter_") + reiter);
            QVERIFY2(app->warten("einladungAnmelden"), reiter);
        }
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr_Verlauf"));
        app->tippen("mehr_Verlauf");
        QVERIFY(app->warten("vomTelefon"));
        QVERIFY(app->warteAufText(zahl(summeLetzte(14))));
        QVERIFY(!app->finden("anmelden"));
        app->foto("inhalte_verlauf_ohne_konto");
    }

    // Offline nobody knows today's goal: the page uses the last one it learnt, or the
    // proposed one and says why.
    void zielUnbekannt_data() {
        QTest::addColumn<QByteArray>("gespeichert");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("dritteZahl");
        QTest::newRow("nie gelernt") << QByteArray() << "von 8.000 Schritten"
                                     << "bis zum Ziel";
        QTest::newRow("zuletzt 9000")
            << QByteArray(R"({"tagesziel":9000})") << "von 9.000 Schritten"
            << "bis zum Ziel";
    }

    void zielUnbekannt() {
        QFETCH(QByteArray, gespeichert);
        QFETCH(QString, ring);
        QFETCH(QString, dritteZahl);
        starten(Art::Offline, gespeichert);
        QVERIFY(app->warteAufText("6.284"));
        QVERIFY(app->warteAufText(ring));
        QCOMPARE(app->finden("bisZumZiel")->property("beschriftung").toString(), dritteZahl);
        QCOMPARE(app->textDa("Bis dahin gilt das übliche von 8.000 Schritten."),
                 gespeichert.isEmpty());
        app->foto("inhalte_ziel_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    }

    // The step daemon posts its goal notice from the settings file, so the goal the app
    // learns from the campaign has to land there.
    void zielInDenEinstellungen() {
        starten(Art::Demo);
        QTRY_VERIFY_WITH_TIMEOUT(einstellungen().contains(R"("tagesziel":8000)"), 10000);
    }

    // The server cannot be reached: the history shows the phone's days, marked as such;
    // the average is over the whole periods with steps, per period; where the phone's days
    // begin later than the period asked for, the figures say from which day they are, and
    // years of which the phone knows a part have no average; the export says whose days it
    // writes.
    void verlaufOffline() {
        starten(Art::Offline);
        oeffnen("Verlauf");
        QVERIFY(app->warten("vomTelefon"));
        QVERIFY(app->textDa("nicht erreichbar"));
        QVERIFY(app->warteAufText(zahl(summeLetzte(14))));
        QVERIFY(app->textDa("Die letzten 14 Tage"));
        QVERIFY(app->textDa("Tage als CSV speichern"));
        app->foto("inhalte_verlauf_offline");
        const QDate erster = tage.firstKey();
        const QString seit = "Seit " + QLocale("de_AT").toString(erster, "d. MMMM yyyy");
        app->tippen(app->finden("zeitraum"), 0.375);
        QVERIFY(app->warteAufText("pro Woche"));
        QVERIFY(app->textDa(seit));
        QVERIFY(app->textDa("Der Schnitt zählt nur ganze Wochen."));
        const QDate dieseWoche = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        QMap<QDate, int> wochen;
        for (auto tag = tage.begin(); tag != tage.end(); ++tag) {
            const QDate montag = tag.key().addDays(1 - tag.key().dayOfWeek());
            if (montag >= erster && montag < dieseWoche) wochen[montag] += tag.value();
        }
        int summe = 0;
        for (int woche : wochen)
            summe += woche;
        const int schnitt = qRound(double(summe) / wochen.size());
        QVERIFY2(app->textDa(zahl(schnitt)), qPrintable(zahl(schnitt)));
        app->tippen(app->finden("zeitraum"), 0.875);
        QVERIFY(app->warteAufText("pro Jahr"));
        QVERIFY(app->textDa(seit));
        QVERIFY(!app->textDa("Die letzten 5 Jahre"));
        QVERIFY(app->textDa("Der Schnitt zählt nur ganze Jahre."));
        app->foto("inhalte_verlauf_offline_jahre");
    }

    // What another page changes shows on today at once: uploading switched on and a new
    // step length, with no tap on its tab again.
    void heuteFolgtEinstellungen() {
        starten(Art::Offline);
        QVERIFY(app->warten("hochladenAus"));
        QVERIFY(app->warteAufText("4,4 km"));
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr_Einstellungen"));
        app->tippen("mehr_Einstellungen");
        QVERIFY(app->warten("einstellungen"));
        app->tippen("hochladen");
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"hochladen\":true"); }, 5000));
        app->tippen(app->finden("schrittlaenge"), 0.95);
        QVERIFY(app->warteAufText("0,75 m"));
        QVERIFY(app->warten("einstellungen"));
        app->tippen("zurueck");
        QVERIFY(app->warten("mehr"));
        app->tippen("reiter_Heute");
        QVERIFY(app->warten("heute"));
        QVERIFY(app->warteAufText("4,7 km"));
        QVERIFY(!app->finden("hochladenAus"));
    }

    // A first start without an account begins with the campaign's usual goal, says it is
    // proposed and leads from the today page to changing it; the user's own replaces it.
    // Uploading needs an account.
    void zielOhneKonto() {
        starten(Art::OhneKonto);
        QVERIFY(app->warteAufText("von 8.000 Schritten"));
        QVERIFY(app->warten("serie"));
        QVERIFY(app->textDa("Bei der Kampagne üblich"));
        QVERIFY(einstellungen().contains(R"("tagesziel":8000)"));
        app->foto("inhalte_vorgeschlagenes_ziel");
        app->tippen("zielAendern");
        QVERIFY(app->warten("einstellungen"));
        QVERIFY(app->finden("hochladen"));
        QVERIFY(!app->finden("hochladen")->property("aktiv").toBool());
        app->tippen(app->finden("eigenesZiel"), 0.95);
        QVERIFY(app->warteAufText("8.500"));
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"tagesziel\":8500"); }, 5000));
        app->foto("inhalte_eigenes_ziel");
        // Typed as well: outside the range it is marked, inside it is the goal.
        app->schreiben("zielEintippen", "50");
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QVERIFY(app->warteAufText("Bitte ein Ziel zwischen 1.000 und 30.000 Schritten."));
        QTest::keyClick(&app->view(), Qt::Key_Backspace);
        QTest::keyClick(&app->view(), Qt::Key_Backspace);
        for (const char ziffer : QByteArray("12000"))
            QTest::keyClick(&app->view(), ziffer);
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"tagesziel\":12000"); }, 5000));
        app->tippen("zurueck");
        QVERIFY(app->warteAufText("von 12.000 Schritten"));
        QVERIFY(!app->textDa("Bei der Kampagne üblich"));
        QVERIFY(app->finden("serie"));
    }

    // The week before today on 8.500 steps, today not yet: a goal raised to 9.000 today
    // leaves the streak and the days on goal as they were, and the history keeps both.
    void zielErhoehen() {
        QMap<QDate, int> woche;
        const QDate heute = QDate::currentDate();
        for (int i = 1; i <= 7; ++i)
            woche.insert(heute.addDays(-i), 8500);
        woche.insert(heute, 6284);
        QVERIFY(tagebuchSchreiben(heim->path(), woche));
        starten(Art::OhneKonto, R"({"tagesziel":8000,"zielVorgeschlagen":false})");
        QVERIFY(app->warteAufText("7 Tage in Folge"));
        QCOMPARE(app->finden("tageAmZiel")->property("wert").toInt(), 7);
        app->tippen("zielAendern");
        QVERIFY(app->warten("zielEintippen"));
        app->schreiben("zielEintippen", "9000");
        QTest::keyClick(&app->view(), Qt::Key_Return);
        const QString verlauf =
            QString(R"("zielverlauf":{"%1":8000,"%2":9000})")
                .arg(heute.addDays(-1).toString(Qt::ISODate), heute.toString(Qt::ISODate));
        QVERIFY2(QTest::qWaitFor([&] { return einstellungen().contains(verlauf); }, 5000),
                 qPrintable(einstellungen()));
        app->tippen("zurueck");
        QVERIFY(app->warteAufText("von 9.000 Schritten"));
        QVERIFY(app->textDa("7 Tage in Folge"));
        QCOMPARE(app->finden("tageAmZiel")->property("wert").toInt(), 7);
        app->foto("inhalte_ziel_erhoeht");
    }

    // Signing in, the account's goal replaces the user's own from today on, and the page
    // says so; the days before keep the own goal.
    void kontoZielAbHeute() {
        starten(Art::Demo, R"({"tagesziel":8500,"zielVorgeschlagen":false})");
        QVERIFY(
            app->warteAufText("Ab heute gilt das Tagesziel deines Kontos: 8.000 Schritte. "
                              "Für die Tage davor bleibt dein eigenes Ziel von 8.500 Schritten."));
        const QDate heute = QDate::currentDate();
        const QString verlauf =
            QString(R"("zielverlauf":{"%1":8500,"%2":8000})")
                .arg(heute.addDays(-1).toString(Qt::ISODate), heute.toString(Qt::ISODate));
        QVERIFY2(QTest::qWaitFor([&] { return einstellungen().contains(verlauf); }, 5000),
                 qPrintable(einstellungen()));
    }

    // Signed in and offline, the goal is set on the phone at once and kept for the campaign,
    // and the page says when it goes there.
    void zielOfflineAendern() {
        starten(Art::Offline, R"({"tagesziel":8000})");
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr_Einstellungen"));
        app->tippen("mehr_Einstellungen");
        QVERIFY(app->warten("zielOffline"));
        app->schreiben("zielEintippen", "9500");
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QVERIFY2(QTest::qWaitFor(
                     [&] { return einstellungen().contains(R"("zielAusstehend":9500)"); }, 5000),
                 qPrintable(einstellungen()));
        QVERIFY(einstellungen().contains(R"("tagesziel":9500)"));
        QVERIFY(app->warteAufText("Die App sendet es, sobald sie die Kampagne erreicht"));
        app->tippen("zurueck");
        QVERIFY(app->warten("mehr"));
        app->tippen("reiter_Heute");
        QVERIFY(app->warteAufText("von 9.500 Schritten"));
    }

    // A goal changed offline goes to the campaign once it answers, and is no longer pending.
    void zielNachgesendet() {
        starten(Art::Demo, R"({"tagesziel":9500,"zielAusstehend":9500,"zielVomKonto":true})");
        QVERIFY2(QTest::qWaitFor([&] { return einstellungen().contains(R"("zielAusstehend":0)"); },
                                 10000),
                 qPrintable(einstellungen()));
        QVERIFY(einstellungen().contains(R"("tagesziel":9500)"));
        QVERIFY(app->warteAufText("von 9.500 Schritten"));
        QVERIFY(!app->textDa("Noch nicht bei der Kampagne"));
    }

    // Each history says whose figures it shows; a day the phone counted more than the
    // campaign has is told as not yet uploaded; the export says which days its file holds
    // and where it lies as the user knows the place.
    void herkunftUndExport() {
        starten(Art::Demo);
        QVERIFY(app->warteAufText("Auf diesem Telefon gezählt"));
        oeffnen("Verlauf");
        QVERIFY(app->warteAufText("Bei der Kampagne: die Schritte, die dort angekommen sind"));
        QQuickItem* verlauf = app->finden("verlauf");
        QStringList mehr;
        for (const QVariant& eintrag : verlauf->property("werte").toList()) {
            const QVariantMap tag = eintrag.toMap();
            const QDate datum = QDate::fromString(tag.value("from").toString(), Qt::ISODate);
            const int telefon = tage.value(datum), kampagne = tag.value("steps").toInt();
            if (telefon > kampagne)
                mehr << QLocale("de_AT").toString(datum, "d. MMMM") + ": " + zahl(telefon) +
                            " gezählt, " + zahl(kampagne) + " bei der Kampagne";
        }
        if (mehr.isEmpty())
            QVERIFY(!app->finden("nichtHochgeladen"));
        else
            QVERIFY2(app->warteAufText("noch nicht hochgeladen – " + mehr.join("; ") + "."),
                     qPrintable(mehr.join("; ")));
        app->foto("inhalte_verlauf_herkunft");
        app->tippen("exportieren");
        const QLocale wien("de_AT");
        QVERIFY(app->warteAufText(
            QString("Gespeichert in Dokumente/gassenhupf-schritte.csv – die %1 Tage, die dieses "
                    "Telefon gezählt hat, vom %2 bis %3, nicht die Zahlen der Kampagne.")
                .arg(tage.size())
                .arg(wien.toString(tage.firstKey(), "d. MMMM yyyy"),
                     wien.toString(tage.lastKey(), "d. MMMM yyyy"))));
        QVERIFY(QFile::exists(pfad("Documents/gassenhupf-schritte.csv")));
    }

    // Signed in but offline: what the phone knows (the e-mail address) instead of an empty
    // profile, and the goal's setting says the profile needs the network.
    void offlineAngemeldet() {
        starten(Art::Offline);
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("profilOffline"));
        QVERIFY(app->textDa("geher@example.org"));
        QVERIFY(!app->textDa("Profil nicht geladen"));
        app->foto("inhalte_mehr_offline");
        app->tippen("mehr_Einstellungen");
        QVERIFY(app->warten("zielOffline"));
        QVERIFY(!app->finden("zielImProfil"));
    }

    // Before signing out Mehr says how many of the days an upload sends have not all
    // reached the server: here those of the 13 before today (the campaign's calendar)
    // that are not sent, up to the phone's today, wherever its clock is: in Vienna two;
    // in Tokyo in the morning, a day ahead, also yesterday, which an upload still sends;
    // in New York in the evening, a day behind, not its today, which still counts.
    void abmeldenNichtHochgeladen_data() {
        QTest::addColumn<QDateTime>("augenblick");
        QTest::addColumn<int>("ersterGesendet");
        QTest::addColumn<QString>("offen");
        QTest::newRow("Wien") << QDateTime({2027, 1, 5}, {12, 0}, QTimeZone("Europe/Vienna")) << 1
                              << "2 Tagen";
        QTest::newRow("Tokio, morgens")
            << QDateTime({2027, 1, 5}, {7, 0}, QTimeZone("Asia/Tokyo")) << 2 << "4 Tagen";
        QTest::newRow("New York, abends")
            << QDateTime({2027, 1, 4}, {20, 0}, QTimeZone("America/New_York")) << 1 << "einem Tag";
    }

    void abmeldenNichtHochgeladen() {
        QFETCH(QDateTime, augenblick);
        QFETCH(int, ersterGesendet);
        QFETCH(QString, offen);
        if (zumAugenblick(augenblick)) return;
        QJsonObject gesendet;
        for (int i = ersterGesendet; i <= 11; ++i) {
            const QDate tag = QDate::currentDate().addDays(-i);
            gesendet.insert(tag.toString(Qt::ISODate), tage.value(tag));
        }
        QVERIFY(dateiSchreiben(pfad(".local/share/gassenhupf/sync.json"),
                               QJsonDocument(QJsonObject{{"gesendet", gesendet}}).toJson()));
        starten(Art::Demo);
        app->tippen("reiter_Mehr");
        QVERIFY(app->warteAufText("Schritte von " + offen + " noch nicht hochgeladen"));
        if (QTest::currentDataTag() == QByteArray("Wien"))
            app->foto("inhalte_abmelden_nicht_hochgeladen");
    }

    // While uploading is off the today and upload pages say so, with a switch that turns
    // it on in one tap.
    void hochladenSchalter_data() {
        QTest::addColumn<QString>("seite");
        QTest::newRow("heute") << "Heute";
        QTest::newRow("hochladen") << "Hochladen";
    }

    void hochladenSchalter() {
        QFETCH(QString, seite);
        starten(Art::Offline);
        if (seite != "Heute") oeffnen(seite);
        QVERIFY(app->warten("hochladenSchalter"));
        app->foto("inhalte_hochladen_aus_" + seite.toLower());
        app->tippen("hochladenSchalter");
        const qreal y = app->finden("hochladenAus")->y();
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"hochladen\":true"); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !app->finden("hochladenAus"); }, 5000));
        // The card stays where it was on the page, its switch on, and today says where it
        // is switched off.
        QVERIFY(app->finden("hochladenAn"));
        QCOMPARE(app->finden("hochladenAn")->y(), y);
        app->foto("inhalte_hochladen_an_" + seite.toLower());
        QVERIFY(app->finden("hochladenSchalter")->property("an").toBool());
        if (seite == "Heute")
            QVERIFY(app->textDa("Ausschalten kannst du es jederzeit in den Einstellungen"));
    }

    // "Jetzt hochladen" while it is off offers to switch it on and send; what went up is
    // the last upload.
    void einschaltenUndSenden() {
        starten(Art::Demo);
        oeffnen("Hochladen");
        app->tippen("jetztHochladen");
        QVERIFY(app->warteAufText("Einschalten und senden"));
        app->foto("inhalte_einschalten_und_senden");
        app->tippen("frageJa");
        QVERIFY(app->warteAufText("1 Tag hochgeladen."));
        QVERIFY(einstellungen().contains("\"hochladen\":true"));
        QVERIFY(app->warten("hochladenAn"));
        QVERIFY(app->finden("zuletztHochgeladen"));
        QVERIFY(
            app->finden("zuletztHochgeladen")->property("untertitel").toString().contains(" Uhr"));
    }

    // A failed upload stays on the today and the upload page until one reaches the server:
    // one the hourly upload left in the upload state before the app started, and one of
    // the app's own, long after its note has gone.
    void letzterVersuch_data() {
        QTest::addColumn<bool>("imHintergrund");
        QTest::addColumn<QString>("satz");
        const QString folge = " fehlgeschlagen: Keine Verbindung zum Server\\. Prüfe die "
                              "Internetverbindung\\.$";
        QTest::newRow("im Hintergrund") << true << "^Letzter Versuch heute 14:02" + folge;
        // The service keeps its times by the campaign's calendar, which may be a day
        // ahead of or behind the phone's.
        QTest::newRow("in der App")
            << false << "^Letzter Versuch (heute|gestern|am \\d+\\. \\w+) \\d\\d:\\d\\d" + folge;
    }

    void letzterVersuch() {
        QFETCH(bool, imHintergrund);
        QFETCH(QString, satz);
        if (imHintergrund) {
            const QJsonObject versuch{
                {"meldung", "Netzwerkfehler: refused"},
                {"zeit", QDate::currentDate().toString(Qt::ISODate) + " 14:02:07"}};
            QVERIFY(dateiSchreiben(pfad(".local/share/gassenhupf/sync.json"),
                                   QJsonDocument(QJsonObject{{"fehlversuch", versuch}}).toJson()));
        }
        starten(Art::Offline, R"({"hochladen":true})");
        if (!imHintergrund) {
            QVERIFY(!app->finden("fehlversuchNochmal"));
            oeffnen("Hochladen");
            app->tippen("jetztHochladen");
            QVERIFY(app->warten("fehlversuchMeldung"));
            app->tippen("zurueck");
            QVERIFY(app->warten("heute"));
        }
        QVERIFY(app->warten("fehlversuchNochmal"));
        const QRegularExpression muster(satz);
        auto gezeigt = [&] {
            return app->finden("formularFehlerSatz")->property("text").toString();
        };
        QVERIFY2(muster.match(gezeigt()).hasMatch(), qPrintable(gezeigt()));
        app->foto("inhalte_letzter_versuch");
        oeffnen("Hochladen");
        QVERIFY(app->warten("fehlversuchMeldung"));
        QVERIFY2(muster.match(gezeigt()).hasMatch(), qPrintable(gezeigt()));
        QCOMPARE(app->finden("jetztHochladen")->property("text").toString(),
                 QString("Erneut versuchen"));
    }

    // After a sign-in the app asks once whether the steps go to the campaign.
    void frageNachAnmeldung_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("hochladen");
        QTest::newRow("ja") << "frageJa" << true;
        QTest::newRow("nicht jetzt") << "frageNein" << false;
    }

    void frageNachAnmeldung() {
        QFETCH(QString, knopf);
        QFETCH(bool, hochladen);
        starten(Art::Demo);
        QVERIFY(!app->finden("frage"));
        for (int mal = 0; mal < 2; ++mal) {
            app->auswerten("App.angemeldet = false");
            app->tippen("reiter_Rangliste");
            QVERIFY(app->warten("einladungAnmelden"));
            app->tippen("einladungAnmelden");
            QVERIFY(app->warten("anmelden"));
            app->schreiben("anmeldenEmail", "geher@example.org");
            app->schreiben("anmeldenPasswort", "geheim1");
            app->tippen("anmeldenKnopf");
            QVERIFY(app->warten("haupt"));
            if (mal == 1) break;
            QVERIFY(app->warteAufText("Schritte an die Kampagne senden?"));
            // No refusal: uploading can still be switched on in the settings.
            QCOMPARE(app->finden("frageNein")->property("text").toString(), QString("Nicht jetzt"));
            app->foto("inhalte_frage_nach_anmeldung");
            app->tippen(knopf);
            QVERIFY(app->warten("haupt"));
            QVERIFY(!app->finden("frage"));
        }
        QVERIFY(!app->finden("frage"));
        QCOMPARE(einstellungen().contains("\"hochladen\":true"), hochladen);
        QVERIFY(einstellungen().contains("\"hochladenGefragt\":true"));
    }

    // The daemon stops: the page says so and follows the journal it left behind; a bar
    // tapped stays chosen while the days are read again.
    void daemonWeg() {
        starten(Art::Demo);
        QVERIFY(app->warteAufText("6.284"));
        daemonBeenden();
        QVERIFY(app->warten("daemonWeg"));
        app->tippen("balken_31");
        QVERIFY(app->warteAufText("6.284 Schritte"));
        tage.insert(QDate::currentDate(), 6500);
        QVERIFY(tagebuchSchreiben(heim->path(), tage));
        QVERIFY(app->warteAufText("6.500 Schritte"));
        tage.insert(QDate::currentDate(), 6284);
        app->foto("inhalte_daemon_weg");
    }

    // Where the phone's clock shows another date than the campaign's, the today page shows
    // the phone's day, whose steps the journal holds, with the daemon and without it, and
    // says which day that is.
    void anderesDatum_data() {
        QTest::addColumn<QDateTime>("augenblick");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("Wien") << QDateTime({2027, 1, 5}, {12, 0}, QTimeZone("Europe/Vienna")) << "";
        QTest::newRow("New York, abends")
            << QDateTime({2027, 1, 4}, {20, 0}, QTimeZone("America/New_York"))
            << "Du siehst den 4. Jänner, das Datum dieses Telefons. Für die Kampagne ist schon "
               "der 5. Jänner.";
        QTest::newRow("Tokio, morgens")
            << QDateTime({2027, 1, 5}, {7, 0}, QTimeZone("Asia/Tokyo"))
            << "Du siehst den 5. Jänner, das Datum dieses Telefons. Für die Kampagne ist noch "
               "der 4. Jänner.";
    }

    void anderesDatum() {
        QFETCH(QDateTime, augenblick);
        QFETCH(QString, hinweis);
        if (zumAugenblick(augenblick)) return;
        const auto text = [&](const char* name) {
            QQuickItem* item = app->finden(name);
            return item ? item->property("text").toString() : QString();
        };
        starten(Art::Offline);
        for (const bool mitDaemon : {true, false}) {
            if (!mitDaemon) {
                daemonBeenden();
                QVERIFY(app->warten("daemonWeg"));
            }
            QTRY_COMPARE(text("schritteHeute"), zahl(6284));
            QTRY_COMPARE(text("anderesDatum"), hinweis);
        }
    }

    // The upload page speaks of the campaign, as the other pages do, not of a server.
    void hochladenWorte() {
        starten(Art::Demo);
        QVERIFY(app->warteAufText("6.284"));
        oeffnen("Hochladen");
        QVERIFY(app->warteAufText("Zuletzt geprüft, was bei der Kampagne angekommen ist"));
        QVERIFY(!app->textDa("Server"));
    }

    // The rank tab's page keeps its title whether signed in or not.
    void rangTitel_data() {
        QTest::addColumn<bool>("angemeldet");
        QTest::newRow("angemeldet") << true;
        QTest::newRow("ohne Konto") << false;
    }

    void rangTitel() {
        QFETCH(bool, angemeldet);
        starten(angemeldet ? Art::Demo : Art::OhneKonto);
        QVERIFY(app->warteAufText("6.284"));
        app->tippen("reiter_Rangliste");
        QTRY_VERIFY(app->textDa("Rang und Bestenliste"));
    }

    // A phone that has counted nothing yet says so instead of an empty chart.
    void ohneGezaehlteTage() {
        QVERIFY(QFile::remove(pfad(".local/share/gassenhupf/schritte.json")));
        starten(Art::Offline);
        QVERIFY(app->warteAufText("noch keine Schritte gezählt"));
        QQuickItem* diagramm = app->finden("tageDiagramm");
        QVERIFY(!diagramm || !diagramm->isVisible());
        QVERIFY(!app->finden("ersterTag"));
    }

    // On the first day counted the chart of empty days with one bar says why; with days
    // before today it does not.
    void ersterGezaehlterTag_data() {
        QTest::addColumn<bool>("nurHeute");
        QTest::newRow("nur heute") << true;
        QTest::newRow("mit gestern") << false;
    }

    void ersterGezaehlterTag() {
        QFETCH(bool, nurHeute);
        QMap<QDate, int> erste{{QDate::currentDate(), 1234}};
        if (!nurHeute) erste.insert(QDate::currentDate().addDays(-1), 20);
        QVERIFY(tagebuchSchreiben(heim->path(), erste));
        starten(Art::Offline);
        QVERIFY(app->warteAufText("1.234"));
        QVERIFY(app->finden("tageDiagramm"));
        QCOMPARE(app->textDa("Dieses Telefon zählt seit heute."), nurHeute);
    }

    // Counting off is said once, with the switch back on; walking or resting only where
    // the source knows it (the hardware counter does not).
    void zaehlenEinschalten() {
        starten(Art::Demo, R"({"zaehlen":false})");
        QVERIFY(app->warten("zaehlenEinschalten"));
        QCOMPARE(sichtbareMitText("Zählen ist ausgeschaltet"), 1);
        QVERIFY(!app->textDa("Gerade in Ruhe"));
        app->foto("inhalte_zaehlen_aus");
        app->tippen("zaehlenEinschalten");
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"zaehlen\":true"); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !app->finden("zaehlenEinschalten"); }, 10000));
        QCOMPARE(sichtbareMitText("Zählen ist ausgeschaltet"), 0);
    }

    // Switching counting off asks first; off, the switch no longer says it counts.
    void zaehlenAusschalten() {
        starten(Art::OhneKonto);
        oeffnen("Einstellungen");
        app->tippen("zaehlen");
        QVERIFY(app->warteAufText("Schritte nicht mehr zählen?"));
        app->tippen("frageNein");
        QVERIFY(app->finden("zaehlen")->property("an").toBool());
        app->tippen("zaehlen");
        QVERIFY(app->warten("frageJa"));
        app->tippen("frageJa");
        QVERIFY(
            QTest::qWaitFor([&] { return einstellungen().contains("\"zaehlen\":false"); }, 5000));
        QVERIFY(app->warteAufText("Ausgeschaltet: das Telefon zählt keine Schritte."));
        QVERIFY(!app->textDa("zählt deine Schritte den ganzen Tag"));
    }

    // The picker opens in Pictures, newest first, and next time where the last pick was;
    // there is always a way up. Only a folder without pictures says so, not one whose
    // listing is still being read.
    void bildWahl() {
        const QString bilder = pfad("Pictures");
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        QVERIFY(QDir().mkpath(bilder + "/Kassenbons"));
        QVERIFY(QDir().mkpath(bilder + "/Leer"));
        for (const char* name : {"alt.png", "neu.png", "Kassenbons/bon.png"})
            QVERIFY(bild.save(bilder + "/" + name));
        utimbuf frueher{1700000000, 1700000000};
        QCOMPARE(utime(QFile::encodeName(bilder + "/alt.png").constData(), &frueher), 0);
        starten(Art::Demo);
        // Asked in the same turn as the page is made: the folder model has read nothing yet.
        QCOMPARE(app->auswerten("App.oeffnen('BildWahl'); App.stapel.oben.ohneBilder"),
                 QVariant(false));
        QVERIFY(app->warten("datei_alt.png"));
        QVERIFY(!app->finden("keineBilder"));
        app->tippen("ordner_Leer");
        QVERIFY(app->warten("keineBilder"));
        app->tippen("bildOrdnerHoch");
        QVERIFY(app->warten("datei_alt.png"));
        QVERIFY(!app->finden("keineBilder"));
        QCOMPARE(app->finden("bildPfad")->property("text").toString(), bilder);
        QVERIFY(app->finden("bildOrdnerHoch"));
        // The folder model fills and sorts in the background: wait for the order.
        QTRY_VERIFY(app->finden("datei_neu.png") &&
                    app->finden("datei_neu.png")->x() < app->finden("datei_alt.png")->x());
        app->foto("inhalte_bildwahl");
        app->tippen("ordner_Kassenbons");
        QVERIFY(app->warten("datei_bon.png"));
        QVERIFY(app->finden("bildOrdnerHoch"));
        app->tippen("datei_bon.png");
        QVERIFY(app->warten("heute"));
        QVERIFY(QTest::qWaitFor([&] { return einstellungen().contains("Kassenbons"); }, 5000));
        oeffnen("BildWahl");
        QVERIFY(app->warten("datei_bon.png"));
        QCOMPARE(app->finden("bildPfad")->property("text").toString(), bilder + "/Kassenbons");
    }

    // A picture without a code and one that cannot be read at all are told apart, the
    // broken one already among the pictures to choose from.
    void bildOhneCode_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer puffer(&png);
        QVERIFY(puffer.open(QIODevice::WriteOnly) && bild.save(&puffer, "PNG"));
        QTest::newRow("ohne Code") << png << "In diesem Bild wurde kein QR-Code gefunden.";
        QTest::newRow("kaputt") << png.left(60) << "Das Bild kann nicht gelesen werden.";
    }

    void bildOhneCode() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        QVERIFY(dateiSchreiben(pfad("Pictures/bon.png"), inhalt));
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange' } })");
        QVERIFY(app->warten("einloesen"));
        app->tippen("bildKnopf");
        QVERIFY(app->warten("datei_bon.png"));
        QTRY_COMPARE(app->textDa("Bild kann nicht gelesen werden"),
                     meldung.contains("nicht gelesen"));
        app->foto("inhalte_bildwahl_" + QString(QTest::currentDataTag()).replace(' ', '_'));
        app->tippen("datei_bon.png");
        QVERIFY(app->warten("einloesen"));
        QVERIFY(app->warteAufText(meldung));
        // Qt's own word on the broken file, from the thumbnail and the check, is expected.
        gesammelteWarnungen().erase(
            std::remove_if(gesammelteWarnungen().begin(), gesammelteWarnungen().end(),
                           [](const QString& w) {
                               return w.contains("QML Image: Error decoding") &&
                                      w.contains("/bon.png");
                           }),
            gesammelteWarnungen().end());
    }

    // A code read from a picture goes into the code field; a web address in the QR code is
    // no code: the field stays empty and the page says what was found.
    void bildMitAdresse_data() {
        QTest::addColumn<QByteArray>("nutzlast");
        QTest::addColumn<QString>("feld");
        QTest::newRow("Code") << QByteArray("GHP-BILD-2027") << "GHP-BILD-2027";
        QTest::newRow("Adresse") << QByteArray("https://partner.example.org/aktion") << "";
        QTest::newRow("www") << QByteArray("www.partner.example.org") << "";
    }

    void bildMitAdresse() {
        QFETCH(QByteArray, nutzlast);
        QFETCH(QString, feld);
        QVERIFY(QDir().mkpath(pfad("Pictures")));
        QVERIFY(qrBild(nutzlast, 6).save(pfad("Pictures/bon.png")));
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange' } })");
        QVERIFY(app->warten("einloesen"));
        app->tippen("bildKnopf");
        QVERIFY(app->warten("datei_bon.png"));
        app->tippen("datei_bon.png");
        QVERIFY(app->warten("einloesen"));
        const bool adresse = feld.isEmpty();
        QTRY_COMPARE(app->textDa("enthält eine Internetadresse, keinen Code"), adresse);
        QTRY_COMPARE(app->finden("codeFeld")->property("text").toString(), feld);
    }

    // A tapped bar tells its day and value; the goal's number keeps clear of the bars.
    void diagramm() {
        starten(Art::Demo);
        QVERIFY(app->warteAufText("von 8.000 Schritten"));
        QVERIFY(app->textDa("78 %")); // 6284 of 8000, never rounded up to a goal not reached
        QQuickItem* heute = app->finden("balken_31");
        QVERIFY(heute);
        QQuickItem* marke = app->finden("zielMarke");
        QVERIFY(marke);
        QVERIFY(marke->x() >= heute->x() + heute->width());
        QVERIFY(app->textDa(QLocale("de_AT").monthName(QDate::currentDate().month())));
        app->tippen(heute);
        QVERIFY(app->warteAufText("6.284 Schritte"));
        app->foto("inhalte_diagramm");
    }

    // A chosen bar is forgotten once its chart is out of sight: on another tab, and on
    // another period, where this week's Monday would stand for the whole week. On the
    // history page its own chart, not the today page's below it; on a Monday, where that
    // day is today, midweek and on a Sunday.
    void diagrammAuswahlVergessen_data() {
        QTest::addColumn<QDateTime>("augenblick");
        const QTimeZone zone("Europe/Berlin");
        QTest::newRow("Montag") << QDateTime({2027, 2, 1}, {12, 0}, zone);
        QTest::newRow("Donnerstag") << QDateTime({2026, 10, 15}, {12, 0}, zone);
        QTest::newRow("Sonntag") << QDateTime({2027, 1, 3}, {12, 0}, zone);
    }

    void diagrammAuswahlVergessen() {
        QFETCH(QDateTime, augenblick);
        if (zumAugenblick(augenblick)) return;
        starten(Art::Offline);
        QVERIFY(app->warteAufText("6.284"));
        app->tippen("balken_31");
        QVERIFY(app->finden("balkenInfo"));
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr"));
        app->tippen("reiter_Heute");
        QVERIFY(app->warten("heute"));
        QVERIFY(!app->finden("balkenInfo"));
        oeffnen("Verlauf");
        QVERIFY(app->warten("vomTelefon"));
        QQuickItem* verlauf = app->obereSeite();
        app->tippen(
            findenIn(verlauf, QString("balken_%1").arg(14 - QDate::currentDate().dayOfWeek())));
        QVERIFY(findenIn(verlauf, "balkenInfo"));
        app->tippen(findenIn(verlauf, "zeitraum"), 0.375);
        QTRY_VERIFY(app->verlaufStand().startsWith("WEEK "));
        QVERIFY(!findenIn(verlauf, "balkenInfo"));
    }

    // A bar's info goes with a tap anywhere else on the page, and that tap still does what it
    // does there; a tap on another bar moves the info, on the same bar closes it.
    void diagrammInfoSchliessen() {
        starten(Art::Offline);
        QVERIFY(app->warteAufText("6.284"));
        const auto info = [&] {
            QQuickItem* kasten = app->finden("balkenInfo");
            return kasten ? kasten->childItems().value(0)->property("text").toString() : QString();
        };
        app->tippen("balken_31");
        QVERIFY(info().endsWith(": 6.284 Schritte"));
        app->tippen("balken_30");
        QVERIFY2(info().endsWith(": " + zahl(tage.value(QDate::currentDate().addDays(-1))) +
                                 " Schritte"),
                 qPrintable(info()));
        app->tippen("balken_30");
        QVERIFY(info().isEmpty());
        app->tippen("balken_30");
        QVERIFY(!info().isEmpty());
        app->tippen("serie");
        QVERIFY(info().isEmpty());
        app->tippen("balken_29");
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr"));
        app->tippen("reiter_Heute");
        QVERIFY(app->warten("heute"));
        QVERIFY(info().isEmpty());
    }

    // Every period follows every other on the history page, on days where the bars of one
    // span two months or years and those of the next are fewer or span others.
    void zeitraumwechsel_data() { augenblickeMitMonatswechsel(); }

    void zeitraumwechsel() {
        QFETCH(QDateTime, augenblick);
        if (zumAugenblick(augenblick)) return;
        starten(Art::Demo);
        oeffnen("Verlauf");
        QTRY_COMPARE(app->verlaufStand(), QString("DAY 14"));
        for (const Zeitraum& zeitraum : zeitraumfolge()) {
            app->tippen(findenIn(app->obereSeite(), "zeitraum"), (zeitraum.stelle + 0.5) / 4);
            QTRY_COMPARE(app->verlaufStand(), zeitraum.stand);
        }
    }

    // The demo's rank page tells the phone's figures: the steps of the day, week and month
    // are those the journal holds for them, and the place in the city is the one the list
    // below shows the user at. Set instants: a month's first day (day, week and month
    // differ) and a Sunday at the month's end (the week reaches into the month before).
    void demoRangWieTelefon_data() {
        QTest::addColumn<QDateTime>("augenblick");
        const QTimeZone wien("Europe/Vienna");
        QTest::newRow("Monatserster") << QDateTime({2027, 3, 1}, {12, 0}, wien);
        QTest::newRow("Sonntag") << QDateTime({2027, 2, 28}, {12, 0}, wien);
        QTest::newRow("Jahresende") << QDateTime({2026, 12, 31}, {23, 0}, wien);
    }

    void demoRangWieTelefon() {
        QFETCH(QDateTime, augenblick);
        if (zumAugenblick(augenblick)) return;
        const QDate heute = QDate::currentDate();
        const auto seit = [&](const QDate& beginn) {
            int summe = 0;
            for (QDate tag = beginn; tag <= heute; tag = tag.addDays(1))
                summe += tage.value(tag);
            return summe;
        };
        const struct {
            int stelle;
            QString periode;
            int schritte;
        } zeitraeume[] = {
            {0, "Heute", tage.value(heute)},
            {1, "Diese Woche", seit(heute.addDays(1 - heute.dayOfWeek()))},
            {2, "Diesen Monat", seit(QDate(heute.year(), heute.month(), 1))},
        };
        starten(Art::Demo);
        app->tippen("reiter_Rangliste");
        QVERIFY(app->warten("rangliste"));
        for (const auto& zeitraum : zeitraeume) {
            app->tippen(findenIn(app->obereSeite(), "zeitraum"), (zeitraum.stelle + 0.5) / 4);
            QVERIFY2(
                app->warteAufText(zeitraum.periode + ": " + zahl(zeitraum.schritte) + " Schritte"),
                qPrintable(zeitraum.periode));
            QVERIFY(app->warten("rangliste"));
            QVERIFY2(app->textDa("Platz 7."), qPrintable(zeitraum.periode));
            QVERIFY2(app->textDa("7.  Gehsteigfan · Du"), qPrintable(zeitraum.periode));
        }
    }

    // The year review opens on the year a person looks back on: in January the one just
    // ended, from February on the current one.
    void rueckblickJahr_data() {
        QTest::addColumn<QDateTime>("augenblick");
        QTest::addColumn<int>("jahr");
        const QTimeZone wien("Europe/Vienna");
        QTest::newRow("Jänner") << QDateTime({2027, 1, 5}, {12, 0}, wien) << 2026;
        QTest::newRow("Ende Jänner") << QDateTime({2027, 1, 31}, {23, 30}, wien) << 2026;
        QTest::newRow("Februar") << QDateTime({2027, 2, 1}, {0, 30}, wien) << 2027;
        QTest::newRow("Silvester") << QDateTime({2026, 12, 31}, {23, 30}, wien) << 2026;
    }

    void rueckblickJahr() {
        QFETCH(QDateTime, augenblick);
        QFETCH(int, jahr);
        if (zumAugenblick(augenblick)) return;
        starten(Art::Demo);
        oeffnen("Rueckblick");
        QVERIFY(app->warteAufText("Schritte im Jahr " + QString::number(jahr) + " – "));
        QCOMPARE(app->auswerten("App.stapel.oben.jahr").toInt(), jahr);
    }

    // Figures side by side keep a gap and stay whole: the demo's numbers that ran together
    // ("114.83380,4 km", "1.234.567864 km4.180", "Platz 1.532.Platz 41.").
    void kennzahlen_data() {
        QTest::addColumn<QString>("seite");
        for (const char* seite : {"Heute", "Verlauf", "Rangliste", "Mehr"})
            QTest::newRow(seite) << QString(seite);
    }

    void kennzahlen() {
        QFETCH(QString, seite);
        starten(Art::Demo);
        if (seite != "Heute") oeffnen(seite);
        // The page on top alone, once laid out: the one below may still show while this one
        // slides in.
        QString fehler;
        QTRY_VERIFY2((fehler = kennzahlenPruefen(
                          sichtbareIn(app->auswerten("App.stapel.oben").value<QQuickItem*>())))
                         .isEmpty(),
                     qPrintable(fehler));
    }

    // The question before redeeming says which way the voucher goes.
    void einloesenFrage_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("text");
        QTest::newRow("vor Ort") << "code"
                                 << "„Melange“ wird eingelöst, vor Ort mit dem Code GHP-4711.";
        QTest::newRow("Abholen") << "abholen"
                                 << "„Melange“ wird eingelöst, zum Abholen bei Ausgabe Mitte.";
    }

    void einloesenFrage() {
        QFETCH(QString, weg);
        QFETCH(QString, text);
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange', "
                       "pickupStations: [{ id: 3, name: 'Ausgabe Mitte' }] } })");
        QVERIFY(app->warten("einloesen"));
        app->auswerten(
            QString("(function (s) { s.weg = '%1'; s.station = 3 })(App.stapel.oben)").arg(weg));
        if (weg == "code") app->schreiben("codeFeld", "GHP-4711");
        app->tippen("jetztEinloesen");
        QVERIFY(app->warteAufText(text));
    }

    // A voucher's steps stand beside the user's own on the card, the detail and the
    // question before redeeming, in one text where they are one sentence; on site the user
    // names the voucher to the shop (there is nothing to show yet). Redeemed, it thanks
    // once (the partner's words under the code), and its detail shows the code without the
    // stock left.
    void gutscheinSchritte() {
        starten(Art::Demo);
        const QString noetig = zahl(50000), eigene = zahl(1234567);
        const auto nebeneinander = [&] {
            for (QQuickItem* item : app->sichtbare()) {
                const QString text = item->property("text").toString();
                if (text.contains(noetig) && text.contains(eigene)) return true;
            }
            return false;
        };
        oeffnen("Gutscheine");
        QVERIFY(app->warten("gutschein_11"));
        QVERIFY(nebeneinander());
        app->foto("inhalte_gutscheine");
        app->tippen("gutschein_11");
        QVERIFY(app->warten("gutschein"));
        QVERIFY(app->textDa("Du hast gesammelt"));
        QVERIFY(app->textDa(eigene));
        app->foto("inhalte_gutschein");
        app->tippen("einloesenKnopf");
        QVERIFY(app->warten("einloesen"));
        QVERIFY(app->textDa("dass du „Melange im Kaffeehaus“ einlösen möchtest"));
        app->schreiben("codeFeld", "GHP-4711");
        app->tippen("jetztEinloesen");
        QTRY_VERIFY(app->finden("frage"));
        QVERIFY(nebeneinander());
        app->foto("inhalte_gutschein_frage");
        // Everywhere the same word on what redeeming costs.
        QVERIFY(app->textDa("Einlösen verbraucht keine Schritte."));
        app->tippen("frageJa");
        QVERIFY(app->warteAufText("GHP-0815"));
        QCOMPARE(sichtbareMitText("Viel Freude"), 1);
        // The code says what it is for and until when.
        QVERIFY(app->textDa("Zeig diesen Code beim Partnerbetrieb vor, wenn du den Gutschein nutzt "
                            "– bis 31. Dezember " +
                            QString::number(QDate::currentDate().year())));
        app->auswerten("App.zurueck()");
        QVERIFY(app->warten("gutschein"));
        QTRY_VERIFY(app->textDa("GHP-0815"));
        QVERIFY(!app->textDa("Noch verfügbar"));
        QVERIFY(!app->textDa("Du hast gesammelt"));
    }

    // A voucher's last day, counted from the test's today: a passed one is marked, comes
    // after the others and cannot be redeemed; one that ends within the week says so.
    void gutscheinFrist_data() {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("frist");
        QTest::newRow("vor fünf Tagen") << -5 << "Abgelaufen am ";
        QTest::newRow("gestern") << -1 << "Abgelaufen am ";
        QTest::newRow("heute") << 0 << "Nur noch heute gültig";
        QTest::newRow("morgen") << 1 << "Nur noch bis morgen gültig";
        QTest::newRow("in drei Tagen") << 3 << "Nur noch 3 Tage gültig, bis ";
        QTest::newRow("in zwei Wochen") << 14 << "";
    }

    void gutscheinFrist() {
        QFETCH(int, tage);
        QFETCH(QString, frist);
        const bool abgelaufen = tage < 0;
        starten(Art::Demo);
        oeffnen("Gutscheine");
        QVERIFY(app->warten("gutschein_11"));
        // The demo's first voucher, with that last day.
        const QString bis = QDate::currentDate().addDays(tage).toString(Qt::ISODate);
        const QString mitFrist =
            QString("(function (g) { g = JSON.parse(JSON.stringify(g)); g.published = { from: "
                    "'2020-01-01', until: '%1' }; return g })")
                .arg(bis);
        app->auswerten(QString("(function (s) { var l = s.liste.slice(); l[0] = %1(l[0]); "
                               "s.liste = l })(App.stapel.oben)")
                           .arg(mitFrist));
        QTRY_COMPARE(app->finden("gutschein_11")->y() > app->finden("gutschein_13")->y(),
                     abgelaufen);
        if (!frist.isEmpty()) QVERIFY(app->textDa(frist));
        QCOMPARE(app->textDa("Abgelaufen am "), abgelaufen);
        app->foto("inhalte_gutschein_frist_" + QString(QTest::currentDataTag()).replace(' ', '_'));
        app->tippen("gutschein_11");
        QVERIFY(app->warten("gutschein"));
        app->auswerten(QString("(function (s) { s.g = %1(s.g) })(App.stapel.oben)").arg(mitFrist));
        QTRY_COMPARE(app->textDa("lässt sich nicht mehr einlösen"), abgelaufen);
        QCOMPARE(app->finden("einloesenKnopf")->property("aktiv").toBool(), !abgelaufen);
        // Nor past the redeem page, should it be reached with an old copy.
        app->auswerten("App.oeffnen('Einloesen', { gutschein: App.stapel.oben.g })");
        QVERIFY(app->warten("einloesen"));
        app->schreiben("codeFeld", "GHP-4711");
        QCOMPARE(app->finden("jetztEinloesen")->property("aktiv").toBool(), !abgelaufen);
        QCOMPARE(app->textDa("Dieser Gutschein ist abgelaufen."), abgelaufen);
    }

    // The demo answers the history too, so its menu entry does not end at sign-in.
    void demoVerlauf() {
        starten(Art::Demo);
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr_Verlauf"));
        app->tippen("mehr_Verlauf");
        QVERIFY(app->warten("verlauf"));
        QVERIFY(app->warteAufText("Die letzten 14 Tage"));
        QVERIFY(!app->finden("anmelden"));
        QVERIFY(!app->finden("vomTelefon"));
    }
};

QTEST_MAIN(TestInhalte)
#include "tst_inhalte.moc"
