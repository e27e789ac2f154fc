#include "attrappe.h"

#include "rahmen.h"
#include "schnittstellen.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDateTime>
#include <QDir>
#include <QLocalSocket>

namespace {

const QString sensorName = QStringLiteral("stepcountersensor");

quint64 mikrosekunden() {
    return quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const Messung& messung) {
    argument.beginStructure();
    argument << messung.zeit << messung.wert;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Messung& messung) {
    argument.beginStructure();
    argument >> messung.zeit >> messung.wert;
    argument.endStructure();
    return argument;
}

Attrappe::Attrappe(QObject* parent) : QObject(parent) {
    qDBusRegisterMetaType<Messung>();
    connect(&server, &QLocalServer::newConnection, this, &Attrappe::neueVerbindung);
}

bool Attrappe::starten(QString* fehler) {
    const QString verzeichnis =
        QString::fromLocal8Bit(qgetenv("SENSORFW_SOCKET_PATH")) + QStringLiteral("/run");
    QDir().mkpath(verzeichnis);
    const QString pfad = verzeichnis + QStringLiteral("/sensord.sock");
    QLocalServer::removeServer(pfad);
    if (!server.listen(pfad)) {
        *fehler = pfad + QStringLiteral(": ") + server.errorString();
        return false;
    }

    QDBusConnection bus = QDBusConnection::systemBus();
    const auto alles = QDBusConnection::ExportAllSlots;
    if (!bus.registerObject(QStringLiteral("/SensorManager"), new Verwalter(this), alles) ||
        !bus.registerObject(QStringLiteral("/SensorManager/") + sensorName, new Zaehlersensor(this),
                            alles) ||
        !bus.registerObject(QStringLiteral("/Attrappe"), new Bedienung(this), alles) ||
        !bus.registerService(QStringLiteral("com.nokia.SensorService"))) {
        *fehler = QStringLiteral("Systembus: ") + bus.lastError().message();
        return false;
    }
    return true;
}

bool Attrappe::pluginLaden(const QString& name) {
    protokollieren(QStringLiteral("loadPlugin ") + name);
    return name == sensorName && verweigert != QLatin1String("plugin");
}

int Attrappe::sensorAnfordern(const QString& name, qint64 prozess) {
    protokollieren(QStringLiteral("requestSensor %1 %2").arg(name).arg(prozess));
    if (name != sensorName || verweigert == QLatin1String("sitzung")) return -1;
    return naechsteSitzung++;
}

bool Attrappe::sensorFreigeben(const QString& name, int sitzung, qint64 prozess) {
    protokollieren(QStringLiteral("releaseSensor %1 %2 %3").arg(name).arg(sitzung).arg(prozess));
    return true;
}

void Attrappe::setzeStand(quint32 wert) {
    aktuell.wert = wert;
    aktuell.zeit = mikrosekunden();
}

void Attrappe::schreite(quint32 schritte) {
    setzeStand(aktuell.wert + schritte);
    senden(rahmen::einzeln(aktuell.wert, aktuell.zeit));
}

void Attrappe::senden(const QByteArray& daten) {
    for (QLocalSocket* kunde : kunden) {
        kunde->write(daten);
        kunde->flush();
    }
}

void Attrappe::trennen() {
    const auto alle = kunden;
    kunden.clear();
    for (QLocalSocket* kunde : alle)
        kunde->disconnectFromServer();
}

int Attrappe::verbindungen() const {
    return kunden.size();
}

void Attrappe::neueVerbindung() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { begruessen(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            kunden.removeAll(socket);
            socket->deleteLater();
        });
    }
}

// A client first sends its session id (4 bytes); the answer is the one greeting byte.
void Attrappe::begruessen(QLocalSocket* socket) {
    if (kunden.contains(socket) || socket->bytesAvailable() < 4) return;
    socket->read(4);
    kunden << socket;
    socket->write("\x01", 1);
    socket->flush();
}
