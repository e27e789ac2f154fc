#include "tagesuhr.h"

#include "uhr.h"

namespace {
const qint64 tagMs = 24 * 3600 * 1000;
const qint64 probeMs = 3600 * 1000;    // a jumped clock must keep time this long
const qint64 gleichlaufMs = 60 * 1000; // and stay this close to its own course
const int rueckblick = 120;            // the journal's days kept, as pruning keeps them

qint64 abstand(const QDateTime& a, const QDateTime& b) {
    return qAbs(a.msecsTo(b));
}
} // namespace

QDate Tagesuhr::heute(const QMap<QString, int>& tage) {
    const QDateTime jetzt = Uhr::jetzt();
    const qint64 boot = Uhr::seitBoot();
    if (!geglaubt.isValid()) {
        if (passt(jetzt.date(), tage)) {
            glauben(jetzt, boot);
            return jetzt.date();
        }
        return QDate::fromString(tage.lastKey(), Qt::ISODate);
    }
    const QDateTime erwartet = geglaubt.addMSecs(boot - geglaubtBoot);
    if (abstand(jetzt, erwartet) <= tagMs) {
        glauben(jetzt, boot);
        return jetzt.date();
    }
    // Jumped: on trial while it keeps its own course.
    if (!sprung.isValid() || abstand(jetzt, sprung.addMSecs(boot - sprungBoot)) > gleichlaufMs) {
        sprung = jetzt;
        sprungBoot = boot;
    }
    if (boot - sprungBoot >= probeMs && passt(jetzt.date(), tage)) {
        glauben(jetzt, boot);
        return jetzt.date();
    }
    return erwartet.date();
}

// A date fits the journal when it is not behind it: no day after it, or recent days
// before it (the days after it are then ahead of time).
bool Tagesuhr::passt(const QDate& datum, const QMap<QString, int>& tage) const {
    const QString text = datum.toString(Qt::ISODate);
    if (tage.isEmpty() || tage.lastKey() <= text) return true;
    const auto frueher = tage.upperBound(text);
    return frueher != tage.cbegin() &&
           std::prev(frueher).key() >= datum.addDays(-rueckblick).toString(Qt::ISODate);
}

void Tagesuhr::glauben(const QDateTime& zeit, qint64 boot) {
    geglaubt = zeit;
    geglaubtBoot = boot;
    sprung = QDateTime();
}
