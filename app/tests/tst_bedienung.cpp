// The app driven like a user: back after typing and with a list open, the error state and
// "Erneut versuchen", a tab chosen again, old content kept with its time, the questions
// before one-way steps, a sign-in lost in the middle of typing or on the sign-in page, and
// the smaller rules of the rank, challenge, registration and more pages. The real QML runs
// on ghp-dienst, which is switched between its demo answers and itself with every address
// on a closed local port (offline with a stored sign-in, or without one).

#include "testumgebung_oberflaeche.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <utility>

namespace {

enum class Art { Demo, Offline, OhneAnmeldung };

// Nothing listens on port 1, so every request of the real service fails at once.
const char* const niemand = "https://127.0.0.1:1/";

} // namespace

Q_DECLARE_METATYPE(Art)

class TestBedienung : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> heim;
    std::unique_ptr<Oberflaeche> app;

    QString anmeldedatei() const { return heim->filePath(".config/gassenhupf/anmeldung.json"); }

    // The service starts afresh with the next request, as the given kind.
    void umstellen(Art art) {
        if (art == Art::Demo)
            qputenv("GHP_ATTRAPPE", "1");
        else
            qunsetenv("GHP_ATTRAPPE");
        QFile::remove(anmeldedatei());
        if (art == Art::Offline) {
            QDir().mkpath(QFileInfo(anmeldedatei()).path());
            QFile datei(anmeldedatei());
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(R"({"ablauf":4102444800,"email":"geher@example.org",)"
                        R"("idToken":"i","refreshToken":"r","uid":"u1"})");
        }
        if (!app) return;
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
    }

    QList<QProcess*> dienstprozesse() {
        auto* dienst = app->view().rootContext()->contextProperty("Dienst").value<QObject*>();
        return dienst->findChildren<QProcess*>();
    }

    // A stopped service reads nothing, so every request from now on waits for it until
    // the next umstellen() ends it, and then fails.
    void dienstAnhalten() {
        for (QProcess* prozess : dienstprozesse())
            if (prozess->state() == QProcess::Running)
                QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
    }

    void starten(Art art) {
        umstellen(art);
        app.reset(
            new Oberflaeche(GHP_DIENST_PROGRAMM, GHP_QML_ORDNER "/gassenhupf.qml", {540, 960}));
        QVERIFY(QTest::qWaitForWindowExposed(&app->view()));
        QVERIFY(app->warten("heute"));
    }

    QString oben() { return app->auswerten("App.stapel.oben.objectName").toString(); }

    void taste(Qt::Key k) {
        QTest::keyClick(&app->view(), k);
        QTest::qWait(300);
    }

    void schreiben(const QString& feld, const QString& text) {
        app->tippen(feld);
        for (const char zeichen : text.toLatin1())
            QTest::keyClick(&app->view(), zeichen);
    }

    void waehlen(const QString& reiter, const QString& seite) {
        app->tippen("reiter_" + reiter);
        QVERIFY(app->warten(seite));
    }

    void oeffnen(const QString& zeile, const QString& seite) {
        app->tippen(zeile);
        QVERIFY(app->warten(seite));
        QTest::qWait(300); // slide-in
    }

private slots:
    void initTestCase() {
        warnungenSammeln();
        for (const char* adresse : {"GHP_API_BASIS", "GHP_KONTO_BASIS", "GHP_TOKEN_ADRESSE"})
            qputenv(adresse, niemand);
    }

    void init() {
        heim.reset(new QTemporaryDir);
        qputenv("HOME", heim->path().toLocal8Bit());
        gesammelteWarnungen().clear();
    }

    void cleanup() {
        app.reset();
        heim.reset();
    }

    // After typing, the field had the keyboard focus; once its page is gone, back must
    // still reach the window, whichever way the page was left.
    void zurueckNachTippen_data() {
        QTest::addColumn<bool>("mitPfeil");
        QTest::newRow("zurücktaste") << false;
        QTest::newRow("pfeil oben") << true;
    }

    void zurueckNachTippen() {
        QFETCH(bool, mitPfeil);
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        schreiben("feedbackText", "Super");
        if (mitPfeil)
            app->tippen("zurueck");
        else
            taste(Qt::Key_Escape);
        QVERIFY(app->warten("mehr"));
        oeffnen("mehr_Profil", "profil");
        taste(Qt::Key_Escape);
        QTRY_COMPARE(oben(), QString("haupt"));
        keineWarnungen();
    }

    // Back closes the open list first and keeps what was typed.
    void zurueckMitOffenerListe() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Profil", "profil");
        schreiben("benutzername", "X");
        app->tippen("bezirk");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("liste"); }, 5000));
        app->foto("bedienung_bezirksliste");
        taste(Qt::Key_Escape);
        QVERIFY(!app->finden("liste"));
        QCOMPARE(oben(), QString("profil"));
        QCOMPARE(app->finden("benutzername")->property("text").toString(), QString("GehsteigfanX"));
        taste(Qt::Key_Escape);
        QTRY_COMPARE(oben(), QString("haupt"));
        keineWarnungen();
    }

    // Offline each backend tab shows the error state, never an empty-list text (the more
    // page keeps its menu, which works offline, and marks the failed load at the bottom);
    // the button or the tab chosen again loads it once the service answers. The pages of
    // the more menu that load from the phone fail only when the service ends under them.
    void erneutVersuchen_data() {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("reiter");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("perReiter");
        const QStringList reiter[] = {{"Rangliste", "Platz 1.532.", "fehlerzustand"},
                                      {"Challenges", "Grätzlrunde Neubau", "fehlerzustand"},
                                      {"Gutscheine", "Melange im Kaffeehaus", "fehlerzustand"},
                                      {"Mehr", "Gehsteigfan", "veraltet"}};
        for (const QStringList& r : reiter) {
            QTest::addRow("%s knopf", qPrintable(r[0]))
                << Art::Offline << r[0] << QString() << r[1] << r[2] << false;
            QTest::addRow("%s reiter", qPrintable(r[0]))
                << Art::Offline << r[0] << QString() << r[1] << r[2] << true;
        }
        // Signed in, the history falls back to the phone when the server fails; without
        // a sign-in the phone is all it asks.
        const std::pair<Art, QStringList> seiten[] = {
            {Art::Offline, {"Hochladen", "Zuletzt hochgeladen"}},
            {Art::Offline, {"Einstellungen", "Empfindlichkeit des Sensors"}},
            {Art::OhneAnmeldung, {"Verlauf", "Ohne Anmeldung siehst du"}}};
        for (const auto& [art, s] : seiten)
            QTest::addRow("%s knopf", qPrintable(s[0]))
                << art << "Mehr" << s[0] << s[1] << "fehlerzustand" << false;
    }

    void erneutVersuchen() {
        QFETCH(Art, art);
        QFETCH(QString, reiter);
        QFETCH(QString, seite);
        QFETCH(QString, inhalt);
        QFETCH(QString, zustand);
        QFETCH(bool, perReiter);
        starten(art);
        // Without a sign-in the more tab is the menu of what works on the phone alone.
        waehlen(reiter, art == Art::OhneAnmeldung ? QString("ohneKonto") : reiter.toLower());
        if (!seite.isEmpty()) {
            // The page opens on a stopped service, which then ends under its load.
            dienstAnhalten();
            app->tippen("mehr_" + seite);
            QVERIFY(QTest::qWaitFor([&] { return app->finden(seite.toLower()); }, 5000));
            umstellen(art);
        }
        QVERIFY(QTest::qWaitFor([&] { return app->finden(zustand); }, 15000));
        QVERIFY(app->textDa("Erneut versuchen"));
        QVERIFY(!app->textDa("Noch keine"));
        QVERIFY(!app->textDa("Gerade gibt es keine"));
        QVERIFY(!app->textDa(inhalt));
        if (!perReiter)
            app->foto("bedienung_fehler_" + (seite.isEmpty() ? reiter : seite).toLower());
        umstellen(Art::Demo);
        app->tippen(perReiter ? "reiter_" + reiter : QString("erneutVersuchen"));
        QVERIFY(app->warteAufText(inhalt));
        QVERIFY(!app->finden(zustand));
        keineWarnungen();
    }

    // A refresh that fails keeps what was there, says since when, and offers to retry.
    void alterInhaltBleibt() {
        starten(Art::Demo);
        waehlen("Rangliste", "rangliste");
        QVERIFY(app->warteAufText("Platz 1.532."));
        umstellen(Art::Offline);
        waehlen("Rangliste", "rangliste");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("veraltet"); }, 15000));
        QVERIFY(app->textDa("Stand "));
        QVERIFY(app->textDa("Platz 1.532."));
        QVERIFY(!app->finden("fehlerzustand"));
        app->foto("bedienung_veraltet");
        keineWarnungen();
    }

    // Leaving a challenge asks first; no, or back, leaves everything as it was.
    void challengeVerlassen_data() {
        QTest::addColumn<QString>("abbrechen");
        QTest::newRow("abbrechen") << "frageNein";
        QTest::newRow("zurück") << "";
    }

    void challengeVerlassen() {
        QFETCH(QString, abbrechen);
        starten(Art::Demo);
        waehlen("Challenges", "challenges");
        oeffnen("challenge_1", "challenge");
        app->tippen("teilnehmenKnopf");
        QVERIFY(app->finden("frage"));
        QVERIFY(app->textDa("Nicht mehr mitmachen?"));
        app->foto("bedienung_frage_challenge");
        if (abbrechen.isEmpty())
            taste(Qt::Key_Escape);
        else
            app->tippen(abbrechen);
        QVERIFY(!app->finden("frage"));
        QCOMPARE(oben(), QString("challenge"));
        QVERIFY(app->textDa("Nicht mehr mitmachen"));
        app->tippen("teilnehmenKnopf");
        app->tippen("frageJa");
        QVERIFY(app->warteAufText("Du machst bei dieser Challenge nicht mehr mit."));
        keineWarnungen();
    }

    // "Jetzt einlösen" waits for the code, says so, and asks with the voucher's name.
    void gutscheinEinloesen() {
        starten(Art::Demo);
        waehlen("Gutscheine", "gutscheine");
        oeffnen("gutschein_11", "gutschein");
        QVERIFY(app->warten("gutschein"));
        app->tippen("einloesenKnopf");
        QVERIFY(app->warten("einloesen"));
        const QString titel = app->auswerten("App.stapel.oben.gutschein.title").toString();
        QVERIFY(!titel.isEmpty());
        QVERIFY(!app->finden("jetztEinloesen")->property("aktiv").toBool());
        QVERIFY(app->textDa("Gib zuerst den Code"));
        schreiben("codeFeld", "GHP-PIN-2026");
        QTRY_VERIFY(app->finden("jetztEinloesen")->property("aktiv").toBool());
        app->tippen("jetztEinloesen");
        QVERIFY(app->finden("frage"));
        QVERIFY(app->textDa(titel));
        app->foto("bedienung_frage_einloesen");
        app->tippen("frageNein");
        QTest::qWait(500);
        QVERIFY(!app->textDa("GHP-0815"));
        app->tippen("jetztEinloesen");
        app->tippen("frageJa");
        QVERIFY(app->warteAufText("GHP-0815"));
        keineWarnungen();
    }

    // Signing out can be undone for a few seconds, as the platform does it.
    void abmeldenRueckgaengig() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        app->tippen("abmelden");
        QVERIFY(app->textDa("Du wirst abgemeldet."));
        app->foto("bedienung_abmelden");
        app->tippen("hinweisAktion");
        QTest::qWait(6000);
        QCOMPARE(oben(), QString("haupt"));
        app->tippen("abmelden");
        QVERIFY(QTest::qWaitFor([&] { return oben() == "anmelden"; }, 10000));
        keineWarnungen();
    }

    // The sign-in lapses while feedback is typed: the sign-in page says why, and signing
    // in again leads back to the feedback with its text.
    void anmeldungVerloren() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        schreiben("feedbackText", "Bitte mehr Challenges");
        umstellen(Art::OhneAnmeldung);
        app->tippen("feedbackSenden");
        QVERIFY(app->warten("anmelden"));
        QVERIFY(app->textDa("Die Anmeldung ist abgelaufen"));
        app->foto("bedienung_anmeldung_abgelaufen");
        umstellen(Art::Demo);
        app->tippen("anmeldenKnopf");
        QVERIFY(QTest::qWaitFor([&] { return oben() == "feedback"; }, 15000));
        QCOMPARE(app->finden("feedbackText")->property("text").toString(),
                 QString("Bitte mehr Challenges"));
        app->tippen("feedbackSenden");
        QVERIFY(app->warteAufText("Danke für deine Rückmeldung!"));
        keineWarnungen();
    }

    // A sign-in lost once more while the sign-in page is shown (a request from the page
    // below answers late): the form stays where it is under the finger, the news comes as
    // a toast at the bottom.
    void anmeldungVerlorenAufDerAnmeldeseite() {
        starten(Art::OhneAnmeldung);
        app->auswerten("App.oeffnen('Anmelden', { zurueckMoeglich: true })");
        QVERIFY(app->warten("anmelden"));
        QTest::qWait(300); // slide-in
        QQuickItem* knopf = app->finden("anmeldenKnopf");
        QVERIFY(knopf);
        const QPointF vorher = knopf->mapToScene(QPointF());
        app->auswerten("App.anmeldungVerloren(0, 'Bitte zuerst anmelden.')");
        QVERIFY(app->warteAufText("Bitte zuerst anmelden."));
        QTest::qWait(300); // the page lays itself out anew before the next frame
        QCOMPARE(knopf->mapToScene(QPointF()), vorher);
        QCOMPARE(oben(), QString("anmelden"));
        keineWarnungen();
    }

    // All missing fields at once, in the order of the form.
    void registrierenFehlendeFelder() {
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Registrieren')");
        QVERIFY(app->warten("registrieren"));
        QTest::qWait(300);
        app->tippen("registrierenKnopf");
        QVERIFY(app->textDa("Bitte noch ausfüllen: E-Mail, Passwort, Benutzername, Bezirk."));
        app->foto("bedienung_registrieren");
        keineWarnungen();
    }

    // The summary names its period; the list ends at the total the server announced.
    void rangUndBestenliste() {
        starten(Art::Demo);
        waehlen("Rangliste", "rangliste");
        QVERIFY(app->warteAufText("Diese Woche: "));
        for (int seite = 1; seite < 5 && app->textDa("Weitere laden"); ++seite) {
            QQuickItem* mehr = nullptr;
            for (QQuickItem* item : app->sichtbare())
                if (item->property("text").toString().startsWith("Weitere laden")) mehr = item;
            app->tippen(mehr);
            QVERIFY(app->warteAufText(QString("%1.  ").arg(qMin(95, 30 * seite + 1))));
        }
        QVERIFY(app->textDa("95.  "));
        QVERIFY(!app->textDa("96.  "));
        QVERIFY(!app->textDa("Weitere laden"));
        keineWarnungen();
    }

    // A finished challenge shows how it ended; "Punkte" explains itself.
    void ergebnisUndPunkte() {
        starten(Art::Demo);
        waehlen("Challenges", "challenges");
        oeffnen("challenge_3", "challenge");
        QVERIFY(app->finden("ergebnis"));
        QVERIFY(app->textDa("Ergebnis: "));
        app->foto("bedienung_challenge_ergebnis");
        taste(Qt::Key_Escape);
        waehlen("Mehr", "mehr");
        app->tippen("punkte");
        QVERIFY(app->textDa("Gutscheine kosten Schritte"));
        keineWarnungen();
    }
};

QTEST_MAIN(TestBedienung)
#include "tst_bedienung.moc"
