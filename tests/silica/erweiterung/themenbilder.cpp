#include "themenbilder.h"

QImage Themenbilder::requestImage(const QString&, QSize* groesse, const QSize& gewuenscht) {
    const int mittel = 64;
    const QSize masse(gewuenscht.width() > 0 ? gewuenscht.width() : mittel,
                      gewuenscht.height() > 0 ? gewuenscht.height() : mittel);
    if (groesse) *groesse = masse;
    QImage bild(masse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}
