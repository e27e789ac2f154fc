#include "rundgang.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>

namespace {

// Each stop: the tab to tap (empty: none), then the picture taken after the pause.
struct Halt {
    const char* reiter;
    const char* bild;
};

const Halt halte[] = {
    {"", "01_heute"},
    {"reiter_Rangliste", "02_rangliste"},
    {"reiter_Challenges", "03_challenges"},
    {"reiter_Gutscheine", "04_gutscheine"},
    {"reiter_Mehr", "05_mehr"},
    {"reiter_Heute", "06_heute"},
};

const int pause_ms = 3000;

// Pages live in the visual item tree, not always among an item's QObject children.
QQuickItem* sichtbaresItem(QQuickItem* wurzel, const QString& name) {
    if (!wurzel->isVisible()) return nullptr;
    if (wurzel->objectName() == name) return wurzel;
    for (QQuickItem* kind : wurzel->childItems())
        if (QQuickItem* gefunden = sichtbaresItem(kind, name)) return gefunden;
    return nullptr;
}

} // namespace

Rundgang::Rundgang(QQuickView* view, const QString& ordner, QObject* parent)
    : QObject(parent), view(view), ordner(ordner) {
    QDir().mkpath(ordner);
    takt.setInterval(pause_ms);
    connect(&takt, &QTimer::timeout, this, &Rundgang::schritt);
    // The first picture waits until the start page has found the sign-in and the step count.
    QTimer::singleShot(2 * pause_ms, this, [this] {
        schritt();
        takt.start();
    });
}

QString Rundgang::ordnerAus(const QStringList& argumente) {
    const int stelle = argumente.indexOf(QStringLiteral("--rundgang"));
    return stelle >= 0 && stelle + 1 < argumente.size() ? argumente.at(stelle + 1) : QString();
}

void Rundgang::schritt() {
    if (nummer > 0) aufnehmen(QLatin1String(halte[nummer - 1].bild));
    if (nummer == static_cast<int>(std::size(halte))) {
        QCoreApplication::quit();
        return;
    }
    tippen(QLatin1String(halte[nummer].reiter));
    ++nummer;
}

void Rundgang::tippen(const QString& name) {
    if (name.isEmpty()) return;
    QQuickItem* ziel = sichtbaresItem(view->contentItem(), name);
    if (!ziel) return;
    const QPointF punkt = ziel->mapToScene(QPointF(ziel->width() / 2, ziel->height() / 2));
    for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent ereignis(art, punkt, punkt, Qt::LeftButton,
                             art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                             Qt::NoModifier);
        QCoreApplication::sendEvent(view, &ereignis);
    }
}

void Rundgang::aufnehmen(const QString& name) {
    const QString datei = QDir(ordner).filePath(name + QStringLiteral(".png"));
    if (!view->grabWindow().save(datei))
        QTextStream(stderr) << "rundgang: " << datei << " nicht gespeichert\n";
}
