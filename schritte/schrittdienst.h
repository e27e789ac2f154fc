#pragma once

#include "dienstprogramm.h"
#include "einstellungen.h"
#include "ghp_fakten.h"
#include "tagebuch.h"
#include "tagesuhr.h"
#include "zielmeldung.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

// The daemon's core, exported on the session bus: keeps the journal, accounts the steps
// and counter readings that the sources deliver, saves throttled, follows the settings
// file and starts the periodic upload.
class Schrittdienst : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", GHP_SCHRITTE_NAME)
public:
    struct Vorgaben {
        QString programm = dienstProgramm();
        QString bootIdPfad = QStringLiteral("/proc/sys/kernel/random/boot_id");
        int taktMs = 20 * 1000;                // tick: date, settings and saving
        int hochladenMs = 60 * 60 * 1000;      // upload check
        int ersteHochladenMs = 10 * 60 * 1000; // first upload check after the start
    };

    explicit Schrittdienst(const Vorgaben& vorgaben, QObject* parent = nullptr);

    // The user's home directory: HOME, or /home/user when it is unset or empty.
    static QString heim();

    void schritte(int n);
    // Accounts one reading of the hardware step counter, a running total since boot.
    void zaehlerstand(qint64 wert);
    // A new session with the sensor daemon: a first reading below the baseline means the
    // sensor daemon restarted and its counter began again from 0.
    void sitzungBegonnen() { ersteLesung = true; }
    // Another source counts, or none should: the next reading becomes a new baseline.
    void basisVergessen();
    void setGeht(bool b) { geht = b; }
    void setQuelle(const QString& quelle, const QString& hinweis);
    void sichern(bool sofort);

    const Einstellungen& einstellungen() const { return werte; }
    const Tagebuch& tagebuch() const { return buch; }

public slots:
    Q_SCRIPTABLE QString Stand() const;
    Q_SCRIPTABLE void Aktualisieren();
    Q_SCRIPTABLE void Neuladen();
    void zeitgeber();
    void hochladenPruefen();

signals:
    Q_SCRIPTABLE void Geaendert(int heute);
    void einstellungenGeaendert();
    void aktualisierenAngefordert();

private:
    void beschaedigtAufbewahren();
    // Brings the journal's day up to the clock, as far as the clock is believed.
    QString stichtagSetzen();
    void einstellungenLesen(bool meldung);
    void neueBasis(qint64 wert, const QString& bootJetzt);
    bool zielErreicht() const;
    void zielPruefen();

    const Vorgaben vorgaben;
    Tagebuch buch;
    mutable Tagesuhr tagesuhr;
    Einstellungen werte;
    const QString einstellungenPfad;
    QDateTime einstellungenZeit;
    bool ungesichert = false;
    bool sichernGescheitert = false; // the last write failed: the walker must know
    bool geht = false;
    bool ersteLesung = false; // of the current sensor session
    QDateTime gesichertUm;
    QString tag;
    bool neueSchritte = true;
    QString hochgeladenAm;
    QTimer takt;
    QTimer hochladenTakt;
    Zielmeldung zielmeldung;
    QString zielGemeldetAm; // the day whose goal was reached and noticed
};
