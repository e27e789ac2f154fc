#include "zielmeldung.h"

#include "protokoll.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLocale>
#include <QStringList>
#include <QVariantMap>

void Zielmeldung::melden(int ziel) {
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hinweise;
    hinweise.insert(QStringLiteral("category"), QStringLiteral("x-gassenhupf.ziel"));
    // German thousands points whatever the phone's language: "10.000 Schritte".
    const QString text = QLocale(QLocale::German, QLocale::Germany).toString(ziel) +
                         QStringLiteral(" Schritte – weiter so!");
    aufruf << QStringLiteral("gassenhupf") << 0u << QStringLiteral("gassenhupf")
           << QStringLiteral("Tagesziel erreicht") << text << QStringList() << hinweise << -1;
    auto* warten =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(aufruf), this);
    connect(warten, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        beantwortet(!w->isError(), w->error().message());
    });
}

void Zielmeldung::beantwortet(bool ok, const QString& fehler) {
    if (ok) {
        gestoert = false;
        return;
    }
    if (gestoert) return;
    gestoert = true;
    protokollieren(QStringLiteral("Benachrichtigung nicht zugestellt (%1)").arg(fehler));
}
