// gassenhupf: a thin shell that puts the service bridge, the step count client and the
// QR reader into the QML context and runs the QML interface.

#include "dienst.h"
#include "dienstprogramm.h"
#include "ghp_fakten.h"
#include "qrleser.h"
#include "rundgang.h"
#include "schrittzaehler.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <sailfishapp.h>

#include <memory>

namespace {

// GHP_FENSTER=BREITExHOEHE (e.g. 1080x1920) opens the window at a phone's size, so a
// desktop shows how the interface scales; otherwise the QML sets the first size.
QSize fenstergroesse() {
    const QStringList teile =
        QString::fromLocal8Bit(qgetenv("GHP_FENSTER")).split(QLatin1Char('x'));
    return teile.size() == 2 ? QSize(teile.at(0).toInt(), teile.at(1).toInt()) : QSize();
}

} // namespace

int main(int argc, char* argv[]) {
    std::unique_ptr<QGuiApplication> app(SailfishApp::application(argc, argv));
    app->setOrganizationName(QStringLiteral("gassenhupf"));
    app->setApplicationName(QStringLiteral("gassenhupf"));
    app->setApplicationVersion(QStringLiteral(GHP_VERSION));

    // Declared in this order so they go in reverse: view, reader, step client, service.
    Dienst dienst(dienstProgramm());
    Schrittzaehler schritte;
    QrLeser qrLeser;
    std::unique_ptr<QQuickView> view(SailfishApp::createView());

    QQmlContext* kontext = view->rootContext();
    kontext->setContextProperty(QStringLiteral("Dienst"), &dienst);
    kontext->setContextProperty(QStringLiteral("Schritte"), &schritte);
    kontext->setContextProperty(QStringLiteral("QrLeser"), &qrLeser);
    kontext->setContextProperty(QStringLiteral("appVersion"), QStringLiteral(GHP_VERSION));
    view->setSource(SailfishApp::pathTo(QStringLiteral("qml/gassenhupf.qml")));
    if (!fenstergroesse().isEmpty()) view->resize(fenstergroesse());
    view->show();

    const QString rundgangOrdner = Rundgang::ordnerAus(app->arguments());
    std::unique_ptr<Rundgang> rundgang;
    if (!rundgangOrdner.isEmpty())
        rundgang = std::make_unique<Rundgang>(view.get(), rundgangOrdner);
    return app->exec();
}
