#include "qrleser.h"

#include "qr/qrlesen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent>

QrLeser::QrLeser(QObject* parent) : QObject(parent), beobachter(this), kamera_(this) {
    connect(&beobachter, &QFutureWatcher<QString>::finished, this, &QrLeser::fertigGeworden);
}

bool QrLeser::lesen(const QString& datei, bool behalten) {
    QString pfad = datei;
    if (pfad.startsWith(QLatin1String("file://"))) pfad.remove(0, 7);
    if (beobachter.isRunning()) {
        if (!behalten) QFile::remove(pfad);
        return false;
    }
    beobachter.setFuture(QtConcurrent::run(&QrLeser::arbeiten, pfad, behalten));
    return true;
}

QString QrLeser::arbeiten(const QString& pfad, bool behalten) {
    const QString text = QString::fromUtf8(QrLesen::ausDatei(pfad)).trimmed();
    if (!behalten) QFile::remove(pfad);
    return text;
}

QUrl QrLeser::bildordner(const QString& gemerkt) const {
    const QString bilder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    for (const QString& ordner : {gemerkt, bilder})
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir()) return QUrl::fromLocalFile(ordner);
    return QUrl::fromLocalFile(QDir::homePath());
}

bool QrLeser::hatDateien(const QUrl& ordner, const QStringList& filter) const {
    QDirIterator eintraege(ordner.toLocalFile(), filter, QDir::Files);
    return eintraege.hasNext();
}

void QrLeser::fertigGeworden() {
    emit fertig(beobachter.result());
}
