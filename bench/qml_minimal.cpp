// The smallest Qt Quick program: a view showing one rectangle, the app's start-up comparison.
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickView view(QUrl::fromLocalFile(QStringLiteral(MINIMAL_QML)));
    view.show();
    return app.exec();
}
