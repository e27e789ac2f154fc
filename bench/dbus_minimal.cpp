// The smallest Qt program that registers a D-Bus service: the daemon's idle comparison.
#include <QCoreApplication>
#include <QDBusConnection>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().registerService(QStringLiteral("org.tremolin.Vergleich")))
        return 1;
    return app.exec();
}
