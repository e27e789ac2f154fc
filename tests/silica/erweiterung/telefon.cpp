#include "telefon.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

QStringList Telefon::bilder() const {
    QStringList pfade;
    QDirIterator suche(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp", "*.webp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (suche.hasNext())
        pfade << suche.next();
    pfade.sort();
    return pfade;
}

QVariantMap Telefon::bildeigenschaften(const QString& pfad) const {
    const QFileInfo datei(pfad);
    return {{"filePath", datei.absoluteFilePath()},
            {"fileName", datei.fileName()},
            {"url", QUrl::fromLocalFile(datei.absoluteFilePath())},
            {"mimeType", QMimeDatabase().mimeTypeForFile(datei).name()},
            {"fileSize", datei.size()},
            {"title", datei.completeBaseName()}};
}
