// The QML interface with the real native objects and ghp-dienst in demo mode: every page
// opens without a warning, shows real content and is laid out for the window size given in
// GHP_FENSTER (default 540x960); a screenshot of each goes to the build tree
// (bildschirm/BREITExHOEHE/).

#include "dienst.h"
#include "ghp_fakten.h"
#include "qrleser.h"
#include "schrittzaehler.h"
#include "testumgebung.h"
#include "testumgebung_oberflaeche.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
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
        if (QString(item->metaObject()->className()).startsWith("Seite_QMLTYPE") &&
            (flaeche.left() != 0 || flaeche.width() != groesse.width()))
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
    std::unique_ptr<Dienst> dienst;
    std::unique_ptr<Schrittzaehler> schritte;
    std::unique_ptr<QrLeser> qrLeser;
    std::unique_ptr<QQuickView> view;
    int bildnummer = 0;

    QList<QQuickItem*> sichtbare() const { return sichtbareIn(view->contentItem()); }

    QQuickItem* finden(const QString& name) const {
        for (QQuickItem* item : sichtbare())
            if (item->objectName() == name) return item;
        return nullptr;
    }

    bool textDa(const QString& teil) const {
        for (QQuickItem* item : sichtbare())
            if (item->property("text").toString().contains(teil)) return true;
        return false;
    }

    // Waits until the page is there and no request is under way any more.
    bool warten(const QString& seite) {
        return QTest::qWaitFor(
            [&] { return finden(seite) && !view->rootObject()->property("beschaeftigt").toBool(); },
            15000);
    }

    bool warteAufText(const QString& teil) {
        return QTest::qWaitFor([&] { return textDa(teil); }, 15000);
    }

    // Scrolls the item into view if it lies in a page's scrolling area, then taps it.
    void tippen(QQuickItem* item, qreal anteil = 0.5) {
        QVERIFY(item);
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable")) continue;
            const qreal y =
                item->mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
            const qreal hoehe = p->height();
            p->setProperty("contentY", qMax(0.0, y - hoehe / 3));
            break;
        }
        QTest::qWait(50);
        const QPointF punkt = item->mapToScene(QPointF(item->width() * anteil, item->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, punkt.toPoint());
    }

    void tippen(const QString& name) { tippen(finden(name)); }

    void zurueck() {
        tippen("zurueck");
        QTest::qWait(300);
    }

    void foto(const QString& name) {
        QTest::qWait(400); // slide-in and canvas painting
        for (QQuickItem* item : sichtbare())
            if (item->inherits("QQuickFlickable")) item->setProperty("contentY", 0);
        QTest::qWait(50);
        const QString ordner = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QString("bildschirm/%1x%2")
                                                 .arg(fenstergroesse().width())
                                                 .arg(fenstergroesse().height()));
        QDir().mkpath(ordner);
        const QString datei =
            QString("%1/%2_%3.png").arg(ordner).arg(++bildnummer, 2, 10, QChar('0')).arg(name);
        const QImage bild = view->grabWindow();
        QVERIFY2(bild.save(datei),
                 qPrintable(QString("%1: %2x%3").arg(datei).arg(bild.width()).arg(bild.height())));
        const QStringList fehler = layoutFehler(sichtbare(), view->size());
        QVERIFY2(fehler.isEmpty(), qPrintable(name + ":\n" + fehler.join('\n')));
    }

    void keineWarnungen() {
        QVERIFY2(gesammelteWarnungen().isEmpty(), qPrintable(gesammelteWarnungen().join('\n')));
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
        dienst.reset(new Dienst(GHP_DIENST_PROGRAMM));
        schritte.reset(new Schrittzaehler);
        qrLeser.reset(new QrLeser);
        view.reset(new QQuickView);
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlContext* kontext = view->rootContext();
        kontext->setContextProperty("Dienst", dienst.get());
        kontext->setContextProperty("Schritte", schritte.get());
        kontext->setContextProperty("QrLeser", qrLeser.get());
        kontext->setContextProperty("appVersion", QStringLiteral(GHP_VERSION));
        view->setSource(QUrl::fromLocalFile(GHP_QML_ORDNER "/gassenhupf.qml"));
        QCOMPARE(view->status(), QQuickView::Ready);
        QVERIFY(!fenstergroesse().isEmpty());
        view->resize(fenstergroesse());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void cleanupTestCase() {
        view.reset();
        qrLeser.reset();
        schritte.reset();
        dienst.reset();
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished();
        }
    }

    void heute() {
        QVERIFY(warten("heute"));
        QVERIFY(warteAufText("6.284"));
        QVERIFY(warteAufText("von 8.000 Schritten"));
        QVERIFY(textDa("Gezählt mit"));
        QVERIFY(finden("tageDiagramm"));
        foto("heute");
        keineWarnungen();
    }

    void rangliste() {
        tippen("reiter_Rangliste");
        QVERIFY(warten("rangliste"));
        QVERIFY(warteAufText("Platz 1.532."));
        QVERIFY(textDa("7.  Gehsteigfan"));
        foto("rangliste");
        QVERIFY(textDa("Weitere laden (30 von 95)"));
        QQuickItem* mehr = nullptr;
        for (QQuickItem* item : sichtbare())
            if (item->property("text").toString().startsWith("Weitere laden")) mehr = item;
        tippen(mehr);
        QVERIFY(warteAufText("60.  Geher60"));
        keineWarnungen();
    }

    void challenges() {
        tippen("reiter_Challenges");
        QVERIFY(warten("challenges"));
        QVERIFY(warteAufText("Grätzlrunde Neubau"));
        QVERIFY(textDa("612.345 von 1.000.000 Schritten gemeinsam"));
        foto("challenges");
        tippen("challenge_1");
        QVERIFY(warten("challenge"));
        QVERIFY(warteAufText("Donaukanalgeher"));
        QVERIFY(textDa("Platz 17"));
        QVERIFY(textDa("eine Million Schritte"));
        foto("challenge");
        tippen("teilnehmenKnopf");
        tippen("frageJa"); // leaving asks first
        QVERIFY(warteAufText("Du machst bei dieser Challenge nicht mehr mit."));
        QVERIFY(textDa("Mitmachen"));
        zurueck();
        keineWarnungen();
    }

    void gutscheine() {
        tippen("reiter_Gutscheine");
        QVERIFY(warten("gutscheine"));
        QVERIFY(warteAufText("Melange im Kaffeehaus"));
        QVERIFY(textDa("Zwei Karten fürs Volkstheater"));
        foto("gutscheine");
        tippen("gutschein_11");
        QVERIFY(warten("gutschein"));
        QVERIFY(warteAufText("Pro Person ein Gutschein."));
        QVERIFY(textDa("31. Dezember 2026"));
        foto("gutschein");
        keineWarnungen();
    }

    // The code comes from a picture the user picks; the picture stays where it was.
    void einloesenMitBild() {
        tippen("einloesenKnopf");
        QVERIFY(warten("einloesen"));
        tippen("bildKnopf");
        QVERIFY(warten("bildWahl"));
        const QString bild = heim.filePath("Bilder/kassabon.png");
        QDir().mkpath(heim.filePath("Bilder"));
        QCOMPARE(QProcess::execute("qrencode", {"-o", bild, "-s", "6", "GHP-PIN-2026"}), 0);
        finden("bildWahl")->setProperty("ordner", QUrl::fromLocalFile(heim.filePath("Bilder")));
        QVERIFY(QTest::qWaitFor([&] { return finden("datei_kassabon.png"); }, 5000));
        foto("bildwahl");
        tippen("datei_kassabon.png");
        QVERIFY(warten("einloesen"));
        QVERIFY(QTest::qWaitFor(
            [&] { return finden("codeFeld")->property("text") == "GHP-PIN-2026"; }, 15000));
        QVERIFY(QFile::exists(bild));
        foto("einloesen");
        tippen("jetztEinloesen");
        tippen("frageJa"); // redeeming asks first
        QVERIFY(warteAufText("GHP-0815"));
        QVERIFY(textDa("Viel Freude damit!"));
        foto("eingeloest");
        zurueck();
        zurueck();
        QVERIFY(warten("gutscheine"));
        tippen(finden("gutscheinAnsicht"), 0.75);
        QVERIFY(warteAufText("Eis am Schwedenplatz"));
        tippen("gutschein_10");
        QVERIFY(warten("gutschein"));
        QVERIFY(warteAufText("GHP-4711"));
        foto("eingeloester_gutschein");
        zurueck();
        keineWarnungen();
    }

    void mehr() {
        tippen("reiter_Mehr");
        QVERIFY(warten("mehr"));
        QVERIFY(warteAufText("Gehsteigfan"));
        QVERIFY(textDa("1.234.567"));
        QVERIFY(textDa("7., Neubau"));
        foto("mehr");
        keineWarnungen();
    }

    void unterseiten_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        QTest::newRow("profil") << "Profil"
                                << "Tagesziel speichern";
        QTest::newRow("rueckblick") << "Rueckblick"
                                    << "2.412.000";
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
        tippen("mehr_" + seite);
        QVERIFY(warten(seite.toLower()));
        QVERIFY(warteAufText(text));
        foto(seite.toLower());
        zurueck();
        QVERIFY(warten("mehr"));
        keineWarnungen();
    }

    // A switch is written to the settings file through the service at once.
    void einstellungSchreiben() {
        tippen("mehr_Einstellungen");
        QVERIFY(warten("einstellungen"));
        tippen("hochladen");
        QVERIFY(warten("einstellungen"));
        // The file holds more than this switch: the app keeps the daily goal there too.
        auto hochladen = [&] {
            QFile datei(heim.filePath(".config/gassenhupf/einstellungen.json"));
            return datei.open(QIODevice::ReadOnly) &&
                   QJsonDocument::fromJson(datei.readAll()).object().value("hochladen") ==
                       QJsonValue(true);
        };
        QVERIFY(QTest::qWaitFor(hochladen, 5000));
        zurueck();
        tippen("mehr_Hochladen");
        QVERIFY(warten("hochladen"));
        QVERIFY(warteAufText("ein"));
        tippen("jetztHochladen");
        QVERIFY(warteAufText("1 Tag hochgeladen."));
        QVERIFY(textDa("5.120"));
        foto("hochgeladen");
        zurueck();
        keineWarnungen();
    }

    // Signing out leads to the sign-in page once the moment to undo it has passed, and
    // signing in leads back.
    void abgemeldet() {
        tippen("abmelden");
        QVERIFY(warten("anmelden"));
        foto("anmelden");
        tippen("zumRegistrieren");
        QVERIFY(warten("registrieren"));
        foto("registrieren");
        zurueck();
        tippen("zumPasswort");
        QVERIFY(warten("passwortVergessen"));
        foto("passwort_vergessen");
        zurueck();
        tippen("anmeldenKnopf");
        QVERIFY(warten("heute"));
        QVERIFY(warteAufText("6.284"));
        keineWarnungen();
    }

    // Every QML file compiles, also those no page of the walk above has shown.
    void alleDateien() {
        QDirIterator dateien(GHP_QML_ORDNER, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
        int anzahl = 0;
        while (dateien.hasNext()) {
            QFile datei(dateien.next());
            QVERIFY(datei.open(QIODevice::ReadOnly));
            ++anzahl;
            if (datei.readAll().contains("pragma Singleton")) continue; // used by every page
            QQmlComponent bauplan(view->engine(), QUrl::fromLocalFile(datei.fileName()));
            QVERIFY2(!bauplan.isError(), qPrintable(bauplan.errorString()));
        }
        QVERIFY(anzahl > 20);
        keineWarnungen();
    }
};

QTEST_MAIN(TestOberflaeche)
#include "tst_oberflaeche.moc"
