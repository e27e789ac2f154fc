#include "steuerung.h"

#include "hardwarezaehler.h"
#include "protokoll.h"
#include "schrittdienst.h"

#include <QAccelerometer>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <keepalive/backgroundactivity.h>

namespace {
const int schnellHz = 20;
const int ruhigHz = 5;
} // namespace

Steuerung::Steuerung(Schrittdienst* dienst, const Takte& takte)
    : takte(takte), dienst(dienst), hw(new Hardwarezaehler(this)), beschleunigung(dienst, this),
      wecker(new BackgroundActivity(this)), wach(new BackgroundActivity(this)),
      lesenTakt(new QTimer(this)), wiederholen(new QTimer(this)) {
    connect(hw, &Hardwarezaehler::stand, this, &Steuerung::hwStand);
    connect(hw, &Hardwarezaehler::verloren, this, &Steuerung::hwVerloren);
    connect(dienst, &Schrittdienst::einstellungenGeaendert, this, &Steuerung::anwenden);
    connect(dienst, &Schrittdienst::aktualisierenAngefordert, this, &Steuerung::hwLesen);
    connect(wecker, &BackgroundActivity::running, this, &Steuerung::geweckt);
    connect(lesenTakt, &QTimer::timeout, this, &Steuerung::hwLesen);
    lesenTakt->start(takte.lesenMs);
    wiederholen->setSingleShot(true);
    connect(wiederholen, &QTimer::timeout, this, &Steuerung::anwenden);
    // The sensor daemon comes back after updates and crashes: counting resumes at once.
    auto* waechter = new QDBusServiceWatcher(QStringLiteral("com.nokia.SensorService"),
                                             QDBusConnection::systemBus(),
                                             QDBusServiceWatcher::WatchForRegistration, this);
    connect(waechter, &QDBusServiceWatcher::serviceRegistered, this, &Steuerung::sensordDa);
}

void Steuerung::anwenden() {
    const Einstellungen& e = dienst->einstellungen();
    beschleunigung.erkennung.setEmpfindlichkeit(e.empfindlichkeit);
    if (!e.zaehlen) {
        beschleunigungAus();
        hw->stoppen();
        wecker->stop();
        wiederholen->stop();
        // Steps walked while switched off must not count when counting resumes.
        dienst->basisVergessen();
        dienst->setQuelle(QStringLiteral("aus"), QStringLiteral("Zählen ist ausgeschaltet."));
        return;
    }
    const bool neu = !hw->offen();
    if (hw->starten()) {
        versuche = 0;
        wiederholen->stop();
        if (neu) dienst->sitzungBegonnen();
        beschleunigungAus();
        dienst->setQuelle(QStringLiteral("hardware"), QString());
        hwLesen();
        weckerStellen();
        return;
    }

    const QString fehler = hw->startFehler();
    // Retries never end; the wake-ups go on too, so a sleeping phone retries as well.
    wiederholen->start(int(qMin(qint64(takte.wiederholenMs) << qMin(versuche, 20),
                                qint64(takte.wiederholenHoechstMs))));
    ++versuche;
    weckerStellen();
    if (e.beschleunigung) return beschleunigungAn();
    beschleunigungAus();
    dienst->setQuelle(QStringLiteral("keine"),
                      fehler + QStringLiteral(". Der Beschleunigungssensor ist als Ersatz möglich, "
                                              "braucht aber mehr Akku (Einstellungen)."));
}

void Steuerung::beschleunigungAn() {
    if (!beschleunigungsmesser) {
        beschleunigungsmesser = new QAccelerometer(this);
        beschleunigungsmesser->setAlwaysOn(true); // keep counting with the display off
        beschleunigungsmesser->setDataRate(schnellHz);
        beschleunigungsmesser->setBufferSize(10);
        beschleunigungsmesser->addFilter(&beschleunigung);
    }
    if (!beschleunigungsmesser->isActive() && !beschleunigungsmesser->start()) {
        dienst->setQuelle(QStringLiteral("keine"),
                          QStringLiteral("Beschleunigungssensor nicht verfügbar."));
        return;
    }
    // The accelerometer counts from now on; the hardware counter's difference across this
    // time would count the same steps again.
    dienst->basisVergessen();
    wach->run();
    dienst->setQuelle(QStringLiteral("beschleunigung"), QString());
}

void Steuerung::beschleunigungAus() {
    if (beschleunigungsmesser && beschleunigungsmesser->isActive()) beschleunigungsmesser->stop();
    wach->stop();
}

// In the shared slot the phone wakes once for every program waiting there; a wait of our
// own would wake it for this daemon alone.
void Steuerung::weckerStellen() {
    if (takte.weckSekunden > 0)
        wecker->wait(takte.weckSekunden);
    else
        wecker->wait(BackgroundActivity::TenMinutes);
}

void Steuerung::rateAnpassen() {
    if (!beschleunigungsmesser || !beschleunigungsmesser->isActive()) return;
    const bool ruhig = beschleunigung.ruhig();
    const int rate = ruhig ? ruhigHz : schnellHz;
    if (beschleunigungsmesser->dataRate() == rate) return;
    beschleunigungsmesser->stop();
    beschleunigungsmesser->setDataRate(rate);
    beschleunigungsmesser->start();
    protokollieren(
        QStringLiteral("%1, %2 Hz").arg(QLatin1String(ruhig ? "ruhig" : "Bewegung")).arg(rate));
}

void Steuerung::hwLesen() {
    if (hw->offen()) dienst->zaehlerstand(hw->lesen());
}

void Steuerung::hwStand(qint64 s) {
    dienst->zaehlerstand(s);
}

void Steuerung::hwVerloren() {
    wiederholen->start(takte.verlorenMs);
}

// A new owner of the name is a new sensor daemon: a session still open belonged to the old
// one, even when its socket has not told yet.
void Steuerung::sensordDa() {
    if (!dienst->einstellungen().zaehlen) return;
    hw->verwerfen();
    versuche = 0;
    anwenden();
}

// Without a session the wake-up is a chance to start one.
void Steuerung::geweckt() {
    if (dienst->einstellungen().zaehlen && !hw->offen()) return anwenden();
    hwLesen();
    dienst->sichern(true);
    weckerStellen();
}
