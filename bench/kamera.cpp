// The camera page's recognition of one 1280×720 frame beside zbarimg (zbar-tools) on the
// same frames: codes of several sizes in a camera's frame, made here with qrencode. Ours is
// the filter's work per frame (the gray copy of an NV21 frame, as phones deliver them, and
// the recognition), in the process as the app does it; zbarimg reads the frames as PGM files
// in one process, and its cost per frame is the difference between all frames and one, so
// that its start is not counted.
#include "messen.h"
#include "qrbilder.h"
#include "qrkamera.h"

#include <QAbstractVideoBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

namespace {

// The picture's gray levels as the luma of an NV21 frame, with neutral chroma.
QVideoFrame nv21(const QImage& bild) {
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    const int b = bild.width();
    const int h = bild.height();
    QVideoFrame frame(b * h * 3 / 2, bild.size(), b, QVideoFrame::Format_NV21);
    frame.map(QAbstractVideoBuffer::WriteOnly);
    std::fill_n(frame.bits() + b * h, b * h / 2, uchar(128));
    for (int y = 0; y < h; ++y)
        std::copy_n(grau.constScanLine(y), b, frame.bits() + y * b);
    frame.unmap();
    return frame;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    std::vector<QVideoFrame> frames;
    // zbarimg looks for QR codes only, as the app does.
    std::vector<std::string> zbar{"zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable"};
    int nummer = 0;
    for (int modul : {3, 4, 5, 6, 8})
        for (const char* text : {"GHP-1", "gassenhupf:gutschein:0017",
                                 "https://example.org/gutschein?id=4711&laden=Baeckerei"}) {
            const QImage bild = kamerabild(text, modul);
            const QString datei = ordner.filePath(QStringLiteral("%1.pgm").arg(++nummer));
            bild.convertToFormat(QImage::Format_Grayscale8).save(datei, "PGM");
            frames.push_back(nv21(bild));
            zbar.push_back(datei.toStdString());
        }

    int gefunden = 0;
    std::vector<double> unser;
    for (int runde = 0; runde < 5; ++runde)
        for (const QVideoFrame& frame : frames) {
            const auto anfang = std::chrono::steady_clock::now();
            const QString text = QrKamera::lesen(QrKamera::grauAus(frame)).text;
            unser.push_back(bench::seit(anfang));
            gefunden += runde == 0 && !text.isEmpty();
        }

    const std::vector<std::string> zbar_eines(zbar.begin(), zbar.begin() + 6);
    const QString aus = ordner.filePath(QStringLiteral("zbar.txt"));
    std::vector<double> zbar_je_bild;
    for (int runde = 0; runde < 5; ++runde) {
        const double alle = bench::prozess_messen(zbar, "/dev/null", aus.toStdString()).sekunden;
        const double eines = bench::prozess_messen(zbar_eines).sekunden;
        zbar_je_bild.push_back((alle - eines) / double(frames.size() - 1));
    }
    QFile ausgabe(aus);
    ausgabe.open(QIODevice::ReadOnly);
    const int zbar_gefunden = int(ausgabe.readAll().count('\n'));

    const double u = bench::median(unser);
    const double z = bench::median(zbar_je_bild);
    const auto ms = [](double s) { return QString::number(s * 1000, 'f', 1).toStdString(); };
    bench::zeile("qr_kamerabild", u / z, "≤ 1.0",
                 "QrKamera " + ms(u) + " ms je 1280×720-Bild, zbarimg " + ms(z) + " ms; gelesen " +
                     std::to_string(gefunden) + " und " + std::to_string(zbar_gefunden) + " von " +
                     std::to_string(frames.size()));
    return 0;
}
