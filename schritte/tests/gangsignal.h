#pragma once

#include <QList>
#include <QVector>

// Synthetic accelerometer magnitudes of a walk: gravity, plus `hub` for `breite` ms after
// every step edge, sampled every `abstandMs` from 0 to `ende`; no samples in [lueckeVon,
// lueckeBis).
struct Probe {
    qint64 t;
    double m;
};

struct Gangsignal {
    QList<qint64> flanken;
    int breite = 250;
    double hub = 2.0;
    qint64 ende = 0;
    qint64 lueckeVon = -1;
    qint64 lueckeBis = -1;
    int abstandMs = 20;

    QVector<Probe> proben(qint64 versatz = 0) const {
        QVector<Probe> ergebnis;
        for (qint64 t = 0; t <= ende; t += abstandMs) {
            if (t >= lueckeVon && t < lueckeBis) continue;
            bool oben = false;
            for (qint64 f : flanken)
                oben = oben || (t >= f && t < f + breite);
            ergebnis.append({versatz + t, 9.81 + (oben ? hub : 0.0)});
        }
        return ergebnis;
    }
};

// Step edges from `von` (inclusive) to `bis` (exclusive), `abstand` ms apart.
inline QList<qint64> takt(qint64 von, qint64 bis, qint64 abstand) {
    QList<qint64> flanken;
    for (qint64 t = von; t < bis; t += abstand)
        flanken << t;
    return flanken;
}
