#include "beschleunigung.h"

#include "schrittdienst.h"

#include <QAccelerometerReading>

#include <algorithm>
#include <cmath>

namespace {
const qint64 mittelMs = 2000;
const double bewegungSchwelle = 0.5; // deviation that keeps the movement mode
const double weckSchwelle = 0.8;     // deviation that ends the quiet mode
const qint64 ruheMs = 30000;         // calm time before the quiet mode
} // namespace

Beschleunigung::Beschleunigung(Schrittdienst* dienst, QObject* steuerung)
    : dienst(dienst), steuerung(steuerung) {}

bool Beschleunigung::filter(QAccelerometerReading* lesung) {
    const qint64 t = qint64(lesung->timestamp() / 1000);
    const double x = lesung->x(), y = lesung->y(), z = lesung->z();
    const int n = erkennung.probe(x, y, z, t);
    if (n > 0) dienst->schritte(n);
    dienst->setGeht(erkennung.geht());
    ruheBeurteilen(std::sqrt(x * x + y * y + z * z), t);
    return false; // consumed here; nothing reads the sensor's own reading
}

void Beschleunigung::ruheBeurteilen(double m, qint64 t) {
    if (!mittelBereit) {
        mittelBereit = true;
        mittel = m;
        mittelZeit = t;
        bewegtUm = t;
        return;
    }
    const qint64 dt = std::min(t - mittelZeit, mittelMs);
    if (dt < 1) return;
    mittelZeit = t;
    mittel += double(dt) / double(dt + mittelMs) * (m - mittel);
    const double abweichung = std::abs(m - mittel);

    if (stillModus) {
        if (abweichung <= weckSchwelle) return;
        bewegtUm = t;
        modusWechseln(false);
    } else if (abweichung > bewegungSchwelle || erkennung.geht()) {
        bewegtUm = t;
    } else if (t - bewegtUm > ruheMs) {
        modusWechseln(true);
    }
}

// Queued, so that the sensor is not restarted from inside its own reading callback.
void Beschleunigung::modusWechseln(bool still) {
    stillModus = still;
    QMetaObject::invokeMethod(steuerung, "rateAnpassen", Qt::QueuedConnection);
}
