// ghp-schritte at rest on private buses with the sensor daemon double (hardware counter
// with a value that stands still, as on a phone lying on the table),
// beside a minimal Qt program that only registers a D-Bus service: resident memory after
// the start, and wake-ups per minute (voluntary context switches of all its threads).
#include "ghp_fakten.h"
#include "messen.h"
#include "testumgebung.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {

constexpr int beruhigen_ms = 3000;
constexpr int beobachten_s = 120;

bool starten(QProcess& prozess, const QString& programm, const QString& busname) {
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess.start(programm, QStringList());
    if (!prozess.waitForStarted()) return false;
    QElapsedTimer uhr;
    uhr.start();
    auto* bus = QDBusConnection::sessionBus().interface();
    while (!bus->isServiceRegistered(busname) && uhr.elapsed() < 10000)
        QThread::msleep(20);
    return bus->isServiceRegistered(busname);
}

// A thread that sleeps and wakes once gives one voluntary switch when it sleeps again.
long aufwachen(const QProcess& prozess) {
    return bench::proc_status_threads(pid_t(prozess.processId()), "voluntary_ctxt_switches");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Testumgebung umgebung;
    Sensord sensord;
    if (!umgebung.aufbauen() ||
        !sensord.starten({QStringLiteral("--stand"), QStringLiteral("1000")})) {
        std::fprintf(stderr, "Busse oder Sensordienst-Attrappe starten nicht\n");
        return 1;
    }
    QProcess daemon, minimal;
    if (!starten(daemon, QStringLiteral(SCHRITTE_PROGRAMM), QStringLiteral(GHP_SCHRITTE_NAME)) ||
        !starten(minimal, QStringLiteral(MINIMAL_PROGRAMM),
                 QStringLiteral("org.tremolin.Vergleich"))) {
        std::fprintf(stderr, "ghp-schritte oder das Vergleichsprogramm startet nicht\n");
        return 1;
    }
    QThread::msleep(beruhigen_ms);
    const long rss_daemon = bench::proc_status(pid_t(daemon.processId()), "VmRSS");
    const long rss_minimal = bench::proc_status(pid_t(minimal.processId()), "VmRSS");
    bench::zeile("ruhe_speicher", double(rss_daemon) / double(rss_minimal), "≤ 1.5",
                 "ghp-schritte " + std::to_string(rss_daemon) + " KiB, Qt-D-Bus-Minimum " +
                     std::to_string(rss_minimal) + " KiB resident");

    const long daemon_vorher = aufwachen(daemon), minimal_vorher = aufwachen(minimal);
    QThread::sleep(beobachten_s);
    const double faktor = 60.0 / beobachten_s;
    const double daemon_je_minute = double(aufwachen(daemon) - daemon_vorher) * faktor;
    const double minimal_je_minute = double(aufwachen(minimal) - minimal_vorher) * faktor;
    bench::zeile("ruhe_aufwachen_je_minute", daemon_je_minute,
                 "only its timers (20 s tick, 30 s counter poll)",
                 "Qt-D-Bus-Minimum " + std::to_string(int(minimal_je_minute)) + ", über " +
                     std::to_string(beobachten_s) + " s gemessen");
    daemon.terminate();
    minimal.terminate();
    daemon.waitForFinished();
    minimal.waitForFinished();
    return 0;
}
