#include "systemdienste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardPaths>

Zwischenablage::Zwischenablage(QObject* eltern) : QObject(eltern) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &Zwischenablage::textChanged);
}

QString Zwischenablage::text() const {
    return QGuiApplication::clipboard()->text();
}

void Zwischenablage::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

namespace {
QString ort(QStandardPaths::StandardLocation art) {
    return QStandardPaths::writableLocation(art);
}
} // namespace

QString Standardpfade::home() const {
    return ort(QStandardPaths::HomeLocation);
}
QString Standardpfade::documents() const {
    return ort(QStandardPaths::DocumentsLocation);
}
QString Standardpfade::download() const {
    return ort(QStandardPaths::DownloadLocation);
}
QString Standardpfade::music() const {
    return ort(QStandardPaths::MusicLocation);
}
QString Standardpfade::pictures() const {
    return ort(QStandardPaths::PicturesLocation);
}
QString Standardpfade::videos() const {
    return ort(QStandardPaths::MoviesLocation);
}
QString Standardpfade::data() const {
    return ort(QStandardPaths::AppDataLocation);
}
QString Standardpfade::cache() const {
    return ort(QStandardPaths::CacheLocation);
}
QString Standardpfade::temporary() const {
    return ort(QStandardPaths::TempLocation);
}
