#include "schritterkennung.h"

#include <algorithm>
#include <cmath>

namespace {
const qint64 fensterMs = 2000;                   // samples older than this leave the window
const qint64 mindestSpanneMs = 1000;             // no detection on a shorter window
const qint64 lueckeMs = 1000;                    // a longer gap between samples restarts everything
const double zeitkonstante = 0.0530516476972985; // 1 / (2π · 3 Hz): 3 Hz low-pass, in s
const qint64 kuerzesterAbstandMs = 250;
const qint64 pauseMs = 2000; // a longer time without a step ends the walk
const int schritteZurBestaetigung = 4;
} // namespace

void Schritterkennung::setEmpfindlichkeit(int stufe) {
    static const double tabelle[] = {3.0, 2.2, 1.6, 1.2, 0.8};
    hub = tabelle[std::min(std::max(stufe, 1), 5) - 1];
}

int Schritterkennung::probe(double x, double y, double z, qint64 t) {
    const double m = std::sqrt(y * y + x * x + z * z);
    if (bereit) {
        const qint64 dt = t - zeitVorher;
        if (dt < 1) return 0;
        if (dt > lueckeMs) {
            vergessen();
            kopf = 0;
            anzahl = 0;
            bereit = false;
        }
    }
    if (!bereit) {
        starten(m, t);
        return 0;
    }

    const double s = (t - zeitVorher) / 1000.0;
    zeitVorher = t;
    glatt += s / (s + zeitkonstante) * (m - glatt);
    schieben(t, glatt);
    const int ergebnis = kandidat(t);
    glattVorher = glatt;
    return ergebnis;
}

void Schritterkennung::starten(double m, qint64 t) {
    bereit = true;
    zeitVorher = t;
    glatt = glattVorher = m;
    schieben(t, m);
    kuerzen(t);
}

// Decides whether the sample just pushed is a step, and what to release for it.
int Schritterkennung::kandidat(qint64 t) {
    kuerzen(t);
    ruhepauseBeenden(t);
    if (zeitNeu() - zeitAlt() < mindestSpanneMs) return 0;

    double groesster = glatt, kleinster = glatt, summe = 0;
    for (int i = 0; i < anzahl; ++i) {
        const double wert = glattWerte[(kopf - 1 - i + ringGroesse) % ringGroesse];
        groesster = std::max(groesster, wert);
        kleinster = std::min(kleinster, wert);
        summe += wert;
    }
    const double mittel = summe / anzahl;
    if (groesster - kleinster < hub || glattVorher >= mittel || glatt < mittel) return 0;

    if (letzterSchritt == 0) return folgeBeginnen(t);
    const qint64 abstand = t - letzterSchritt;
    if (abstand < kuerzesterAbstandMs) return 0;
    if (letzterAbstand != 0 && (2 * abstand < letzterAbstand || 2 * letzterAbstand < abstand))
        return folgeBeginnen(t); // the rhythm broke: what was held is dropped
    return schritt(t, abstand);
}

int Schritterkennung::folgeBeginnen(qint64 t) {
    letzterSchritt = t;
    letzterAbstand = 0;
    gehtGerade = false;
    folge = 1;
    gepuffert = 1;
    return 0;
}

int Schritterkennung::schritt(qint64 t, qint64 abstand) {
    letzterSchritt = t;
    ++folge;
    letzterAbstand = abstand;
    if (gehtGerade) return 1;
    ++gepuffert;
    if (folge < schritteZurBestaetigung) return 0;
    gehtGerade = true;
    const int freigegeben = gepuffert;
    gepuffert = 0;
    return freigegeben;
}

void Schritterkennung::schieben(qint64 t, double wert) {
    zeiten[kopf] = t;
    glattWerte[kopf] = wert;
    kopf = (kopf + 1) % ringGroesse;
    if (anzahl < ringGroesse) ++anzahl;
}

void Schritterkennung::kuerzen(qint64 t) {
    while (anzahl > 1 && t - zeitAlt() > fensterMs)
        --anzahl;
}

void Schritterkennung::vergessen() {
    gehtGerade = false;
    folge = 0;
    gepuffert = 0;
    letzterSchritt = 0;
    letzterAbstand = 0;
}

void Schritterkennung::ruhepauseBeenden(qint64 t) {
    if (letzterSchritt != 0 && t - letzterSchritt > pauseMs) vergessen();
}

qint64 Schritterkennung::zeitAlt() const {
    return zeiten[(kopf - anzahl + ringGroesse) % ringGroesse];
}

qint64 Schritterkennung::zeitNeu() const {
    return zeiten[(kopf - 1 + ringGroesse) % ringGroesse];
}
