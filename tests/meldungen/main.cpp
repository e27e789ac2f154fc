// ghp-meldungen-attrappe: stands in for the desktop's notification service on the session
// bus (DBUS_SESSION_BUS_ADDRESS, a private bus in tests and the demo). Prints "bereit" once
// it serves, then one tab-separated line per Notify call:
//   Notify, app name, replaces-id, icon, summary, body, actions, hints (key=value), expiry
#include "meldungen.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Meldungen meldungen;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &meldungen,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "meldungen-attrappe: Name nicht zu haben\n");
        return 1;
    }
    std::printf("bereit\n");
    std::fflush(stdout);
    return app.exec();
}
