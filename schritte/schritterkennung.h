#pragma once

#include <QtGlobal>

#include <array>

// Step detector for accelerometer samples. A step is a peak of the smoothed acceleration
// magnitude: the highest value within 250 ms on either side, above the mean of the last two
// seconds, and risen by at least the minimum swing from the lowest value in the half second
// before it. Steps count only in a regular rhythm. The first three steps of a walk are held
// back until a fourth regular one confirms it, so that single jolts count nothing. Times are
// sample times in ms; the window lives in a fixed ring, so a sample allocates nothing.
class Schritterkennung {
public:
    // Feeds one sample (m/s², ms); returns the steps to add now: mostly 0, 1 for a step
    // of a confirmed walk, 4 at the step that confirms it.
    int probe(double x, double y, double z, qint64 t);
    // Sensitivity 1 (least) to 5 (most); values outside are clamped.
    void setEmpfindlichkeit(int stufe);

    bool geht() const { return gehtGerade; }
    double mindestHub() const { return hub; }

private:
    void starten(double m, qint64 t);
    void schieben(qint64 t, double wert);
    void kuerzen(qint64 t);
    void vergessen();
    void ruhepauseBeenden(qint64 t);
    qint64 zeitAlt() const;
    int kandidat(qint64 t);
    bool istSchritt() const;
    double fenstermittel() const;
    int einordnen(qint64 zeit);
    int schritt(qint64 t, qint64 abstand);
    int folgeBeginnen(qint64 t);

    static const int ringGroesse = 512;

    double hub = 1.6; // least rise of the smoothed magnitude into a step's peak
    bool bereit = false;
    double vorstufe = 0; // first of the two low-pass stages
    double glatt = 0;
    qint64 zeitVorher = 0;
    std::array<qint64, ringGroesse> zeiten{};
    std::array<double, ringGroesse> glattWerte{};
    int kopf = 0;
    int anzahl = 0;
    bool spitzeOffen = false; // the highest value since the last peak decision is pending
    qint64 spitzeZeit = 0;
    double spitzeWert = 0;
    qint64 letzterSchritt = 0; // 0: no walk in progress
    qint64 letzterAbstand = 0; // 0: no interval yet
    int folge = 0;
    int gepuffert = 0;
    bool gehtGerade = false;
};
