// Reads every picture given with QrLesen::ausDatei and prints each text found on a line of
// its own, as zbarimg --raw does. The QR benchmark times this whole process.
#include "qr/qrlesen.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray text = QrLesen::ausDatei(QString::fromLocal8Bit(argv[i]));
        if (!text.isEmpty()) std::printf("%s\n", text.constData());
    }
    return 0;
}
