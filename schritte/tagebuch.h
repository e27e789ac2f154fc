#pragma once

#include <QDate>
#include <QMap>
#include <QString>

// The step journal: daily totals of the last 120 days, the counting source with its hint
// for the user, and the hardware counter's baseline. Persisted as one line of JSON text
// that the network service reads for uploads, so the writer below emits an exact byte
// sequence and the reader finds members by text patterns rather than parsing JSON.
class Tagebuch {
public:
    explicit Tagebuch(const QString& pfad);

    // Replaces the in-memory state by the file's content; a missing file changes nothing.
    // Days are read up to a cut or a fault in the file, in both forms the service reads.
    void laden();
    // Prunes, then replaces the file atomically. True only when the new file is in place.
    bool sichern();
    // Moves days more than two days after today to today, then drops days older than 120
    // days before today and days without steps.
    void kuerzen();
    void hinzu(int n);
    int heute() const;
    static QString heuteDatum();
    // The day the journal counts on: `stichtag`, or the clock's date while it is invalid.
    QDate datum() const;
    // The status view answered over D-Bus: today and the 31 days before it.
    QString json(bool geht) const;

    QString quelle;
    QString hinweis;
    qint64 letzter = -1; // last hardware counter value accounted; -1: no baseline
    QString boot;        // boot id of the boot in which `letzter` was read
    QString pfad;
    QMap<QString, int> tage;
    QDate stichtag; // set by the daemon, which does not believe every clock
    // The last `laden` found a file it could not read whole: only part of it is in memory.
    bool beschaedigt = false;

private:
    QString dateiText() const;
    bool schreiben(const QByteArray& daten) const;
};

QString bootId(const QString& pfad = QStringLiteral("/proc/sys/kernel/random/boot_id"));
QString jetztText();
// The text as a string literal in the journal's own escaping.
QString zeichenkette(const QString& text);
// The unescaped value of the first string member `name` anywhere in `text`, or a null string.
QString textFeld(const QString& text, const QString& name);
