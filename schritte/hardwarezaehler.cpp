#include "hardwarezaehler.h"

#include "protokoll.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLocalSocket>

namespace {

const QString sensorName = QStringLiteral("stepcountersensor");
// A sensor daemon that holds its name but does not answer must not hold up the daemon's
// own answers for Qt's default 25 s.
const int antwortMs = 3000;

// Plain method calls: a QDBusInterface would ask the bus for the owner and the sensor
// daemon for its introspection data each time it is made.
QDBusMessage rufen(const QString& pfad, const QString& schnittstelle, const QString& methode,
                   const QVariantList& argumente) {
    QDBusMessage aufruf = QDBusMessage::createMethodCall(QStringLiteral("com.nokia.SensorService"),
                                                         pfad, schnittstelle, methode);
    aufruf.setArguments(argumente);
    return QDBusConnection::systemBus().call(aufruf, QDBus::Block, antwortMs);
}

QDBusMessage verwalter(const QString& methode, const QVariantList& argumente) {
    return rufen(QStringLiteral("/SensorManager"), QStringLiteral("local.SensorManager"), methode,
                 argumente);
}

QDBusMessage sensor(const QString& methode, const QVariantList& argumente = {}) {
    return rufen(QStringLiteral("/SensorManager/") + sensorName,
                 QStringLiteral("local.StepCounterSensor"), methode, argumente);
}

QVariant prozess() {
    return QVariant::fromValue<qint64>(QCoreApplication::applicationPid());
}

// The variable is a prefix, not the full path: /tmp/t gives /tmp/t/run/sensord.sock, and unset it
// leaves /run/sensord.sock.
QString socketPfad() {
    return QString::fromLocal8Bit(qgetenv("SENSORFW_SOCKET_PATH")) +
           QStringLiteral("/run/sensord.sock");
}

// A measurement is a structure of timestamp and value; timestamp 0 means none yet (-2).
qint64 messwert(const QDBusArgument& argument) {
    // Checked first, because extracting from a structure of another shape would not yield a usable
    // value. The 32-bit count always fits into qint64 as a non-negative number, so -1 and -2 stay
    // free as markers.
    if (!argument.currentSignature().startsWith(QLatin1String("(tu"))) return -1;
    quint64 zeit = 0;
    quint32 wert = 0;
    argument.beginStructure();
    argument >> zeit >> wert;
    argument.endStructure();
    return zeit != 0 ? qint64(wert) : -2;
}

} // namespace

Hardwarezaehler::Hardwarezaehler(QObject* parent) : QObject(parent) {}

Hardwarezaehler::~Hardwarezaehler() {
    stoppen();
}

bool Hardwarezaehler::starten() {
    if (sitzung >= 0) return true;
    fehler.clear();
    stumm = false;
    const bool offen = oeffnen();
    if (!offen && stumm) fehler = QStringLiteral("sensorfwd antwortet nicht");
    return offen;
}

bool Hardwarezaehler::oeffnen() {
    const QDBusReply<bool> plugin = gehoert(verwalter(QStringLiteral("loadPlugin"), {sensorName}));
    if (plugin.error().type() == QDBusError::ServiceUnknown) {
        fehler = QStringLiteral("sensorfwd nicht erreichbar");
        return false;
    }
    if (!plugin.isValid() || !plugin.value()) {
        fehler =
            QStringLiteral("Kein Hardware-Schrittzähler (sensorfw kennt stepcountersensor nicht)");
        return false;
    }
    const QDBusReply<int> antwort =
        gehoert(verwalter(QStringLiteral("requestSensor"), {sensorName, prozess()}));
    if (!antwort.isValid() || antwort.value() < 0) {
        fehler = QStringLiteral("Schrittzähler nicht verfügbar (requestSensor)");
        return false;
    }
    sitzung = antwort.value();
    if (!verbinden()) {
        stoppen();
        return false;
    }

    const QDBusReply<bool> standby =
        gehoert(sensor(QStringLiteral("setStandbyOverride"), {sitzung, true}));
    protokollieren(QStringLiteral("setStandbyOverride -> %1")
                       .arg(!standby.isValid() ? standby.error().message()
                                               : QLatin1String(standby.value() ? "ja" : "nein")));
    gehoert(sensor(QStringLiteral("start"), {sitzung}));
    // A sensor without a measurement yet (-2) is fine; no answer at all is not.
    if (messen() == -1) {
        fehler = QStringLiteral("Schrittzähler liefert keinen Stand");
        stoppen();
        return false;
    }
    protokollieren(QStringLiteral("Hardware-Schrittzähler läuft (Sitzung %1)").arg(sitzung));
    return true;
}

QDBusMessage Hardwarezaehler::gehoert(const QDBusMessage& antwort) {
    const QDBusError::ErrorType art = QDBusError(antwort).type();
    if (art == QDBusError::NoReply || art == QDBusError::Timeout) stumm = true;
    return antwort;
}

// The sensor daemon expects the session id as the first four bytes on the data socket.
bool Hardwarezaehler::verbinden() {
    socket = new QLocalSocket(this);
    // Drops what an earlier connection left behind, so the new stream is read from a frame's
    // beginning.
    leser.zuruecksetzen();
    connect(socket, &QLocalSocket::readyRead, this, &Hardwarezaehler::socketLesen);
    connect(socket, &QLocalSocket::disconnected, this, &Hardwarezaehler::socketWeg);
    socket->connectToServer(socketPfad(), QIODevice::ReadWrite);
    // Blocks the calling thread for up to three seconds.
    if (!socket->waitForConnected(3000)) {
        fehler = QStringLiteral("sensord.sock: ") + socket->errorString();
        return false;
    }
    // A fixed 32-bit copy gives exactly four bytes, in the machine's own byte order.
    const qint32 id = sitzung;
    socket->write(reinterpret_cast<const char*>(&id), sizeof id);
    socket->flush();
    // Gives the id up to one second to go out before starten() sends its next calls.
    socket->waitForBytesWritten(1000);
    return true;
}

void Hardwarezaehler::stoppen() {
    // A silent sensor daemon would only let each call wait out its time.
    if (sitzung >= 0 && !stumm) {
        sensor(QStringLiteral("stop"), {sitzung});
        verwalter(QStringLiteral("releaseSensor"), {sensorName, sitzung, prozess()});
    }
    verwerfen();
}

qint64 Hardwarezaehler::lesen() {
    const qint64 wert = messen();
    if (stumm && sitzung >= 0) {
        // The session cannot be trusted any more; a new start finds out whether it answers.
        protokollieren(QStringLiteral("sensorfwd antwortet nicht"));
        sitzungWeg();
    }
    return wert;
}

qint64 Hardwarezaehler::messen() {
    if (sitzung < 0) return -1;
    const QDBusMessage antwort = gehoert(sensor(QStringLiteral("steps")));
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) return -1;
    const QVariant erstes = antwort.arguments().constFirst();
    if (erstes.userType() == qMetaTypeId<QDBusArgument>())
        return messwert(erstes.value<QDBusArgument>());
    bool zahl = false;
    const qulonglong wert = erstes.toULongLong(&zahl);
    return zahl ? qint64(wert) : -1;
}

void Hardwarezaehler::socketLesen() {
    const Rahmenleser::Ergebnis ergebnis = leser.hinzu(socket->readAll());
    // Out of step, the frames cannot be trusted; ask the sensor for its value instead.
    const qint64 wert = ergebnis.ausserTritt ? lesen() : ergebnis.wert;
    // Negative results, such as the -1 and -2 of lesen(), are dropped, so receivers of stand() see
    // real counts only.
    if (wert >= 0) emit stand(wert);
}

// The sensor daemon closed the connection; with it the session is gone on its side.
void Hardwarezaehler::socketWeg() {
    protokollieren(QStringLiteral("Verbindung zu sensorfwd verloren"));
    sitzungWeg();
}

void Hardwarezaehler::sitzungWeg() {
    verwerfen();
    emit verloren();
}

void Hardwarezaehler::verwerfen() {
    sitzung = -1;
    socketSchliessen();
}

void Hardwarezaehler::socketSchliessen() {
    if (!socket) return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    socket = nullptr;
}
