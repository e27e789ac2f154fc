#include "einstellungen.h"

#include <QRegularExpression>

namespace {

QRegularExpressionMatch suchen(const QString& text, const char* name, const char* wertMuster) {
    const QRegularExpression muster(
        QStringLiteral("\"%1\"\\s*:\\s*%2").arg(QLatin1String(name), QLatin1String(wertMuster)));
    return muster.match(text);
}

bool wahr(const QString& text, const char* name, bool vorgabe) {
    const auto treffer = suchen(text, name, "(true|false)");
    return treffer.hasMatch() ? treffer.captured(1) == QLatin1String("true") : vorgabe;
}

} // namespace

Einstellungen Einstellungen::ausText(const QString& text) {
    Einstellungen e;
    e.zaehlen = wahr(text, "zaehlen", e.zaehlen);
    e.beschleunigung = wahr(text, "beschleunigung", e.beschleunigung);
    const auto stufe = suchen(text, "empfindlichkeit", "(-?\\d+)");
    if (stufe.hasMatch()) e.empfindlichkeit = stufe.captured(1).toInt(); // 0 when out of range
    e.hochladen = wahr(text, "hochladen", e.hochladen);
    return e;
}

bool Einstellungen::operator==(const Einstellungen& andere) const {
    return zaehlen == andere.zaehlen && beschleunigung == andere.beschleunigung &&
           empfindlichkeit == andere.empfindlichkeit && hochladen == andere.hochladen;
}
