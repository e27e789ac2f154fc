#pragma once

#include "rahmenleser.h"

#include <QObject>
#include <QString>

class QDBusMessage;
class QLocalSocket;

// Client of the platform sensor daemon's hardware step counter: a session over D-Bus on
// the system bus, plus the data socket through which the daemon pushes new values.
class Hardwarezaehler : public QObject {
    Q_OBJECT
public:
    explicit Hardwarezaehler(QObject* parent = nullptr);
    ~Hardwarezaehler() override;

    // Opens a session and the data socket; true when the counter runs. On failure
    // startFehler() says why.
    bool starten();
    void stoppen();
    // Forgets the session without a call: its sensor daemon is gone.
    void verwerfen();
    // Reads the counter over D-Bus: the value, -1 without session or usable reply, -2
    // when the sensor has no measurement yet.
    qint64 lesen();

    bool offen() const { return sitzung >= 0; }
    QString startFehler() const { return fehler; }

signals:
    void stand(qint64 wert);
    void verloren();

private slots:
    void socketLesen();
    void socketWeg();

private:
    bool oeffnen();
    bool verbinden();
    qint64 messen();
    // Notes a call that got no answer in time.
    QDBusMessage gehoert(const QDBusMessage& antwort);
    void sitzungWeg();
    void socketSchliessen();

    int sitzung = -1;
    QLocalSocket* socket = nullptr;
    Rahmenleser leser;
    QString fehler;
    bool stumm = false; // a call of this start or session got no answer in time
};
