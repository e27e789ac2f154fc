#include "qrlesen.h"

extern "C" {
#include <quirc.h>
}

#include <memory>

namespace QrLesen {

namespace {

using Decoder = std::unique_ptr<quirc, decltype(&quirc_destroy)>;

// One byte of gray per pixel, rows zeile bytes apart; palette pictures give their index as
// it is, gray ones their level.
void grauFuellen(const QImage& bild, uint8_t* ziel, int zeile) {
    const int b = bild.width();
    if (bild.format() == QImage::Format_Indexed8 || bild.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < bild.height(); ++y)
            std::copy_n(bild.constScanLine(y), b, ziel + y * zeile);
        return;
    }
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* quelle = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < b; ++x)
            ziel[y * zeile + x] = static_cast<uint8_t>(
                (77 * qRed(quelle[x]) + 151 * qGreen(quelle[x]) + 28 * qBlue(quelle[x])) / 256);
    }
}

QByteArray ersterCode(const quirc* q) {
    const int n = quirc_count(q);
    for (int i = 0; i < n; ++i) {
        quirc_code code;
        quirc_data daten;
        quirc_extract(q, i, &code);
        if (quirc_decode(&code, &daten) == QUIRC_SUCCESS)
            return QByteArray(reinterpret_cast<const char*>(daten.payload), daten.payload_len);
    }
    return {};
}

} // namespace

QVector<int> breiten(int breite) {
    QVector<int> ergebnis;
    for (int grenze : {1280, 1600, 800, breite}) {
        const int w = qMin(breite, grenze);
        if (!ergebnis.contains(w)) ergebnis.append(w);
    }
    return ergebnis;
}

QByteArray ausBild(const QImage& bild) {
    if (bild.isNull()) return {};
    Decoder q(quirc_new(), &quirc_destroy);
    if (!q || quirc_resize(q.get(), bild.width(), bild.height()) < 0) return {};
    grauFuellen(bild, quirc_begin(q.get(), nullptr, nullptr), bild.width());
    quirc_end(q.get());
    return ersterCode(q.get());
}

QImage grau(const QImage& bild) {
    if (bild.isNull()) return {};
    QImage ergebnis(bild.size(), QImage::Format_Grayscale8);
    if (ergebnis.isNull()) return {};
    grauFuellen(bild, ergebnis.bits(), ergebnis.bytesPerLine());
    return ergebnis;
}

int helligkeit(const QImage& grau) {
    qint64 summe = 0;
    qint64 anzahl = 0;
    for (int y = 0; y < grau.height(); y += 4) {
        const uchar* zeile = grau.constScanLine(y);
        for (int x = 0; x < grau.width(); x += 4, ++anzahl)
            summe += zeile[x];
    }
    return anzahl > 0 ? int(summe / anzahl) : 0;
}

QByteArray ausDatei(const QString& pfad) {
    const QImage bild(pfad);
    if (bild.isNull()) return {};
    for (int w : breiten(bild.width())) {
        const QByteArray nutzlast =
            ausBild(w < bild.width() ? bild.scaledToWidth(w, Qt::SmoothTransformation) : bild);
        if (!nutzlast.isEmpty()) return nutzlast;
    }
    return {};
}

} // namespace QrLesen
