/*
 * Creates the Qt application and view and locates data files; application() has to come before
 * pathTo(), which asks Qt for the running program's path.
 */
#include "sailfishapp.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickView>

namespace SailfishApp {

QGuiApplication* application(int& argc, char** argv) {
    return new QGuiApplication(argc, argv);
}

QQuickView* createView() {
    auto* view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    return view;
}

QUrl pathTo(const QString& datei) {
    const QDir programmOrdner(QCoreApplication::applicationDirPath());
    const QString nebenan = programmOrdner.filePath(datei);
    if (QFileInfo::exists(nebenan)) return QUrl::fromLocalFile(nebenan);
    // Fallback, returned without an existence check: /usr/bin/foo asking for qml/a.qml gets
    // /usr/share/foo/qml/a.qml.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QUrl::fromLocalFile(
        QDir::cleanPath(programmOrdner.filePath("../share/" + name + "/" + datei)));
}

} // namespace SailfishApp
