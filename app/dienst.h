#pragma once
// The app's side of the line protocol of ghp-dienst: one request line per call of
// anfrage(), one antwort() per reply line, matched by nothing but the request id.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>

class Dienst : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool laeuft READ laeuft NOTIFY laeuftChanged)
    /// Where the campaign's privacy text is: GHP_DATENSCHUTZ_ADRESSE, else the build's.
    Q_PROPERTY(QString datenschutz READ datenschutz CONSTANT)

public:
    /// Starts the service program at once.
    explicit Dienst(const QString& programm, QObject* parent = nullptr);
    /// Closes the service's input and gives it 1.5 s to end before it is killed.
    ~Dienst() override;

    bool laeuft() const;
    static QString datenschutz();

    /// Sends one request and returns its id; the reply comes later through antwort().
    Q_INVOKABLE int anfrage(const QString& befehl, const QString& werte);
    /// Opens a link, or a local file when the text begins with "/".
    Q_INVOKABLE bool oeffnen(const QString& adresse);
    Q_INVOKABLE void kopieren(const QString& text);

signals:
    void antwort(int id, bool ok, const QString& daten);
    /// Comes just before the antwort() of a failure that says the service holds no usable
    /// sign-in ("ABGEMELDET: …"); meldung is the text after that mark.
    void anmeldungVerloren(int id, const QString& meldung);
    void laeuftChanged();

private slots:
    void lesen();
    void fehlerLesen();
    void beendet(int code, QProcess::ExitStatus status);

private:
    void startFehler(QProcess::ProcessError fehler);
    void starten();
    void zeileAuswerten(const QByteArray& zeile);
    void ausstehendeAbbrechen(const QString& text);

    QString programm;
    QProcess* prozess = nullptr;
    QByteArray puffer;
    int naechsteId = 1;
    QSet<int> ausstehend;
};
