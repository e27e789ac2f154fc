#include "testumgebung_oberflaeche.h"

#include "dienst.h"
#include "qrleser.h"
#include "schrittzaehler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTimeZone>
#include <QVideoFilterRunnable>
#include <QVideoSurfaceFormat>
#include <QtTest>

#include <cstdio>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char* const bindungEntfernt = "qt.qml.binding.removal";

QStringList& gepruefteTypen() {
    static QStringList typen;
    return typen;
}

// "Overwriting binding on Slider_QMLTYPE_12::value at …": a property of a type looked at.
bool bindungUeberschrieben(const QMessageLogContext& kontext, const QString& text) {
    const QString vorne = QStringLiteral("Overwriting binding on ");
    if (qstrcmp(kontext.category, bindungEntfernt) != 0 || !text.startsWith(vorne)) return false;
    const QString klasse = text.mid(vorne.size()).section("::", 0, 0);
    return gepruefteTypen().contains(klasse.section("_QMLTYPE", 0, 0));
}

// QtDBus's own cache of the owner of a watched name, when the step daemon ends and another
// takes the name at once: the bus's signals and the reply to QtDBus's own question cross
// (under load, 2 of 80 runs of the calendar stage). Nothing of the app's.
bool besitzerVerpasst(const QString& text) {
    return text.startsWith("QDBusConnection: name '") && text.contains("' had owner '");
}

void mitschreiben(QtMsgType art, const QMessageLogContext& kontext, const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    const bool eigenes = text.startsWith("dienst: ") || text.startsWith("schritte: ") ||
                         text.startsWith("QStandardPaths: ") || besitzerVerpasst(text);
    if ((art != QtDebugMsg && art != QtInfoMsg && !eigenes) || bindungUeberschrieben(kontext, text))
        gesammelteWarnungen().append(text);
}

void sammeln(QQuickItem* item, QList<QQuickItem*>& liste) {
    if (!item->isVisible()) return;
    liste.append(item);
    for (QQuickItem* kind : item->childItems())
        sammeln(kind, liste);
}

// The real time, also in a process that runs on a set clock already: libfaketime wraps the
// C library's clock functions, not the system call.
qint64 echteSekunden() {
    timespec jetzt{};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &jetzt);
    return jetzt.tv_sec;
}

// What a run of the case at an instant says about its failures: each failure with the
// indented lines after it (values compared, place), or the end of its output when it ended
// some other way.
QString fehlerDesLaufs(const QString& ausgabe) {
    QStringList fehler;
    bool imFehler = false;
    for (const QString& zeile : ausgabe.split('\n')) {
        imFehler = zeile.startsWith("FAIL!") || (imFehler && zeile.startsWith(' '));
        if (imFehler) fehler << zeile;
    }
    return fehler.isEmpty() ? ausgabe.right(4000) : fehler.join('\n');
}

} // namespace

bool zumAugenblick(const QDateTime& augenblick) {
    const QByteArray gestellt = qgetenv("GHP_AUGENBLICK");
    if (!gestellt.isEmpty()) {
        const qint64 abstand = qAbs(QDateTime::currentDateTime().secsTo(augenblick));
        return !QTest::qVerify(abstand < 600, "zumAugenblick", "die Uhr geht nicht vom Augenblick",
                               __FILE__, __LINE__);
    }
    // The calendar stage (scripts/kalender) sets the clock of the whole suite: the case
    // would only repeat itself at each of its instants.
    if (qEnvironmentVariableIsSet("GHP_KALENDERSTUFE")) {
        QTest::qSkip("in der Kalenderstufe", __FILE__, __LINE__);
        return true;
    }
#ifdef GHP_FAKETIME
    QString fall = QTest::currentTestFunction();
    if (QTest::currentDataTag()) fall += QStringLiteral(":") + QTest::currentDataTag();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("GHP_AUGENBLICK", augenblick.toString(Qt::ISODate));
    umgebung.insert("LD_PRELOAD", GHP_FAKETIME);
    const qint64 versatz = augenblick.toSecsSinceEpoch() - echteSekunden();
    umgebung.insert("FAKETIME", (versatz < 0 ? "" : "+") + QString::number(versatz));
    umgebung.insert("TZ", augenblick.timeZone().id());
    QProcess lauf;
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(), {fall});
    // Within the test function's own time limit of five minutes.
    const bool fertig = lauf.waitForFinished(240000);
    const QString ausgabe = QString::fromLocal8Bit(lauf.readAll());
    QTest::qVerify(fertig && lauf.exitStatus() == QProcess::NormalExit && lauf.exitCode() == 0,
                   qPrintable(fall),
                   qPrintable(augenblick.toString(Qt::ISODate) + ":\n" + fehlerDesLaufs(ausgabe)),
                   __FILE__, __LINE__);
#else
    QTest::qSkip("ohne libfaketime (hier keine oder ein Baum mit Sanitizer)", __FILE__, __LINE__);
#endif
    return true;
}

void augenblickeMitMonatswechsel() {
    QTest::addColumn<QDateTime>("augenblick");
    const QTimeZone zone("Europe/Berlin");
    const auto zeile = [&](const char* name, QDate tag, QTime zeit) {
        QTest::newRow(name) << QDateTime(tag, zeit, zone);
    };
    zeile("1. März", {2027, 3, 1}, {9, 0});
    zeile("13. Oktober", {2026, 10, 13}, {18, 0});
    zeile("Sonntag", {2027, 1, 3}, {12, 0});
    zeile("Silvester 23:30", {2026, 12, 31}, {23, 30});
    zeile("20. Jänner", {2027, 1, 20}, {12, 0});
}

QList<Zeitraum> zeitraumfolge() {
    const Zeitraum tag{"Tag", 0, "DAY 14"}, woche{"Woche", 1, "WEEK 12"},
        monat{"Monat", 2, "MONTH 12"}, jahr{"Jahr", 3, "YEAR 5"};
    return {woche, tag, monat, tag, jahr, woche, monat, woche, jahr, monat, jahr, tag};
}

QQuickItem* findenIn(QQuickItem* item, const QString& name) {
    for (QQuickItem* kind : sichtbareIn(item))
        if (kind->objectName() == name) return kind;
    return nullptr;
}

void warnungenSammeln() {
    qInstallMessageHandler(mitschreiben);
}

void bindungenPruefen(const QStringList& typen) {
    gepruefteTypen() = typen;
    QLoggingCategory::setFilterRules(QString("%1.info=true").arg(bindungEntfernt));
}

QList<QQuickItem*> sichtbareIn(QQuickItem* item) {
    QList<QQuickItem*> liste;
    sammeln(item, liste);
    return liste;
}

QString kennzahlenPruefen(const QList<QQuickItem*>& items) {
    QList<QRectF> kaesten;
    for (QQuickItem* item : items) {
        if (!QByteArray(item->metaObject()->className()).startsWith("Kennzahl_QMLTYPE")) continue;
        const QRectF kasten = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QString zahl = item->childItems().value(0)->property("text").toString();
        // What is painted, not only the boxes: a number shrunk to fit must not keep the
        // height of lines it does not paint, or its label stands far below it.
        for (QQuickItem* text : item->childItems()) {
            const qreal hoehe = text->property("paintedHeight").toReal();
            if (text->property("truncated").toBool() ||
                text->property("paintedWidth").toReal() > text->width() + 0.5)
                return "zu breit: " + text->property("text").toString();
            if (hoehe > text->height() + 0.5 || text->height() > hoehe + 0.5)
                return QString("%1 px hoch gemalt in %2 px: %3")
                    .arg(hoehe)
                    .arg(text->height())
                    .arg(text->property("text").toString());
        }
        for (const QRectF& anderer : kaesten)
            if (anderer.top() < kasten.bottom() && kasten.top() < anderer.bottom() &&
                anderer.right() >= kasten.left() && kasten.right() >= anderer.left())
                return "ohne Abstand: " + zahl;
        kaesten << kasten;
    }
    return kaesten.size() < 2 ? QStringLiteral("keine zwei Kennzahlen") : QString();
}

QSize fenstergroesse() {
    const QStringList teile = qEnvironmentVariable("GHP_FENSTER", "540x960").split('x');
    return teile.size() == 2 ? QSize(teile.at(0).toInt(), teile.at(1).toInt()) : QSize();
}

QStringList& gesammelteWarnungen() {
    static QStringList warnungen;
    return warnungen;
}

void keineWarnungen() {
    QVERIFY2(gesammelteWarnungen().isEmpty(), qPrintable(gesammelteWarnungen().join('\n')));
}

Oberflaeche::Oberflaeche(const QString& dienstProgramm, const QString& qmlDatei, QSize groesse,
                         const QString& importpfad)
    : dienst(new Dienst(dienstProgramm)), schritte(new Schrittzaehler), qrLeser(new QrLeser),
      fenster(new QQuickView) {
    fenster->setResizeMode(QQuickView::SizeRootObjectToView);
    if (!importpfad.isEmpty()) fenster->engine()->addImportPath(importpfad);
    QQmlContext* kontext = fenster->rootContext();
    kontext->setContextProperty("Dienst", dienst.get());
    kontext->setContextProperty("Schritte", schritte.get());
    kontext->setContextProperty("QrLeser", qrLeser.get());
    kontext->setContextProperty("appVersion", QStringLiteral(GHP_PROJEKT_VERSION));
    fenster->setSource(QUrl::fromLocalFile(qmlDatei));
    fenster->resize(groesse);
    fenster->show();
}

// The window goes before the objects its QML uses.
Oberflaeche::~Oberflaeche() {
    fenster.reset();
    qrLeser.reset();
    schritte.reset();
    dienst.reset();
}

QList<QQuickItem*> Oberflaeche::sichtbare() const {
    return sichtbareIn(fenster->contentItem());
}

QQuickItem* Oberflaeche::obereSeite() {
    return auswerten("App.stapel.oben").value<QQuickItem*>();
}

QString Oberflaeche::verlaufStand() {
    const QString zeitraum = auswerten("App.stapel.oben.werte === null || App.beschaeftigt ? '' "
                                       ": App.stapel.oben.gruppierung")
                                 .toString();
    int balken = 0;
    for (QQuickItem* item : sichtbareIn(obereSeite()))
        balken += item->objectName().startsWith("balken_");
    return zeitraum.isEmpty() ? QString() : zeitraum + " " + QString::number(balken);
}

QQuickItem* Oberflaeche::finden(const QString& name) const {
    return findenIn(fenster->contentItem(), name);
}

bool Oberflaeche::textDa(const QString& teil) const {
    for (QQuickItem* item : sichtbare())
        if (item->property("text").toString().contains(teil)) return true;
    return false;
}

bool Oberflaeche::warten(const QString& seite) {
    return QTest::qWaitFor(
        [&] { return finden(seite) && !fenster->rootObject()->property("beschaeftigt").toBool(); },
        15000);
}

bool Oberflaeche::warteAufText(const QString& teil) {
    return QTest::qWaitFor([&] { return textDa(teil); }, 15000);
}

void Oberflaeche::tippen(QQuickItem* item, qreal anteil) {
    QVERIFY(item);
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable")) continue;
        const qreal y =
            item->mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        p->setProperty("contentY", qMax(0.0, y - p->height() / 3));
        break;
    }
    QTest::qWait(50);
    const QPointF punkt = item->mapToScene(QPointF(item->width() * anteil, item->height() / 2));
    QTest::mouseClick(fenster.get(), Qt::LeftButton, {}, punkt.toPoint());
}

void Oberflaeche::schreiben(const QString& feld, const QString& text) {
    tippen(feld);
    for (const QChar zeichen : text)
        QTest::keyClick(fenster.get(), zeichen.toLatin1());
}

QVariant Oberflaeche::auswerten(const QString& ausdruck) {
    // The root file's own context, which knows its imports (App, Stil).
    QQmlExpression ausdruckObjekt(qmlContext(fenster->rootObject()), fenster->rootObject(),
                                  ausdruck);
    return ausdruckObjekt.evaluate();
}

bool Oberflaeche::foto(const QString& name) {
    QTest::qWait(400); // slide-in and canvas painting
    for (QQuickItem* item : sichtbare())
        if (item->inherits("QQuickFlickable")) item->setProperty("contentY", 0);
    QTest::qWait(50);
    // GHP_BILDORDNER: runs at another date, beside the normal one, keep their pictures apart.
    QString ordner = QString::fromLocal8Bit(qgetenv("GHP_BILDORDNER"));
    if (ordner.isEmpty())
        ordner = QDir(QCoreApplication::applicationDirPath()).filePath("bildschirm");
    const QString datei = QString("%1/%2.png").arg(ordner, name);
    QDir().mkpath(QFileInfo(datei).path());
    return fenster->grabWindow().save(datei);
}

void Oberflaeche::kameraZeigen(const QImage& bild) {
    const std::unique_ptr<QVideoFilterRunnable> laeufer(qrLeser->kamera()->createFilterRunnable());
    QVideoFrame frame(bild);
    laeufer->run(&frame, QVideoSurfaceFormat(frame.size(), frame.pixelFormat()), {});
}
