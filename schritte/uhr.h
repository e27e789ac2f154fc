#pragma once

#include <QDateTime>

// The daemon's local wall clock. Tests set a fixed time to cross midnight or pass the
// save throttle without waiting.
class Uhr {
public:
    static QDateTime jetzt();
    // A valid time freezes the clock at it; an invalid one returns to the system clock.
    static void stellen(const QDateTime& zeit);
};
