/*
 * Starts the helper processes of a test and points the environment at them.
 * Testumgebung::aufbauen() has to run before anything opens a bus connection, since QtDBus
 * connects to each standard bus on first use and keeps that connection. Only then can Sensord
 * start its double and control it over the private system bus. Both kinds of process report
 * readiness with a line on standard output, which the start methods wait for.
 */
#include "testumgebung.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString sensordName = QStringLiteral("com.nokia.SensorService");
} // namespace

Privatbus::~Privatbus() {
    prozess.kill();
    prozess.waitForFinished();
}

QByteArray Privatbus::starten() {
    // With --nofork the daemon stays this object's child, so the destructor's kill() reaches it.
    prozess.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=" DBUS_KONFIG), QStringLiteral("--print-address"),
                   QStringLiteral("--nofork")});
    if (!prozess.waitForStarted()) return QByteArray();
    // A read may deliver only part of a line, hence the loop. The 5 seconds apply to each wait,
    // not to the total.
    while (!prozess.canReadLine() && prozess.waitForReadyRead(5000)) {
    }
    return prozess.readLine().trimmed();
}

bool Testumgebung::aufbauen() {
    if (!ordner.isValid()) return false;
    const QByteArray sitzung = sitzungsbus.starten();
    const QByteArray system = systembus.starten();
    if (sitzung.isEmpty() || system.isEmpty()) return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", sitzung);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", system);
    qputenv("SENSORFW_SOCKET_PATH", QFile::encodeName(ordner.path() + QStringLiteral("/sensorfw")));
    qputenv("HOME", QFile::encodeName(heim()));
    return QDir().mkpath(heim());
}

QString Testumgebung::tagebuchPfad() const {
    return heim() + QStringLiteral("/.local/share/gassenhupf/schritte.json");
}

QString Testumgebung::einstellungenPfad() const {
    return heim() + QStringLiteral("/.config/gassenhupf/einstellungen.json");
}

void Testumgebung::einstellungenSchreiben(const QByteArray& text) const {
    QDir().mkpath(heim() + QStringLiteral("/.config/gassenhupf"));
    QFile datei(einstellungenPfad());
    if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) datei.write(text);
}

Sensord::~Sensord() {
    beenden();
}

bool Sensord::starten(const QStringList& argumente) {
    // Only standard error goes through to the test's output; standard output stays readable for
    // the "bereit" line.
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess.start(QStringLiteral(ATTRAPPE), argumente);
    if (!prozess.waitForStarted()) return false;
    while (!prozess.canReadLine() && prozess.waitForReadyRead(5000)) {
    }
    if (prozess.readLine().trimmed() != "bereit") return false;
    // Created after "bereit", because the interface looks up its service on construction and would
    // be invalid if the name were not yet taken.
    bedienung = std::make_unique<QDBusInterface>(
        sensordName, QStringLiteral("/Attrappe"),
        QStringLiteral("org.tremolin.GassenHupf.SensordAttrappe"), QDBusConnection::systemBus());
    return bedienung->isValid();
}

// Can be called repeatedly: once the process has ended it returns early, as it does in the
// destructor after an explicit call.
void Sensord::beenden() {
    bedienung.reset();
    if (prozess.state() == QProcess::NotRunning) return;
    prozess.terminate();
    if (!prozess.waitForFinished(3000)) prozess.kill();
    prozess.waitForFinished();
    // The bus drops the name only once it has seen the connection close; until then a call
    // of the next test still reaches the gone double and fails in another way.
    auto* bus = QDBusConnection::systemBus().interface();
    QTest::qWaitFor([bus] { return !bus->isServiceRegistered(sensordName).value(); }, 3000);
}

bool Sensord::steuern(const QString& methode, const QVariantList& argumente) {
    return bedienung && bedienung->callWithArgumentList(QDBus::Block, methode, argumente).type() ==
                            QDBusMessage::ReplyMessage;
}

QStringList Sensord::aufrufe() {
    if (!bedienung) return {};
    const QDBusReply<QStringList> antwort = bedienung->call(QStringLiteral("Aufrufe"));
    // An error reply gives an empty list, the same as no calls.
    return antwort.value();
}

int Sensord::aufrufe(const QString& anfang) {
    const QStringList alle = aufrufe();
    return int(std::count_if(alle.begin(), alle.end(),
                             [&](const QString& aufruf) { return aufruf.startsWith(anfang); }));
}

int Sensord::verbindungen() {
    // -1 means there is no control connection, so it cannot be mistaken for a count of zero.
    if (!bedienung) return -1;
    const QDBusReply<int> antwort = bedienung->call(QStringLiteral("Verbindungen"));
    return antwort.value();
}

QByteArray dateiInhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}
