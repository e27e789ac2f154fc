#pragma once

#include <QByteArray>

// Parser of the sensor daemon's data stream: one greeting byte after connecting, then
// frames of a 32-bit record count n followed by n records of 16 bytes (64-bit timestamp,
// 32-bit counter value, 4 bytes of padding), all in the phone's native byte order.
class Rahmenleser {
public:
    struct Ergebnis {
        qint64 wert = -1;         // newest counter value of the complete frames, -1: none
        bool ausserTritt = false; // a frame count outside 1-1,000: the stream is out of step
    };

    // Appends received bytes and parses every frame now complete. Out of step, the buffer
    // is dropped, since no frame boundary can be found again.
    Ergebnis hinzu(const QByteArray& daten);
    // Forgets everything, for a new connection.
    void zuruecksetzen();

private:
    QByteArray puffer;
    bool kopfGelesen = false;
};
