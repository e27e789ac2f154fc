// The app driven like a user: back after typing and with a list open, the error state and
// "Erneut versuchen", a tab chosen again, old content kept with its time, the questions
// before one-way steps, a sign-in lost in the middle of typing or on the sign-in page, and
// the smaller rules of the rank, challenge, registration and more pages. The real QML runs
// on ghp-dienst, which is switched between its demo answers and itself with every address
// on a closed local port (offline with a stored sign-in, or without one).

#include "qrbilder.h"
#include "testumgebung_oberflaeche.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <csignal>
#include <memory>
#include <utility>

namespace {

enum class Art { Demo, Offline, OhneAnmeldung };

// Nothing listens on port 1, so every request of the real service fails at once.
const char* const niemand = "https://127.0.0.1:1/";

// The part of item that is drawn: its rectangle in the window, cut by every clipping
// item above it.
QRectF gezeichnet(QQuickItem* item) {
    QRectF teil = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* oben = item->parentItem(); oben; oben = oben->parentItem())
        if (oben->clip()) teil &= oben->mapRectToScene(QRectF(0, 0, oben->width(), oben->height()));
    return teil;
}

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
    // the next umstellen() ends it, and then fails, or until it goes on (fortsetzen), and
    // answers them.
    void dienstAnhalten(bool fortsetzen = false) {
        for (QProcess* prozess : dienstprozesse())
            if (prozess->state() == QProcess::Running)
                QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()),
                                fortsetzen ? SIGCONT : SIGSTOP),
                         0);
    }

    // The visible field marks (Eingabe's meldung, the district's) in the order of the form.
    QStringList feldmeldungen() {
        QStringList texte;
        for (QQuickItem* item : app->sichtbare())
            if (item->objectName() == "eingabeMeldung") texte << item->property("text").toString();
        return texte;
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

    // Typed changes are never lost without a word: back asks, "Weiter bearbeiten" keeps
    // them, "Verwerfen" leaves. After typing, the field had the keyboard focus; once its page
    // is gone, back must still reach the window, whichever way the page was left.
    void zurueckNachTippen_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("mitPfeil");
        QTest::newRow("feedback zurücktaste") << "Feedback"
                                              << "feedbackText" << false;
        QTest::newRow("feedback pfeil oben") << "Feedback"
                                             << "feedbackText" << true;
        QTest::newRow("profil") << "Profil"
                                << "benutzername" << false;
    }

    void zurueckNachTippen() {
        QFETCH(QString, seite);
        QFETCH(QString, feld);
        QFETCH(bool, mitPfeil);
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_" + seite, seite.toLower());
        const QString vorher = app->finden(feld)->property("text").toString();
        app->schreiben(feld, "Super");
        for (const char* knopf : {"frageNein", "frageJa"}) {
            if (mitPfeil)
                app->tippen("zurueck");
            else
                taste(Qt::Key_Escape);
            QVERIFY(app->finden("frage"));
            QVERIFY(app->textDa("Änderungen verwerfen?"));
            QCOMPARE(app->finden("frageNein")->property("text").toString(),
                     QString("Weiter bearbeiten"));
            QCOMPARE(app->finden("frageJa")->property("text").toString(), QString("Verwerfen"));
            // What is lost for good is not dressed as the way forward.
            QCOMPARE(app->finden("frageJa")->property("art").toString(), QString("gefahr"));
            app->tippen(knopf);
            QTest::qWait(300);
            if (QString(knopf) == "frageNein") {
                QCOMPARE(oben(), seite.toLower());
                QCOMPARE(app->finden(feld)->property("text").toString(), vorher + "Super");
            }
        }
        QVERIFY(app->warten("mehr"));
        oeffnen("mehr_" + seite, seite.toLower());
        taste(Qt::Key_Escape);
        QTRY_COMPARE(oben(), QString("haupt"));
        keineWarnungen();
    }

    // A single value such as the goal is saved at once, so leaving asks nothing, and it is
    // the goal from then on; the form has one save action, for its fields.
    void zielSofortGespeichert() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Profil", "profil");
        app->tippen(app->finden("zielWahl"), 0.95);
        QVERIFY(app->warteAufText("Dein Tagesziel ist jetzt 8.500 Schritte."));
        QVERIFY(!app->textDa("Tagesziel speichern"));
        taste(Qt::Key_Escape);
        QVERIFY(!app->finden("frage"));
        QTRY_COMPARE(oben(), QString("haupt"));
        // The goal confirmed stays, also when the user is loaded again (the demo's replies
        // always say 8000).
        app->auswerten("App.nutzerLaden()");
        QVERIFY(app->warten("haupt"));
        QCOMPARE(app->auswerten("App.tagesziel").toInt(), 8500);
        keineWarnungen();
    }

    // Back closes the open list first and keeps what was typed; then it asks before the
    // typed name is lost.
    void zurueckMitOffenerListe() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Profil", "profil");
        app->schreiben("benutzername", "X");
        app->tippen("bezirk");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("liste"); }, 5000));
        app->foto("bedienung_bezirksliste");
        taste(Qt::Key_Escape);
        QVERIFY(!app->finden("liste"));
        QCOMPARE(oben(), QString("profil"));
        QCOMPARE(app->finden("benutzername")->property("text").toString(), QString("GehsteigfanX"));
        taste(Qt::Key_Escape);
        QVERIFY(app->finden("frage"));
        app->tippen("frageJa");
        QTRY_COMPARE(oben(), QString("haupt"));
        keineWarnungen();
    }

    // The open list shows the chosen district in its middle; the districts above it pass
    // under the list's title, never over it, also scrolled to the start and to the end.
    void listeUnterDemTitel() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Profil", "profil");
        app->tippen("bezirk");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("listenEintraege"); }, 5000));
        QQuickItem* titel = app->finden("listenTitel");
        QQuickItem* eintraege = app->finden("listenEintraege");
        QVERIFY(titel);
        app->foto("bedienung_bezirksliste_mitte");
        for (const char* wohin : {"", "positionViewAtBeginning", "positionViewAtEnd"}) {
            if (*wohin) QMetaObject::invokeMethod(eintraege, wohin);
            const QRectF kopf = gezeichnet(titel);
            for (QQuickItem* item : sichtbareIn(eintraege)) {
                const QString text = item->property("text").toString();
                QVERIFY2(text.isEmpty() || !gezeichnet(item).intersects(kopf), qPrintable(text));
            }
        }
        keineWarnungen();
    }

    // Offline each backend tab shows the error state, never an empty-list text (the more
    // page keeps its menu, which works offline, and marks the failed load at the bottom),
    // with one plain sentence for the kind of failure and the service's words in small
    // print; the button or the tab chosen again loads it once the service answers. The
    // profile shows no form to save before its values are there. The pages of the more
    // menu that load from the phone fail only when the service ends under them; the
    // settings, which the app already knows from the today page, stay with a note.
    void erneutVersuchen_data() {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("reiter");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<bool>("anhalten");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QString>("satz");
        QTest::addColumn<bool>("perReiter");
        const QString keinNetz = "Keine Verbindung zum Server.";
        const QString dienstWeg = "In der App ist etwas schiefgegangen.";
        const QStringList reiter[] = {{"Rangliste", "Platz 7.", "fehlerzustand"},
                                      {"Challenges", "Grätzlrunde Neubau", "fehlerzustand"},
                                      {"Gutscheine", "Melange im Kaffeehaus", "fehlerzustand"},
                                      {"Mehr", "Gehsteigfan", "veraltet"}};
        for (const QStringList& r : reiter) {
            QTest::addRow("%s knopf", qPrintable(r[0]))
                << Art::Offline << r[0] << QString() << false << r[1] << r[2] << keinNetz << false;
            QTest::addRow("%s reiter", qPrintable(r[0]))
                << Art::Offline << r[0] << QString() << false << r[1] << r[2] << keinNetz << true;
        }
        QTest::newRow("Profil knopf") << Art::Offline << "Mehr"
                                      << "Profil" << false << "Gehsteigfan"
                                      << "fehlerzustand" << keinNetz << false;
        // Signed in, the history falls back to the phone when the server fails; without
        // a sign-in the phone is all it asks.
        const std::pair<Art, QStringList> seiten[] = {
            {Art::Offline, {"Hochladen", "Zuletzt hochgeladen", "fehlerzustand"}},
            {Art::Offline, {"Einstellungen", "Empfindlichkeit des Sensors", "veraltet"}},
            {Art::OhneAnmeldung, {"Verlauf", "Ohne Anmeldung siehst du", "fehlerzustand"}}};
        for (const auto& [art, s] : seiten)
            QTest::addRow("%s knopf", qPrintable(s[0]))
                << art << "Mehr" << s[0] << true << s[1] << s[2] << dienstWeg << false;
    }

    void erneutVersuchen() {
        QFETCH(Art, art);
        QFETCH(QString, reiter);
        QFETCH(QString, seite);
        QFETCH(bool, anhalten);
        QFETCH(QString, inhalt);
        QFETCH(QString, zustand);
        QFETCH(QString, satz);
        QFETCH(bool, perReiter);
        starten(art);
        // Without a sign-in the more tab is the menu of what works on the phone alone.
        waehlen(reiter, art == Art::OhneAnmeldung ? QString("ohneKonto") : reiter.toLower());
        if (!seite.isEmpty()) {
            // The page opens on a stopped service, which then ends under its load.
            if (anhalten) dienstAnhalten();
            app->tippen("mehr_" + seite);
            QVERIFY(QTest::qWaitFor([&] { return app->finden(seite.toLower()); }, 5000));
            if (anhalten) umstellen(art);
        }
        QVERIFY(QTest::qWaitFor([&] { return app->finden(zustand); }, 15000));
        QVERIFY(app->textDa("Erneut versuchen"));
        QVERIFY(app->textDa(satz));
        if (zustand == "fehlerzustand") {
            // The sentence replaces the service's words, which are one tap away.
            QVERIFY(!app->finden("fehlerDetail"));
            app->tippen("detailsZeigen");
            QVERIFY(app->finden("fehlerDetail"));
            QVERIFY(!app->finden("fehlerDetail")->property("text").toString().isEmpty());
            QVERIFY(!app->finden("fehlerDetail")->property("text").toString().contains(satz));
        }
        QVERIFY(!app->textDa("Noch keine"));
        QVERIFY(!app->textDa("Gerade gibt es keine"));
        QCOMPARE(app->textDa(inhalt), seite == "Einstellungen");
        QVERIFY(!app->finden("profilSpeichern"));
        if (!perReiter)
            app->foto("bedienung_fehler_" + (seite.isEmpty() ? reiter : seite).toLower());
        umstellen(Art::Demo);
        app->tippen(perReiter ? "reiter_" + reiter : QString("erneutVersuchen"));
        QVERIFY(app->warteAufText(inhalt));
        QTRY_VERIFY(!app->finden(zustand));
        keineWarnungen();
    }

    // A refresh that fails keeps what was there, says since when, and offers to retry.
    void alterInhaltBleibt() {
        starten(Art::Demo);
        waehlen("Rangliste", "rangliste");
        QVERIFY(app->warteAufText("Platz 7."));
        umstellen(Art::Offline);
        waehlen("Rangliste", "rangliste");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("veraltet"); }, 15000));
        QVERIFY(app->textDa("Stand "));
        QVERIFY(app->textDa("Platz 7."));
        QVERIFY(!app->finden("fehlerzustand"));
        app->foto("bedienung_veraltet");
        keineWarnungen();
    }

    // A service that does not answer: after a while the page says it still waits and
    // offers to stop; stopped, it keeps the content it had with its time, or shows the
    // error state, and the reply that comes after all changes nothing.
    void langesWarten_data() {
        QTest::addColumn<bool>("mitInhalt");
        QTest::newRow("mit altem Inhalt") << true;
        QTest::newRow("ohne Inhalt") << false;
    }

    void langesWarten() {
        QFETCH(bool, mitInhalt);
        starten(Art::Demo);
        app->auswerten("App.geduld = 1500"); // instead of ten seconds
        if (mitInhalt) {
            waehlen("Rangliste", "rangliste");
            QVERIFY(app->warteAufText("Platz 7."));
        }
        dienstAnhalten();
        app->tippen("reiter_Rangliste");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("warteAbbrechen"); }, 5000));
        QVERIFY(app->textDa("Der Server antwortet noch nicht"));
        QCOMPARE(app->textDa("Platz 7."), mitInhalt);
        app->foto(QString("bedienung_wartet_") + (mitInhalt ? "mit" : "ohne") + "_inhalt");
        app->tippen("warteAbbrechen");
        QVERIFY(!app->finden("warteAbbrechen"));
        QVERIFY(app->finden(mitInhalt ? "veraltet" : "fehlerzustand"));
        // A cancel, called so: not a server that did not answer.
        QVERIFY(app->textDa("Du hast das Warten auf die Antwort abgebrochen."));
        QVERIFY(!app->textDa("Der Server antwortet nicht."));
        // The stopped service ends now, which fails its requests: no word of it.
        umstellen(Art::Demo);
        QTest::qWait(500);
        QVERIFY(!app->textDa("In der App ist etwas schiefgegangen."));
        QVERIFY(!app->textDa("Der Netzdienst"));
        app->tippen("erneutVersuchen");
        QVERIFY(app->warteAufText("7.  Gehsteigfan"));
        keineWarnungen();
    }

    // A feedback sent says so on the form, not only in a toast that goes, until a new one
    // is begun.
    void feedbackGesendet() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        app->auswerten("App.stapel.oben.sterne = 4");
        app->tippen("feedbackSenden");
        QVERIFY(app->warteAufText("Danke für deine Rückmeldung!"));
        app->tippen("hinweis");
        QVERIFY(app->finden("feedbackGesendet"));
        QVERIFY(app->textDa("Gesendet: deine Rückmeldung ist angekommen."));
        app->auswerten("App.stapel.oben.sterne = 2");
        QVERIFY(!app->finden("feedbackGesendet"));
        keineWarnungen();
    }

    // Sent, the form gives way to the thanks: no empty form is left open, and the page
    // offers to leave or to write another one, on an empty form.
    void feedbackDanach_data() {
        QTest::addColumn<bool>("nochEine");
        QTest::newRow("fertig") << false;
        QTest::newRow("noch eine") << true;
    }

    void feedbackDanach() {
        QFETCH(bool, nochEine);
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        app->auswerten("App.stapel.oben.sterne = 4");
        app->schreiben("feedbackText", "Mehr Bankerl");
        app->tippen("feedbackSenden");
        QVERIFY(app->warteAufText("Gesendet: deine Rückmeldung ist angekommen."));
        QVERIFY(!app->finden("feedbackText"));
        QVERIFY(!app->finden("feedbackSenden"));
        app->tippen(nochEine ? "feedbackNochEine" : "feedbackFertig");
        if (!nochEine) {
            QTRY_COMPARE(oben(), QString("haupt"));
            QVERIFY(app->warten("mehr"));
        } else {
            QVERIFY(app->finden("feedbackText"));
            QCOMPARE(app->finden("feedbackText")->property("text").toString(), QString());
            QVERIFY(!app->finden("feedbackGesendet"));
            QVERIFY(app->textDa("Tippe zuerst auf einen der Sterne."));
        }
        keineWarnungen();
    }

    // One note at the foot at a time: while a reload waits, its note stands in for the one
    // of the failure before; given up, the page says since when it shows what it shows.
    void einHinweisZurZeit() {
        starten(Art::Demo);
        app->auswerten("App.geduld = 1500"); // instead of ten seconds
        waehlen("Rangliste", "rangliste");
        QVERIFY(app->warteAufText("Platz 7."));
        umstellen(Art::Offline);
        waehlen("Rangliste", "rangliste");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("veraltet"); }, 15000));
        dienstAnhalten();
        app->tippen("reiter_Rangliste");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("warteAbbrechen"); }, 5000));
        QVERIFY(!app->finden("veraltet"));
        app->foto("bedienung_wartet_statt_veraltet");
        app->tippen("warteAbbrechen");
        QVERIFY(app->finden("veraltet"));
        QVERIFY(app->textDa("Du hast das Warten auf die Antwort abgebrochen."));
        // A toast does not cover the note.
        app->auswerten("App.stapel.oben.gezeigt().melden('Gespeichert.')");
        QQuickItem* toast = app->finden("hinweis");
        QVERIFY(toast);
        QVERIFY(toast->mapToScene(QPointF(0, toast->height())).y() <=
                app->finden("veraltet")->mapToScene(QPointF()).y());
        keineWarnungen();
    }

    // Leaving a challenge asks first; no, or back, leaves everything as it was. The demo's
    // challenges ended in October 2026, so the page is given one that still runs.
    void challengeVerlassen_data() {
        QTest::addColumn<QString>("abbrechen");
        QTest::newRow("abbrechen") << "frageNein";
        QTest::newRow("zurück") << "";
    }

    void challengeVerlassen() {
        QFETCH(QString, abbrechen);
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Challenge', { challengeId: 1 })");
        QVERIFY(app->warten("challenge"));
        QTest::qWait(300); // slide-in
        QVERIFY(!app->finden("teilnehmenKnopf"));
        app->auswerten(
            "(function (s) { var c = s.c; c.to = '2099-12-31'; s.c = c })(App.stapel.oben)");
        app->tippen("teilnehmenKnopf");
        QVERIFY(app->finden("frage"));
        QVERIFY(app->textDa("Nicht mehr mitmachen?"));
        QCOMPARE(app->finden("frageJa")->property("art").toString(), QString("gefahr"));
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

    // "Jetzt einlösen" waits for the code, says so, and asks with the voucher's name; back
    // from the code leads to the voucher in its redeemed state.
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
        app->schreiben("codeFeld", "GHP-PIN-2026");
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
        taste(Qt::Key_Escape);
        QVERIFY(app->warten("gutschein"));
        QVERIFY(app->textDa("GHP-0815"));
        QVERIFY(!app->finden("einloesenKnopf"));
        // The lists say so too, though the backend's answers still offer it (the demo's do).
        taste(Qt::Key_Escape);
        QVERIFY(app->warten("gutscheine"));
        auto eingeloest = [this](const char* karte) {
            for (QObject* o : app->finden(karte)->findChildren<QObject*>())
                if (o->property("text").toString().startsWith("Eingelöst am")) return true;
            return false;
        };
        QVERIFY(eingeloest("gutschein_11"));
        app->tippen(app->finden("gutscheinAnsicht"), 0.75);
        QVERIFY(app->warteAufText("Eis am Schwedenplatz"));
        QVERIFY(eingeloest("gutschein_11"));
        keineWarnungen();
    }

    // "Code scannen" on the redeem page. This machine has no camera: the button is not
    // there, and the camera page says so. The live view is read only while the page is in
    // front and the window active: in the background, and with another page over it, what
    // a frame shows goes nowhere; back in front, the first code fills the code field and
    // closes the page.
    void codeScannen() {
        starten(Art::Demo);
        waehlen("Gutscheine", "gutscheine");
        oeffnen("gutschein_11", "gutschein");
        app->tippen("einloesenKnopf");
        QVERIFY(app->warten("einloesen"));
        QVERIFY(app->finden("bildKnopf"));
        QVERIFY(!app->finden("scanKnopf"));
        auto* knopf = app->view().rootObject()->findChild<QObject*>("scanKnopf");
        QVERIFY(knopf);
        QVERIFY(QMetaObject::invokeMethod(knopf, "geklickt"));
        QVERIFY(app->warten("kamera"));
        QVERIFY(app->textDa("Keine Kamera gefunden"));
        QVERIFY(!app->finden("kameraBild"));
        QObject* seite = app->view().rootObject()->findChild<QObject*>("kamera");
        auto* filter = qvariant_cast<QObject*>(app->auswerten("QrLeser.kamera"));
        QSignalSpy gelesen(filter, SIGNAL(gelesen(QString, bool)));
        // Xvfb has no window manager that would give the window the focus.
        app->view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&app->view()));
        QTRY_VERIFY(seite->property("laeuft").toBool());
        QVERIFY(filter->property("active").toBool());

        // A dark frame without a code: the page stays and knows it is too dark.
        app->kameraZeigen(kamerabild("", 0, 20));
        QVERIFY(gelesen.wait(30000));
        QCOMPARE(oben(), QString("kamera"));
        QVERIFY(seite->property("dunkel").toBool());

        // The window goes, and another page lies over the camera page: nothing is read.
        app->view().hide();
        QTRY_VERIFY(!seite->property("laeuft").toBool());
        QVERIFY(!filter->property("active").toBool());
        app->kameraZeigen(kamerabild("GHP-HINTEN", 6));
        app->view().show();
        app->view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&app->view()));
        QTRY_VERIFY(seite->property("laeuft").toBool());
        app->auswerten("App.oeffnen('BildWahl')");
        QVERIFY(app->warten("bildWahl"));
        QVERIFY(!seite->property("laeuft").toBool());
        app->kameraZeigen(kamerabild("GHP-DARUEBER", 6));
        QThreadPool::globalInstance()->waitForDone();
        app->auswerten("App.zurueck()");
        QVERIFY(app->warten("kamera"));
        QCOMPARE(gelesen.count(), 1);

        // The live view goes on giving frames until one is read; under emulation one
        // recognition of such a frame can take seconds, as for the dark frame above.
        const QImage code = kamerabild("GHP-SCAN-2026", 6);
        QVERIFY(QTest::qWaitFor(
            [&] {
                app->kameraZeigen(code);
                return oben() == "einloesen";
            },
            30000));
        QCOMPARE(app->finden("codeFeld")->property("text").toString(), QString("GHP-SCAN-2026"));
        QVERIFY(!filter->property("active").toBool());
        keineWarnungen();
    }

    // Signing out can be undone for a few seconds, as the platform does it; after it the
    // app is as without an account: the steps with the invitation to sign in, and back
    // leaves nothing stranded.
    void abmeldenRueckgaengig() {
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        app->tippen("abmelden");
        QVERIFY(app->textDa("Du wirst abgemeldet."));
        app->foto("bedienung_abmelden");
        app->tippen("hinweisAktion");
        QTest::qWait(6000);
        QCOMPARE(oben(), QString("haupt"));
        QVERIFY(app->finden("mehr"));
        app->tippen("abmelden");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("ohneKontoHinweis"); }, 10000));
        QCOMPARE(oben(), QString("haupt"));
        QVERIFY(app->finden("heute"));
        QVERIFY(!app->auswerten("App.angemeldet").toBool());
        waehlen("Rangliste", "einladungAnmelden");
        taste(Qt::Key_Escape);
        QVERIFY(app->finden("heute"));
        keineWarnungen();
    }

    // The sign-in lapses while feedback is typed: the sign-in page says why, checks the
    // password before it sends it, and signing in again leads back to the feedback with
    // its text. Or the user goes on without an account, not stranded on that page.
    void anmeldungVerloren_data() {
        QTest::addColumn<bool>("neuAnmelden");
        QTest::newRow("neu anmelden") << true;
        QTest::newRow("ohne Konto weiter") << false;
    }

    void anmeldungVerloren() {
        QFETCH(bool, neuAnmelden);
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        app->tippen("stern_4");
        app->schreiben("feedbackText", "Bitte mehr Challenges");
        umstellen(Art::OhneAnmeldung);
        app->tippen("feedbackSenden");
        QVERIFY(app->warten("anmelden"));
        QVERIFY(app->textDa("Die Anmeldung ist abgelaufen"));
        if (!neuAnmelden) {
            app->tippen("ohneKontoWeiter");
            QVERIFY(QTest::qWaitFor([&] { return app->finden("ohneKontoHinweis"); }, 10000));
            QCOMPARE(oben(), QString("haupt"));
            QVERIFY(!app->auswerten("App.angemeldet").toBool());
            keineWarnungen();
            return;
        }
        app->foto("bedienung_anmeldung_abgelaufen");
        umstellen(Art::Demo);
        // The page knows the address; a password too short is not sent.
        QVERIFY(!app->finden("anmeldenEmail")->property("text").toString().isEmpty());
        app->schreiben("anmeldenPasswort", "abc");
        app->tippen("anmeldenKnopf");
        QVERIFY(app->textDa("Das Passwort braucht mindestens 6 Zeichen."));
        QCOMPARE(oben(), QString("anmelden"));
        app->schreiben("anmeldenPasswort", "defgh");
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

    // All missing fields at once, each marked at its field as the sign-in marks them.
    void registrierenFehlendeFelder() {
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Registrieren')");
        QVERIFY(app->warten("registrieren"));
        QTest::qWait(300);
        app->tippen("registrierenKnopf");
        QCOMPARE(feldmeldungen(),
                 QStringList({"Bitte gib deine E-Mail-Adresse ein.", "Bitte gib dein Passwort ein.",
                              "Bitte gib einen Benutzernamen ein.", "Bitte wähle deinen Bezirk."}));
        QVERIFY(!app->finden("hinweis"));
        app->foto("bedienung_registrieren");
        // A password shorter than the form asks for is not sent; its field says so.
        app->schreiben("registrierenPasswort", "abc");
        app->tippen("registrierenKnopf");
        QVERIFY(app->textDa("Das Passwort braucht mindestens 6 Zeichen."));
        keineWarnungen();
    }

    // A missing district is marked at its field as a missing text is, in the colour of its
    // message, until one is chosen.
    void registrierenBezirkMarkiert() {
        starten(Art::Demo);
        app->auswerten("App.oeffnen('Registrieren')");
        QVERIFY(app->warten("registrieren"));
        QTest::qWait(300);
        const auto rand = [&](const QString& name) {
            for (QQuickItem* kind : app->finden(name)->childItems())
                if (kind->inherits("QQuickRectangle"))
                    return kind->property("border")
                        .value<QObject*>()
                        ->property("color")
                        .value<QColor>();
            return QColor();
        };
        const QColor ohneMeldung = rand("bezirk");
        app->tippen("registrierenKnopf");
        QVERIFY(app->textDa("Bitte wähle deinen Bezirk."));
        QColor rot;
        for (QQuickItem* item : sichtbareIn(app->obereSeite()))
            if (item->objectName() == "eingabeMeldung" &&
                item->property("text").toString() == "Bitte wähle deinen Bezirk.")
                rot = item->property("color").value<QColor>();
        QVERIFY(rot.isValid());
        QCOMPARE(rand("bezirk"), rot);
        app->finden("profilfelder")->setProperty("bezirk", "1070");
        QTRY_COMPARE(rand("bezirk"), ohneMeldung);
        keineWarnungen();
    }

    // The registration says what it sends and why, and links the campaign's privacy text
    // (an address set like the others); each password can be shown and hidden again.
    void registrierenDatenschutzUndPasswort() {
        qputenv("GHP_DATENSCHUTZ_ADRESSE", "https://kampagne.example.org/datenschutz");
        starten(Art::OhneAnmeldung);
        app->auswerten("App.oeffnen('Registrieren')");
        QVERIFY(app->warten("registrieren"));
        QVERIFY(app->finden("datenschutzHinweis"));
        QVERIFY(
            app->textDa("Bezirk, Geschlecht und Geburtsjahr für die Bestenliste deines Bezirks"));
        QVERIFY(app->finden("datenschutz"));
        QCOMPARE(app->auswerten("Dienst.datenschutz").toString(),
                 QString("https://kampagne.example.org/datenschutz"));
        qunsetenv("GHP_DATENSCHUTZ_ADRESSE");
        app->schreiben("registrierenPasswort", "geheim1");
        QQuickItem* feld = nullptr;
        for (QQuickItem* item : app->finden("registrierenPasswort")->findChildren<QQuickItem*>())
            if (item->inherits("QQuickTextInput")) feld = item;
        QVERIFY(feld);
        const int verdeckt = 2, klar = 0; // TextInput.Password, TextInput.Normal
        QCOMPARE(feld->property("echoMode").toInt(), verdeckt);
        app->tippen("passwortZeigen");
        QCOMPARE(feld->property("echoMode").toInt(), klar);
        QVERIFY(app->textDa("Verbergen"));
        app->tippen("passwortZeigen");
        QCOMPARE(feld->property("echoMode").toInt(), verdeckt);
        keineWarnungen();
    }

    // A refused sign-in, registration or password reset keeps its failure on the form, in
    // one sentence with the service's words one tap away; sent again, it goes.
    void formularFehler_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("felder");
        QTest::newRow("Anmelden") << "Anmelden"
                                  << "anmeldenKnopf"
                                  << "anmeldenEmail=geher@example.org;anmeldenPasswort=geheim1";
        QTest::newRow("Registrieren")
            << "Registrieren"
            << "registrierenKnopf"
            << "registrierenEmail=neu@example.org;registrierenPasswort=geheim1;benutzername=Geher";
        QTest::newRow("Passwort vergessen") << "PasswortVergessen"
                                            << "passwortVergessenKnopf"
                                            << "passwortEmail=geher@example.org";
    }

    void formularFehler() {
        QFETCH(QString, seite);
        QFETCH(QString, knopf);
        QFETCH(QString, felder);
        starten(Art::OhneAnmeldung);
        const QString name = seite.left(1).toLower() + seite.mid(1);
        app->auswerten("App.oeffnen('" + seite + "')");
        QVERIFY(app->warten(name));
        QTest::qWait(300); // slide-in
        for (const QString& feld : felder.split(';'))
            app->schreiben(feld.section('=', 0, 0), feld.section('=', 1));
        if (app->finden("profilfelder")) app->finden("profilfelder")->setProperty("bezirk", "1070");
        app->tippen(knopf);
        QVERIFY(QTest::qWaitFor([&] { return app->finden("formularFehler"); }, 15000));
        QVERIFY(app->textDa("Keine Verbindung zum Server."));
        QVERIFY(!app->textDa("127.0.0.1"));
        // It stays where the toasts go by themselves.
        QTest::qWait(app->auswerten("Stil.hinweisDauer").toInt() + 500);
        QVERIFY(app->finden("formularFehler"));
        app->tippen("detailsZeigen");
        QVERIFY(app->textDa("127.0.0.1"));
        app->foto("bedienung_formularfehler_" + name.toLower());
        umstellen(Art::Demo);
        app->tippen(knopf);
        QVERIFY(QTest::qWaitFor([&] { return !app->finden("formularFehler"); }, 15000));
        keineWarnungen();
    }

    // The profile is checked as the registration checks it: the name shows in the
    // leaderboard, a year of birth must be one a walker can have; nothing is sent then.
    void profilPruefen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("leerer Name") << ""
                                     << ""
                                     << "Bitte gib einen Benutzernamen ein.";
        QTest::newRow("nur Leerzeichen") << "   "
                                         << ""
                                         << "Bitte gib einen Benutzernamen ein.";
        QTest::newRow("Jahr 3025") << "Gehsteigfan"
                                   << "3025"
                                   << "Bitte gib ein Geburtsjahr zwischen";
    }

    void profilPruefen() {
        QFETCH(QString, name);
        QFETCH(QString, jahr);
        QFETCH(QString, meldung);
        starten(Art::Demo);
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Profil", "profil");
        app->finden("benutzername")->setProperty("text", name);
        app->auswerten("App.stapel.oben.flaeche.contentY = 0");
        if (!jahr.isEmpty()) {
            for (QQuickItem* item : app->sichtbare())
                if (item->property("beschriftung").toString().startsWith("Geburtsjahr"))
                    item->setProperty("text", jahr);
        }
        const int vorher = app->auswerten("App.letzteId").toInt();
        app->tippen("profilSpeichern");
        QTest::qWait(300);
        QCOMPARE(feldmeldungen().size(), 1);
        QVERIFY2(feldmeldungen().first().startsWith(meldung), qPrintable(feldmeldungen().first()));
        QCOMPARE(app->auswerten("App.letzteId").toInt(), vorher);
        QVERIFY(!app->textDa("Dein Profil ist gespeichert."));
        keineWarnungen();
    }

    // A send the user stops waiting for, or leaves, is not taken back (the service cannot):
    // the form says it is still being sent, leaving says so instead of "nothing saved", and
    // the outcome is told when it comes. Stopping to wait for a load is called a cancel.
    void versandNichtAbgewartet_data() {
        QTest::addColumn<bool>("verlassen");
        QTest::newRow("nicht mehr warten") << false;
        QTest::newRow("seite verlassen") << true;
    }

    void versandNichtAbgewartet() {
        QFETCH(bool, verlassen);
        starten(Art::Demo);
        app->auswerten("App.geduld = 1500"); // instead of ten seconds
        waehlen("Mehr", "mehr");
        oeffnen("mehr_Feedback", "feedback");
        app->auswerten("App.stapel.oben.sterne = 4");
        app->schreiben("feedbackText", "Mehr Bankerl");
        dienstAnhalten();
        app->tippen("feedbackSenden");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("warteAbbrechen"); }, 5000));
        QVERIFY(app->textDa("„Feedback“ wird gesendet. Der Server antwortet noch nicht."));
        if (verlassen) {
            taste(Qt::Key_Escape);
            QVERIFY(app->textDa("„Feedback“ wird noch gesendet."));
            QVERIFY(!app->textDa("noch nicht gespeichert"));
            app->tippen("frageJa");
            QTRY_COMPARE(oben(), QString("haupt"));
        } else {
            QCOMPARE(app->finden("warteAbbrechen")->property("text").toString(),
                     QString("Nicht mehr warten"));
            app->tippen("warteAbbrechen");
            QVERIFY(app->finden("formularFehler"));
            QVERIFY(app->textDa("aber es wird noch gesendet"));
            QVERIFY(!app->textDa("Der Server antwortet nicht"));
            // Not sent twice meanwhile.
            QCOMPARE(app->finden("feedbackSenden")->property("text").toString(),
                     QString("Wird gesendet …"));
            QVERIFY(!app->finden("feedbackSenden")->property("aktiv").toBool());
        }
        dienstAnhalten(true);
        // The form still there hears of it as of any reply; gone, the page on top tells.
        QVERIFY(app->warteAufText(verlassen ? "„Feedback“ ist doch noch angekommen."
                                            : "Gesendet: deine Rückmeldung ist angekommen."));
        QCOMPARE(app->finden("formularFehler"), nullptr);
        keineWarnungen();
    }

    // A sign-in no longer waited for can be sent again or left; the form says what becomes
    // of the one under way: arriving while the form is there, it signs in; arriving after
    // the user went back, it does not count.
    void anmeldungNichtAbgewartet_data() {
        QTest::addColumn<bool>("verlassen");
        QTest::newRow("bleiben") << false;
        QTest::newRow("zurückgehen") << true;
    }

    void anmeldungNichtAbgewartet() {
        QFETCH(bool, verlassen);
        starten(Art::OhneAnmeldung);
        umstellen(Art::Demo);
        app->auswerten("App.geduld = 1500"); // instead of ten seconds
        app->auswerten("App.oeffnen('Anmelden', { zurueckMoeglich: true })");
        QVERIFY(app->warten("anmelden"));
        QTest::qWait(300); // slide-in
        app->schreiben("anmeldenEmail", "geher@example.org");
        app->schreiben("anmeldenPasswort", "geheim1");
        // The demo service running, then stopped: the sign-in waits.
        app->auswerten("App.senden('status', {})");
        QTRY_COMPARE(app->auswerten("App.offen").toInt(), 0);
        dienstAnhalten();
        app->tippen("anmeldenKnopf");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("warteAbbrechen"); }, 5000));
        app->tippen("warteAbbrechen");
        QVERIFY(app->textDa("Deine Anmeldung ist aber schon unterwegs"));
        QVERIFY(app->textDa("oder zurückgehen – dann gilt sie nicht"));
        QCOMPARE(app->finden("anmeldenKnopf")->property("text").toString(), QString("Anmelden"));
        QVERIFY(app->finden("anmeldenKnopf")->property("aktiv").toBool());
        if (verlassen) {
            taste(Qt::Key_Escape);
            QTRY_COMPARE(oben(), QString("haupt"));
            dienstAnhalten(true);
            // The late sign-in is taken back, without a word of it.
            QTRY_VERIFY(app->auswerten("Object.keys(Versaende.offen).length === 0").toBool());
            QTest::qWait(300);
            QVERIFY(!app->auswerten("App.angemeldet").toBool());
            QVERIFY(!app->textDa("ist doch noch angekommen"));
        } else {
            dienstAnhalten(true);
            QVERIFY(QTest::qWaitFor([&] { return oben() == "haupt"; }, 10000));
            QVERIFY(app->auswerten("App.angemeldet").toBool());
        }
        keineWarnungen();
    }

    // The summary names its period and the user's district; the user's own row says so; the
    // list ends at the total the server announced; its tab chosen again shows it from the
    // top; back leads to today.
    void rangUndBestenliste() {
        starten(Art::Demo);
        waehlen("Rangliste", "rangliste");
        QVERIFY(app->warteAufText("Diese Woche: "));
        QVERIFY(app->textDa("im Bezirk Neubau"));
        QVERIFY(app->textDa("7.  Gehsteigfan · Du"));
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
        QObject* flaeche = app->finden("rangliste")->property("flaeche").value<QObject*>();
        QVERIFY(flaeche->property("contentY").toReal() > 0);
        app->tippen("reiter_Rangliste");
        QTRY_COMPARE(flaeche->property("contentY").toReal(), flaeche->property("originY").toReal());
        taste(Qt::Key_Escape); // back on a tab leads to today
        QVERIFY(app->finden("heute"));
        keineWarnungen();
    }

    // A month with only closed challenges says that none runs; one still running, joined or
    // open, keeps that sentence away. The server's lists are rearranged on the page, so the
    // case does not hang on the demo's dates.
    void keineLaufendeChallenge_data() {
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("keineLaeuft");
        QTest::newRow("alle vorbei") << "2000-01-31" << true;
        QTest::newRow("eine läuft") << "2999-12-31" << false;
    }

    void keineLaufendeChallenge() {
        QFETCH(QString, bis);
        QFETCH(bool, keineLaeuft);
        starten(Art::Demo);
        waehlen("Challenges", "challenges");
        QVERIFY(
            app->auswerten(QString("(function (s) { var l = s.liste; var offen = l.available[0]; "
                                   "offen.to = '%1'; s.liste = { joined: [], available: [offen], "
                                   "closed: l.closed }; return true })(%2)")
                               .arg(bis, "(function f(i) { if (i.objectName === 'challenges') "
                                         "return i; for (var k = 0; k < i.children.length; ++k) { "
                                         "var r = f(i.children[k]); if (r) return r } return null "
                                         "})(App.stapel.oben)"))
                .toBool());
        QTRY_COMPARE(app->textDa("Zum Mitmachen"), !keineLaeuft);
        QVERIFY(app->textDa("Abgeschlossen"));
        QCOMPARE(app->textDa("Gerade läuft keine Challenge."), keineLaeuft);
        keineWarnungen();
    }

    // A finished challenge shows how it ended and takes no one any more, also one the
    // user joined, which the list shows among the closed ones; "Punkte" explains itself.
    void ergebnisUndPunkte() {
        starten(Art::Demo);
        waehlen("Challenges", "challenges");
        QVERIFY(app->textDa("Abgeschlossen"));
        QVERIFY(!app->textDa("Meine Challenges"));
        QVERIFY(!app->textDa("Zum Mitmachen"));
        QVERIFY(!app->textDa("Dabei"));
        for (const char* challenge : {"challenge_1", "challenge_3"}) {
            oeffnen(challenge, "challenge");
            QVERIFY(app->finden("ergebnis"));
            QVERIFY(app->textDa("Ergebnis: "));
            QVERIFY(!app->finden("teilnehmenKnopf"));
            app->foto(QString("bedienung_") + challenge + "_ergebnis");
            taste(Qt::Key_Escape);
        }
        waehlen("Mehr", "mehr");
        app->tippen("punkte");
        QVERIFY(app->textDa("Einlösen verbraucht weder Schritte noch Punkte."));
        keineWarnungen();
    }
};

QTEST_MAIN(TestBedienung)
#include "tst_bedienung.moc"
