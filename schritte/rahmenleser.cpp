#include "rahmenleser.h"

#include <cstring>

namespace {
const int kopfGroesse = 4;
const int satzGroesse = 16;
const qint32 meisteSaetze = 1000;

template <typename T> T lesen(const char* stelle) {
    T wert;
    std::memcpy(&wert, stelle, sizeof wert);
    return wert;
}
} // namespace

Rahmenleser::Ergebnis Rahmenleser::hinzu(const QByteArray& daten) {
    puffer.append(daten);
    Ergebnis ergebnis;
    if (!kopfGelesen) {
        if (puffer.isEmpty()) return ergebnis;
        puffer.remove(0, 1);
        kopfGelesen = true;
    }
    while (puffer.size() >= kopfGroesse) {
        const qint32 n = lesen<qint32>(puffer.constData());
        if (n < 1 || n > meisteSaetze) {
            puffer.clear();
            return {-1, true};
        }
        const int laenge = kopfGroesse + satzGroesse * n;
        if (puffer.size() < laenge) break;
        // Only the last record of a frame matters: the counter is a running total.
        const char* letzter = puffer.constData() + laenge - satzGroesse;
        if (lesen<quint64>(letzter) != 0) ergebnis.wert = lesen<quint32>(letzter + 8);
        puffer.remove(0, laenge);
    }
    return ergebnis;
}

void Rahmenleser::zuruecksetzen() {
    puffer.clear();
    kopfGelesen = false;
}
