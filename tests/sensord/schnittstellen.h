#pragma once

#include "attrappe.h"

#include <QDBusContext>
#include <QObject>

// The D-Bus faces of the double; every public slot is a method on the bus.

// The sensor daemon's own faces keep quiet while the double is told to: a hung sensor
// daemon keeps its bus name, but its calls go unanswered.
class Sensordienst : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit Sensordienst(Attrappe* attrappe) : QObject(attrappe), attrappe(attrappe) {}

protected:
    // True when the current call is to go without an answer.
    bool schweigen() {
        if (!attrappe->schweigt()) return false;
        setDelayedReply(true);
        return true;
    }

    Attrappe* attrappe;
};

class Verwalter : public Sensordienst {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.SensorManager")
public:
    using Sensordienst::Sensordienst;
public slots:
    bool loadPlugin(const QString& name) { return !schweigen() && attrappe->pluginLaden(name); }
    int requestSensor(const QString& name, qint64 prozess) {
        return schweigen() ? -1 : attrappe->sensorAnfordern(name, prozess);
    }
    bool releaseSensor(const QString& name, int sitzung, qint64 prozess) {
        return !schweigen() && attrappe->sensorFreigeben(name, sitzung, prozess);
    }
};

class Zaehlersensor : public Sensordienst {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.StepCounterSensor")
public:
    using Sensordienst::Sensordienst;
public slots:
    bool setStandbyOverride(int sitzung, bool an) {
        if (schweigen()) return false;
        attrappe->protokollieren(QStringLiteral("setStandbyOverride %1 %2").arg(sitzung).arg(an));
        return true;
    }
    void start(int sitzung) {
        if (!schweigen()) attrappe->protokollieren(QStringLiteral("start %1").arg(sitzung));
    }
    void stop(int sitzung) {
        if (!schweigen()) attrappe->protokollieren(QStringLiteral("stop %1").arg(sitzung));
    }
    Messung steps() { return schweigen() ? Messung() : attrappe->messung(); }
};

class Bedienung : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tremolin.GassenHupf.SensordAttrappe")
public:
    explicit Bedienung(Attrappe* attrappe) : QObject(attrappe), attrappe(attrappe) {}
public slots:
    // Sets the counter without pushing it; the sensor has a measurement from now on.
    void SetzeStand(uint wert) { attrappe->setzeStand(wert); }
    // Raises the counter and pushes the new value to every connection.
    void Schreite(uint schritte) { attrappe->schreite(schritte); }
    // Writes raw bytes to every connection.
    void Sende(const QByteArray& daten) { attrappe->senden(daten); }
    // "plugin" or "sitzung" refuses that step of a sensor start; "" refuses nothing.
    void Verweigere(const QString& was) { attrappe->verweigern(was); }
    // Closes every data connection.
    void Trenne() { attrappe->trennen(); }
    // true: the sensor daemon's own calls go unanswered from now on, the name stays.
    void Schweige(bool an) { attrappe->schweigen(an); }
    QStringList Aufrufe() { return attrappe->protokoll(); }
    int Verbindungen() { return attrappe->verbindungen(); }

private:
    Attrappe* attrappe;
};
