#include "schritterkennung.h"

#include <algorithm>
#include <cmath>

namespace {
const qint64 fensterMs = 2000;                   // samples older than this leave the window
const qint64 mindestVorlaufMs = 1000;            // a peak needs this much window before it
const qint64 lueckeMs = 1000;                    // a longer gap between samples restarts everything
const double zeitkonstante = 0.0530516476972985; // 1 / (2π · 3 Hz): 3 Hz low-pass, in s
// A peak must be the highest value this long on either side. In a trouser pocket every
// stride swings twice (heel strike, then the leg's swing); the second, smaller swing comes
// within this time and is no step. So two steps are also never closer than this.
const qint64 spitzenfensterMs = 250;
const qint64 anstiegMs = 500; // a step's rise is measured from the lowest value this long before
const qint64 pauseMs = 2000;  // a longer time without a step ends the walk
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

    // Two 3 Hz stages: one alone leaves the sharp heel strike in a pocket split into
    // several peaks.
    const double s = (t - zeitVorher) / 1000.0;
    const double a = s / (s + zeitkonstante);
    zeitVorher = t;
    vorstufe += a * (m - vorstufe);
    glatt += a * (vorstufe - glatt);
    schieben(t, glatt);
    return kandidat(t);
}

void Schritterkennung::starten(double m, qint64 t) {
    bereit = true;
    zeitVorher = t;
    vorstufe = glatt = m;
    spitzeOffen = false;
    schieben(t, m);
    kuerzen(t);
}

// Decides on the pending peak once 250 ms have passed after it without a higher value, and
// what to release for it; then the sample just pushed may become the pending peak.
int Schritterkennung::kandidat(qint64 t) {
    kuerzen(t);
    ruhepauseBeenden(t);
    int ergebnis = 0;
    if (spitzeOffen && t - spitzeZeit >= spitzenfensterMs) {
        spitzeOffen = false;
        if (istSchritt()) ergebnis = einordnen(spitzeZeit);
    }
    if (!spitzeOffen || glatt > spitzeWert) {
        spitzeOffen = true;
        spitzeZeit = t;
        spitzeWert = glatt;
    }
    return ergebnis;
}

// The pending peak is a step if a second of the stream lies before it, nothing in the 250 ms
// before it was as high, it lies above the window's mean, and it rose by the minimum swing
// within the half second before it. The values after it are lower: a higher one would have
// become the pending peak.
bool Schritterkennung::istSchritt() const {
    if (spitzeZeit - zeitAlt() < mindestVorlaufMs) return false;
    double tal = spitzeWert;
    for (int i = 0; i < anzahl; ++i) {
        const int stelle = (kopf - 1 - i + ringGroesse) % ringGroesse;
        const qint64 vorlauf = spitzeZeit - zeiten[stelle];
        if (vorlauf <= 0) continue;
        if (vorlauf > anstiegMs) break;
        if (vorlauf <= spitzenfensterMs && glattWerte[stelle] >= spitzeWert) return false;
        tal = std::min(tal, glattWerte[stelle]);
    }
    return spitzeWert - tal >= hub && spitzeWert >= fenstermittel();
}

double Schritterkennung::fenstermittel() const {
    double summe = 0;
    for (int i = 0; i < anzahl; ++i)
        summe += glattWerte[(kopf - 1 - i + ringGroesse) % ringGroesse];
    return summe / anzahl;
}

// Fits a step at `zeit` into the rhythm of the walk.
int Schritterkennung::einordnen(qint64 zeit) {
    if (letzterSchritt == 0) return folgeBeginnen(zeit);
    const qint64 abstand = zeit - letzterSchritt;
    if (letzterAbstand != 0 && (2 * abstand < letzterAbstand || 2 * letzterAbstand < abstand))
        return folgeBeginnen(zeit); // the rhythm broke: what was held is dropped
    return schritt(zeit, abstand);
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
