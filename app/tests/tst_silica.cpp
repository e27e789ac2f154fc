// The phone's layer (app/qml/plattform/silica) on the test stand-in of Sailfish.Silica
// (tests/silica), driven as a user of the phone would: every page on the page stack, the
// pulley's refresh and retry, an empty list as the view's placeholder, the one-way steps as
// dialog pages (back cancels, accept goes on), sign-in with the keyboard's enter key moving
// on, signing out with a remorse cancelled, run out and cut short by leaving the page,
// combo boxes that keep the page's value and long lists on a page of their own, figures
// that keep their gap with their labels right under them, every page type turning with the
// phone, controls labelled as Silica's are, buttons centred and whole, no text cut, and
// the cover with today's steps from the real step daemon,
// counting from the sensor daemon double, taken in only while the home screen shows it,
// the daemon left alone while the app is hidden. The real QML runs on ghp-dienst with its
// demo answers; a QML warning fails the case, so does an overwritten binding of a Silica
// component, and so does any name the stand-in does not know.

#include "ghp_fakten.h"
#include "qrbilder.h"
#include "testumgebung.h"
#include "testumgebung_oberflaeche.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Nothing listens on port 1, so every request of the real service fails at once.
const char* const niemand = "https://127.0.0.1:1/";
// PageStatus.Active and Cover.Active.
const int aktiv = 2;

// The types of the stand-in's module, as its qmldir names them.
QStringList silicaTypen() {
    QFile qmldir(GHP_SILICA_ORDNER "/Sailfish/Silica/qmldir");
    if (!qmldir.open(QIODevice::ReadOnly)) return {};
    QStringList typen;
    for (const QString& zeile : QString::fromUtf8(qmldir.readAll()).split('\n')) {
        const QStringList teile = zeile.split(' ', Qt::SkipEmptyParts);
        if (teile.size() == 3 && teile.at(2).endsWith(".qml")) typen << teile.at(0);
    }
    return typen;
}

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

    // The combo box of that label on the top page, and the text it should show: that of
    // the option its Auswahl holds, or "Bitte wählen".
    QQuickItem* kombi(const QString& beschriftung) {
        for (QQuickItem* item : app->sichtbare())
            if (istTyp(item, "ComboBox") && item->property("label") == beschriftung) return item;
        return nullptr;
    }
    static QString gehalten(QQuickItem* liste) {
        QObject* auswahl = liste->parentItem();
        const QVariant wert = auswahl->property("wert");
        for (const QVariant& option : auswahl->property("optionen").toList())
            if (option.toMap().value("wert") == wert)
                return option.toMap().value("text").toString();
        return "Bitte wählen";
    }

    // The user picks an entry of a combo box: in its menu, or with more than five entries
    // on the list page that the box opens.
    void waehlen(QQuickItem* liste, const QString& text) {
        if (liste->parentItem()->property("optionen").toList().size() > 5) {
            listeOeffnen(liste);
            QQuickItem* zeile = nullptr;
            for (QQuickItem* item : app->sichtbare())
                if (item->objectName() == "comboBoxEintrag" && item->property("text") == text)
                    zeile = item;
            QVERIFY2(zeile, qPrintable("keine Zeile " + text));
            app->tippen(zeile);
            return;
        }
        QObject* eintrag = nullptr;
        for (QQuickItem* item : liste->property("menu").value<QQuickItem*>()->childItems())
            if (istTyp(item, "MenuItem") && item->property("text") == text) eintrag = item;
        QVERIFY2(eintrag, qPrintable("kein Eintrag " + text));
        QVERIFY(QMetaObject::invokeMethod(eintrag, "clicked"));
    }
    void listeOeffnen(QQuickItem* liste) {
        app->tippen(liste);
        QVERIFY(oben("comboBoxListe"));
    }

    // How many requests the app has sent so far.
    int anfragen() { return app->auswerten("App.letzteId").toInt(); }

    // The user's swipe back.
    void wischen() {
        app->auswerten("pageStack.navigateBack()");
        QTest::qWait(100);
    }

    // The phone turned on its side, with the page on top turned too.
    void querStellen() {
        app->view().resize(960, 540);
        QTRY_VERIFY(app->auswerten("App.stapel.oben.isLandscape").toBool());
    }

    // The visible texts that are cut (elided, faded, or wider than their box without
    // wrapping) or reach past the window's edge, with where they come from.
    QStringList abgeschnitten() {
        QStringList liste;
        const qreal breite = app->view().width();
        for (QQuickItem* item : app->sichtbare()) {
            if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
                continue;
            const bool umbricht = item->property("wrapMode").toInt() != 0;
            const QRectF flaeche = item->mapRectToScene(
                QRectF(0, 0, qMax(item->width(), item->property("paintedWidth").toReal()), 1));
            if (item->property("truncated").toBool() ||
                (!umbricht && item->property("paintedWidth").toReal() > item->width() + 0.5) ||
                flaeche.left() < -0.5 || flaeche.right() > breite + 0.5) {
                QQmlContext* kontext = qmlContext(item);
                liste << (kontext ? kontext->baseUrl().fileName() : QString()) + ": " +
                             item->property("text").toString();
            }
        }
        return liste;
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
        // The window gets its activation back a little after it shows again.
        QTRY_COMPARE(app->auswerten("App.fenster.applicationActive").toBool(), !ja);
    }

    // The cover's texts as the home screen draws it: all above its action.
    void ueberDerAktion() {
        auto* deckblatt = qobject_cast<QQuickItem*>(dasDeckblatt());
        QQuickItem* halter = deckblatt->parentItem();
        halter->setVisible(true);
        const qreal grenze = deckblatt->property("coverActionArea").value<QQuickItem*>()->y();
        QStringList darunter;
        for (QQuickItem* item : sichtbareIn(deckblatt)) {
            const QRectF flaeche =
                item->mapRectToItem(deckblatt, QRectF(0, 0, item->width(), item->height()));
            if (item->inherits("QQuickText") && flaeche.bottom() > grenze + 0.5)
                darunter << item->property("text").toString();
        }
        halter->setVisible(false);
        QVERIFY2(grenze > 0 && darunter.isEmpty(), qPrintable(darunter.join(", ")));
    }

    // The calls that reach the step daemon on the bus while the app is hidden (another
    // app, the lock screen, a dark display: neither the app nor its cover shows) for a
    // while longer than the four seconds of its clock, and the requests the app sends
    // meanwhile.
    void verdecktZaehlen(int& aufrufe, int& anfragenDabei, int dauer) {
        QProcess monitor;
        monitor.start("dbus-monitor",
                      {"--session", "type='method_call',interface='" GHP_SCHRITTE_NAME "'"});
        QVERIFY(monitor.waitForReadyRead(10000));
        app->auswerten("__silicaTelefon.verdeckt = true");
        QTRY_VERIFY(!app->auswerten("App.fenster.applicationActive").toBool());
        QCOMPARE(dasDeckblatt()->property("status").toInt() == aktiv, false);
        QTest::qWait(300);
        monitor.readAllStandardOutput();
        const int vorher = anfragen();
        QTest::qWait(dauer);
        aufrufe = monitor.readAllStandardOutput().count("method call");
        anfragenDabei = anfragen() - vorher;
        monitor.kill();
        monitor.waitForFinished();
        app->auswerten("__silicaTelefon.verdeckt = false");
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
        // An overwritten binding of a Silica component fails a case like a warning: the
        // layer must not end a binding Silica puts on its own properties, nor bind what
        // Silica assigns itself.
        bindungenPruefen(silicaTypen());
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
    // more than four entries in its pulley, and no pulley without any; the pages that load
    // have "Aktualisieren" there. Every page turns with the phone to landscape.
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
        seite("Rangliste", "App.bereichOeffnen('Rangliste')", "rangliste", "Platz 7.", true);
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
        seite("Profil", "App.oeffnen('Profil')", "profil", "Bestätigung neu senden", false);
        seite("Verlauf", "App.oeffnen('Verlauf')", "verlauf", "Die letzten 14 Tage", true);
        seite("Rückblick", "App.oeffnen('Rueckblick')", "rueckblick", "Deine stärksten Tage", true);
        seite("Hochladen", "App.oeffnen('Hochladen')", "hochladen", "Zuletzt hochgeladen", true);
        seite("Einstellungen", "App.oeffnen('Einstellungen')", "einstellungen",
              "Empfindlichkeit des Sensors", true);
        seite("Feedback", "App.oeffnen('Feedback')", "feedback", "Wie gefällt dir Gassenhupf?",
              false);
        seite("Anmelden", "App.oeffnen('Anmelden', { zurueckMoeglich: true })", "anmelden",
              "Willkommen bei Gassenhupf", false);
        seite("Registrieren", "App.oeffnen('Registrieren')", "registrieren", "Über dich", false);
        seite("Passwort", "App.oeffnen('PasswortVergessen')", "passwortVergessen",
              "Gib die E-Mail-Adresse deines Kontos ein.", false);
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
            kopf = kopf || ((istTyp(item, "PageHeader") || istTyp(item, "DialogHeader")) &&
                            item->property("title") == titel);
        QVERIFY2(kopf, qPrintable("kein Seitenkopf „" + titel + "“"));
        int wiederholt = 0;
        for (QQuickItem* item : app->sichtbare())
            wiederholt += item->inherits("QQuickText") && item->property("text") == titel;
        QVERIFY2(wiederholt <= 1, qPrintable("der Titel noch einmal: " + titel));
        const QList<QQuickItem*> eintraege = zugmenue();
        QVERIFY(eintraege.size() <= 4);
        bool neuLaden = false;
        bool menue = false;
        for (QQuickItem* eintrag : eintraege)
            neuLaden = neuLaden || eintrag->objectName() == "aktualisieren";
        for (QQuickItem* item : app->sichtbare())
            menue = menue || istTyp(item, "PullDownMenu");
        QVERIFY2(!menue || !eintraege.isEmpty(), "ein leeres Zugmenü");
        QCOMPARE(neuLaden, aktualisierbar);
        if (QStringList{"heute", "rangliste", "gutschein", "mehr", "einstellungen"}.contains(seite))
            app->foto("silica_" + seite);
        app->view().resize(960, 540);
        const bool quer =
            QTest::qWaitFor([oben] { return oben->property("isLandscape").toBool(); }, 2000);
        app->view().resize(540, 960);
        QVERIFY2(quer, "bleibt im Hochformat");
    }

    // No tab bar on the phone: the today page's rows lead to the areas, on its first screen,
    // its pulley to the settings and the history; the swipe back returns to it.
    void bereiche_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<bool>("quer");
        for (const bool quer : {false, true})
            for (const char* bereich : {"Rangliste", "Challenges", "Gutscheine", "Mehr"})
                QTest::addRow("%s%s", bereich, quer ? ", quer" : "")
                    << QString("bereich_") + bereich << QString(bereich).toLower() << quer;
        for (const char* seite : {"Einstellungen", "Verlauf"})
            QTest::addRow("Zugmenü %s", seite)
                << QString("zug_") + seite << QString(seite).toLower() << false;
    }

    void bereiche() {
        QFETCH(QString, weg);
        QFETCH(QString, seite);
        QFETCH(bool, quer);
        gemeinsam();
        if (quer) querStellen();
        if (weg.startsWith("zug_")) {
            ziehen(weg);
        } else {
            QQuickItem* zeile = app->finden(weg);
            QVERIFY(zeile);
            QVERIFY2(zeile->mapToScene(QPointF(0, zeile->height())).y() <= app->view().height(),
                     "nicht auf dem ersten Bildschirm");
            app->tippen(zeile);
        }
        QVERIFY(oben(seite));
        wischen();
        QVERIFY(oben("heute"));
        app->view().resize(540, 960);
    }

    // Every type of page the layer has turns with the phone: pages, forms (dialogs), the
    // questions before a step and the page without header, as the app allows landscape.
    void ausrichtungen_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Seite") << "App.oeffnen('Verlauf')"
                               << "verlauf";
        QTest::newRow("Formular") << "App.oeffnen('Feedback')"
                                  << "feedback";
        QTest::newRow("Frage") << "App.stapel.oben.fragen('Wirklich?', '', 'Ja', function () {})"
                               << "frage";
        QTest::newRow("Vollbild")
            << "pageStack.push(Qt.createQmlObject('import \"plattform\"; Vollbild { objectName: "
               "\"vollbild\" }', App.fenster, Qt.resolvedUrl('gassenhupf.qml')))"
            << "vollbild";
    }

    void ausrichtungen() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        gemeinsam();
        querStellen();
        app->auswerten(ausdruck);
        QTRY_COMPARE(app->auswerten("pageStack.currentPage.objectName").toString(), seite);
        const bool quer = QTest::qWaitFor(
            [&] { return app->auswerten("pageStack.currentPage.isLandscape").toBool(); }, 2000);
        wischen();
        app->view().resize(540, 960);
        QVERIFY2(quer, "bleibt im Hochformat");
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
        QVERIFY(!app->textDa("Platz 7."));
        app->foto("silica_fehler");
        ziehen("erneutVersuchen");
        QVERIFY(app->warteAufText("Platz 7."));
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
        QTest::newRow("verwerfen, zurück") << einloesen << "einloesen"
                                           << ""
                                           << "codeFeld"
                                           << "zurueckVerwerfen"
                                           << "Änderungen verwerfen?"
                                           << "Verwerfen" << false << "einloesen"
                                           << "Super";
        QTest::newRow("verwerfen") << einloesen << "einloesen"
                                   << ""
                                   << "codeFeld"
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
        QCOMPARE(app->textDa("GHP-0815"), annehmen && aktion == "jetztEinloesen");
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
        // Under emulation one recognition of such a frame can take seconds.
        QVERIFY(QTest::qWaitFor(
            [&] {
                app->kameraZeigen(code);
                return obenName() == "einloesen";
            },
            30000));
        QVERIFY(oben("einloesen"));
        QCOMPARE(app->finden("codeFeld")->property("text").toString(), QString("GHP-SCAN-2026"));
    }

    // A first start without an account begins with the campaign's usual goal, and the
    // today page leads to changing it, below the areas.
    void zielAmErstenStart() {
        geteilt = false;
        neuesHeim();
        starten(false);
        QTRY_COMPARE(app->auswerten("App.tagesziel").toInt(), 8000);
        QVERIFY(app->warteAufText("Bei der Kampagne üblich"));
        app->foto("silica_ziel_am_ersten_start");
        // The way to change it does not push the areas off the first screen.
        QQuickItem* mehr = app->finden("bereich_Mehr");
        QVERIFY(mehr);
        QVERIFY(mehr->mapToScene(QPointF(0, mehr->height())).y() <= app->view().height());
        app->tippen("zielAendern");
        QVERIFY(oben("einstellungen"));
        QVERIFY(app->finden("eigenesZiel"));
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
    // account: the steps with the invitation to sign in. Left by the swipe back while the
    // remorse runs, the phone signs out at once, and the app shows it though the page has
    // gone before the reply came.
    void abmelden_data() {
        QTest::addColumn<QString>("wie");
        QTest::newRow("abgebrochen") << "abbrechen";
        QTest::newRow("abgelaufen") << "ablaufen";
        QTest::newRow("Seite verlassen") << "wischen";
    }

    void abmelden() {
        QFETCH(QString, wie);
        geteilt = false;
        neuesHeim();
        starten(true);
        oeffnen("App.bereichOeffnen('Mehr')", "mehr");
        app->tippen("abmelden");
        QVERIFY(app->finden("reue"));
        QVERIFY(app->textDa("Du wirst abgemeldet."));
        QVERIFY(app->finden("reue")->property("pending").toBool());
        if (wie == "ablaufen") app->foto("silica_abmelden");
        if (wie == "abbrechen") {
            app->tippen("reue");
            QVERIFY(!app->finden("reue"));
            QTest::qWait(300);
            QCOMPARE(obenName(), QString("mehr"));
            QVERIFY(app->auswerten("App.angemeldet").toBool());
            return;
        }
        if (wie == "wischen") {
            // The reply comes once the page has gone, as a sign-out over the network does.
            for (QProcess* prozess : dienstprozesse())
                QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
            wischen();
            QTRY_COMPARE(obenName(), QString("heute"));
            QTest::qWait(300);
            for (QProcess* prozess : dienstprozesse())
                QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGCONT), 0);
        }
        QVERIFY(QTest::qWaitFor([&] { return !app->auswerten("App.angemeldet").toBool(); }, 10000));
        QVERIFY(oben("heute"));
        QVERIFY(app->finden("ohneKontoHinweis"));
        QVERIFY(app->textDa("Du bist abgemeldet."));
        QCOMPARE(app->auswerten("App.abmeldung").toInt(), 0);
        // Exactly one sign-out reached the service, however the countdown ended.
        QTest::qWait(500);
        QFile protokoll(heim->filePath(".cache/gassenhupf/dienst.log"));
        QVERIFY(protokoll.open(QIODevice::ReadOnly));
        QCOMPARE(protokoll.readAll().count("ghp-dienst: abmelden "), 1);
    }

    // A combo box shows what its page holds: the value loaded (the account's district and
    // gender in the profile), the one the user picked, and still after the page loads
    // again.
    void auswahl_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QString>("geladen");
        QTest::addColumn<QString>("neu");
        // Not the year just ended: in January the review opens on that one.
        const QString jahr = QString::number(QDate::currentDate().year() - 2);
        const auto zeile = [](const char* name, const char* ausdruck, const char* seite,
                              const char* beschriftung, const char* geladen, const QString& neu) {
            QTest::newRow(name) << QString(ausdruck) << QString(seite) << QString(beschriftung)
                                << QString(geladen) << neu;
        };
        zeile("Verlauf", "App.oeffnen('Verlauf')", "verlauf", "Zeitraum", "Tag", "Woche");
        zeile("Rangliste", "App.bereichOeffnen('Rangliste')", "rangliste", "Zeitraum", "Woche",
              "Monat");
        zeile("Rangliste, Bezirk", "App.bereichOeffnen('Rangliste')", "rangliste", "Bezirk",
              "Ganz Wien", "7., Neubau");
        zeile("Gutscheine", "App.bereichOeffnen('Gutscheine')", "gutscheine", "Anzeigen",
              "Verfügbar", "Eingelöst");
        zeile("Rückblick", "App.oeffnen('Rueckblick')", "rueckblick", "Jahr", "", jahr);
        zeile("Einlösen",
              "App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange', pickupStations: "
              "[] } })",
              "einloesen", "Einlösen per", "Vor Ort", "E-Mail");
        zeile("Einstellungen", "App.oeffnen('Einstellungen')", "einstellungen",
              "Empfindlichkeit des Sensors", "", "4");
        zeile("Profil, Bezirk", "App.oeffnen('Profil')", "profil", "Bezirk", "7., Neubau",
              "8., Josefstadt");
        zeile("Profil, Geschlecht", "App.oeffnen('Profil')", "profil", "Geschlecht (freiwillig)",
              "weiblich", "männlich");
        zeile("Registrieren", "App.oeffnen('Registrieren')", "registrieren", "Bezirk",
              "Bitte wählen", "7., Neubau");
    }

    void auswahl() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, beschriftung);
        QFETCH(QString, geladen);
        QFETCH(QString, neu);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QQuickItem* liste = kombi(beschriftung);
        QVERIFY(liste);
        if (!geladen.isEmpty()) QCOMPARE(liste->property("value").toString(), geladen);
        QCOMPARE(liste->property("value").toString(), gehalten(liste));
        waehlen(liste, neu);
        QVERIFY(oben(seite));
        QCOMPARE(liste->property("value").toString(), neu);
        QCOMPARE(gehalten(liste), neu);
        app->auswerten("App.stapel.oben.aktualisieren()");
        QVERIFY(oben(seite));
        QCOMPARE(liste->property("value").toString(), gehalten(liste));
    }

    // The history's period picked from its combo box, every one after every other, on days
    // where the bars of one span two months or years.
    void zeitraumwechsel_data() { augenblickeMitMonatswechsel(); }

    void zeitraumwechsel() {
        QFETCH(QDateTime, augenblick);
        if (zumAugenblick(augenblick)) return;
        neuesHeim();
        starten(true);
        oeffnen("App.oeffnen('Verlauf')", "verlauf");
        QTRY_COMPARE(app->verlaufStand(), QString("DAY 14"));
        for (const Zeitraum& zeitraum : zeitraumfolge()) {
            waehlen(kombi("Zeitraum"), zeitraum.text);
            QTRY_COMPARE(app->verlaufStand(), zeitraum.stand);
        }
    }

    // A pick in a long list (on the phone a page of its own) costs one load of what it
    // changes and no more; back from that list without a pick, the ranking keeps what
    // "Weitere laden" brought.
    void langeListe_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("ladungen");
        QTest::newRow("Rangliste") << "App.bereichOeffnen('Rangliste')"
                                   << "rangliste" << 1;
        QTest::newRow("Profil") << "App.oeffnen('Profil')"
                                << "profil" << 0;
    }

    void langeListe() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(int, ladungen);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QQuickItem* liste = kombi("Bezirk");
        QVERIFY(liste);
        const int vorher = anfragen();
        waehlen(liste, "9., Alsergrund");
        QVERIFY(oben(seite));
        QTest::qWait(300);
        QCOMPARE(anfragen() - vorher, ladungen);
        QCOMPARE(liste->property("value").toString(), QString("9., Alsergrund"));
        if (seite != "rangliste") return;

        app->auswerten("App.stapel.oben.listeLaden(App.stapel.oben.eintraege.length)");
        QVERIFY(oben(seite));
        const int geladen = app->auswerten("App.stapel.oben.eintraege.length").toInt();
        QVERIFY(geladen > 30);
        const int danach = anfragen();
        listeOeffnen(liste);
        wischen();
        QVERIFY(oben(seite));
        QCOMPARE(app->auswerten("App.stapel.oben.eintraege.length").toInt(), geladen);
        QCOMPARE(anfragen(), danach);
    }

    // Figures side by side keep a gap and stay whole at the phone's font sizes: the
    // numbers of the demo that ran together ("5,6 km100 %", "114.83380,4 km",
    // "1.234.567864 km4.180", "Platz 1.532.Platz 41.").
    void kennzahlen_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Heute") << "0"
                               << "heute";
        QTest::newRow("Verlauf") << "App.oeffnen('Verlauf')"
                                 << "verlauf";
        QTest::newRow("Rangliste") << "App.bereichOeffnen('Rangliste')"
                                   << "rangliste";
        QTest::newRow("Mehr") << "App.bereichOeffnen('Mehr')"
                              << "mehr";
    }

    void kennzahlen() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QString fehler;
        QTRY_VERIFY2((fehler = kennzahlenPruefen(app->sichtbare())).isEmpty(), qPrintable(fehler));
    }

    // A combo box carries its own label, as Silica's do: no title of the page's above it
    // says the same again, and none repeats the page's header.
    void kombiBeschriftungen_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Einstellungen") << "App.oeffnen('Einstellungen')"
                                       << "einstellungen";
        QTest::newRow("Gutscheine") << "App.bereichOeffnen('Gutscheine')"
                                    << "gutscheine";
        QTest::newRow("Rangliste") << "App.bereichOeffnen('Rangliste')"
                                   << "rangliste";
        QTest::newRow("Verlauf") << "App.oeffnen('Verlauf')"
                                 << "verlauf";
        QTest::newRow("Profil") << "App.oeffnen('Profil')"
                                << "profil";
    }

    void kombiBeschriftungen() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        gemeinsam();
        oeffnen(ausdruck, seite);
        const QString titel = app->auswerten("App.stapel.oben.titel").toString();
        int kaesten = 0;
        for (QQuickItem* liste : app->sichtbare()) {
            if (!istTyp(liste, "ComboBox")) continue;
            ++kaesten;
            const QString beschriftung = liste->property("label").toString();
            QVERIFY2(!beschriftung.isEmpty(), "ein Auswahlfeld ohne Beschriftung");
            QVERIFY2(beschriftung != titel, qPrintable("wie der Seitenkopf: " + beschriftung));
            const QRectF kasten = liste->mapRectToScene(QRectF(0, 0, liste->width(), 0));
            for (QQuickItem* text : app->sichtbare()) {
                if (!text->inherits("QQuickText") || liste->isAncestorOf(text)) continue;
                const QString inhalt = text->property("text").toString();
                const QRectF ueber =
                    text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                const bool darueber = ueber.bottom() <= kasten.top() + 0.5 &&
                                      ueber.bottom() > kasten.top() - liste->height();
                QVERIFY2(!darueber || inhalt.isEmpty() ||
                             !(inhalt.startsWith(beschriftung) || beschriftung.startsWith(inhalt)),
                         qPrintable("zweimal beschriftet: „" + inhalt + "“ über „" + beschriftung +
                                    "“"));
            }
        }
        QVERIFY(kaesten > 0);
    }

    // A slider names what it sets in its label and shows the value as valueText, as
    // Silica's do; the value follows the settings (the slider ends no binding of ours).
    void regler() {
        gemeinsam();
        oeffnen("App.oeffnen('Einstellungen')", "einstellungen");
        int regler = 0;
        for (QQuickItem* item : app->sichtbare()) {
            if (!istTyp(item, "Slider")) continue;
            ++regler;
            QVERIFY2(!item->property("label").toString().isEmpty(),
                     qPrintable("ein Regler ohne Beschriftung: " +
                                item->property("valueText").toString()));
            QVERIFY(!item->property("valueText").toString().isEmpty());
        }
        QVERIFY(regler > 0);
        QCOMPARE(app->finden("schrittlaenge")->childItems().value(0)->property("valueText"),
                 QVariant("0,70 m"));
    }

    // The pickup stations are a choice of the phone's list items, the current one lit,
    // each with its whole name at the phone's font sizes.
    void abholstellen() {
        gemeinsam();
        oeffnen("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange', pickupStations: "
                "[{ id: 3, name: 'Ausgabe Mitte' }, { id: 4, name: 'Kampagnenbüro Gassenhupf im "
                "Amtshaus Neubau', address: { street: 'Hermanngasse 24', zip: '1070', city: 'Wien' "
                "} }] } })",
                "einloesen");
        waehlen(kombi("Einlösen per"), "Abholen");
        QVERIFY(app->warteAufText("Kampagnenbüro Gassenhupf im Amtshaus Neubau"));
        QQuickItem* zeile = nullptr;
        for (QQuickItem* item : app->sichtbare()) {
            const QString text = item->property("text").toString();
            QVERIFY2(!text.contains(QChar(0x25cf)) && !text.contains(QChar(0x25cb)),
                     qPrintable(text));
            if (item->property("titel").toString().startsWith("Kampagnenbüro")) zeile = item;
        }
        QVERIFY(zeile);
        app->tippen(zeile);
        QTRY_COMPARE(app->auswerten("App.stapel.oben.station").toInt(), 4);
        QTRY_VERIFY(zeile->childItems().value(0)->property("highlighted").toBool());
        QCOMPARE(abgeschnitten(), QStringList());
    }

    // Buttons stand as Silica lays them out: centred in their column and wide enough for
    // their text, those without a width of their own too (today's page without an account
    // and with counting off).
    void knoepfe() {
        geteilt = false;
        neuesHeim();
        starten(false);
        const QString vorher = app->auswerten("JSON.stringify(App.einstellungen)").toString();
        app->auswerten("App.einstellungen = (function (e) { e.zaehlen = false; return e })(" +
                       vorher + ")");
        QVERIFY(app->warten("zaehlenEinschalten"));
        QVERIFY(app->finden("ohneKontoAnmelden"));
        int knoepfe = 0;
        for (QQuickItem* knopf : app->sichtbare()) {
            if (!istTyp(knopf, "Button")) continue;
            ++knoepfe;
            QQuickItem* text = nullptr;
            for (QQuickItem* kind : knopf->childItems())
                if (kind->inherits("QQuickText")) text = kind;
            QVERIFY(text);
            const QString name = text->property("text").toString();
            QVERIFY2(text->property("paintedWidth").toReal() <= knopf->width() - 24,
                     qPrintable("zu schmal für den Text: " + name));
            QQuickItem* reihe = knopf->parentItem()->parentItem();
            if (!reihe->inherits("QQuickColumn")) continue;
            const qreal mitte = knopf->mapToScene(QPointF(knopf->width() / 2, 0)).x();
            const qreal spalte = reihe->mapToScene(QPointF(reihe->width() / 2, 0)).x();
            QVERIFY2(qAbs(mitte - spalte) <= 1, qPrintable("nicht in der Mitte: " + name));
        }
        QVERIFY(knoepfe >= 2);
    }

    // The goal typed in shows its label from the start, not only once something is typed.
    void zielfeld() {
        geteilt = false;
        neuesHeim();
        starten(false);
        oeffnen("App.oeffnen('Einstellungen')", "einstellungen");
        if (app->finden("zielFestlegen")) app->tippen("zielFestlegen");
        QVERIFY(app->warten("zielEintippen"));
        QStringList texte;
        for (QQuickItem* item : sichtbareIn(app->finden("zielEintippen")))
            if (item->inherits("QQuickText")) texte << item->property("text").toString();
        QVERIFY2(texte.contains("Oder als Zahl eintippen"), qPrintable(texte.join(" | ")));
    }

    // The note at the foot covers what lies behind it: rows there never show through.
    void hinweis() {
        gemeinsam();
        app->auswerten("App.stapel.oben.melden('Gespeichert.')");
        QTRY_VERIFY(app->finden("hinweis"));
        QCOMPARE(app->finden("hinweis")->property("color").value<QColor>().alpha(), 255);
    }

    // No text is cut or faded at its end in portrait: each wraps or is short enough.
    void ganzeTexte_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        const auto seite = [](const char* ausdruck, const char* objekt, const char* text) {
            QTest::newRow(objekt) << QString(ausdruck) << QString(objekt) << QString(text);
        };
        seite("0", "heute", "von 8.000 Schritten");
        seite("App.bereichOeffnen('Gutscheine')", "gutscheine", "Melange im Kaffeehaus");
        seite("App.oeffnen('Gutschein', { gutscheinId: 11 })", "gutschein",
              "Pro Person ein Gutschein.");
        seite("App.bereichOeffnen('Mehr')", "mehr", "Gehsteigfan");
        seite("App.oeffnen('Profil')", "profil", "Bestätigung neu senden");
        seite("App.oeffnen('Hochladen')", "hochladen", "Zuletzt hochgeladen");
        seite("App.oeffnen('Feedback')", "feedback", "Wie gefällt dir Gassenhupf?");
        seite("App.bereichOeffnen('Rangliste')", "rangliste", "Platz 7.");
        seite("App.bereichOeffnen('Challenges')", "challenges", "Grätzlrunde Neubau");
        seite("App.oeffnen('Einstellungen')", "einstellungen", "Empfindlichkeit des Sensors");
    }

    void ganzeTexte() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, text);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QVERIFY2(app->warteAufText(text), qPrintable(text));
        const QStringList liste = abgeschnitten();
        QVERIFY2(liste.isEmpty(), qPrintable(liste.join('\n')));
    }

    // The question before redeeming says which way the voucher goes: the code, the
    // address, the pickup station.
    void einloesenFrage_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("eingaben");
        QTest::addColumn<QString>("text");
        QTest::newRow("vor Ort") << "Vor Ort"
                                 << "codeFeld=GHP-4711"
                                 << "vor Ort mit dem Code GHP-4711";
        QTest::newRow("E-Mail") << "E-Mail"
                                << ""
                                << "an gehsteigfan@example.org geschickt";
        QTest::newRow("Abholen") << "Abholen"
                                 << ""
                                 << "zum Abholen bei Ausgabe Mitte";
        QTest::newRow("Post")
            << "Post"
            << "postVorname=Gerda,postNachname=Geher,postStrasse=Gasse 1,postPlz=1070,postOrt=Wien"
            << "per Post an Gerda Geher, Gasse 1, 1070 Wien geschickt";
    }

    void einloesenFrage() {
        QFETCH(QString, weg);
        QFETCH(QString, eingaben);
        QFETCH(QString, text);
        gemeinsam();
        oeffnen("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange', pickupStations: "
                "[{ id: 3, name: 'Ausgabe Mitte' }] } })",
                "einloesen");
        waehlen(kombi("Einlösen per"), weg);
        QTRY_COMPARE(kombi("Einlösen per")->property("value").toString(), weg);
        if (weg == "Abholen") app->auswerten("App.stapel.oben.station = 3");
        for (const QString& eingabe : eingaben.split(',', Qt::SkipEmptyParts))
            app->schreiben(eingabe.section('=', 0, 0), eingabe.section('=', 1));
        ausloesen("jetztEinloesen");
        QVERIFY(oben("frage"));
        QVERIFY2(app->textDa(text), qPrintable(text));
        wischen();
        QVERIFY(oben("einloesen"));
    }

    // A donation says so: the page, the question and the thanks.
    void spenden() {
        gemeinsam();
        oeffnen("App.oeffnen('Einloesen', { gutschein: { id: 13, title: 'Baum für den Augarten', "
                "type: 'donation' } })",
                "einloesen");
        QCOMPARE(app->auswerten("App.stapel.oben.titel").toString(), QString("Spenden"));
        ausloesen("jetztEinloesen");
        QVERIFY(oben("frage"));
        QVERIFY(app->textDa("Jetzt spenden?"));
        app->tippen("frageKopf");
        QVERIFY(oben("einloesen"));
        QVERIFY(app->warteAufText("Danke für deine Spende!"));
        QVERIFY(!app->textDa("Der Gutschein ist eingelöst."));
    }

    // The sensor's sensitivity is for the counting sensor: nothing to choose while the
    // phone counts nothing.
    void empfindlichkeit() {
        gemeinsam();
        oeffnen("App.oeffnen('Einstellungen')", "einstellungen");
        const QString vorher = app->auswerten("JSON.stringify(App.einstellungen)").toString();
        const QString setzen = "App.einstellungen = (function (e) { e.zaehlen = %1; "
                               "e.beschleunigung = true; return e })(%2)";
        app->auswerten(setzen.arg("false", vorher));
        QTRY_VERIFY(!kombi("Empfindlichkeit des Sensors")->isEnabled());
        app->auswerten(setzen.arg("true", vorher));
        QTRY_VERIFY(kombi("Empfindlichkeit des Sensors")->isEnabled());
        app->auswerten("App.einstellungen = " + vorher);
    }

    // The cover shows today's steps, the goal and the streak as the step daemon counts
    // them, but takes them in only while the home screen shows it: unseen it keeps what it
    // last showed, and the daemon is asked only while the today page is in front or the
    // cover is seen, never while both are hidden. It says plainly, as a placeholder, when
    // counting is off and when the daemon is gone, its texts above its action, which asks
    // the daemon at once.
    void deckblatt() {
        geteilt = false;
        const QDate heute = QDate::currentDate();
        schritteZaehlen({{heute.addDays(-3), 9000},
                         {heute.addDays(-2), 9100},
                         {heute.addDays(-1), 9200},
                         {heute, 4000}});
        if (QTest::currentTestFailed()) return;
        starten(true);

        // Unseen, the cover takes in nothing and shows nothing, while the today page follows
        // the walker.
        QVERIFY(app->auswerten("Schritte.aktiv").toBool());
        QTRY_VERIFY(heuteSchritte() > 4000);
        QCOMPARE(deckblattSchritte(), -1);
        QCOMPARE(deckblattText("deckblattZustand"), QString());

        // Hidden, the app asks the daemon nothing for a minute though it counts on.
        int aufrufe = -1;
        int anfragenDabei = -1;
        verdecktZaehlen(aufrufe, anfragenDabei, 60000);
        QCOMPARE(aufrufe, 0);
        QTRY_VERIFY(app->auswerten("App.fenster.applicationActive").toBool());

        imHintergrund(true);
        QVERIFY(app->auswerten("Schritte.aktiv").toBool());
        QTRY_VERIFY(deckblattSchritte() > 4000);
        const int gesehen = deckblattSchritte();
        QTRY_VERIFY(deckblattSchritte() > gesehen);
        QCOMPARE(deckblattText("deckblattZiel"), QString("von 8.000 Schritten"));
        QCOMPARE(deckblattText("deckblattSerie"), QString("3 Tage in Folge"));
        // A goal raised today leaves the days before on theirs.
        app->auswerten("App.senden('einstellungen_setzen', App.eigenesZielWerte(9500))");
        QTRY_COMPARE(deckblattText("deckblattZiel"), QString("von 9.500 Schritten"));
        QCOMPARE(deckblattText("deckblattSerie"), QString("3 Tage in Folge"));
        ueberDerAktion();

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
        QVERIFY(
            istTyp(dasDeckblatt()->findChild<QObject*>("deckblattZustand"), "CoverPlaceholder"));
        ueberDerAktion();
        beenden(daemon);
        QObject* aktion = nullptr;
        for (QObject* objekt : dasDeckblatt()->findChildren<QObject*>())
            if (istTyp(objekt, "CoverAction")) aktion = objekt;
        QVERIFY(aktion);
        QVERIFY(QMetaObject::invokeMethod(aktion, "triggered"));
        QTRY_COMPARE(deckblattText("deckblattZustand"), QString("Schrittzähler antwortet nicht"));

        // Without the daemon the today page reads the journal again every few seconds, but
        // only while it is seen.
        oeffnen("App.neu('Haupt')", "heute");
        // One period of its reading and of the client's polling and a little more.
        verdecktZaehlen(aufrufe, anfragenDabei, 5500);
        QCOMPARE(aufrufe, 0);
        QCOMPARE(anfragenDabei, 0);
    }
    // Forms on the phone: dialog pages, the keyboard's enter key, the first page, texts and
    // the picture for a voucher code.
private:
    // The text field (Eingabe) of that label on the top page.
    QQuickItem* feld(const QString& beschriftung) {
        for (QQuickItem* item : app->sichtbare())
            if (item->property("beschriftung") == beschriftung &&
                item->property("passwort").isValid())
                return item;
        return nullptr;
    }

    // The icon the keyboard's enter key shows in that field.
    static QUrl eingabetaste(QQuickItem* eingabe) {
        for (QObject* objekt : eingabe->findChildren<QObject*>())
            if (QByteArray(objekt->metaObject()->className()).contains("EnterKey"))
                return objekt->property("iconSource").toUrl();
        return QUrl();
    }

    void tasten(const QString& text) {
        for (const QChar zeichen : text)
            QTest::keyClick(&app->view(), zeichen.toLatin1());
    }

    QObject* obenSeite() { return app->auswerten("App.stapel.oben").value<QObject*>(); }

    // The fields given as "Beschriftung=Text" typed in, and a district chosen for a
    // profile's fields, as a form needs them.
    void ausfuellen(const QStringList& felder) {
        for (const QString& eintrag : felder) {
            const QString beschriftung = eintrag.section('=', 0, 0);
            QQuickItem* f = feld(beschriftung);
            QVERIFY2(f, qPrintable("kein Feld " + beschriftung));
            app->tippen(f);
            tasten(eintrag.section('=', 1));
        }
        for (QQuickItem* item : app->sichtbare())
            if (item->property("newsletter").isValid() && !item->property("bezirk").toBool())
                item->setProperty("bezirk", "1070");
    }

private slots:
    // Each form is a dialog page: it accepts only once it is complete (asked to anyway, it
    // marks what is missing), back leaves it and sends nothing, and its header or the swipe
    // forward sends it; the step it leads to
    // follows its reply, the note of a form that only tells goes to the page under it.
    void formulare_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("sonst");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fehlt");
        // Asked whether the steps go to the campaign, the new account's today page would
        // lie under the question.
        const QString ohneFrage = "App.senden('einstellungen_setzen', { hochladenGefragt: true })";
        QTest::newRow("Anmelden") << "App.oeffnen('Anmelden', { zurueckMoeglich: true })"
                                  << "anmelden"
                                  << QStringList{"E-Mail=geher@example.org", "Passwort=geheim1"}
                                  << ""
                                  << "heute"
                                  << "von 8.000 Schritten"
                                  << "Bitte gib deine E-Mail-Adresse ein.";
        QTest::newRow("Registrieren")
            << "App.oeffnen('Registrieren')"
            << "registrieren"
            << QStringList{"E-Mail=neu@example.org", "Passwort (mindestens 6 Zeichen)=geheim1",
                           "Name in der Bestenliste=Gassengeher"}
            << ohneFrage << "heute"
            << "Willkommen! Wir haben dir eine E-Mail geschickt"
            << "Bitte gib deine E-Mail-Adresse ein.";
        QTest::newRow("Passwort vergessen")
            << "App.oeffnen('PasswortVergessen')"
            << "passwortVergessen" << QStringList{"E-Mail=geher@example.org"} << ""
            << "heute"
            << "Wir haben dir eine E-Mail zum Zurücksetzen des Passworts geschickt."
            << "Bitte gib deine E-Mail-Adresse ein.";
        QTest::newRow("Profil") << "App.oeffnen('Profil')"
                                << "profil" << QStringList{"Name in der Bestenliste=X"} << ""
                                << "heute"
                                << "Dein Profil ist gespeichert."
                                << "";
        QTest::newRow("Feedback") << "App.oeffnen('Feedback')"
                                  << "feedback" << QStringList{} << "App.stapel.oben.sterne = 4"
                                  << "heute"
                                  << "Danke für deine Rückmeldung!"
                                  << "Tippe zuerst auf einen der Sterne.";
    }

    void formulare() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QStringList, felder);
        QFETCH(QString, sonst);
        QFETCH(QString, danach);
        QFETCH(QString, text);
        QFETCH(QString, fehlt);
        gemeinsam();
        for (const bool annehmen : {false, true}) {
            oeffnen(ausdruck, seite);
            QObject* dialog = obenSeite();
            QVERIFY(istTyp(dialog, "Dialog"));
            QVERIFY(!app->finden(seite + "Knopf"));
            // The profile comes with the account's values, complete; the feedback left by
            // back comes back as it was.
            QCOMPARE(dialog->property("canAccept").toBool(),
                     seite == "profil" || (seite == "feedback" && annehmen));
            if (!annehmen && !fehlt.isEmpty()) {
                app->tippen("formularKopf");
                // A field's own mark, or the note at the foot of the form.
                QVERIFY2(QTest::qWaitFor(
                             [&] {
                                 for (QQuickItem* item : app->sichtbare())
                                     if (item->property("meldung") == fehlt) return true;
                                 return app->textDa(fehlt);
                             },
                             5000),
                         qPrintable(fehlt));
                QCOMPARE(obenName(), seite);
            }
            ausfuellen(felder);
            if (!sonst.isEmpty()) app->auswerten(sonst);
            QVERIFY(dialog->property("canAccept").toBool());
            if (!annehmen) {
                wischen();
                QVERIFY(oben("heute"));
                QCOMPARE(app->auswerten("App.stapel.tiefe").toInt(), 1);
                QVERIFY(!app->textDa(text) || seite == "anmelden");
                continue;
            }
            if (seite == "feedback" || seite == "passwortVergessen")
                app->auswerten("pageStack.navigateForward()");
            else
                app->tippen("formularKopf");
            QVERIFY(oben(danach));
            QVERIFY2(app->warteAufText(text), qPrintable(text));
        }
    }

    // The field marks that show (a field's meldung, the district's mark), in form order.
    QStringList feldmeldungen() {
        QStringList texte;
        for (QQuickItem* item : app->sichtbare()) {
            if (item->property("passwort").isValid() &&
                !item->property("meldung").toString().isEmpty())
                texte << item->property("meldung").toString();
            if (item->objectName() == "eingabeMeldung") texte << item->property("text").toString();
        }
        return texte;
    }

    // A refused sign-in, registration or password reset: back on the form, the failure
    // stays under its header, one sentence with the service's words one tap away. Asked to
    // accept while incomplete, each form marks its fields alike.
    void formularFehlerBleibt_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QStringList>("leer");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("Anmelden") << "Anmelden"
                                  << QStringList{"Bitte gib deine E-Mail-Adresse ein.",
                                                 "Bitte gib dein Passwort ein."}
                                  << QStringList{"E-Mail=geher@example.org", "Passwort=geheim1"};
        QTest::newRow("Registrieren")
            << "Registrieren"
            << QStringList{"Bitte gib deine E-Mail-Adresse ein.", "Bitte gib dein Passwort ein.",
                           "Bitte gib einen Benutzernamen ein.", "Bitte wähle deinen Bezirk."}
            << QStringList{"E-Mail=neu@example.org", "Passwort (mindestens 6 Zeichen)=geheim1",
                           "Name in der Bestenliste=Gassengeher"};
        QTest::newRow("Passwort vergessen")
            << "PasswortVergessen" << QStringList{"Bitte gib deine E-Mail-Adresse ein."}
            << QStringList{"E-Mail=geher@example.org"};
    }

    void formularFehlerBleibt() {
        QFETCH(QString, seite);
        QFETCH(QStringList, leer);
        QFETCH(QStringList, felder);
        geteilt = false;
        neuesHeim();
        starten(false);
        const QString name = seite.left(1).toLower() + seite.mid(1);
        oeffnen("App.oeffnen('" + seite + "', { zurueckMoeglich: true })", name);
        app->tippen("formularKopf");
        QTRY_COMPARE(feldmeldungen(), leer);
        QVERIFY(!app->finden("hinweis"));
        ausfuellen(felder);
        app->tippen("formularKopf");
        QVERIFY(oben(name));
        QVERIFY(app->finden("formularFehler"));
        QVERIFY(app->textDa("Keine Verbindung zum Server."));
        QVERIFY(!app->textDa("127.0.0.1"));
        QTest::qWait(app->auswerten("Stil.hinweisDauer").toInt() + 500);
        QVERIFY(app->finden("formularFehler"));
        app->tippen("detailsZeigen");
        QVERIFY(app->textDa("127.0.0.1"));
        app->foto("silica_formularfehler_" + name.toLower());
    }

    // A failed load shows its sentence; the service's words are one tap away below it.
    void fehlerDetails() {
        gemeinsam();
        for (QProcess* prozess : dienstprozesse())
            QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
        app->auswerten("App.bereichOeffnen('Rangliste')");
        QTRY_COMPARE(obenName(), QString("rangliste"));
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        QVERIFY(QTest::qWaitFor([&] { return app->finden("fehlerzustand"); }, 5000));
        QVERIFY(!app->textDa("Der Netzdienst wurde unerwartet beendet."));
        app->tippen("detailsZeigen");
        QVERIFY(app->textDa("Der Netzdienst wurde unerwartet beendet."));
        app->foto("silica_fehler_details");
        ziehen("erneutVersuchen");
        QVERIFY(app->warteAufText("Platz 7."));
    }

    // A send that fails brings the user back to the form, with everything typed and the
    // failure at its top; accepted again, it goes.
    void formularFehler() {
        gemeinsam();
        oeffnen("App.oeffnen('Feedback')", "feedback");
        app->auswerten("App.stapel.oben.sterne = 2");
        app->schreiben("feedbackText", "Mehr Bankerl");
        for (QProcess* prozess : dienstprozesse())
            QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
        app->tippen("formularKopf");
        QTRY_COMPARE(obenName(), QString("versand"));
        QVERIFY(app->warteAufText("Wird gesendet"));
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        QVERIFY(oben("feedback"));
        QVERIFY(app->warteAufText("In der App ist etwas schiefgegangen."));
        QCOMPARE(app->auswerten("App.stapel.oben.sterne").toInt(), 2);
        QCOMPARE(app->finden("feedbackText")->property("text").toString(), QString("Mehr Bankerl"));
        app->tippen("formularKopf");
        QVERIFY(oben("heute"));
        QVERIFY(app->warteAufText("Danke für deine Rückmeldung!"));
    }

    // A password field is Silica's own, with its toggle to show the password; the
    // registration says what it sends and links the privacy text.
    void passwortZeigen() {
        gemeinsam();
        oeffnen("App.oeffnen('Registrieren')", "registrieren");
        QVERIFY(app->finden("datenschutzHinweis"));
        QVERIFY(app->finden("datenschutz"));
        app->schreiben("registrierenPasswort", "geheim1");
        QQuickItem* feld = nullptr;
        for (QQuickItem* item : app->finden("registrierenPasswort")->findChildren<QQuickItem*>())
            if (item->property("showEchoModeToggle").isValid()) feld = item;
        QVERIFY(feld);
        QVERIFY(feld->property("showEchoModeToggle").toBool());
        auto* umschalter = feld->property("rightItem").value<QQuickItem*>();
        QVERIFY(umschalter && umschalter->isVisible() && umschalter->isEnabled());
        app->tippen(umschalter);
        QCOMPARE(feld->property("echoMode").toInt(), 0); // TextInput.Normal
        app->foto("silica_passwort_gezeigt");
        app->tippen(umschalter);
        QCOMPARE(feld->property("echoMode").toInt(), 2); // TextInput.Password
        wischen();
        QVERIFY(oben("heute"));
    }

    // Back from the page that waits for a sign-in stops waiting: the form says what becomes
    // of the sign-in under way and can be sent again; arriving while it is there, it goes on.
    void anmeldungNichtAbgewartet() {
        gemeinsam();
        oeffnen("App.oeffnen('Anmelden', { zurueckMoeglich: true })", "anmelden");
        app->schreiben("anmeldenEmail", "geher@example.org");
        app->schreiben("anmeldenPasswort", "geheim1");
        for (QProcess* prozess : dienstprozesse())
            QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGSTOP), 0);
        app->tippen("formularKopf");
        QTRY_COMPARE(obenName(), QString("versand"));
        wischen();
        QTRY_COMPARE(obenName(), QString("anmelden"));
        QVERIFY(app->warteAufText("Deine Anmeldung ist aber schon unterwegs"));
        QVERIFY(!app->textDa("Wird noch gesendet"));
        QVERIFY(obenSeite()->property("canAccept").toBool());
        app->foto("silica_anmeldung_nicht_abgewartet");
        for (QProcess* prozess : dienstprozesse())
            QCOMPARE(::kill(static_cast<pid_t>(prozess->processId()), SIGCONT), 0);
        QVERIFY(oben("heute"));
    }

    // Right after a sign-in without profile, the profile is the only page: a dialog that
    // back does not leave and that offers no cancelling; sent, the app goes on to the steps
    // (here without the question whether they go to the campaign).
    void profilAnlegen() {
        gemeinsam();
        app->auswerten("App.senden('einstellungen_setzen', { hochladenGefragt: true })");
        oeffnen("(App.nutzer = null, App.neu('Profil', { anlegen: true }))", "profil");
        QCOMPARE(app->finden("formularKopf")->property("cancelText").toString(), QString());
        QVERIFY(!obenSeite()->property("canAccept").toBool());
        wischen();
        QVERIFY(app->auswerten("!App.zurueck()").toBool());
        QCOMPARE(obenName(), QString("profil"));
        ausfuellen({"Name in der Bestenliste=Gassengeher"});
        QVERIFY(obenSeite()->property("canAccept").toBool());
        app->tippen("formularKopf");
        QVERIFY(oben("heute"));
        QCOMPARE(app->auswerten("App.stapel.tiefe").toInt(), 1);
    }

    // The sign-in lapses while feedback is sent: the sign-in page comes over the waiting
    // page, and signed in again the user is back at the form with everything typed.
    void formularAnmeldungVerloren() {
        geteilt = false;
        neuesHeim();
        starten(true);
        oeffnen("App.oeffnen('Feedback')", "feedback");
        app->auswerten("App.stapel.oben.sterne = 5");
        app->schreiben("feedbackText", "Mehr Bankerl");
        qunsetenv("GHP_ATTRAPPE"); // the next request starts the service without an account
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        app->tippen("formularKopf");
        QVERIFY(oben("anmelden"));
        QVERIFY(app->textDa("Die Anmeldung ist abgelaufen"));
        qputenv("GHP_ATTRAPPE", "1");
        for (QProcess* prozess : dienstprozesse()) {
            prozess->kill();
            prozess->waitForFinished();
        }
        app->schreiben("anmeldenPasswort", "geheim1");
        QTest::keyClick(&app->view(), Qt::Key_Return);
        QVERIFY(oben("feedback"));
        QCOMPARE(app->auswerten("App.stapel.oben.sterne").toInt(), 5);
        QCOMPARE(app->finden("feedbackText")->property("text").toString(), QString("Mehr Bankerl"));
        app->tippen("formularKopf");
        QVERIFY(oben("heute"));
        QVERIFY(app->warteAufText("Danke für deine Rückmeldung!"));
    }

    // Feedback left by back is kept for the next time, without asking; once sent it is gone.
    void feedbackEntwurf() {
        gemeinsam();
        oeffnen("App.oeffnen('Feedback')", "feedback");
        app->auswerten("App.stapel.oben.sterne = 3");
        app->schreiben("feedbackText", "Mehr Bankerl");
        wischen();
        QVERIFY(oben("heute"));
        oeffnen("App.oeffnen('Feedback')", "feedback");
        QCOMPARE(app->auswerten("App.stapel.oben.sterne").toInt(), 3);
        QCOMPARE(app->finden("feedbackText")->property("text").toString(), QString("Mehr Bankerl"));
        app->tippen("formularKopf");
        QVERIFY(oben("heute"));
        oeffnen("App.oeffnen('Feedback')", "feedback");
        QCOMPARE(app->auswerten("App.stapel.oben.sterne").toInt(), 0);
        QCOMPARE(app->finden("feedbackText")->property("text").toString(), QString());
    }

    // The enter key moves on through a form's fields, its icon saying so, and on the last
    // field, whose icon says accept, does what the page's accept does.
    void eingabetaste_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("danach");
        const QString einloesen =
            "App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange im Kaffeehaus', "
            "pickupStations: [] } })";
        const QString weg = "App.stapel.oben.weg = '%1'";
        QTest::newRow("Anmelden") << "App.oeffnen('Anmelden', { zurueckMoeglich: true })"
                                  << "anmelden"
                                  << ""
                                  << QStringList{"E-Mail=geher@example.org", "Passwort=geheim1"}
                                  << "heute";
        QTest::newRow("Registrieren")
            << "App.oeffnen('Registrieren')"
            << "registrieren"
            << "App.senden('einstellungen_setzen', { hochladenGefragt: true })"
            << QStringList{"E-Mail=neu@example.org", "Passwort (mindestens 6 Zeichen)=geheim1",
                           "Name in der Bestenliste=Gassengeher", "Geburtsjahr (freiwillig)=1990"}
            << "heute";
        QTest::newRow("Passwort vergessen")
            << "App.oeffnen('PasswortVergessen')"
            << "passwortVergessen"
            << "" << QStringList{"E-Mail=geher@example.org"} << "heute";
        QTest::newRow("Profil") << "App.oeffnen('Profil')"
                                << "profil"
                                << ""
                                << QStringList{"Name in der Bestenliste=",
                                               "Geburtsjahr (freiwillig)="}
                                << "heute";
        QTest::newRow("Einlösen, Code")
            << einloesen << "einloesen" << weg.arg("code") << QStringList{"Code=GHP1"} << "frage";
        QTest::newRow("Einlösen, E-Mail")
            << einloesen << "einloesen" << weg.arg("email") << QStringList{"E-Mail="} << "frage";
        QTest::newRow("Einlösen, Post")
            << einloesen << "einloesen" << weg.arg("post")
            << QStringList{"Vorname=Eva", "Nachname=Berger", "Straße und Hausnummer=Gasse 1",
                           "PLZ=1070", "Ort=Wien"}
            << "frage";
    }

    void eingabetaste() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, vorher);
        QFETCH(QStringList, felder);
        QFETCH(QString, danach);
        gemeinsam();
        oeffnen(ausdruck, seite);
        if (!vorher.isEmpty()) app->auswerten(vorher);
        ausfuellen({});
        app->tippen(feld(felder.first().section('=', 0, 0)));
        for (int i = 0; i < felder.size(); ++i) {
            QQuickItem* f = feld(felder.at(i).section('=', 0, 0));
            QVERIFY2(f, qPrintable(felder.at(i)));
            const bool letztes = i == felder.size() - 1;
            QCOMPARE(eingabetaste(f), QUrl(letztes ? "image://theme/icon-m-enter-accept"
                                                   : "image://theme/icon-m-enter-next"));
            QTRY_VERIFY(f->property("activeFocus").toBool());
            tasten(felder.at(i).section('=', 1));
            QTest::keyClick(&app->view(), Qt::Key_Return);
        }
        QVERIFY2(oben(danach), qPrintable(obenName()));
    }

    // The phone opens straight on its first page, the steps, once the service has said
    // whether someone is signed in: no start screen comes before it.
    void ersteSeite() {
        geteilt = false;
        neuesHeim();
        qputenv("GHP_ATTRAPPE", "1");
        app.reset(new Oberflaeche(GHP_DIENST_PROGRAMM, GHP_QML_SILICA "/gassenhupf.qml", {540, 960},
                                  GHP_SILICA_ORDNER));
        QStringList gesehen;
        const auto merken = [&] {
            const QString name = obenName();
            if (!name.isEmpty() && (gesehen.isEmpty() || gesehen.last() != name)) gesehen << name;
            return name == "heute";
        };
        QVERIFY(merken() || QTest::qWaitFor(merken, 15000));
        QCOMPARE(gesehen, QStringList{"heute"});
        QVERIFY(oben("heute"));
        QVERIFY(!app->finden("ohneKontoHinweis"));
    }

    // The phone sets no text in bold: the numbers, codes and names that stand out are
    // Labels in the Theme's font, on every page that has them.
    void schriften_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        QTest::newRow("Heute") << "0"
                               << "heute"
                               << "von 8.000 Schritten";
        QTest::newRow("Rangliste") << "App.bereichOeffnen('Rangliste')"
                                   << "rangliste"
                                   << "Platz 7.";
        QTest::newRow("Challenges") << "App.bereichOeffnen('Challenges')"
                                    << "challenges"
                                    << "Grätzlrunde Neubau";
        QTest::newRow("Gutscheine") << "App.bereichOeffnen('Gutscheine')"
                                    << "gutscheine"
                                    << "Melange im Kaffeehaus";
        QTest::newRow("Mehr") << "App.bereichOeffnen('Mehr')"
                              << "mehr"
                              << "Gehsteigfan";
        QTest::newRow("Rückblick") << "App.oeffnen('Rueckblick')"
                                   << "rueckblick"
                                   << "Deine stärksten Tage";
        QTest::newRow("Verlauf") << "App.oeffnen('Verlauf')"
                                 << "verlauf"
                                 << "Die letzten 14 Tage";
        QTest::newRow("Code") << "App.oeffnen('Einloesen', { gutschein: { id: 11, title: "
                                 "'Melange' }, ergebnis: { code: 'GHP-4711' } })"
                              << "einloesen"
                              << "GHP-4711";
    }

    void schriften() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, seite);
        QFETCH(QString, text);
        gemeinsam();
        oeffnen(ausdruck, seite);
        QVERIFY2(app->warteAufText(text), qPrintable(text));
        int texte = 0;
        for (QQuickItem* item : app->sichtbare()) {
            QQmlContext* kontext = qmlContext(item);
            if (!item->inherits("QQuickText") || !kontext ||
                !kontext->baseUrl().toString().contains("/qml-silica/"))
                continue;
            ++texte;
            QVERIFY2(!item->property("font").value<QFont>().bold(),
                     qPrintable(kontext->baseUrl().fileName() + ": " +
                                item->property("text").toString()));
        }
        QVERIFY(texte > 0);
        for (const char* name : {"schritteHeute", "code"})
            if (QQuickItem* item = app->finden(name)) QVERIFY2(istTyp(item, "Label"), name);
    }

    // The picture of a code comes from the phone's own image picker, not from a folder
    // browser of the app's; the code read from it lands in the code field.
    void bildquelle() {
        gemeinsam();
        const QString bilder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QVERIFY(QDir().mkpath(bilder));
        QVERIFY(qrBild("GHP-PIN-2026", 6).save(bilder + "/kassabon.png"));
        oeffnen("App.oeffnen('Einloesen', { gutschein: { id: 11, title: 'Melange' } })",
                "einloesen");
        app->tippen("bildKnopf");
        QTRY_VERIFY(istTyp(obenSeite(), "ImagePickerPage"));
        QQuickItem* eintrag = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem* item : app->sichtbare())
                if (item->objectName() == "bildEintrag" &&
                    item->property("filePath").toString().endsWith("/kassabon.png"))
                    eintrag = item;
            return eintrag;
        }());
        app->tippen(eintrag);
        QVERIFY(oben("einloesen"));
        QTRY_COMPARE(app->finden("codeFeld")->property("text").toString(), QString("GHP-PIN-2026"));
    }
};

QTEST_MAIN(TestSilica)
#include "tst_silica.moc"
