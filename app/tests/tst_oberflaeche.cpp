// The QML interface with the real native objects and ghp-dienst in demo mode: every page
// opens without a warning, shows real content and is laid out for the window size given in
// GHP_FENSTER (default 540x960); a screenshot of each goes to the build tree
// (bildschirm/BREITExHOEHE/).

#include "testumgebung.h"
#include "testumgebung_oberflaeche.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Where a text's letters reach across, which may be wider than the item itself.
QRectF textFlaeche(QQuickItem* item) {
    QRectF flaeche = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ueber = item->property("contentWidth").toReal() - item->width();
    if (ueber <= 0 || !item->inherits("QQuickText")) return flaeche;
    const int ausrichtung = item->property("horizontalAlignment").toInt();
    const qreal links = ausrichtung == Qt::AlignHCenter ? ueber / 2
                        : ausrichtung == Qt::AlignRight ? ueber
                                                        : 0;
    return flaeche.adjusted(-links, 0, ueber - links, 0);
}

// A clipping ancestor keeps its children in its own bounds.
bool abgeschnitten(QQuickItem* item) {
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip()) return true;
    return false;
}

// A page's class is its own file's type; Seite is found among the types it derives from.
bool istSeite(QQuickItem* item) {
    for (const QMetaObject* typ = item->metaObject(); typ; typ = typ->superClass())
        if (QByteArray(typ->className()).startsWith("Seite_QMLTYPE")) return true;
    return false;
}

// Faults of the layout at this window size: a page narrower than the window, anything
// reaching past its sides, a text whose size does not grow with the window (every size
// in the interface is at least 12 pixels on a window 540 across).
QStringList layoutFehler(const QList<QQuickItem*>& items, const QSize& groesse) {
    QStringList fehler;
    const qreal faktor = qMin(groesse.width(), groesse.height()) / 540.0;
    auto name = [](QQuickItem* item) {
        return QString("%1 '%2' „%3“")
            .arg(item->metaObject()->className(), item->objectName(),
                 item->property("text").toString().left(40));
    };
    for (QQuickItem* item : items) {
        const QRectF flaeche = textFlaeche(item);
        if (istSeite(item) && (flaeche.left() != 0 || flaeche.width() != groesse.width()))
            fehler << QString("%1 füllt die Breite nicht: %2 bis %3")
                          .arg(name(item))
                          .arg(flaeche.left())
                          .arg(flaeche.right());
        if (!abgeschnitten(item) &&
            (flaeche.left() < -0.5 || flaeche.right() > groesse.width() + 0.5))
            fehler << QString("%1 ragt über den Rand: %2 bis %3")
                          .arg(name(item))
                          .arg(flaeche.left())
                          .arg(flaeche.right());
        const QVariant schrift = item->property("font");
        if (schrift.isValid() && schrift.value<QFont>().pixelSize() < 12 * faktor - 0.5)
            fehler << QString("%1 mit Schrift %2 px")
                          .arg(name(item))
                          .arg(schrift.value<QFont>().pixelSize());
    }
    return fehler;
}

} // namespace

class TestOberflaeche : public QObject {
    Q_OBJECT

private:
    QTemporaryDir heim;
    QProcess daemon;
    std::unique_ptr<Oberflaeche> app;
    QString bildordner; // BREITExHOEHE below bildschirm/
    int bildnummer = 0;

    void zurueck() {
        app->tippen("zurueck");
        QTest::qWait(300);
    }

    void foto(const QString& name) {
        const QString datei =
            QString("%1/%2_%3").arg(bildordner).arg(++bildnummer, 2, 10, QChar('0')).arg(name);
        QVERIFY2(app->foto(datei), qPrintable("bildschirm/" + datei + ".png"));
        const QStringList fehler = layoutFehler(app->sichtbare(), app->view().size());
        QVERIFY2(fehler.isEmpty(), qPrintable(name + ":\n" + fehler.join('\n')));
    }

private slots:
    void initTestCase() {
        warnungenSammeln();
        qputenv("HOME", heim.path().toLocal8Bit());
        qputenv("GHP_ATTRAPPE", "1");
        qputenv("GHP_DIENST_PROGRAMM", GHP_DIENST_PROGRAMM);
        QMap<QDate, int> tage;
        const int muster[] = {6210, 9840, 4120, 11230, 8050, 7300, 2890, 12040};
        for (int i = 0; i < 32; ++i)
            tage.insert(QDate::currentDate().addDays(-i), muster[i % 8] + 37 * i);
        tage.insert(QDate::currentDate(), 6284);
        QVERIFY(tagebuchSchreiben(heim.path(), tage));
#ifdef GHP_SCHRITTE_PROGRAMM
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QVERIFY(schrittdaemonStarten(daemon, GHP_SCHRITTE_PROGRAMM, heim.path()));
#endif
        const QSize groesse = fenstergroesse();
        QVERIFY(!groesse.isEmpty());
        // The pictures of each window size get a folder of their own.
        bildordner = QString("%1x%2").arg(groesse.width()).arg(groesse.height());
        app.reset(new Oberflaeche(GHP_DIENST_PROGRAMM, GHP_QML_ORDNER "/gassenhupf.qml", groesse));
        QCOMPARE(app->view().status(), QQuickView::Ready);
        QVERIFY(QTest::qWaitForWindowExposed(&app->view()));
    }

    void cleanupTestCase() {
        app.reset();
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished();
        }
    }

    void heute() {
        QVERIFY(app->warten("heute"));
        QVERIFY(app->warteAufText("6.284"));
        QVERIFY(app->warteAufText("von 8.000 Schritten"));
        QVERIFY(app->textDa("Gezählt mit"));
        QVERIFY(app->finden("tageDiagramm"));
        foto("heute");
        keineWarnungen();
    }

    void rangliste() {
        app->tippen("reiter_Rangliste");
        QVERIFY(app->warten("rangliste"));
        QVERIFY(app->warteAufText("Platz 7."));
        QVERIFY(app->textDa("7.  Gehsteigfan"));
        foto("rangliste");
        QVERIFY(app->textDa("Weitere laden (30 von 95)"));
        QQuickItem* mehr = nullptr;
        for (QQuickItem* item : app->sichtbare())
            if (item->property("text").toString().startsWith("Weitere laden")) mehr = item;
        app->tippen(mehr);
        QVERIFY(app->warteAufText("60.  Geher60"));
        keineWarnungen();
    }

    void challenges() {
        app->tippen("reiter_Challenges");
        QVERIFY(app->warten("challenges"));
        QVERIFY(app->warteAufText("Grätzlrunde Neubau"));
        QVERIFY(app->textDa("612.345 von 1.000.000 Schritten gemeinsam"));
        foto("challenges");
        app->tippen("challenge_1");
        QVERIFY(app->warten("challenge"));
        QVERIFY(app->warteAufText("Donaukanalgeher"));
        QVERIFY(app->textDa("Platz 17"));
        QVERIFY(app->textDa("eine Million Schritte"));
        QVERIFY(app->finden("ergebnis")); // the demo's challenges ended in October 2026
        foto("challenge");
        zurueck();
        keineWarnungen();
    }

    void gutscheine() {
        app->tippen("reiter_Gutscheine");
        QVERIFY(app->warten("gutscheine"));
        QVERIFY(app->warteAufText("Melange im Kaffeehaus"));
        QVERIFY(app->textDa("Zwei Karten fürs Volkstheater"));
        foto("gutscheine");
        app->tippen("gutschein_11");
        QVERIFY(app->warten("gutschein"));
        QVERIFY(app->warteAufText("Pro Person ein Gutschein."));
        // The demo's vouchers hold the whole current year.
        QVERIFY(app->textDa("31. Dezember " + QString::number(QDate::currentDate().year())));
        foto("gutschein");
        keineWarnungen();
    }

    // The code comes from a picture the user picks; the picture stays where it was.
    void einloesenMitBild() {
        app->tippen("einloesenKnopf");
        QVERIFY(app->warten("einloesen"));
        app->tippen("bildKnopf");
        QVERIFY(app->warten("bildWahl"));
        const QString bild = heim.filePath("Bilder/kassabon.png");
        QDir().mkpath(heim.filePath("Bilder"));
        QCOMPARE(QProcess::execute("qrencode", {"-o", bild, "-s", "6", "GHP-PIN-2026"}), 0);
        app->finden("bildWahl")
            ->setProperty("ordner", QUrl::fromLocalFile(heim.filePath("Bilder")));
        QVERIFY(QTest::qWaitFor([&] { return app->finden("datei_kassabon.png"); }, 5000));
        foto("bildwahl");
        app->tippen("datei_kassabon.png");
        QVERIFY(app->warten("einloesen"));
        QVERIFY(QTest::qWaitFor(
            [&] { return app->finden("codeFeld")->property("text") == "GHP-PIN-2026"; }, 15000));
        QVERIFY(QFile::exists(bild));
        foto("einloesen");
        app->tippen("jetztEinloesen");
        app->tippen("frageJa"); // redeeming asks first
        QVERIFY(app->warteAufText("GHP-0815"));
        QVERIFY(app->textDa("Viel Freude damit!"));
        foto("eingeloest");
        zurueck();
        zurueck();
        QVERIFY(app->warten("gutscheine"));
        app->tippen(app->finden("gutscheinAnsicht"), 0.75);
        QVERIFY(app->warteAufText("Eis am Schwedenplatz"));
        app->tippen("gutschein_10");
        QVERIFY(app->warten("gutschein"));
        QVERIFY(app->warteAufText("GHP-4711"));
        foto("eingeloester_gutschein");
        zurueck();
        keineWarnungen();
    }

    void mehr() {
        app->tippen("reiter_Mehr");
        QVERIFY(app->warten("mehr"));
        QVERIFY(app->warteAufText("Gehsteigfan"));
        QVERIFY(app->textDa("1.234.567"));
        QVERIFY(app->textDa("7., Neubau"));
        foto("mehr");
        keineWarnungen();
    }

    void unterseiten_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        QTest::newRow("profil") << "Profil"
                                << "Jede Änderung gilt sofort.";
        QTest::newRow("rueckblick") << "Rueckblick"
                                    << "Deine stärksten Tage";
        QTest::newRow("einstellungen") << "Einstellungen"
                                       << "0,70 m";
        QTest::newRow("hochladen") << "Hochladen"
                                   << "32 Tage";
        QTest::newRow("feedback") << "Feedback"
                                  << "Wie gefällt dir Gassenhupf?";
    }

    void unterseiten() {
        QFETCH(QString, seite);
        QFETCH(QString, text);
        app->tippen("mehr_" + seite);
        QVERIFY(app->warten(seite.toLower()));
        QVERIFY(app->warteAufText(text));
        foto(seite.toLower());
        zurueck();
        QVERIFY(app->warten("mehr"));
        keineWarnungen();
    }

    // A switch is written to the settings file through the service at once.
    void einstellungSchreiben() {
        app->tippen("mehr_Einstellungen");
        QVERIFY(app->warten("einstellungen"));
        app->tippen("hochladen");
        QVERIFY(app->warten("einstellungen"));
        // The file holds more than this switch: the app keeps the daily goal there too.
        auto hochladen = [&] {
            QFile datei(heim.filePath(".config/gassenhupf/einstellungen.json"));
            return datei.open(QIODevice::ReadOnly) &&
                   QJsonDocument::fromJson(datei.readAll()).object().value("hochladen") ==
                       QJsonValue(true);
        };
        QVERIFY(QTest::qWaitFor(hochladen, 5000));
        zurueck();
        app->tippen("mehr_Hochladen");
        QVERIFY(app->warten("hochladen"));
        QVERIFY(app->warteAufText("ein"));
        app->tippen("jetztHochladen");
        QVERIFY(app->warteAufText("1 Tag hochgeladen."));
        // The demo sends what the phone counted today.
        QVERIFY(app->textDa("6.284"));
        foto("hochgeladen");
        zurueck();
        keineWarnungen();
    }

    // Signing out leads to the app without an account once the moment to undo it has
    // passed, and signing in from there leads back.
    void abgemeldet() {
        app->tippen("abmelden");
        QVERIFY(QTest::qWaitFor([&] { return app->finden("ohneKontoHinweis"); }, 10000));
        QVERIFY(app->warten("heute"));
        foto("heute_ohne_konto");
        app->tippen("ohneKontoAnmelden");
        QVERIFY(app->warten("anmelden"));
        foto("anmelden");
        app->tippen("zumRegistrieren");
        QVERIFY(app->warten("registrieren"));
        foto("registrieren");
        zurueck();
        app->tippen("zumPasswort");
        QVERIFY(app->warten("passwortVergessen"));
        foto("passwort_vergessen");
        zurueck();
        app->schreiben("anmeldenEmail", "geher@example.org");
        app->schreiben("anmeldenPasswort", "geheim1");
        app->tippen("anmeldenKnopf");
        QVERIFY(app->warten("heute"));
        QVERIFY(app->warteAufText("6.284"));
        keineWarnungen();
    }

    // Every QML file compiles, also those no page of the walk above has shown.
    void alleDateien() {
        QDirIterator dateien(GHP_QML_ORDNER, {"*.qml"}, QDir::Files,
                             QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        int anzahl = 0;
        while (dateien.hasNext()) {
            QFile datei(dateien.next());
            QVERIFY(datei.open(QIODevice::ReadOnly));
            ++anzahl;
            if (datei.readAll().contains("pragma Singleton")) continue; // used by every page
            QQmlComponent bauplan(app->view().engine(), QUrl::fromLocalFile(datei.fileName()));
            QVERIFY2(!bauplan.isError(), qPrintable(bauplan.errorString()));
        }
        QVERIFY(anzahl > 20);
        keineWarnungen();
    }
};

QTEST_MAIN(TestOberflaeche)
#include "tst_oberflaeche.moc"
