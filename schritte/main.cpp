#include "protokoll.h"
#include "schrittdienst.h"
#include "signalwache.h"
#include "steuerung.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ghp-schritte"));
    // Watched from the start, so that a stop request during start-up still ends in a save.
    Signalwache wache;
    QObject::connect(&wache, &Signalwache::ausgeloest, &app, &QCoreApplication::quit);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        protokollieren(QStringLiteral("kein Sitzungsbus"));
        return 1;
    }
    // The bus name is the single-instance guard.
    if (!bus.registerService(QStringLiteral("org.tremolin.GassenHupf.Schritte"))) {
        protokollieren(QStringLiteral("laeuft schon"));
        return 0;
    }

    Schrittdienst dienst{Schrittdienst::Vorgaben()};
    bus.registerObject(QStringLiteral("/"), &dienst,
                       QDBusConnection::ExportScriptableSlots |
                           QDBusConnection::ExportScriptableSignals);
    auto steuerung = std::make_unique<Steuerung>(&dienst, Steuerung::Takte());
    steuerung->anwenden();

    const int ergebnis = app.exec();

    dienst.sichern(true);
    steuerung.reset(); // releases the hardware sensor
    return ergebnis;
}
