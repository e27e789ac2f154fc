#pragma once

#include <QDBusInterface>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A private message bus (dbus-daemon with the project's test configuration).
class Privatbus {
public:
    ~Privatbus();
    // Starts the bus; its address or an empty string.
    QByteArray starten();

private:
    QProcess prozess;
};

// Everything a test process talks to instead of the machine's: a temporary HOME, its own
// session and system bus, and a directory for the sensor daemon's data socket. The
// environment variables are set for this process and the programs it starts.
class Testumgebung {
public:
    bool aufbauen();
    QString heim() const { return ordner.path() + QStringLiteral("/heim"); }
    QString tagebuchPfad() const;
    QString einstellungenPfad() const;
    void einstellungenSchreiben(const QByteArray& text) const;

private:
    QTemporaryDir ordner;
    Privatbus sitzungsbus;
    Privatbus systembus;
};

// The sensor daemon double as a process of its own on the private system bus.
class Sensord {
public:
    ~Sensord();
    bool starten(const QStringList& argumente = {});
    void beenden();
    // Calls a method of the double's control interface; false on an error reply.
    bool steuern(const QString& methode, const QVariantList& argumente = {});
    QStringList aufrufe();
    int aufrufe(const QString& anfang);
    int verbindungen();

private:
    QProcess prozess;
    std::unique_ptr<QDBusInterface> bedienung;
};

// The journal file's bytes, empty when it is missing.
QByteArray dateiInhalt(const QString& pfad);
