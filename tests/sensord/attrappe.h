#pragma once

#include <QDBusArgument>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// A measurement as the step counter sensor answers it: timestamp in µs (0: none yet)
// and counter value.
struct Messung {
    quint64 zeit = 0;
    quint32 wert = 0;
};
Q_DECLARE_METATYPE(Messung)
QDBusArgument& operator<<(QDBusArgument& argument, const Messung& messung);
const QDBusArgument& operator>>(const QDBusArgument& argument, Messung& messung);

// Double of the phone's sensor daemon with its step counter: the D-Bus service
// com.nokia.SensorService on the system bus and the data socket
// $SENSORFW_SOCKET_PATH/run/sensord.sock. Driven through its own interface
// org.tremolin.GassenHupf.SensordAttrappe at /Attrappe on the same bus. Like the phone's,
// its counter lives in the process: a restart begins again from the start value.
class Attrappe : public QObject {
    Q_OBJECT
public:
    explicit Attrappe(QObject* parent = nullptr);
    // Registers the objects and the service name and opens the data socket.
    bool starten(QString* fehler);

    // The sensor daemon's side.
    bool pluginLaden(const QString& name);
    int sensorAnfordern(const QString& name, qint64 prozess);
    bool sensorFreigeben(const QString& name, int sitzung, qint64 prozess);
    void protokollieren(const QString& aufruf) { aufrufe << aufruf; }
    Messung messung() const { return aktuell; }
    bool schweigt() const { return still; }

    // The test's side.
    void setzeStand(quint32 wert);
    void schreite(quint32 schritte);
    void senden(const QByteArray& daten);
    void verweigern(const QString& was) { verweigert = was; }
    void trennen();
    void schweigen(bool an) { still = an; }
    QStringList protokoll() const { return aufrufe; }
    int verbindungen() const;

private slots:
    void neueVerbindung();

private:
    void begruessen(QLocalSocket* socket);

    QLocalServer server;
    QList<QLocalSocket*> kunden; // connections that sent their session id
    Messung aktuell;
    int naechsteSitzung = 1;
    QString verweigert;
    bool still = false;
    QStringList aufrufe;
};
