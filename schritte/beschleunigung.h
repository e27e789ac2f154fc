#pragma once

#include "schritterkennung.h"

#include <QAccelerometerFilter>

class Schrittdienst;

// Filter on the accelerometer: feeds every reading to the step detector, hands released
// steps and the walking flag to the daemon core, and tells the source control when the
// phone lies still (5 Hz suffice) or moves again (20 Hz).
class Beschleunigung : public QAccelerometerFilter {
public:
    // `steuerung` gets queued calls of its slot rateAnpassen().
    Beschleunigung(Schrittdienst* dienst, QObject* steuerung);

    bool filter(QAccelerometerReading* lesung) override;
    bool ruhig() const { return stillModus; }

    Schritterkennung erkennung;

private:
    void ruheBeurteilen(double m, qint64 t);
    void modusWechseln(bool still);

    Schrittdienst* dienst;
    QObject* steuerung;
    bool mittelBereit = false;
    double mittel = 0; // slow average of the magnitude, time constant 2 s
    qint64 mittelZeit = 0;
    qint64 bewegtUm = 0; // time of the last sample that counted as movement
    bool stillModus = false;
};
