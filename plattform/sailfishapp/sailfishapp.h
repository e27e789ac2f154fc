#pragma once
// Stand-in for the phone's app library: the three calls the app uses, on plain
// QGuiApplication and QQuickView. A phone build links the real library instead.

#include <QString>
#include <QUrl>

class QGuiApplication;
class QQuickView;

namespace SailfishApp {

/// The application object; the caller owns it.
QGuiApplication* application(int& argc, char** argv);

/// A view that resizes its QML root item with the window; the caller owns it.
QQuickView* createView();

/// URL of a file in the app's data folder: beside the program when it runs from the
/// build tree, otherwise ../share/<program name>/ relative to the program.
QUrl pathTo(const QString& datei);

} // namespace SailfishApp
