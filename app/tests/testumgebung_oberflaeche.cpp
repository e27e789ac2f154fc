#include "testumgebung_oberflaeche.h"

#include "dienst.h"
#include "qrleser.h"
#include "schrittzaehler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QVideoFilterRunnable>
#include <QVideoSurfaceFormat>
#include <QtTest>

#include <cstdio>

namespace {

void mitschreiben(QtMsgType art, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    const bool eigenes = text.startsWith("dienst: ") || text.startsWith("schritte: ") ||
                         text.startsWith("QStandardPaths: ");
    if (art != QtDebugMsg && art != QtInfoMsg && !eigenes) gesammelteWarnungen().append(text);
}

void sammeln(QQuickItem* item, QList<QQuickItem*>& liste) {
    if (!item->isVisible()) return;
    liste.append(item);
    for (QQuickItem* kind : item->childItems())
        sammeln(kind, liste);
}

} // namespace

void warnungenSammeln() {
    qInstallMessageHandler(mitschreiben);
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
        for (QQuickItem* text : item->childItems())
            if (text->property("truncated").toBool() ||
                text->property("paintedWidth").toReal() > text->width() + 0.5)
                return "zu breit: " + text->property("text").toString();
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

QQuickItem* Oberflaeche::finden(const QString& name) const {
    for (QQuickItem* item : sichtbare())
        if (item->objectName() == name) return item;
    return nullptr;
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
