#include "schrittdienst.h"

#include "protokoll.h"
#include "uhr.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {
// Larger increases of the hardware counter are not believed (driver resets, glitches).
const qint64 groessterSprung = 50000;
const QString nichtGesichert =
    QStringLiteral("Die Schritte können gerade nicht gespeichert werden (Speicher voll oder "
                   "nicht beschreibbar); ein Neustart verlöre sie.");
} // namespace

Schrittdienst::Schrittdienst(const Vorgaben& vorgaben, QObject* parent)
    : QObject(parent), vorgaben(vorgaben),
      buch(heim() + QStringLiteral("/.local/share/gassenhupf/schritte.json")),
      einstellungenPfad(heim() + QStringLiteral("/.config/gassenhupf/einstellungen.json")) {
    buch.laden();
    if (buch.beschaedigt) beschaedigtAufbewahren();
    tag = stichtagSetzen();
    hochgeladenAm = tag;
    einstellungenLesen(false);
    // A goal reached before a restart was noticed then.
    if (zielErreicht()) zielGemeldetAm = tag;

    connect(&takt, &QTimer::timeout, this, &Schrittdienst::zeitgeber);
    takt.start(vorgaben.taktMs);
    connect(&hochladenTakt, &QTimer::timeout, this, &Schrittdienst::hochladenPruefen);
    hochladenTakt.start(vorgaben.hochladenMs);
    QTimer::singleShot(vorgaben.ersteHochladenMs, this, SLOT(hochladenPruefen()));
}

QString Schrittdienst::heim() {
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    return home.isEmpty() ? QStringLiteral("/home/user") : home;
}

// The next save replaces a journal that was read only in part; the whole of it stays
// beside the new one. A link needs no space on a full disk.
void Schrittdienst::beschaedigtAufbewahren() {
    const QString ziel = buch.pfad + QStringLiteral(".defekt");
    QFile::remove(ziel);
    const bool aufbewahrt = ::link(QFile::encodeName(buch.pfad).constData(),
                                   QFile::encodeName(ziel).constData()) == 0 ||
                            QFile::copy(buch.pfad, ziel);
    protokollieren(
        aufbewahrt
            ? QStringLiteral("schritte.json nicht ganz lesbar, aufbewahrt als %1").arg(ziel)
            : QStringLiteral("schritte.json nicht ganz lesbar, %1 nicht angelegt").arg(ziel));
}

QString Schrittdienst::stichtagSetzen() {
    buch.stichtag = tagesuhr.heute(buch.tage);
    return buch.stichtag.toString(Qt::ISODate);
}

void Schrittdienst::schritte(int n) {
    if (n <= 0) return;
    stichtagSetzen();
    buch.hinzu(n);
    ungesichert = true;
    neueSchritte = true;
    emit Geaendert(buch.heute());
    zielPruefen();
}

bool Schrittdienst::zielErreicht() const {
    return werte.tagesziel > 0 && buch.heute() >= werte.tagesziel;
}

// One notice per day, the first time today's steps reach the goal.
void Schrittdienst::zielPruefen() {
    const QString heute = buch.stichtag.toString(Qt::ISODate);
    if (!zielErreicht() || zielGemeldetAm == heute) return;
    zielGemeldetAm = heute;
    if (werte.zielMelden) zielmeldung.melden(werte.tagesziel);
}

void Schrittdienst::zaehlerstand(qint64 wert) {
    if (wert < 0) return;
    const bool neueSitzung = ersteLesung;
    ersteLesung = false;
    const QString bootJetzt = bootId(vorgaben.bootIdPfad);
    if (buch.letzter < 0) return neueBasis(wert, bootJetzt);

    // The counter starts from 0 at every boot and at every start of the sensor daemon, so
    // after either all it shows is new.
    const bool selberBoot = bootJetzt == buch.boot;
    const bool neuGezaehlt = !selberBoot || (neueSitzung && wert < buch.letzter);
    if (!neuGezaehlt && wert < buch.letzter) return neueBasis(wert, bootJetzt);
    const qint64 zuwachs = neuGezaehlt ? wert : wert - buch.letzter;
    if (zuwachs > groessterSprung) return neueBasis(wert, bootJetzt);

    neueBasis(wert, bootJetzt);
    schritte(int(zuwachs));
}

// Only a baseline that moved is written; an unchanged reading changes nothing on disk.
void Schrittdienst::neueBasis(qint64 wert, const QString& bootJetzt) {
    if (buch.letzter == wert && buch.boot == bootJetzt) return;
    buch.letzter = wert;
    buch.boot = bootJetzt;
    ungesichert = true;
}

void Schrittdienst::basisVergessen() {
    if (buch.letzter < 0) return;
    buch.letzter = -1;
    ungesichert = true;
}

void Schrittdienst::setQuelle(const QString& quelle, const QString& hinweis) {
    if (quelle == buch.quelle && hinweis == buch.hinweis) return;
    protokollieren(QStringLiteral("Quelle %1 (%2)").arg(quelle, hinweis));
    buch.quelle = quelle;
    buch.hinweis = hinweis;
    ungesichert = true;
    sichern(true);
}

void Schrittdienst::sichern(bool sofort) {
    if (!ungesichert) return;
    const QDateTime jetzt = Uhr::jetzt();
    // The tick itself limits the rate of writes; it only skips a write that a forced save
    // has just done. Skipping for a whole tick would leave new steps unsaved for up to two
    // ticks. A clock set back counts as time passed.
    const qint64 vergangen = gesichertUm.isValid() ? gesichertUm.msecsTo(jetzt) : -1;
    if (!sofort && vergangen >= 0 && vergangen < vorgaben.taktMs / 4) return;
    stichtagSetzen();
    sichernGescheitert = !buch.sichern();
    if (sichernGescheitert) {
        protokollieren(QStringLiteral("schritte.json nicht geschrieben"));
        return;
    }
    ungesichert = false;
    gesichertUm = jetzt;
}

// The hint of a failed write goes before the source's; it is never written to the file.
QString Schrittdienst::Stand() const {
    Tagebuch sicht = buch;
    sicht.stichtag = tagesuhr.heute(buch.tage);
    if (sichernGescheitert)
        sicht.hinweis = buch.hinweis.isEmpty() ? nichtGesichert
                                               : nichtGesichert + QLatin1Char(' ') + buch.hinweis;
    return sicht.json(geht);
}

void Schrittdienst::Aktualisieren() {
    emit aktualisierenAngefordert();
    sichern(true);
}

void Schrittdienst::Neuladen() {
    einstellungenZeit = QDateTime();
    einstellungenLesen(true);
}

void Schrittdienst::zeitgeber() {
    const QString heute = stichtagSetzen();
    if (heute != tag) {
        tag = heute;
        ungesichert = true;
        emit Geaendert(buch.heute());
    }
    einstellungenLesen(true);
    sichern(false);
}

// Reads the settings file when its modification time changed since the last reading.
void Schrittdienst::einstellungenLesen(bool meldung) {
    const QFileInfo info(einstellungenPfad);
    const QDateTime zeit = info.exists() ? info.lastModified() : QDateTime();
    if (meldung && zeit == einstellungenZeit) return;
    einstellungenZeit = zeit;

    QFile datei(einstellungenPfad);
    const Einstellungen neu = datei.open(QIODevice::ReadOnly)
                                  ? Einstellungen::ausText(QString::fromUtf8(datei.readAll()))
                                  : Einstellungen();
    const bool geaendert = neu != werte;
    werte = neu;
    if (!meldung || !geaendert) return;
    protokollieren(QStringLiteral("Einstellungen: zaehlen=%1 beschleunigung=%2 empfindlichkeit=%3 "
                                  "hochladen=%4")
                       .arg(int(werte.zaehlen))
                       .arg(int(werte.beschleunigung))
                       .arg(werte.empfindlichkeit)
                       .arg(int(werte.hochladen)));
    emit einstellungenGeaendert();
}

// At most one upload start per check; a new day allows one even without new steps.
void Schrittdienst::hochladenPruefen() {
    if (!werte.hochladen) return;
    const QString heute = Tagebuch::heuteDatum();
    if (!neueSchritte && heute == hochgeladenAm) return;
    sichern(true);
    if (!QProcess::startDetached(vorgaben.programm, {QStringLiteral("sync")})) {
        protokollieren(QStringLiteral("%1 nicht startbar").arg(vorgaben.programm));
        return;
    }
    neueSchritte = false;
    hochgeladenAm = heute;
}
