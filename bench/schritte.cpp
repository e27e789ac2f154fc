// The step detector on twelve labelled real walks: each walk goes through Beschleunigung,
// so the quiet/movement logic runs too, at the rate the daemon would ask for (20 Hz while
// moving, 5 Hz when quiet). Beside our count: the ground truth, the data set's own
// algorithm and the phone's hardware counter; each walk at the default sensitivity 3, the
// totals also at 2 and 4. Then the cost of one sample.
#include "beschleunigung.h"
#include "messen.h"
#include "schrittdienst.h"

#include <QAccelerometerReading>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct Probe {
    qint64 ns;
    double x, y, z;
};

struct Gang {
    std::string name;
    std::vector<Probe> proben;
    long algorithmus = 0, wahrheit = 0, hardware = 0; // totals of columns 5, 6, 7
};

Gang gang_lesen(const QString& datei) {
    Gang gang{QFileInfo(datei).completeBaseName().section('_', 0, 1).toStdString(), {}};
    std::ifstream csv(datei.toStdString());
    for (std::string zeile; std::getline(csv, zeile);) {
        std::replace(zeile.begin(), zeile.end(), ',', ' ');
        std::istringstream felder(zeile);
        Probe p{};
        felder >> p.ns >> p.x >> p.y >> p.z >> gang.algorithmus >> gang.wahrheit >> gang.hardware;
        if (felder) gang.proben.push_back(p);
    }
    return gang;
}

// Empty slot target for the filter's queued rate requests; the rate is read from ruhig().
class Ratenwahl : public QObject {
    Q_OBJECT
public slots:
    void rateAnpassen() {}
};

// The samples a sensor running at the filter's current rate would have delivered.
long zaehlen(const Gang& gang, int stufe) {
    QTemporaryDir heim;
    qputenv("HOME", QFile::encodeName(heim.path()));
    Schrittdienst dienst{Schrittdienst::Vorgaben()};
    Ratenwahl wahl;
    Beschleunigung filter(&dienst, &wahl);
    filter.erkennung.setEmpfindlichkeit(stufe);
    long gezaehlt = 0;
    QObject::connect(&dienst, &Schrittdienst::Geaendert, [&](int heute) { gezaehlt = heute; });
    qint64 faellig = 0;
    for (const Probe& p : gang.proben) {
        if (p.ns < faellig) continue;
        QAccelerometerReading lesung;
        lesung.setTimestamp(quint64(p.ns / 1000));
        lesung.setX(p.x);
        lesung.setY(p.y);
        lesung.setZ(p.z);
        filter.filter(&lesung);
        const qint64 abstand = filter.ruhig() ? 200000000 : 50000000;
        faellig = faellig == 0 ? p.ns + abstand : faellig + abstand;
        if (faellig <= p.ns) faellig = p.ns + abstand;
    }
    return gezaehlt;
}

std::string prozent(long wert, long wahrheit) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%",
                  100.0 * double(wert - wahrheit) / double(wahrheit));
    return text;
}

void genauigkeit(const std::vector<Gang>& gaenge) {
    long unser = 0, wahrheit = 0, algorithmus = 0;
    for (const Gang& g : gaenge) {
        long n = zaehlen(g, 3);
        unser += n;
        wahrheit += g.wahrheit;
        algorithmus += g.algorithmus;
        std::string hw = g.hardware > 0 ? std::to_string(g.hardware) + " (" +
                                              prozent(g.hardware, g.wahrheit) + ")"
                                        : "–";
        bench::zeile("schritte_fehler_prozent[" + g.name + "]",
                     100.0 * double(n - g.wahrheit) / double(g.wahrheit), "",
                     "unser " + std::to_string(n) + ", Wahrheit " + std::to_string(g.wahrheit) +
                         ", Datensatz-Algorithmus " + std::to_string(g.algorithmus) + " (" +
                         prozent(g.algorithmus, g.wahrheit) + "), Hardwarezähler " + hw);
    }
    bench::zeile("schritte_fehler_prozent[gesamt]",
                 100.0 * double(unser - wahrheit) / double(wahrheit), "",
                 "unser " + std::to_string(unser) + ", Wahrheit " + std::to_string(wahrheit) +
                     ", Datensatz-Algorithmus " + std::to_string(algorithmus) + " (" +
                     prozent(algorithmus, wahrheit) + "); Stufe 3");
}

// The totals at another sensitivity, with the worst walk and how many stay within ±5 %.
void stufe(const std::vector<Gang>& gaenge, int stufe) {
    long unser = 0, wahrheit = 0;
    double schlimmster = 0;
    int innerhalb = 0;
    for (const Gang& g : gaenge) {
        long n = zaehlen(g, stufe);
        unser += n;
        wahrheit += g.wahrheit;
        const double fehler = 100.0 * double(n - g.wahrheit) / double(g.wahrheit);
        if (std::abs(fehler) > std::abs(schlimmster)) schlimmster = fehler;
        if (std::abs(fehler) <= 5) ++innerhalb;
    }
    char text[128];
    std::snprintf(text, sizeof text,
                  "unser %ld, Wahrheit %ld; größte Abweichung %+.1f %%, %d von %zu innerhalb ±5 %%",
                  unser, wahrheit, schlimmster, innerhalb, gaenge.size());
    bench::zeile("schritte_fehler_prozent[stufe" + std::to_string(stufe) + "]",
                 100.0 * double(unser - wahrheit) / double(wahrheit), "", text);
}

// Cost of one detector sample (every fifth of the 100 Hz samples, timed as 20 Hz), against a loop
// that only computes the magnitude.
void kosten(const std::vector<Gang>& gaenge) {
    std::vector<Probe> strom;
    for (const Gang& g : gaenge)
        for (std::size_t i = 0; i < g.proben.size(); i += 5)
            strom.push_back(g.proben[i]);
    constexpr int runden = 20;
    auto anfang = std::chrono::steady_clock::now();
    int summe = 0;
    for (int r = 0; r < runden; ++r) {
        Schritterkennung erkennung;
        for (std::size_t i = 0; i < strom.size(); ++i)
            summe += erkennung.probe(strom[i].x, strom[i].y, strom[i].z, qint64(i) * 50);
    }
    double erkennung_ns = bench::seit(anfang) * 1e9 / double(runden * strom.size());
    anfang = std::chrono::steady_clock::now();
    volatile double betraege = 0;
    for (int r = 0; r < runden; ++r)
        for (const Probe& p : strom)
            betraege = betraege + std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    double betrag_ns = bench::seit(anfang) * 1e9 / double(runden * strom.size());
    char text[96];
    std::snprintf(text, sizeof text, "%.1f ns je Probe, nur Betrag %.1f ns; %d Schritte",
                  erkennung_ns, betrag_ns, summe / runden);
    bench::zeile("schritterkennung_kosten", erkennung_ns / betrag_ns, "", text);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER-MIT-CSV-DATEIEN\n", argv[0]);
        return 2;
    }
    std::vector<Gang> gaenge;
    for (const QString& datei : QDir(argv[1]).entryList({"*.csv"}, QDir::Files, QDir::Name))
        gaenge.push_back(gang_lesen(QDir(argv[1]).filePath(datei)));
    if (gaenge.empty()) {
        std::fprintf(stderr, "keine Gänge in %s\n", argv[1]);
        return 1;
    }
    genauigkeit(gaenge);
    stufe(gaenge, 2);
    stufe(gaenge, 4);
    kosten(gaenge);
    return 0;
}

#include "schritte.moc"
