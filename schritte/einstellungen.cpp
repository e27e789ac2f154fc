/*
 * Reads settings by searching the text for each key with a regular expression instead of parsing
 * its structure. ausText() starts from a default object and passes its values on as fallbacks, so
 * the defaults are kept in the class alone.
 */
#include "einstellungen.h"

#include <QRegularExpression>

namespace {

// Finds the first place where the quoted key is followed by a matching value, at whatever nesting
// depth. `wertMuster` must hold one group, which callers read as captured(1).
QRegularExpressionMatch suchen(const QString& text, const char* name, const char* wertMuster) {
    const QRegularExpression muster(
        QStringLiteral("\"%1\"\\s*:\\s*%2").arg(QLatin1String(name), QLatin1String(wertMuster)));
    return muster.match(text);
}

bool wahr(const QString& text, const char* name, bool vorgabe) {
    const auto treffer = suchen(text, name, "(true|false)");
    return treffer.hasMatch() ? treffer.captured(1) == QLatin1String("true") : vorgabe;
}

// A whole number of steps from 1 to 100000, else no goal (0).
int zielLesen(const QString& text) {
    // The lookahead refuses 5000.5 and 5e3; its \d also stops the match from backing off to 500 in
    // 5000.5.
    const auto ziel = suchen(text, "tagesziel", "(-?\\d+)(?![.\\deE])");
    const int schritte = ziel.hasMatch() ? ziel.captured(1).toInt() : 0;
    return schritte >= 1 && schritte <= 100000 ? schritte : 0;
}

} // namespace

Einstellungen Einstellungen::ausText(const QString& text) {
    Einstellungen e;
    e.zaehlen = wahr(text, "zaehlen", e.zaehlen);
    e.beschleunigung = wahr(text, "beschleunigung", e.beschleunigung);
    const auto stufe = suchen(text, "empfindlichkeit", "(-?\\d+)");
    if (stufe.hasMatch()) e.empfindlichkeit = stufe.captured(1).toInt(); // 0 when out of range
    e.hochladen = wahr(text, "hochladen", e.hochladen);
    e.tagesziel = zielLesen(text);
    e.zielMelden = wahr(text, "zielMelden", e.zielMelden);
    return e;
}

bool Einstellungen::operator==(const Einstellungen& andere) const {
    return zaehlen == andere.zaehlen && beschleunigung == andere.beschleunigung &&
           empfindlichkeit == andere.empfindlichkeit && hochladen == andere.hochladen;
}
