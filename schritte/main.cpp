#include "ghp_fakten.h"
#include "protokoll.h"
#include "schrittdienst.h"
#include "signalwache.h"
#include "steuerung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>

#include <memory>

namespace {

// Shorter intervals for tests and demonstrations; the defaults are those of everyday use.
Schrittdienst::Vorgaben vorgaben(const QCoreApplication& app) {
    QCommandLineParser parser;
    QCommandLineOption takt(QStringLiteral("takt"), QStringLiteral("Takt in Sekunden"),
                            QStringLiteral("sekunden"));
    QCommandLineOption hochladen(QStringLiteral("hochladen-takt"),
                                 QStringLiteral("Abstand der Hochlade-Prüfungen in Sekunden"),
                                 QStringLiteral("sekunden"));
    QCommandLineOption erstes(QStringLiteral("erstes-hochladen"),
                              QStringLiteral("erste Hochlade-Prüfung nach Sekunden"),
                              QStringLiteral("sekunden"));
    parser.addOptions({takt, hochladen, erstes});
    parser.addHelpOption();
    parser.process(app);
    Schrittdienst::Vorgaben werte;
    auto ms = [&parser](const QCommandLineOption& option, int vorgabe) {
        bool ok = false;
        int sekunden = parser.value(option).toInt(&ok);
        return ok && sekunden > 0 ? sekunden * 1000 : vorgabe;
    };
    werte.taktMs = ms(takt, werte.taktMs);
    werte.hochladenMs = ms(hochladen, werte.hochladenMs);
    werte.ersteHochladenMs = ms(erstes, werte.ersteHochladenMs);
    return werte;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ghp-schritte"));
    const Schrittdienst::Vorgaben werte = vorgaben(app);
    // Watched from the start, so that a stop request during start-up still ends in a save.
    Signalwache wache;
    QObject::connect(&wache, &Signalwache::ausgeloest, &app, &QCoreApplication::quit);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        protokollieren(QStringLiteral("kein Sitzungsbus"));
        return 1;
    }
    // The bus name is the single-instance guard.
    if (!bus.registerService(QStringLiteral(GHP_SCHRITTE_NAME))) {
        protokollieren(QStringLiteral("laeuft schon"));
        return 0;
    }

    Schrittdienst dienst{werte};
    bus.registerObject(QStringLiteral(GHP_SCHRITTE_PFAD), &dienst,
                       QDBusConnection::ExportScriptableSlots |
                           QDBusConnection::ExportScriptableSignals);
    auto steuerung = std::make_unique<Steuerung>(&dienst, Steuerung::Takte());
    steuerung->anwenden();

    const int ergebnis = app.exec();

    dienst.sichern(true);
    steuerung.reset(); // releases the hardware sensor
    return ergebnis;
}
