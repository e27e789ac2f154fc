// The app's start on a slow phone: the time from the process start to its first drawn
// frame (demo mode, offscreen, software rendering) and its resident memory once the first
// page has its data, each beside a Qt Quick view showing one rectangle.
#include "messen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int laeufe = 5;
constexpr int warten_ms = 20000;
// After the first frame the first page asks the service for its data.
constexpr int beruhigen_ms = 2000;

struct Start {
    double sekunden = -1;
    long rss_kib = 0;
};

// Qt's render loop logs every frame it has put on screen to this category.
QProcessEnvironment umgebung(const QString& heim) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", heim);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QUICK_BACKEND", "software");
    env.insert("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop.debug=true");
    env.insert("GHP_ATTRAPPE", "1");
    env.insert("GHP_DIENST_PROGRAMM", GHP_DIENST);
    return env;
}

Start starten(const QString& programm, const QString& heim) {
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung(heim));
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.setReadChannel(QProcess::StandardError);
    QElapsedTimer uhr;
    uhr.start();
    prozess.start(programm, QStringList());
    Start start;
    QByteArray fehlerkanal;
    while (uhr.elapsed() < warten_ms && prozess.waitForReadyRead(warten_ms)) {
        fehlerkanal += prozess.readAllStandardError();
        if (!fehlerkanal.contains("Frame rendered")) continue;
        start.sekunden = double(uhr.nsecsElapsed()) / 1e9;
        break;
    }
    if (start.sekunden > 0) {
        // Still running afterwards, or the reading stays 0.
        prozess.waitForFinished(beruhigen_ms);
        start.rss_kib = bench::proc_status(pid_t(prozess.processId()), "VmRSS");
    }
    prozess.kill();
    prozess.waitForFinished();
    return start;
}

// The first start fills the QML disk cache, as on a phone after the installation; the
// median of the starts after it counts.
bool messen(const QString& programm, Start& ergebnis, double& erster) {
    QTemporaryDir heim;
    erster = starten(programm, heim.path()).sekunden;
    std::vector<double> zeiten, speicher;
    for (int i = 0; i < laeufe; ++i) {
        const Start s = starten(programm, heim.path());
        if (s.sekunden < 0 || s.rss_kib <= 0) return false;
        zeiten.push_back(s.sekunden);
        speicher.push_back(double(s.rss_kib));
    }
    ergebnis.sekunden = bench::median(zeiten);
    ergebnis.rss_kib = long(bench::median(speicher));
    return erster > 0;
}

std::string ms(double sekunden) {
    return std::to_string(int(sekunden * 1000 + 0.5)) + " ms";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Start app_start, minimal_start;
    double app_erster = 0, minimal_erster = 0;
    if (!messen(QStringLiteral(APP_PROGRAMM), app_start, app_erster) ||
        !messen(QStringLiteral(MINIMAL_PROGRAMM), minimal_start, minimal_erster)) {
        std::fprintf(stderr, "App oder Vergleichsansicht zeigt kein erstes Bild\n");
        return 1;
    }
    bench::zeile("start_erstes_bild", app_start.sekunden / minimal_start.sekunden, "≤ 2.5",
                 "gassenhupf " + ms(app_start.sekunden) + ", Qt-Quick-Minimum " +
                     ms(minimal_start.sekunden) + ", Median aus " + std::to_string(laeufe) +
                     "; erster Start ohne QML-Cache " + ms(app_erster) + " und " +
                     ms(minimal_erster));
    bench::zeile("start_speicher", double(app_start.rss_kib) / double(minimal_start.rss_kib), "≤ 2",
                 "gassenhupf " + std::to_string(app_start.rss_kib) + " KiB, Qt-Quick-Minimum " +
                     std::to_string(minimal_start.rss_kib) + " KiB resident, " +
                     std::to_string(beruhigen_ms / 1000) + " s nach dem ersten Bild");
    return 0;
}
