#include "tagebuch.h"

#include "uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

QByteArray bisNul(QByteArray daten) {
    const int nul = daten.indexOf('\0');
    if (nul >= 0) daten.truncate(nul);
    return daten;
}

// A day's count stops at the largest one rather than wrapping below zero.
int begrenzt(qint64 anzahl) {
    return int(qMin(anzahl, qint64(std::numeric_limits<int>::max())));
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

// Walks the journal's JSON text for the top-level member "tage" and takes every day read
// to its end, so that a file cut short keeps the days before the cut. A day is a count or
// an object with the member "schritte", as the network service reads it too. Everything
// else is passed over, nested members called "tage" included.
class Tageleser {
public:
    Tageleser(const QString& text, QMap<QString, int>& tage) : text(text), tage(tage) {
        vollstaendig = objekt(&Tageleser::hauptMitglied) && (leer(), pos == text.size());
    }
    // The text was one complete object with nothing but white space after it.
    bool ganz() const { return vollstaendig; }

private:
    using Mitglied = bool (Tageleser::*)(const QString& name);

    void leer() {
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
    }
    bool zeichen(QChar c) {
        leer();
        if (pos >= text.size() || text.at(pos) != c) return false;
        ++pos;
        return true;
    }
    bool kette(QString* wert) {
        if (!zeichen(QLatin1Char('"'))) return false;
        for (; pos < text.size(); ++pos) {
            const QChar c = text.at(pos);
            if (c == QLatin1Char('"')) {
                ++pos;
                return true;
            }
            if (c == QLatin1Char('\\')) ++pos;
            if (wert && pos < text.size()) *wert += text.at(pos);
        }
        return false;
    }
    // A number or literal, complete only when something follows it.
    bool wort(QString* wert) {
        leer();
        const int anfang = pos;
        while (pos < text.size() &&
               QStringLiteral("+-.eE0123456789truefalsn").contains(text.at(pos)))
            ++pos;
        if (wert) *wert = text.mid(anfang, pos - anfang);
        return pos > anfang && pos < text.size();
    }
    // Members of an object, each handed to `mitglied` after its name and colon.
    bool objekt(Mitglied mitglied) {
        if (!zeichen(QLatin1Char('{'))) return false;
        if (zeichen(QLatin1Char('}'))) return true;
        Tiefe tiefe(this);
        do {
            QString name;
            if (tiefe.zuTief() || !kette(&name) || !zeichen(QLatin1Char(':')) ||
                !(this->*mitglied)(name))
                return false;
        } while (zeichen(QLatin1Char(',')));
        return zeichen(QLatin1Char('}'));
    }
    bool feld() {
        zeichen(QLatin1Char('['));
        if (zeichen(QLatin1Char(']'))) return true;
        Tiefe tiefe(this);
        do {
            if (tiefe.zuTief() || !wert()) return false;
        } while (zeichen(QLatin1Char(',')));
        return zeichen(QLatin1Char(']'));
    }
    bool wert() {
        leer();
        if (pos >= text.size()) return false;
        const QChar c = text.at(pos);
        if (c == QLatin1Char('{')) return objekt(&Tageleser::ueberspringen);
        if (c == QLatin1Char('[')) return feld();
        if (c == QLatin1Char('"')) return kette(nullptr);
        return wort(nullptr);
    }
    // Nesting beyond any journal's is taken as a fault rather than followed down the stack.
    struct Tiefe {
        explicit Tiefe(Tageleser* leser) : leser(leser) { ++leser->tiefe; }
        ~Tiefe() { --leser->tiefe; }
        bool zuTief() const { return leser->tiefe > 64; }
        Tageleser* leser;
    };
    bool ueberspringen(const QString&) { return wert(); }
    bool hauptMitglied(const QString& name) {
        if (name != QLatin1String("tage")) return wert();
        leer();
        if (pos < text.size() && text.at(pos) == QLatin1Char('{')) return objekt(&Tageleser::tag);
        return wert();
    }
    // One day: "yyyy-MM-dd" with a count, or with an object holding "schritte".
    bool tag(const QString& datum) {
        zaehlung = -1;
        leer();
        bool gelesen;
        if (pos < text.size() && text.at(pos) == QLatin1Char('{')) {
            gelesen = objekt(&Tageleser::tagMitglied);
        } else {
            QString zahl;
            gelesen = text.mid(pos, 1) == QLatin1String("\"") ? kette(nullptr) : wort(&zahl);
            if (gelesen) zaehlung = anzahl(zahl);
        }
        if (gelesen && zaehlung >= 0 && istDatum(datum)) tage[datum] = zaehlung;
        return gelesen;
    }
    bool tagMitglied(const QString& name) {
        if (name != QLatin1String("schritte")) return wert();
        leer();
        QString zahl;
        if (pos < text.size() && QStringLiteral("-0123456789").contains(text.at(pos))) {
            if (!wort(&zahl)) return false;
            zaehlung = anzahl(zahl);
            return true;
        }
        return wert();
    }
    // A whole, not negative count; larger ones than a day can hold are bounded.
    static int anzahl(const QString& zahl) {
        bool ok = false;
        const double wert = zahl.toDouble(&ok);
        if (!ok || !(wert >= 0) || wert != std::floor(wert)) return -1;
        return wert >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                               : int(wert);
    }
    // Only real dates: the daemon reckons with them, and the service skips others too.
    static bool istDatum(const QString& datum) {
        static const QRegularExpression muster(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        return muster.match(datum).hasMatch() && QDate::fromString(datum, Qt::ISODate).isValid();
    }

    const QString& text;
    QMap<QString, int>& tage;
    int pos = 0;
    int tiefe = 0;
    int zaehlung = -1;
    bool vollstaendig = false;
};

} // namespace

Tagebuch::Tagebuch(const QString& pfad) : pfad(pfad) {}

void Tagebuch::laden() {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(bisNul(datei.readAll()));

    tage.clear();
    Tageleser leser(text, tage);
    beschaedigt = !leser.ganz();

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
    const QString heute = datum().toString(Qt::ISODate);
    // A change of time zone moves today by up to two dates; such days stay where they are.
    qint64 spaeter = 0;
    const QString vorausGrenze = datum().addDays(2).toString(Qt::ISODate);
    for (auto it = tage.upperBound(vorausGrenze); it != tage.end(); it = tage.erase(it))
        spaeter += qMax(it.value(), 0);
    if (spaeter > 0) tage[heute] = begrenzt(tage.value(heute) + spaeter);
    const QString grenze = datum().addDays(-120).toString(Qt::ISODate);
    for (auto it = tage.begin(); it != tage.end();) {
        if (it.key() < grenze || it.value() < 1)
            it = tage.erase(it);
        else
            ++it;
    }
}

void Tagebuch::hinzu(int n) {
    if (n < 1) return;
    int& tag = tage[datum().toString(Qt::ISODate)];
    tag = begrenzt(qint64(tag) + n);
}

int Tagebuch::heute() const {
    return tage.value(datum().toString(Qt::ISODate), 0);
}

QDate Tagebuch::datum() const {
    return stichtag.isValid() ? stichtag : Uhr::jetzt().date();
}

QString Tagebuch::heuteDatum() {
    return Uhr::jetzt().date().toString(Qt::ISODate);
}

QString Tagebuch::json(bool geht) const {
    return QStringLiteral("{\"heute\":") + zeichenkette(datum().toString(Qt::ISODate)) +
           QStringLiteral(",\"schritteHeute\":") + QString::number(heute()) +
           QStringLiteral(",\"geht\":") + QLatin1String(geht ? "true" : "false") +
           QStringLiteral(",\"quelle\":") + zeichenkette(quelle) + QStringLiteral(",\"hinweis\":") +
           zeichenkette(hinweis) + QStringLiteral(",\"tage\":{") +
           tageText(tage.lowerBound(datum().addDays(-31).toString(Qt::ISODate)), tage.cend()) +
           QStringLiteral("}}");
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
