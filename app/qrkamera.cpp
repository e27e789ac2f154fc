#include "qrkamera.h"

#include "qr/qrlesen.h"

#include <QVideoSurfaceFormat>
#include <QtConcurrent>

namespace {

// Hands each frame on unchanged; reads one when no recognition is running.
class Laeufer : public QVideoFilterRunnable {
public:
    explicit Laeufer(QrKamera* filter) : filter(filter) {}

    QVideoFrame run(QVideoFrame* bild, const QVideoSurfaceFormat& format, RunFlags) override {
        if (!filter->reservieren()) return *bild;
        const int lauf = filter->lauf();
        QImage grau = QrKamera::grauAus(*bild);
        if (format.scanLineDirection() == QVideoSurfaceFormat::BottomToTop) grau = grau.mirrored();
        if (grau.isNull())
            filter->freigeben();
        else
            QMetaObject::invokeMethod(filter, "erkennen", Qt::QueuedConnection, Q_ARG(QImage, grau),
                                      Q_ARG(int, lauf));
        return *bild;
    }

private:
    QrKamera* filter;
};

// The first plane of these formats is the luma, one byte per pixel.
bool hatHelligkeitsebene(QVideoFrame::PixelFormat format) {
    switch (format) {
    case QVideoFrame::Format_YUV420P:
    case QVideoFrame::Format_YV12:
    case QVideoFrame::Format_NV12:
    case QVideoFrame::Format_NV21:
    case QVideoFrame::Format_IMC1:
    case QVideoFrame::Format_IMC2:
    case QVideoFrame::Format_IMC3:
    case QVideoFrame::Format_IMC4:
    case QVideoFrame::Format_Y8:
        return true;
    default:
        return false;
    }
}

// Packed 4:2:2, two pixels in four bytes: the luma at 0 and 2 (YUYV) or 1 and 3 (UYVY).
QImage grauGepackt(const uchar* daten, int b, int h, int zeile, int versatz) {
    QImage grau(b, h, QImage::Format_Grayscale8);
    if (grau.isNull()) return {};
    for (int y = 0; y < h; ++y) {
        const uchar* quelle = daten + qint64(y) * zeile + versatz;
        uchar* ziel = grau.scanLine(y);
        for (int x = 0; x < b; ++x)
            ziel[x] = quelle[2 * x];
    }
    return grau;
}

// The picture format of a frame in RGB: Qt's own, or that of the same layout with red and
// blue swapped (BGR); Format_Invalid for other frames.
QImage::Format rgbFormat(QVideoFrame::PixelFormat format, bool& vertauscht) {
    vertauscht = true;
    switch (format) {
    case QVideoFrame::Format_BGR32:
        return QImage::Format_RGB32;
    case QVideoFrame::Format_BGRA32:
        return QImage::Format_ARGB32;
    case QVideoFrame::Format_BGRA32_Premultiplied:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        vertauscht = false;
        return QVideoFrame::imageFormatFromPixelFormat(format);
    }
}

// The bytes of the first plane a frame of this format needs per row, 0 for formats that
// are not read.
int zeilenbedarf(QVideoFrame::PixelFormat format, int b) {
    if (hatHelligkeitsebene(format)) return b;
    if (format == QVideoFrame::Format_YUYV || format == QVideoFrame::Format_UYVY) return 2 * b;
    bool vertauscht;
    const QImage::Format bildformat = rgbFormat(format, vertauscht);
    if (bildformat == QImage::Format_Invalid) return 0;
    return b * QImage::toPixelFormat(bildformat).bitsPerPixel() / 8;
}

QImage grauAusGemappt(const QVideoFrame& bild) {
    const int b = bild.width();
    const int h = bild.height();
    const int zeile = bild.bytesPerLine();
    const QVideoFrame::PixelFormat format = bild.pixelFormat();
    const int bedarf = zeilenbedarf(format, b);
    if (b <= 0 || h <= 0 || bedarf <= 0 || zeile < bedarf ||
        qint64(bild.mappedBytes()) < qint64(zeile) * (h - 1) + bedarf)
        return {};
    if (format == QVideoFrame::Format_YUYV) return grauGepackt(bild.bits(), b, h, zeile, 0);
    if (format == QVideoFrame::Format_UYVY) return grauGepackt(bild.bits(), b, h, zeile, 1);
    if (hatHelligkeitsebene(format))
        return QrLesen::grau(QImage(bild.bits(), b, h, zeile, QImage::Format_Grayscale8));
    bool vertauscht;
    const QImage rgb(bild.bits(), b, h, zeile, rgbFormat(format, vertauscht));
    return QrLesen::grau(vertauscht ? rgb.rgbSwapped() : rgb);
}

} // namespace

QrKamera::QrKamera(QObject* parent) : QAbstractVideoFilter(parent), beobachter(this) {
    connect(&beobachter, &QFutureWatcher<Ergebnis>::finished, this, &QrKamera::fertigGeworden);
    connect(this, &QAbstractVideoFilter::activeChanged, this, [this] { ++laeufe; });
}

QVideoFilterRunnable* QrKamera::createFilterRunnable() {
    return new Laeufer(this);
}

QImage QrKamera::grauAus(const QVideoFrame& bild) {
    QVideoFrame gemappt(bild);
    if (!gemappt.map(QAbstractVideoBuffer::ReadOnly)) return {};
    const QImage grau = grauAusGemappt(gemappt);
    gemappt.unmap();
    return grau;
}

bool QrKamera::reservieren() {
    bool erwartet = true;
    return frei.compare_exchange_strong(erwartet, false);
}

void QrKamera::freigeben() {
    frei = true;
}

QrKamera::Ergebnis QrKamera::lesen(const QImage& grau) {
    return {QString::fromUtf8(QrLesen::ausBild(grau)).trimmed(), QrLesen::helligkeit(grau)};
}

void QrKamera::erkennen(const QImage& grau, int lauf) {
    if (lauf != laeufe) {
        freigeben();
        return;
    }
    leseLauf = lauf;
    beobachter.setFuture(QtConcurrent::run(&QrKamera::lesen, grau));
}

void QrKamera::fertigGeworden() {
    const Ergebnis ergebnis = beobachter.result();
    freigeben();
    // A frame from before the view was stopped belongs to no one any more.
    if (isActive() && leseLauf == laeufe)
        emit gelesen(ergebnis.text, ergebnis.text.isEmpty() && ergebnis.helligkeit < dunkelGrenze);
}
