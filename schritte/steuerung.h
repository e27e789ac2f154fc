#pragma once

#include "beschleunigung.h"

#include <QObject>

class BackgroundActivity;
class Hardwarezaehler;
class QAccelerometer;
class QTimer;

// Chooses where steps come from: the hardware counter first, the accelerometer where
// there is none and the user allowed it, otherwise nothing. Keeps the chosen source
// alive with polling, keep-alive wake-ups and retries, and reports it in the journal.
class Steuerung : public QObject {
    Q_OBJECT
public:
    struct Takte {
        int lesenMs = 30 * 1000;       // hardware counter poll
        int wiederholenMs = 30 * 1000; // first retry after a failed hardware start
        // Each further retry waits twice as long, up to the phone's ten-minute wake-up slot.
        int wiederholenHoechstMs = 10 * 60 * 1000;
        int verlorenMs = 60 * 1000; // restart after the data socket was lost
        // Keep-alive wake-ups come in the phone's shared ten-minute slot; above 0, after
        // that many seconds instead (tests cannot wait for the slot).
        int weckSekunden = 0;
    };

    Steuerung(Schrittdienst* dienst, const Takte& takte);

public slots:
    void anwenden();
    void rateAnpassen();
    void hwLesen();
    void hwStand(qint64 s);
    void hwVerloren();
    void geweckt();
    void sensordDa();

private:
    void beschleunigungAn();
    void beschleunigungAus();
    void weckerStellen();

    const Takte takte;
    Schrittdienst* dienst;
    Hardwarezaehler* hw;
    QAccelerometer* beschleunigungsmesser = nullptr;
    Beschleunigung beschleunigung;
    BackgroundActivity* wecker; // periodic wake-ups while the hardware counter counts
    BackgroundActivity* wach;   // keeps the process running while the accelerometer counts
    int versuche = 0;           // failed hardware starts in a row
    QTimer* lesenTakt;
    QTimer* wiederholen; // the next hardware start after a failure or a loss
};
