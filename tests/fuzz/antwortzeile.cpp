// The app's reading of the service's output (Dienst): the input is everything a service
// program writes to standard output before it ends, reply lines or not. A small script
// stands in for ghp-dienst and prints the input file.
#include "dienst.h"
#include "ordner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

QString programm() {
    static const QString pfad = [] {
        const QString skript = QString::fromStdString(fuzz::ordner() + "/ghp-dienst");
        fuzz::schreiben(skript.toStdString(),
                        "#!/bin/sh\nexec cat " + fuzz::ordner() + "/ausgabe\n");
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return skript;
    }();
    return pfad;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static int argc = 1;
    static char name[] = "fuzz_antwortzeile";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    fuzz::schreiben(fuzz::ordner() + "/ausgabe",
                    std::string_view(reinterpret_cast<const char*>(daten), groesse));
    Dienst dienst(programm());
    dienst.anfrage(QStringLiteral("status"), QStringLiteral("{}"));
    QEventLoop schleife;
    QObject::connect(&dienst, &Dienst::laeuftChanged, &schleife, [&] {
        if (!dienst.laeuft()) schleife.quit();
    });
    if (dienst.laeuft()) schleife.exec();
    QCoreApplication::processEvents();
    return 0;
}
