// ghp-sensord-attrappe: stands in for the phone's sensor daemon, so that ghp-schritte
// counts with its hardware step counter on a desktop. Needs DBUS_SYSTEM_BUS_ADDRESS (a
// private bus) and SENSORFW_SOCKET_PATH (a directory for run/sensord.sock).
//
//   --stand N   counter value at the start (otherwise no measurement until one is set)
//   --gehen N   let the counter rise by N steps per second and push every change
//
// Prints "bereit" on standard output once it serves.
#include "attrappe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser befehl;
    befehl.addOptions(
        {{QStringLiteral("stand"), QStringLiteral("Zählerstand am Anfang"), QStringLiteral("N")},
         {QStringLiteral("gehen"), QStringLiteral("Schritte je Sekunde"), QStringLiteral("N")}});
    befehl.process(app);

    Attrappe attrappe;
    QString fehler;
    if (!attrappe.starten(&fehler)) {
        std::fprintf(stderr, "sensord-attrappe: %s\n", fehler.toUtf8().constData());
        return 1;
    }
    if (befehl.isSet(QStringLiteral("stand")))
        attrappe.setzeStand(befehl.value(QStringLiteral("stand")).toUInt());

    // Walking: the counter follows the elapsed time, pushed ten times a second.
    const quint32 jeSekunde = befehl.value(QStringLiteral("gehen")).toUInt();
    QElapsedTimer seitStart;
    seitStart.start();
    quint32 gegangen = 0;
    QTimer gehen;
    QObject::connect(&gehen, &QTimer::timeout, [&] {
        const quint32 soll = quint32(seitStart.elapsed() * jeSekunde / 1000);
        if (soll > gegangen) attrappe.schreite(soll - gegangen);
        gegangen = soll;
    });
    if (jeSekunde > 0) gehen.start(100);

    std::printf("bereit\n");
    std::fflush(stdout);
    return app.exec();
}
