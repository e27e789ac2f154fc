#include "schrittzaehler.h"

#include "ghp_fakten.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QtDebug>

namespace {
const QString dienstname = QStringLiteral(GHP_SCHRITTE_NAME);
const QString dienstpfad = QStringLiteral(GHP_SCHRITTE_PFAD);
constexpr int zeitlimitMs = 25000;
} // namespace

Schrittzaehler::Schrittzaehler(QObject* parent) : QObject(parent), takt(new QTimer(this)) {
    takt->setInterval(4000);
    connect(takt, &QTimer::timeout, this, &Schrittzaehler::aktualisieren);
    takt->start();
    QDBusConnection::sessionBus().connect(dienstname, dienstpfad, dienstname,
                                          QStringLiteral("Geaendert"), this,
                                          SLOT(signalGeaendert(int)));
    aktualisieren();
}

void Schrittzaehler::rufen(const QString& name, bool mitAntwort) {
    const QDBusMessage aufruf =
        QDBusMessage::createMethodCall(dienstname, dienstpfad, dienstname, name);
    const QDBusPendingCall unterwegs = QDBusConnection::sessionBus().asyncCall(aufruf, zeitlimitMs);
    if (!mitAntwort) return;
    wartet = true;
    auto* w = new QDBusPendingCallWatcher(unterwegs, this);
    connect(w, &QDBusPendingCallWatcher::finished, this, &Schrittzaehler::antwort);
}

void Schrittzaehler::aktualisieren() {
    if (!wartet) rufen(QStringLiteral("Stand"), true);
}

void Schrittzaehler::neuladen() {
    rufen(QStringLiteral("Neuladen"), false);
    QTimer::singleShot(500, this, &Schrittzaehler::aktualisieren);
}

void Schrittzaehler::signalGeaendert(int) {
    if (aktiv_) aktualisieren();
}

void Schrittzaehler::setAktiv(bool b) {
    if (b == aktiv_) return;
    aktiv_ = b;
    if (b) {
        takt->start();
        aktualisieren();
    } else {
        takt->stop();
    }
    emit aktivChanged();
}

void Schrittzaehler::antwort(QDBusPendingCallWatcher* w) {
    wartet = false;
    w->deleteLater();
    const QDBusMessage nachricht = w->reply();
    if (nachricht.type() == QDBusMessage::ErrorMessage) {
        ausfall(nachricht.errorMessage());
        return;
    }
    ausfallGemeldet = false;
    const QVariantList argumente = nachricht.arguments();
    const QString s = argumente.isEmpty() ? QString() : argumente.first().toString();
    if (s == stand_ && erreichbar_) return;
    stand_ = s;
    erreichbar_ = true;
    emit geaendert();
}

// One log line per outage; the very first failure counts as the start of one, too,
// so a daemon that never ran is reported once.
void Schrittzaehler::ausfall(const QString& meldung) {
    if (ausfallGemeldet) return;
    ausfallGemeldet = true;
    qWarning("schritte: %s", qUtf8Printable(meldung));
    if (!erreichbar_) return;
    erreichbar_ = false;
    emit geaendert();
}
