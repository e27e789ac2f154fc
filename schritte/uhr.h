#pragma once

#include <QDateTime>

// The daemon's local wall clock, and the time since boot that goes on in suspend and is
// never set. Tests set a fixed wall time to cross midnight or pass the save throttle
// without waiting, and let time pass on both clocks.
class Uhr {
public:
    static QDateTime jetzt();
    // A valid time freezes the clock at it; an invalid one returns to the system clocks.
    static void stellen(const QDateTime& zeit);
    // Milliseconds since boot, suspend included.
    static qint64 seitBoot();
    // Lets `ms` pass on both clocks (a frozen wall clock included).
    static void laufen(qint64 ms);
};
