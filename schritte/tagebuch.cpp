#include "tagebuch.h"

#include "uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray bisNul(QByteArray daten) {
    const int nul = daten.indexOf('\0');
    if (nul >= 0) daten.truncate(nul);
    return daten;
}

QString datumVorTagen(int tage) {
    return Uhr::jetzt().date().addDays(-tage).toString(Qt::ISODate);
}

// Day entries as the file writes them: "yyyy-MM-dd":count, comma-separated.
QString tageText(QMap<QString, int>::const_iterator von, QMap<QString, int>::const_iterator bis) {
    QStringList eintraege;
    for (auto it = von; it != bis; ++it)
        eintraege << zeichenkette(it.key()) + QLatin1Char(':') + QString::number(it.value());
    return eintraege.join(QLatin1Char(','));
}

QRegularExpressionMatch zahlFeld(const QString& text, const char* muster) {
    const QRegularExpression ausdruck(QString::fromLatin1(muster));
    return ausdruck.match(text);
}

bool aufDatentraeger(int deskriptor) {
    int ergebnis;
    do {
        ergebnis = ::fsync(deskriptor);
    } while (ergebnis != 0 && errno == EINTR);
    return ergebnis == 0;
}

} // namespace

Tagebuch::Tagebuch(const QString& pfad) : pfad(pfad) {}

void Tagebuch::laden() {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(bisNul(datei.readAll()));

    tage.clear();
    const int name = text.indexOf(QLatin1String("\"tage\""));
    const int auf = name < 0 ? -1 : text.indexOf(QLatin1Char('{'), name);
    const int zu = auf < 0 ? -1 : text.indexOf(QLatin1Char('}'), auf);
    if (auf >= 0 && zu > auf) {
        static const QRegularExpression tag(
            QStringLiteral("\"(\\d{4}-\\d{2}-\\d{2})\"\\s*:\\s*(\\d+)"));
        auto treffer = tag.globalMatch(text.mid(auf, zu - auf));
        while (treffer.hasNext()) {
            const auto t = treffer.next();
            tage[t.captured(1)] = t.captured(2).toInt();
        }
    }

    quelle = textFeld(text, QStringLiteral("quelle"));
    hinweis = textFeld(text, QStringLiteral("hinweis"));
    boot = textFeld(text, QStringLiteral("boot"));

    const auto l = zahlFeld(text, "\"letzter\"\\s*:\\s*(-?\\d+)");
    letzter = l.hasMatch() ? l.captured(1).toLongLong() : -1;
    // Before version 2 a counter value of 0 stood for "no baseline".
    const auto v = zahlFeld(text, "\"version\"\\s*:\\s*(\\d+)");
    if ((!v.hasMatch() || v.captured(1).toLongLong() <= 1) && letzter == 0) letzter = -1;
}

bool Tagebuch::sichern() {
    kuerzen();
    const QByteArray daten = dateiText().toUtf8();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    return schreiben(daten);
}

// Write-then-rename: readers in other processes see either the old or the new whole file.
// Only bytes that provably reached storage are renamed onto the journal.
bool Tagebuch::schreiben(const QByteArray& daten) const {
    QFile neu(pfad + QStringLiteral(".neu"));
    if (!neu.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    neu.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    const bool vollstaendig =
        neu.write(daten) == daten.size() && neu.flush() && aufDatentraeger(neu.handle());
    neu.close();
    if (vollstaendig && std::rename(QFile::encodeName(neu.fileName()).constData(),
                                    QFile::encodeName(pfad).constData()) == 0)
        return true;
    neu.remove();
    return false;
}

void Tagebuch::kuerzen() {
    const QString grenze = datumVorTagen(120);
    for (auto it = tage.begin(); it != tage.end();) {
        if (it.key() < grenze || it.value() < 1)
            it = tage.erase(it);
        else
            ++it;
    }
}

void Tagebuch::hinzu(int n) {
    if (n < 1) return;
    tage[heuteDatum()] += n;
}

int Tagebuch::heute() const {
    return tage.value(heuteDatum(), 0);
}

QString Tagebuch::heuteDatum() {
    return Uhr::jetzt().date().toString(Qt::ISODate);
}

QString Tagebuch::json(bool geht) const {
    return QStringLiteral("{\"heute\":") + zeichenkette(heuteDatum()) +
           QStringLiteral(",\"schritteHeute\":") + QString::number(heute()) +
           QStringLiteral(",\"geht\":") + QLatin1String(geht ? "true" : "false") +
           QStringLiteral(",\"quelle\":") + zeichenkette(quelle) + QStringLiteral(",\"hinweis\":") +
           zeichenkette(hinweis) + QStringLiteral(",\"tage\":{") +
           tageText(tage.lowerBound(datumVorTagen(31)), tage.cend()) + QStringLiteral("}}");
}

QString Tagebuch::dateiText() const {
    return QStringLiteral("{\"version\":2,\"quelle\":") + zeichenkette(quelle) +
           QStringLiteral(",\"hinweis\":") + zeichenkette(hinweis) + QStringLiteral(",\"stand\":") +
           zeichenkette(jetztText()) + QStringLiteral(",\"hw\":{\"letzter\":") +
           QString::number(letzter) + QStringLiteral(",\"boot\":") + zeichenkette(boot) +
           QStringLiteral("},\"tage\":{") + tageText(tage.cbegin(), tage.cend()) +
           QStringLiteral("}}\n");
}

QString bootId(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(bisNul(datei.readAll())).trimmed();
}

// Qt 5 formats a date with a pattern in the system language's digits; the file wants ASCII.
QString jetztText() {
    return QLocale::c().toString(Uhr::jetzt(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString zeichenkette(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("\\\""));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.remove(QLatin1Char('\r'));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString textFeld(const QString& text, const QString& name) {
    const QRegularExpression muster(QLatin1Char('"') + QRegularExpression::escape(name) +
                                        QStringLiteral("\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\""),
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch()) return QString();

    const QString roh = treffer.captured(1);
    QString wert;
    for (int i = 0; i < roh.size(); ++i) {
        const QChar nach = i + 1 < roh.size() ? roh.at(i + 1) : QChar();
        if (roh.at(i) != QLatin1Char('\\') ||
            (nach != QLatin1Char('n') && nach != QLatin1Char('"') && nach != QLatin1Char('\\'))) {
            wert += roh.at(i);
            continue;
        }
        wert += nach == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : nach;
        ++i;
    }
    return wert;
}
