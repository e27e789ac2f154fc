// The phone's layer (app/qml/plattform/silica) on the test stand-in of Sailfish.Silica
// (tests/silica), driven as a user of the phone would: every page on the page stack, the
// pulley's refresh and retry, an empty list as the view's placeholder, the one-way steps as
// dialog pages (back cancels, accept goes on), sign-in with the keyboard's enter key moving
// on, signing out with a remorse cancelled and run out, and the cover with today's steps
// from the real step daemon, counting from the sensor daemon double, taken in only while
// the home screen shows it. The real QML runs on ghp-dienst with its demo answers; a QML
// warning fails the case, and so does any name the stand-in does not know.

#include "qrbilder.h"
#include "testumgebung.h"
#include "testumgebung_oberflaeche.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Nothing listens on port 1, so every request of the real service fails at once.
const char* const niemand = "https://127.0.0.1:1/";
// PageStatus.Active and Cover.Active.
const int aktiv = 2;

bool istTyp(QObject* objekt, const char* typ) {
    for (const QMetaObject* m = objekt->metaObject(); m; m = m->superClass())
        if (QByteArray(m->className()).startsWith(QByteArray(typ) + "_QMLTYPE")) return true;
    return false;
}

} // namespace

class TestSilica : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> heim;
    std::unique_ptr<Oberflaeche> app;
    // The app of the cases that only look and tap, kept from one to the next.
    bool geteilt = false;
    QProcess sensord;
    QProcess daemon;

    // The stand-in makes pages and the cover outside the window's QML context, so that they
    // see no name of it, as on the phone; a window that went with them would take them
    // along with their bindings still running. So they go first, as the stack and the
    // window let them go.
    void schliessen() {
        if (app) {
            app->auswerten("(App.fenster.cover = null, pageStack.clear())");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
    }

    void neuesHeim() {
        schliessen();
        heim.reset(new QTemporaryDir);
        qputenv("HOME", heim->path().toLocal8Bit());
    }

    // A new app in the current home, with the demo's answers (signed in) or without an
    // account.
    void starten(bool angemeldet) {
        schliessen();
        if (angemeldet)
            qputenv("GHP_ATTRAPPE", "1");
        else
            qunsetenv("GHP_ATTRAPPE");
        app.reset(new Oberflaeche(GHP_DIENST_PROGRAMM, GHP_QML_SILICA "/gassenhupf.qml", {540, 960},
                                  GHP_SILICA_ORDNER));
        QVERIFY(QTest::qWaitForWindowExposed(&app->view()));
        QVERIFY(oben("heute"));
    }

    // The shared app with the today page alone on the stack.
    void gemeinsam() {
        if (app && geteilt) {
            app->auswerten("App.neu('Haupt')");
            QVERIFY(oben("heute"));
            return;
        }
        neuesHeim();
        starten(true);
        geteilt = true;
    }

    QString obenName() {
        return app->auswerten("App.stapel.oben ? App.stapel.oben.objectName : ''").toString();
    }

    // The named page is on top, active, and no request is under way.
    bool oben(const QString& seite) {
        return QTest::qWaitFor(
            [&] {
                return obenName() == seite &&
                       app->auswerten("App.stapel.oben.status").toInt() == aktiv &&
                       !app->auswerten("App.beschaeftigt").toBool();
            },
            15000);
    }

    void oeffnen(const QString& ausdruck, const QString& seite) {
        app->auswerten(ausdruck);
        QVERIFY2(oben(seite), qPrintable(ausdruck + " öffnet nicht " + seite));
    }

    // The entries of the top page's pulley that show.
    QList<QQuickItem*> zugmenue() {
        QList<QQuickItem*> eintraege;
        for (QQuickItem* item : app->sichtbare())
            if (istTyp(item, "MenuItem") && istTyp(item->parentItem(), "PullDownMenu"))
                eintraege << item;
        return eintraege;
    }

    QQuickItem* zugeintrag(const QString& name) {
        for (QQuickItem* item : zugmenue())
            if (item->objectName() == name) return item;
        return nullptr;
    }

    // An entry of the pulley is chosen: the finger lets go of it.
    void ziehen(const QString& name) {
        QQuickItem* eintrag = zugeintrag(name);
        QVERIFY2(eintrag, qPrintable("kein Eintrag " + name + " im Zugmenü"));
        QVERIFY(eintrag->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(eintrag, "clicked"));
    }

    // A page action: in the pulley where the page has it there, else its button.
    void ausloesen(const QString& name) {
        if (zugeintrag(name))
            ziehen(name);
        else
            app->tippen(name);
    }

    // The user's swipe back.
    void wischen() {
        app->auswerten("pageStack.navigateBack()");
        QTest::qWait(100);
    }

    QObject* dasDeckblatt() { return app->view().rootObject()->findChild<QObject*>("deckblatt"); }
    // What the cover shows, as it took it in.
    int deckblattSchritte() {
        return dasDeckblatt()->property("anzeige").toMap().value("schritte", -1).toInt();
    }
    QString deckblattText(const char* name) {
        return dasDeckblatt()->findChild<QObject*>(name)->property("text").toString();
    }
    int heuteSchritte() {
        return app->auswerten("Schritte.erreichbar ? JSON.parse(Schritte.stand).schritteHeute : -1")
            .toInt();
    }
    // The app goes to the background (the home screen shows its cover) or comes back.
    void imHintergrund(bool ja) {
        app->auswerten(ja ? "App.fenster.deactivate()" : "App.fenster.activate()");
        QTRY_COMPARE(dasDeckblatt()->property("status").toInt() == aktiv, ja);
    }

    QList<QProcess*> dienstprozesse() {
        auto* dienst = app->view().rootContext()->contextProperty("Dienst").value<QObject*>();
        return dienst->findChildren<QProcess*>();
    }

    // The sensor daemon double walking five steps a second, and the step daemon counting
    // from it, in a new home.
    void schritteZaehlen(const QMap<QDate, int>& tage) {
        neuesHeim();
        QVERIFY(tagebuchSchreiben(heim->path(), tage));
        QVERIFY(QDir().mkpath(heim->filePath("sensorfw")));
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("DBUS_SYSTEM_BUS_ADDRESS", umgebung.value("DBUS_SESSION_BUS_ADDRESS"));
        umgebung.insert("SENSORFW_SOCKET_PATH", heim->filePath("sensorfw"));
        sensord.setProcessEnvironment(umgebung);
        sensord.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sensord.start(GHP_SENSORD_PROGRAMM, {"--stand", "1000", "--gehen", "5"});
        QVERIFY(sensord.waitForReadyRead(10000));
        QVERIFY(schrittdaemonStarten(daemon, GHP_SCHRITTE_PROGRAMM, heim->path()));
    }

    void beenden(QProcess& prozess) {
        if (prozess.state() == QProcess::NotRunning) return;
        prozess.terminate();
        prozess.waitForFinished();
    }

private slots:
    void initTestCase() {
        warnungenSammeln();
        QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
        qputenv("QT_SENSORS_LOAD_PLUGINS", "0");
        for (const char* adresse : {"GHP_API_BASIS", "GHP_KONTO_BASIS", "GHP_TOKEN_ADRESSE"})
            qputenv(adresse, niemand);
    }

    void init() { gesammelteWarnungen().clear(); }

    void cleanup() {
        keineWarnungen();
        if (geteilt) return;
        schliessen();
        beenden(daemon);
        beenden(sensord);
    }

    void cleanupTestCase() { schliessen(); }

    // Every page opens as a page of the phone's stack, with its header, its content and no
    // more than four entries in its pulley; the pages that load have "Aktualisieren" there.
    void seiten_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("aktualisierbar");
        const auto seite = [](const char* name, const char* ausdruck, const char* objekt,
                              const char* text, bool aktualisierbar) {
            QTest::newRow(name) << QString(ausdruck) << QString(objekt) << QString(text)
                                << aktualisierbar;
        };
        seite("Heute", "0", "heute", "von 8.000 Schritten", true);
        seite("Rangliste", "App.bereichOeffnen('Rangliste')", "rangliste", "Platz 1.532.", true);
        seite("Challenges", "App.bereichOeffnen('Challenges')", "challenges", "Grätzlrunde Neubau",
              true);
        seite("Challenge", "App.oeffnen('Challenge', { challengeId: 1 })", "challenge",
              "Donaukanalgeher", true);
        seite("Gutscheine", "App.bereichOeffnen('Gutscheine')", "gutscheine",
              "Melange im Kaffeehaus", true);
        seite("Gutschein", "App.oeffnen('Gutschein', { gutscheinId: 11 })", "gutschein",
              "Pro Person ein Gutschein.", true);
        seite("Einlösen", "App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange' } })",
              "einloesen", "Gib zuerst den Code aus dem Geschäft ein.", false);
        seite("Mehr", "App.bereichOeffnen('Mehr')", "mehr", "Gehsteigfan", true);
        seite("Profil", "App.oeffnen('Profil')", "profil", "Bestätigungs-E-Mail", true);
        seite("Verlauf", "App.oeffnen('Verlauf')", "verlauf", "Die letzten 14 Tage", true);
        seite("Rückblick", "App.oeffnen('Rueckblick')", "rueckblick", "Barcelona", true);
        seite("Hochladen", "App.oeffnen('Hochladen')", "hochladen", "Zuletzt hochgeladen", true);
        seite("Einstellungen", "App.oeffnen('Einstellungen')", "einstellungen",
              "Empfindlichkeit des Sensors", true);
        seite("Feedback", "App.oeffnen('Feedback')", "feedback", "Wie gefällt dir Gassenhupf?",
              false);
        seite("Anmelden", "App.oeffnen('Anmelden', { zurueckMoeglich: true })", "anmelden",
              "Willkommen bei Gassenhupf", false);
        seite("Registrieren", "App.oeffnen('Registrieren')", "registrieren", "Über dich", false);
        seite("Passwort", "App.oeffnen('PasswortVergessen')", "passwortVergessen", "Link schicken",
              false);
        seite("Bildwahl", "App.oeffnen('BildWahl')", "bildWahl", "Bild wählen", false);
        seite("Ohne Konto",
              "App.oeffnen('OhneKonto', { bereich: 'Gutscheine', zurueckMoeglich: true })",
              "ohneKonto", "Noch nicht angemeldet", false);
    }

    void seiten() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, text);
        QFETCH(bool, aktualisierbar);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QVERIFY2(app->warteAufText(text), qPrintable(text));
        QObject* oben = app->auswerten("App.stapel.oben").value<QObject*>();
        QVERIFY(istTyp(oben, "Page"));
        QCOMPARE(oben->property("backNavigation").toBool(), seite != "heute");
        const QString titel = oben->property("titel").toString();
        bool kopf = false;
        for (QQuickItem* item : app->sichtbare())
            kopf = kopf || (istTyp(item, "PageHeader") && item->property("title") == titel);
        QVERIFY2(kopf, qPrintable("kein Seitenkopf „" + titel + "“"));
        const QList<QQuickItem*> eintraege = zugmenue();
        QVERIFY(eintraege.size() <= 4);
        bool neuLaden = false;
        for (QQuickItem* eintrag : eintraege)
            neuLaden = neuLaden || eintrag->objectName() == "aktualisieren";
        QCOMPARE(neuLaden, aktualisierbar);
        if (QStringList{"heute", "rangliste", "gutschein", "mehr", "einstellungen"}.contains(seite))
            app->foto("silica_" + seite);
    }

    // No tab bar on the phone: the today page's rows lead to the areas, its pulley to the
    // settings and the history; the swipe back returns to it.
    void bereiche_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("seite");
        for (const char* bereich : {"Rangliste", "Challenges", "Gutscheine", "Mehr"})
            QTest::addRow("%s", bereich)
                << QString("bereich_") + bereich << QString(bereich).toLower();
        for (const char* seite : {"Einstellungen", "Verlauf"})
            QTest::addRow("Zugmenü %s", seite)
                << QString("zug_") + seite << QString(seite).toLower();
    }

    void bereiche() {
        QFETCH(QString, weg);
        QFETCH(QString, seite);
        gemeinsam();
        if (weg.startsWith("zug_"))
            ziehen(weg);
        else
            app->tippen(weg);
        QVERIFY(oben(seite));
        wischen();
        QVERIFY(oben("heute"));
    }

    // Turned to landscape, the pages fill the wider screen and nothing reaches past it.
    void quer_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Heute") << "0"
                               << "heute";
        QTest::newRow("Rangliste") << "App.bereichOeffnen('Rangliste')"
                                   << "rangliste";
        QTest::newRow("Einstellungen") << "App.oeffnen('Einstellungen')"
                                       << "einstellungen";
    }

    void quer() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        gemeinsam();
        app->view().resize(960, 540);
        oeffnen(ausdruck, seite);
        QTRY_COMPARE(app->auswerten("App.stapel.oben.width").toInt(), 960);
        QCOMPARE(app->auswerten("App.stapel.oben.isLandscape").toBool(), true);
        for (QQuickItem* item : app->sichtbare()) {
            if (!item->inherits("QQuickText")) continue;
            const QRectF flaeche = item->mapRectToScene(QRectF(0, 0, item->width(), 0));
            QVERIFY2(flaeche.left() >= -0.5 && flaeche.right() <= 960.5,
                     qPrintable(item->property("text").toString()));
        }
        if (seite == "heute") app->foto("silica_quer_heute");
        app->view().resize(540, 960);
    }

    // The phone's controls set what the page keeps: a text switch and a slider in the
    // settings, a combo box for the history's period.
    void bedienelemente() {
        gemeinsam();
        oeffnen("App.oeffnen('Einstellungen')", "einstellungen");
        app->tippen("zielMelden");
        QTRY_VERIFY(app->auswerten("App.einstellungen.zielMelden === false").toBool());
        app->tippen(app->finden("schrittlaenge"), 1);
        QTRY_COMPARE(app->auswerten("App.einstellungen.schrittlaenge").toDouble(), 1.5);
        QCOMPARE(app->finden("schrittlaenge")->property("wert").toDouble(), 1.5);

        oeffnen("App.oeffnen('Verlauf')", "verlauf");
        QQuickItem* liste = app->finden("zeitraum")->childItems().value(0);
        QVERIFY(liste && istTyp(liste, "ComboBox"));
        QCOMPARE(liste->property("value").toString(), QString("Tag"));
        QObject* woche = nullptr;
        for (QQuickItem* eintrag : liste->property("menu").value<QQuickItem*>()->childItems())
            if (eintrag->property("text") == "Woche") woche = eintrag;
        QVERIFY(woche);
        QVERIFY(QMetaObject::invokeMethod(woche, "clicked"));
        QVERIFY(app->warteAufText("Die letzten 12 Wochen"));
        QVERIFY(oben("verlauf"));
        QVERIFY(app->textDa("pro Woche im Schnitt"));
        QCOMPARE(liste->property("value").toString(), QString("Woche"));
    }

    // "Aktualisieren" in the pulley loads the page again.
    void aktualisieren() {
        gemeinsam();
        oeffnen("App.bereichOeffnen('Rangliste')", "rangliste");
        const QDateTime vorher = app->auswerten("App.stapel.oben.stand").toDateTime();
        QTest::qWait(20);
        ziehen("aktualisieren");
        QTRY_VERIFY(app->auswerten("App.stapel.oben.stand").toDateTime() > vorher);
        QVERIFY(oben("rangliste"));
    }

    // A list that is empty says so as the view's placeholder; the choice above it stays.
    void leereListe() {
        gemeinsam();
        oeffnen("App.bereichOeffnen('Gutscheine')", "gutscheine");
        QVERIFY(!app->finden("leerhinweis"));
        app->auswerten("App.stapel.oben.liste = []");
        QTRY_VERIFY(app->finden("leerhinweis"));
        QVERIFY(app->textDa("Gerade gibt es keine Gutscheine."));
        QVERIFY(app->finden("gutscheinAnsicht"));
        app->foto("silica_leere_liste");
    }

    // A load that fails shows the busy label while it waits, then the error as the view's
    // placeholder; "Erneut versuchen" in the pulley loads it once the service answers.
    void fehlerErneut() {
        gemeinsam();
        for (QProcess* prozess : dienstprozesse())
            QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
        app->auswerten("App.bereichOeffnen('Rangliste')");
        QTRY_COMPARE(obenName(), QString("rangliste"));
        QVERIFY(app->warteAufText("Wird geladen"));
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        QVERIFY(QTest::qWaitFor([&] { return app->finden("fehlerzustand"); }, 5000));
        QVERIFY(app->textDa("In der App ist etwas schiefgegangen."));
        QVERIFY(!app->textDa("Platz 1.532."));
        app->foto("silica_fehler");
        ziehen("erneutVersuchen");
        QVERIFY(app->warteAufText("Platz 1.532."));
        QVERIFY(!app->finden("fehlerzustand"));
        QVERIFY(zugeintrag("aktualisieren"));
    }

    // The one-way steps ask on a dialog page: back cancels and leaves everything as it
    // was, accepting takes the step. Typed input holds the swipe back; the pulley's "Zurück"
    // asks before it is lost. The demo's challenges ended in October 2026, so the challenge
    // page is given one that still runs.
    void dialoge_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("ja");
        QTest::addColumn<bool>("annehmen");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("text");
        const QString einloesen =
            "App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange im Kaffeehaus' } })";
        const QString challenge = "App.oeffnen('Challenge', { challengeId: 1 })";
        const QString laeuft =
            "(function (s) { var c = s.c; c.to = '2099-12-31'; s.c = c })(App.stapel.oben)";
        QTest::newRow("einlösen, zurück") << einloesen << "einloesen"
                                          << ""
                                          << "codeFeld"
                                          << "jetztEinloesen"
                                          << "Jetzt einlösen?"
                                          << "Einlösen" << false << "einloesen"
                                          << "Jetzt einlösen";
        QTest::newRow("einlösen") << einloesen << "einloesen"
                                  << ""
                                  << "codeFeld"
                                  << "jetztEinloesen"
                                  << "Jetzt einlösen?"
                                  << "Einlösen" << true << "einloesen"
                                  << "GHP-0815";
        QTest::newRow("challenge, zurück") << challenge << "challenge" << laeuft << ""
                                           << "teilnehmenKnopf"
                                           << "Nicht mehr mitmachen?"
                                           << "Verlassen" << false << "challenge"
                                           << "Nicht mehr mitmachen";
        QTest::newRow("challenge verlassen") << challenge << "challenge" << laeuft << ""
                                             << "teilnehmenKnopf"
                                             << "Nicht mehr mitmachen?"
                                             << "Verlassen" << true << "challenge"
                                             << "Du machst bei dieser Challenge nicht mehr mit.";
        QTest::newRow("verwerfen, zurück") << "App.oeffnen('Feedback')"
                                           << "feedback"
                                           << ""
                                           << "feedbackText"
                                           << "zurueckVerwerfen"
                                           << "Änderungen verwerfen?"
                                           << "Verwerfen" << false << "feedback"
                                           << "Super";
        QTest::newRow("verwerfen") << "App.oeffnen('Feedback')"
                                   << "feedback"
                                   << ""
                                   << "feedbackText"
                                   << "zurueckVerwerfen"
                                   << "Änderungen verwerfen?"
                                   << "Verwerfen" << true << "heute"
                                   << "von 8.000 Schritten";
    }

    void dialoge() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, vorher);
        QFETCH(QString, feld);
        QFETCH(QString, aktion);
        QFETCH(QString, frage);
        QFETCH(QString, ja);
        QFETCH(bool, annehmen);
        QFETCH(QString, danach);
        QFETCH(QString, text);
        gemeinsam();
        oeffnen(ausdruck, seite);
        if (!vorher.isEmpty()) app->auswerten(vorher);
        if (!feld.isEmpty()) {
            app->schreiben(feld, "Super");
            QCOMPARE(app->auswerten("App.stapel.oben.ungespeichert").toBool(), true);
            wischen();
            QCOMPARE(obenName(), seite);
        }
        ausloesen(aktion);
        QVERIFY(oben("frage"));
        QVERIFY(app->textDa(frage));
        QCOMPARE(app->finden("frageKopf")->property("acceptText").toString(), ja);
        if (!annehmen) app->foto("silica_frage_" + seite);
        if (annehmen)
            app->tippen("frageKopf");
        else
            wischen();
        QVERIFY(oben(danach));
        QVERIFY2(app->warteAufText(text), qPrintable(text));
        QCOMPARE(app->textDa("GHP-0815"), annehmen && seite == "einloesen");
        QCOMPARE(app->textDa("Du machst bei dieser Challenge nicht mehr mit."),
                 annehmen && seite == "challenge");
    }

    // The camera page is a page of the phone's stack. This machine has no camera: the redeem
    // page offers no scanning, and the camera page, opened all the same, says so. The live
    // view is read only while the page is active and the app in front: the app in the
    // background and a page pushed over it stop it. Back, the swipe, closes the page; a code
    // read closes it and fills the code field.
    void kameraSeite() {
        gemeinsam();
        oeffnen("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange' } })",
                "einloesen");
        QVERIFY(app->finden("bildKnopf"));
        QVERIFY(!app->finden("scanKnopf"));
        auto* einloesen = qvariant_cast<QObject*>(app->auswerten("App.stapel.oben"));
        auto* knopf = einloesen->findChild<QObject*>("scanKnopf");
        QVERIFY(knopf);
        QVERIFY(QMetaObject::invokeMethod(knopf, "geklickt"));
        QVERIFY(oben("kamera"));
        QVERIFY(app->textDa("Keine Kamera gefunden"));
        auto* seite = qvariant_cast<QObject*>(app->auswerten("App.stapel.oben"));
        auto* filter = qvariant_cast<QObject*>(app->auswerten("QrLeser.kamera"));
        auto laeuft = [&] {
            return seite->property("laeuft").toBool() && filter->property("active").toBool();
        };
        QVERIFY(laeuft());

        imHintergrund(true);
        QVERIFY(!seite->property("laeuft").toBool());
        QVERIFY(!filter->property("active").toBool());
        imHintergrund(false);
        QVERIFY(laeuft());
        oeffnen("App.oeffnen('BildWahl')", "bildWahl");
        QVERIFY(!seite->property("laeuft").toBool());
        QVERIFY(!filter->property("active").toBool());
        wischen();
        QVERIFY(oben("kamera"));
        QVERIFY(laeuft());
        wischen();
        QVERIFY(oben("einloesen"));
        QVERIFY(!filter->property("active").toBool());

        QVERIFY(QMetaObject::invokeMethod(knopf, "geklickt"));
        QVERIFY(oben("kamera"));
        const QImage code = kamerabild("GHP-SCAN-2026", 6);
        QVERIFY(QTest::qWaitFor([&] {
            app->kameraZeigen(code);
            return obenName() == "einloesen";
        }));
        QVERIFY(oben("einloesen"));
        QCOMPARE(app->finden("codeFeld")->property("text").toString(), QString("GHP-SCAN-2026"));
    }

    // Signing in with the keyboard: enter in the address moves on to the password, enter
    // there signs in. Signed in from the today page, it is on top again; from an area's
    // invitation, the area itself takes the invitation's place. On the today page the
    // question whether the steps go to the campaign comes as a dialog, and back says "Nicht
    // jetzt".
    void anmelden_data() {
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("knopf");
        QTest::newRow("von heute") << ""
                                   << "ohneKontoAnmelden";
        QTest::newRow("von den Gutscheinen") << "bereich_Gutscheine"
                                             << "einladungAnmelden";
    }

    void anmelden() {
        QFETCH(QString, bereich);
        QFETCH(QString, knopf);
        geteilt = false;
        neuesHeim();
        starten(false);
        QVERIFY(app->finden("ohneKontoHinweis"));
        if (!bereich.isEmpty()) {
            app->tippen(bereich);
            QVERIFY(oben("ohneKonto"));
        }
        app->tippen(knopf);
        QVERIFY(oben("anmelden"));
        qputenv("GHP_ATTRAPPE", "1"); // the next request starts the service with the demo
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        app->schreiben("anmeldenEmail", "geher@example.org");
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QTRY_VERIFY(app->finden("anmeldenPasswort")->property("activeFocus").toBool());
        for (const char zeichen : QByteArray("geheim1"))
            QTest::keyClick(&app->view(), zeichen);
        QCOMPARE(app->finden("anmeldenPasswort")->property("text").toString(), QString("geheim1"));
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QTRY_VERIFY(app->auswerten("App.angemeldet").toBool());
        if (!bereich.isEmpty()) {
            QVERIFY(oben("gutscheine"));
            QVERIFY(app->warteAufText("Melange im Kaffeehaus"));
            wischen();
        }
        QVERIFY(oben("frage"));
        QVERIFY(app->textDa("Schritte an die Kampagne senden?"));
        QCOMPARE(app->finden("frageKopf")->property("cancelText").toString(),
                 QString("Nicht jetzt"));
        wischen();
        QVERIFY(oben("heute"));
        QVERIFY(!app->finden("ohneKontoHinweis"));
        QCOMPARE(app->auswerten("App.einstellungen.hochladen === true").toBool(), false);
    }

    // Signing out can be undone while the remorse runs; run out, the app is as without an
    // account: the steps with the invitation to sign in.
    void abmelden_data() {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("abgebrochen") << true;
        QTest::newRow("abgelaufen") << false;
    }

    void abmelden() {
        QFETCH(bool, abbrechen);
        geteilt = false;
        neuesHeim();
        starten(true);
        oeffnen("App.bereichOeffnen('Mehr')", "mehr");
        app->tippen("abmelden");
        QVERIFY(app->finden("reue"));
        QVERIFY(app->textDa("Du wirst abgemeldet."));
        QVERIFY(app->finden("reue")->property("pending").toBool());
        app->foto("silica_abmelden");
        if (abbrechen) {
            app->tippen("reue");
            QVERIFY(!app->finden("reue"));
            QTest::qWait(300);
            QCOMPARE(obenName(), QString("mehr"));
            QVERIFY(app->auswerten("App.angemeldet").toBool());
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return !app->auswerten("App.angemeldet").toBool(); }, 10000));
        QVERIFY(oben("heute"));
        QVERIFY(app->finden("ohneKontoHinweis"));
        QVERIFY(app->textDa("Du bist abgemeldet."));
    }

    // The cover shows today's steps, the goal and the streak as the step daemon counts
    // them, but takes them in only while the home screen shows it: unseen it keeps what it
    // last showed, and the daemon is asked only while the today page is in front or the
    // cover is seen. It says plainly when counting is off and when the daemon is gone; its
    // action asks the daemon at once.
    void deckblatt() {
        geteilt = false;
        const QDate heute = QDate::currentDate();
        schritteZaehlen({{heute.addDays(-3), 9000},
                         {heute.addDays(-2), 9100},
                         {heute.addDays(-1), 9200},
                         {heute, 4000}});
        if (QTest::currentTestFailed()) return;
        starten(true);

        // Unseen, the cover takes in nothing, while the today page follows the walker.
        QVERIFY(app->auswerten("Schritte.aktiv").toBool());
        QTRY_VERIFY(heuteSchritte() > 4000);
        QCOMPARE(deckblattSchritte(), -1);

        imHintergrund(true);
        QVERIFY(app->auswerten("Schritte.aktiv").toBool());
        QTRY_VERIFY(deckblattSchritte() > 4000);
        const int gesehen = deckblattSchritte();
        QTRY_VERIFY(deckblattSchritte() > gesehen);
        QCOMPARE(deckblattText("deckblattZiel"), QString("von 8.000 Schritten"));
        QCOMPARE(deckblattText("deckblattSerie"), QString("3 Tage in Folge"));

        // Back in front: the cover keeps its last steps while the page shows new ones.
        imHintergrund(false);
        const int zuletzt = deckblattSchritte();
        QTRY_VERIFY(heuteSchritte() > zuletzt + 10);
        QCOMPARE(deckblattSchritte(), zuletzt);
        oeffnen("App.bereichOeffnen('Mehr')", "mehr");
        QVERIFY(!app->auswerten("Schritte.aktiv").toBool());

        // Counting switched off, then the daemon gone: the cover says so.
        imHintergrund(true);
        app->auswerten("App.senden('einstellungen_setzen', { zaehlen: false })");
        QTRY_COMPARE(deckblattText("deckblattZustand"), QString("Zählen aus"));
        beenden(daemon);
        QObject* aktion = nullptr;
        for (QObject* objekt : dasDeckblatt()->findChildren<QObject*>())
            if (istTyp(objekt, "CoverAction")) aktion = objekt;
        QVERIFY(aktion);
        QVERIFY(QMetaObject::invokeMethod(aktion, "triggered"));
        QTRY_COMPARE(deckblattText("deckblattZustand"), QString("Schrittzähler antwortet nicht"));
    }
};

QTEST_MAIN(TestSilica)
#include "tst_silica.moc"
