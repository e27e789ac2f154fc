#include "qrbilder.h"

#include <QPainter>
#include <QProcess>
#include <QString>

QImage qrBild(const QByteArray& nutzlast, int modulgroesse) {
    QProcess qrencode;
    qrencode.start("qrencode",
                   {"-o", "-", "-t", "PNG", "-s", QString::number(modulgroesse), "-m", "4"});
    qrencode.write(nutzlast);
    qrencode.closeWriteChannel();
    if (!qrencode.waitForFinished(10000)) return {};
    return QImage::fromData(qrencode.readAllStandardOutput(), "PNG");
}

QImage kamerabild(const QByteArray& nutzlast, int modulgroesse, int grauwert) {
    QImage bild(1280, 720, QImage::Format_RGB32);
    bild.fill(qRgb(grauwert, grauwert, grauwert));
    if (!nutzlast.isEmpty()) {
        const QImage code = qrBild(nutzlast, modulgroesse);
        QPainter(&bild).drawImage((bild.width() - code.width()) / 2,
                                  (bild.height() - code.height()) / 2, code);
    }
    return bild;
}
