#include "dienst.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QtDebug>

#include <cstdio>
#include <utility>

namespace {

// A failure text beginning with this says the service holds no usable sign-in.
const QLatin1String abmeldemarke("ABGEMELDET:");

// The text of a failure payload, which is as a rule a JSON string; empty otherwise.
QString fehlertext(const QByteArray& daten) {
    // Qt 5 reads only arrays and objects as documents, so the string goes into an array.
    return QJsonDocument::fromJson('[' + daten + ']').array().at(0).toString();
}

} // namespace

Dienst::Dienst(const QString& programm, QObject* parent) : QObject(parent), programm(programm) {
    starten();
}

Dienst::~Dienst() {
    if (!prozess) return;
    prozess->disconnect(this);
    prozess->closeWriteChannel();
    if (!prozess->waitForFinished(1500)) {
        prozess->kill();
        prozess->waitForFinished(500);
    }
}

bool Dienst::laeuft() const {
    return prozess && prozess->state() != QProcess::NotRunning;
}

void Dienst::starten() {
    if (prozess) {
        // The old process has ended; its late signals must not reach us any more.
        prozess->disconnect(this);
        prozess->deleteLater();
    }
    puffer.clear();
    prozess = new QProcess(this);
    connect(prozess, &QProcess::readyReadStandardOutput, this, &Dienst::lesen);
    connect(prozess, &QProcess::readyReadStandardError, this, &Dienst::fehlerLesen);
    // finished is overloaded; the phones' Qt 5.6 has no QOverload to pick one.
    connect(prozess,
            static_cast<void (QProcess::*)(int, QProcess::ExitStatus)>(&QProcess::finished), this,
            &Dienst::beendet);
    // Queued, so a start that fails at once also fails the request that caused it. A
    // queued call still on its way when a newer process took over is not for us.
    connect(
        prozess, &QProcess::errorOccurred, this,
        [this, p = prozess](QProcess::ProcessError fehler) {
            if (p == prozess) startFehler(fehler);
        },
        Qt::QueuedConnection);
    prozess->start(programm, QStringList(), QIODevice::ReadWrite);
    emit laeuftChanged();
}

int Dienst::anfrage(const QString& befehl, const QString& werte) {
    if (!laeuft()) starten();
    const int id = naechsteId++;
    QByteArray zeile = QByteArray::number(id) + '\t' + befehl.toUtf8() + '\t';
    zeile += werte.isEmpty() ? QByteArray("{}") : werte.toUtf8().replace('\n', ' ');
    zeile += '\n';
    ausstehend.insert(id);
    prozess->write(zeile);
    return id;
}

void Dienst::lesen() {
    puffer += prozess->readAllStandardOutput();
    int ende;
    while ((ende = puffer.indexOf('\n')) >= 0) {
        const QByteArray zeile = puffer.left(ende);
        puffer.remove(0, ende + 1);
        zeileAuswerten(zeile);
    }
}

void Dienst::zeileAuswerten(const QByteArray& zeile) {
    const int tab1 = zeile.indexOf('\t');
    const int tab2 = tab1 < 0 ? -1 : zeile.indexOf('\t', tab1 + 1);
    if (tab2 < 0) {
        qWarning("dienst: unlesbare Zeile: %s", zeile.left(120).constData());
        return;
    }
    bool zahl = false;
    const int id = zeile.left(tab1).toInt(&zahl);
    if (!zahl) return;
    const bool ok = zeile.mid(tab1 + 1, tab2 - tab1 - 1) == "1";
    ausstehend.remove(id);
    const QByteArray daten = zeile.mid(tab2 + 1);
    const QString text = ok ? QString() : fehlertext(daten);
    if (text.startsWith(abmeldemarke))
        emit anmeldungVerloren(id, text.mid(abmeldemarke.size()).trimmed());
    emit antwort(id, ok, QString::fromUtf8(daten));
}

void Dienst::fehlerLesen() {
    const QByteArray text = prozess->readAllStandardError();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

void Dienst::beendet(int code, QProcess::ExitStatus status) {
    qWarning("dienst: beendet (code %d, %s)", code,
             status == QProcess::CrashExit ? "abgestuerzt" : "normal");
    ausstehendeAbbrechen(QStringLiteral("Der Netzdienst wurde unerwartet beendet."));
    emit laeuftChanged();
}

// A program that cannot be started sends no finished signal; without this its
// requests would wait for an answer forever.
void Dienst::startFehler(QProcess::ProcessError fehler) {
    if (fehler != QProcess::FailedToStart) return;
    qWarning("dienst: %s nicht startbar", qUtf8Printable(programm));
    ausstehendeAbbrechen(QStringLiteral("Der Netzdienst konnte nicht gestartet werden."));
    emit laeuftChanged();
}

void Dienst::ausstehendeAbbrechen(const QString& text) {
    const QSet<int> ids = std::exchange(ausstehend, {});
    QString nutzlast = text;
    nutzlast.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\""));
    nutzlast = '"' + nutzlast + '"';
    for (int id : ids)
        emit antwort(id, false, nutzlast);
}

QString Dienst::datenschutz() {
    const QString gesetzt = QString::fromLocal8Bit(qgetenv("GHP_DATENSCHUTZ_ADRESSE"));
    return gesetzt.isEmpty() ? QStringLiteral(GHP_VORGABE_DATENSCHUTZ_ADRESSE) : gesetzt;
}

bool Dienst::oeffnen(const QString& adresse) {
    const QUrl url =
        adresse.startsWith('/') ? QUrl::fromLocalFile(adresse) : QUrl(adresse, QUrl::TolerantMode);
    return QDesktopServices::openUrl(url);
}

void Dienst::kopieren(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
