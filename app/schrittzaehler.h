#pragma once
// Client of the step daemon ghp-schritte on the session bus: polls its status every
// four seconds and on its Geaendert signal, and hands the status JSON to QML as it is.

#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;
class QTimer;

class Schrittzaehler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString stand READ stand NOTIFY geaendert)
    Q_PROPERTY(bool erreichbar READ erreichbar NOTIFY geaendert)
    Q_PROPERTY(bool aktiv READ aktiv WRITE setAktiv NOTIFY aktivChanged)

public:
    explicit Schrittzaehler(QObject* parent = nullptr);

    QString stand() const { return stand_; }
    bool erreichbar() const { return erreichbar_; }
    bool aktiv() const { return aktiv_; }
    void setAktiv(bool b);

    /// Asks for the status now, unless a call is under way.
    Q_INVOKABLE void aktualisieren();
    /// Tells the daemon to re-read the settings, then asks for the status 500 ms later.
    Q_INVOKABLE void neuladen();

signals:
    void geaendert();
    void aktivChanged();

private slots:
    void antwort(QDBusPendingCallWatcher* w);
    void signalGeaendert(int heute);

private:
    void rufen(const QString& name, bool mitAntwort);
    void ausfall(const QString& meldung);

    QString stand_;
    bool erreichbar_ = false;
    bool aktiv_ = true;
    bool wartet = false;
    bool ausfallGemeldet = false; ///< the current outage is in the log already
    QTimer* takt;
};
