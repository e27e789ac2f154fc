#include "meldungen.h"

#include <cstdio>

uint Meldungen::Notify(const QString& programm, uint ersetzt, const QString& symbol,
                       const QString& titel, const QString& text, const QStringList& aktionen,
                       const QVariantMap& hinweise, int dauer) {
    QStringList paare;
    for (auto it = hinweise.cbegin(); it != hinweise.cend(); ++it)
        paare << it.key() + QLatin1Char('=') + it.value().toString();
    const QStringList felder{QStringLiteral("Notify"),
                             programm,
                             QString::number(ersetzt),
                             symbol,
                             titel,
                             text,
                             aktionen.join(QLatin1Char(',')),
                             paare.join(QLatin1Char(',')),
                             QString::number(dauer)};
    std::printf("%s\n", felder.join(QLatin1Char('\t')).toUtf8().constData());
    std::fflush(stdout);
    return ++zaehler;
}
