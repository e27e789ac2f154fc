#pragma once

#include <QQuickImageProvider>

// image://theme/<name>, the phone's theme icons: here an empty, transparent square of the
// requested size (a medium icon without one), so that an app's icon sources load.
class Themenbilder : public QQuickImageProvider {
public:
    Themenbilder() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* groesse, const QSize& gewuenscht) override;
};
