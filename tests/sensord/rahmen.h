#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

// Builders for the sensor daemon's data stream, in the phone's native byte order: a frame
// is a 32-bit record count followed by records of 64-bit timestamp (0: no measurement),
// 32-bit counter value and 4 bytes of padding.
namespace rahmen {

template <typename T> void anhaengen(QByteArray& daten, T wert) {
    char roh[sizeof wert];
    std::memcpy(roh, &wert, sizeof wert);
    daten.append(roh, int(sizeof wert));
}

inline QByteArray anzahl(qint32 n) {
    QByteArray daten;
    anhaengen(daten, n);
    return daten;
}

inline QByteArray satz(quint32 wert, quint64 zeit) {
    QByteArray daten;
    anhaengen(daten, zeit);
    anhaengen(daten, wert);
    anhaengen(daten, quint32(0));
    return daten;
}

// One frame with one record.
inline QByteArray einzeln(quint32 wert, quint64 zeit = 1) {
    return anzahl(1) + satz(wert, zeit);
}

} // namespace rahmen
