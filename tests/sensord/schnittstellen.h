#pragma once

#include "attrappe.h"

#include <QObject>

// The D-Bus faces of the double; every public slot is a method on the bus.

class Verwalter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.SensorManager")
public:
    explicit Verwalter(Attrappe* attrappe) : QObject(attrappe), attrappe(attrappe) {}
public slots:
    bool loadPlugin(const QString& name) { return attrappe->pluginLaden(name); }
    int requestSensor(const QString& name, qint64 prozess) {
        return attrappe->sensorAnfordern(name, prozess);
    }
    bool releaseSensor(const QString& name, int sitzung, qint64 prozess) {
        return attrappe->sensorFreigeben(name, sitzung, prozess);
    }

private:
    Attrappe* attrappe;
};

class Zaehlersensor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.StepCounterSensor")
public:
    explicit Zaehlersensor(Attrappe* attrappe) : QObject(attrappe), attrappe(attrappe) {}
public slots:
    bool setStandbyOverride(int sitzung, bool an) {
        attrappe->protokollieren(QStringLiteral("setStandbyOverride %1 %2").arg(sitzung).arg(an));
        return true;
    }
    void start(int sitzung) { attrappe->protokollieren(QStringLiteral("start %1").arg(sitzung)); }
    void stop(int sitzung) { attrappe->protokollieren(QStringLiteral("stop %1").arg(sitzung)); }
    Messung steps() { return attrappe->messung(); }

private:
    Attrappe* attrappe;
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
    QStringList Aufrufe() { return attrappe->protokoll(); }
    int Verbindungen() { return attrappe->verbindungen(); }

private:
    Attrappe* attrappe;
};
