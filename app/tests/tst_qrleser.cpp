// QrLeser and QrLesen on pictures made at test time with qrencode, and the camera filter
// QrKamera on video frames made from such pictures.

#include "qr/qrlesen.h"
#include "qrbilder.h"
#include "qrkamera.h"
#include "qrleser.h"

#include <QAbstractVideoBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVideoFilterRunnable>
#include <QVideoSurfaceFormat>
#include <QtTest>

#include <memory>

namespace {

enum class Bearbeitung { Keine, Breit3000, Gedreht, Rauschen, Palette };

QImage gedreht(const QImage& bild) {
    QImage ergebnis(bild.width() * 3 / 2, bild.height() * 3 / 2, QImage::Format_RGB32);
    ergebnis.fill(Qt::white);
    QPainter maler(&ergebnis);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.translate(ergebnis.width() / 2.0, ergebnis.height() / 2.0);
    maler.rotate(27);
    maler.drawImage(-bild.width() / 2, -bild.height() / 2, bild);
    return ergebnis;
}

QImage verrauscht(const QImage& bild) {
    QImage ergebnis = bild.convertToFormat(QImage::Format_RGB32);
    QRandomGenerator zufall(4711);
    for (int y = 0; y < ergebnis.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(ergebnis.scanLine(y));
        for (int x = 0; x < ergebnis.width(); ++x) {
            const int g = qBound(0, qGray(zeile[x]) + zufall.bounded(-70, 71), 255);
            zeile[x] = qRgb(g, g, g);
        }
    }
    return ergebnis;
}

// A palette picture whose indices are the gray levels; slightly tinted, so it is saved
// and loaded as a palette picture rather than as a grayscale one.
QImage palette(const QImage& bild) {
    QVector<QRgb> grau;
    for (int g = 0; g < 256; ++g)
        grau.append(qRgb(g, g, qMin(255, g + 8)));
    return bild.convertToFormat(QImage::Format_Indexed8, grau);
}

QImage bearbeiten(const QImage& bild, Bearbeitung art) {
    switch (art) {
    case Bearbeitung::Keine:
        return bild;
    case Bearbeitung::Breit3000:
        return bild.scaledToWidth(3000, Qt::FastTransformation);
    case Bearbeitung::Gedreht:
        return gedreht(bild);
    case Bearbeitung::Rauschen:
        return verrauscht(bild);
    case Bearbeitung::Palette:
        return palette(bild);
    }
    return bild;
}

// The picture as a video frame of that pixel format, the way a camera delivers it: RGB as
// it is (BGR with red and blue swapped), YUV with the gray levels as luma and neutral
// chroma.
QVideoFrame alsFrame(const QImage& bild, QVideoFrame::PixelFormat format) {
    const int b = bild.width();
    const int h = bild.height();
    const bool bgr = format == QVideoFrame::Format_BGR32;
    const QImage::Format bildformat =
        bgr ? QImage::Format_RGB32 : QVideoFrame::imageFormatFromPixelFormat(format);
    if (bildformat != QImage::Format_Invalid) {
        const QImage rgb = bild.convertToFormat(bildformat);
        QVideoFrame frame(rgb.sizeInBytes(), bild.size(), rgb.bytesPerLine(), format);
        if (!frame.map(QAbstractVideoBuffer::WriteOnly)) return {};
        std::copy_n((bgr ? rgb.rgbSwapped() : rgb).constBits(), rgb.sizeInBytes(), frame.bits());
        frame.unmap();
        return frame;
    }
    const QImage grau = QrLesen::grau(bild);
    const bool gepackt = format == QVideoFrame::Format_YUYV || format == QVideoFrame::Format_UYVY;
    const int zeile = gepackt ? 2 * b : b;
    QVideoFrame frame(gepackt ? zeile * h : b * h * 3 / 2, bild.size(), zeile, format);
    if (!frame.map(QAbstractVideoBuffer::WriteOnly)) return {};
    std::fill_n(frame.bits(), frame.mappedBytes(), uchar(128));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            frame.bits()[y * zeile + (gepackt ? 2 * x + (format == QVideoFrame::Format_UYVY) : x)] =
                grau.constScanLine(y)[x];
    frame.unmap();
    return frame;
}

// A buffer that cannot be mapped, as a frame whose memory has gone.
class Ungemappt : public QAbstractVideoBuffer {
public:
    Ungemappt() : QAbstractVideoBuffer(NoHandle) {}
    MapMode mapMode() const override { return NotMapped; }
    uchar* map(MapMode, int*, int*) override { return nullptr; }
    void unmap() override {}
};

// Hands a frame to a runnable of the filter, as VideoOutput does for each frame.
void zeigen(QVideoFilterRunnable& laeufer, QVideoFrame frame) {
    laeufer.run(&frame, QVideoSurfaceFormat(frame.size(), frame.pixelFormat()), {});
}

} // namespace

Q_DECLARE_METATYPE(Bearbeitung)

class TestQrLeser : public QObject {
    Q_OBJECT

private:
    QTemporaryDir ordner;
    int zaehler = 0;

    QString speichern(const QImage& bild, const char* format = "PNG") {
        const QString pfad = ordner.filePath(QString("bild%1.%2").arg(++zaehler).arg(format));
        bild.save(pfad, format);
        return pfad;
    }

    // Reads one file through QrLeser and returns the text of fertig.
    static QString lesen(QrLeser& leser, const QString& datei, bool behalten = false) {
        QSignalSpy fertig(&leser, &QrLeser::fertig);
        if (!leser.lesen(datei, behalten) || !fertig.wait(30000)) return "<kein fertig>";
        return fertig.first().first().toString();
    }

private slots:
    void breiten_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<QVector<int>>("versuche");
        QTest::newRow("3000") << 3000 << QVector<int>{1280, 1600, 800, 3000};
        QTest::newRow("1400") << 1400 << QVector<int>{1280, 1400, 800};
        QTest::newRow("1000") << 1000 << QVector<int>{1000, 800};
        QTest::newRow("500") << 500 << QVector<int>{500};
    }

    void breiten() {
        QFETCH(int, breite);
        QFETCH(QVector<int>, versuche);
        QCOMPARE(QrLesen::breiten(breite), versuche);
    }

    void erkennen_data() {
        QTest::addColumn<QByteArray>("nutzlast");
        QTest::addColumn<Bearbeitung>("art");
        QTest::addColumn<QString>("text");
        const QByteArray code = "GHP-4711";
        QTest::newRow("schlicht") << code << Bearbeitung::Keine << "GHP-4711";
        QTest::newRow("3000 breit") << code << Bearbeitung::Breit3000 << "GHP-4711";
        QTest::newRow("gedreht") << code << Bearbeitung::Gedreht << "GHP-4711";
        QTest::newRow("rauschen") << code << Bearbeitung::Rauschen << "GHP-4711";
        QTest::newRow("palette") << code << Bearbeitung::Palette << "GHP-4711";
        QTest::newRow("leerzeichen")
            << QByteArray("  GHP 0815 \n") << Bearbeitung::Keine << "GHP 0815";
        QTest::newRow("utf-8") << QByteArray("Grüße aus Wien – 1070") << Bearbeitung::Keine
                               << "Grüße aus Wien – 1070";
    }

    void erkennen() {
        QFETCH(QByteArray, nutzlast);
        QFETCH(Bearbeitung, art);
        QFETCH(QString, text);
        const QImage bild = qrBild(nutzlast, 6);
        QVERIFY(!bild.isNull());
        const QString pfad = speichern(bearbeiten(bild, art));
        if (art == Bearbeitung::Palette) QCOMPARE(QImage(pfad).format(), QImage::Format_Indexed8);
        QrLeser leser;
        QCOMPARE(lesen(leser, pfad), text);
        QVERIFY(!QFile::exists(pfad));
    }

    void keinCode_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("vorhanden");
        QImage weiss(600, 400, QImage::Format_RGB32);
        weiss.fill(Qt::white);
        QPainter(&weiss).fillRect(100, 100, 200, 120, Qt::black);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        weiss.save(&puffer, "PNG");
        QTest::newRow("ohne code") << png << true;
        QTest::newRow("kein bild") << QByteArray("Das ist kein Bild.\n") << true;
        QTest::newRow("fehlt") << QByteArray() << false;
    }

    void keinCode() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, vorhanden);
        const QString pfad = ordner.filePath(QString("leer%1.png").arg(++zaehler));
        if (vorhanden) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        }
        QrLeser leser;
        QCOMPARE(lesen(leser, pfad), QString());
        QVERIFY(!QFile::exists(pfad));
    }

    void dateiUrl() {
        const QString pfad = speichern(qrBild("über file://", 4));
        QrLeser leser;
        QCOMPARE(lesen(leser, "file://" + pfad), QStringLiteral("über file://"));
        QVERIFY(!QFile::exists(pfad));
    }

    // A picture the user picked stays where it is.
    void behalten() {
        const QString pfad = speichern(qrBild("bleibt", 4));
        QrLeser leser;
        QCOMPARE(lesen(leser, pfad, true), QStringLiteral("bleibt"));
        QVERIFY(QFile::exists(pfad));
    }

    // A second picture while the first is read is refused and deleted; the first
    // result still arrives, once.
    void beschaeftigt() {
        const QString erstes = speichern(qrBild("erstes", 4).scaledToWidth(3000));
        const QString zweites = speichern(qrBild("zweites", 4));
        QrLeser leser;
        QSignalSpy fertig(&leser, &QrLeser::fertig);
        QVERIFY(leser.lesen(erstes));
        QVERIFY(!leser.lesen(zweites));
        QVERIFY(!QFile::exists(zweites));
        QVERIFY(fertig.wait(30000));
        QTest::qWait(200);
        QCOMPARE(fertig.count(), 1);
        QCOMPARE(fertig.first().first().toString(), QStringLiteral("erstes"));
        QVERIFY(!QFile::exists(erstes));
    }

    // Each format a camera may deliver: the code of a 1280×720 frame arrives as text; a
    // frame without one, with one too small to read, or a dark one gives none.
    void kamera_data() {
        QTest::addColumn<QVideoFrame::PixelFormat>("format");
        QTest::addColumn<QImage>("bild");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dunkel");
        const QImage code = kamerabild("GHP-4711", 6);
        for (auto format :
             {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_BGR32,
              QVideoFrame::Format_RGB24, QVideoFrame::Format_YUV420P, QVideoFrame::Format_NV12,
              QVideoFrame::Format_NV21, QVideoFrame::Format_YV12, QVideoFrame::Format_YUYV,
              QVideoFrame::Format_UYVY})
            QTest::addRow("code %d", int(format)) << format << code << "GHP-4711" << false;
        QTest::newRow("ohne code") << QVideoFrame::Format_NV21 << kamerabild("", 0) << "" << false;
        QTest::newRow("zu klein") << QVideoFrame::Format_NV21 << kamerabild("GHP-4711", 1) << ""
                                  << false;
        QTest::newRow("dunkel") << QVideoFrame::Format_NV21 << kamerabild("", 0, 20) << "" << true;
    }

    void kamera() {
        QFETCH(QVideoFrame::PixelFormat, format);
        QFETCH(QImage, bild);
        QFETCH(QString, text);
        QFETCH(bool, dunkel);
        QrKamera kamera;
        std::unique_ptr<QVideoFilterRunnable> laeufer(kamera.createFilterRunnable());
        QSignalSpy gelesen(&kamera, &QrKamera::gelesen);
        const QVideoFrame frame = alsFrame(bild, format);
        QCOMPARE(frame.pixelFormat(), format);
        zeigen(*laeufer, frame);
        QVERIFY(gelesen.wait(30000));
        QCOMPARE(gelesen.first().at(0).toString(), text);
        QCOMPARE(gelesen.first().at(1).toBool(), dunkel);
    }

    // A frame that cannot be read starts nothing, and the next one is read.
    void kameraKaputt_data() {
        QTest::addColumn<QVideoFrame>("frame");
        QTest::newRow("leer") << QVideoFrame();
        QTest::newRow("nicht mappbar")
            << QVideoFrame(new Ungemappt, QSize(1280, 720), QVideoFrame::Format_NV21);
        QTest::newRow("zu kurz") << QVideoFrame(1280 * 100, QSize(1280, 720), 1280,
                                                QVideoFrame::Format_NV21);
        QTest::newRow("zeile zu kurz")
            << QVideoFrame(1280 * 720 * 4, QSize(1280, 720), 640, QVideoFrame::Format_RGB32);
        QTest::newRow("jpeg") << QVideoFrame(1280 * 720, QSize(1280, 720), 1280,
                                             QVideoFrame::Format_Jpeg);
    }

    void kameraKaputt() {
        QFETCH(QVideoFrame, frame);
        QrKamera kamera;
        std::unique_ptr<QVideoFilterRunnable> laeufer(kamera.createFilterRunnable());
        QSignalSpy gelesen(&kamera, &QrKamera::gelesen);
        zeigen(*laeufer, frame);
        QVERIFY(QrKamera::grauAus(frame).isNull());
        zeigen(*laeufer, alsFrame(kamerabild("danach", 6), QVideoFrame::Format_NV21));
        QVERIFY(gelesen.wait(30000));
        QCOMPARE(gelesen.count(), 1);
        QCOMPARE(gelesen.first().first().toString(), QStringLiteral("danach"));
    }

    // A run of frames, as fast as a camera gives them: one recognition at a time, the
    // frames in between dropped, none queued; a stopped view reports nothing.
    void kameraFolge() {
        QrKamera kamera;
        std::unique_ptr<QVideoFilterRunnable> laeufer(kamera.createFilterRunnable());
        QSignalSpy gelesen(&kamera, &QrKamera::gelesen);
        const QVideoFrame frame = alsFrame(kamerabild("GHP-4711", 6), QVideoFrame::Format_NV21);
        // Room for more: recognitions queued side by side would run at once.
        QThreadPool& pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        pool.setMaxThreadCount(8);
        for (int i = 0; i < 50; ++i)
            zeigen(*laeufer, frame);
        QCoreApplication::processEvents();
        QVERIFY(pool.activeThreadCount() <= 1);
        pool.setMaxThreadCount(threads);
        QVERIFY(gelesen.wait(30000));
        QCOMPARE(gelesen.count(), 1);
        for (int i = 0; i < 200; ++i) {
            zeigen(*laeufer, frame);
            QCoreApplication::processEvents();
        }
        const int gezeigt = gelesen.count();
        pool.waitForDone();
        QCoreApplication::processEvents();
        QVERIFY2(gelesen.count() <= gezeigt + 1, "mehr als eine Erkennung in der Schlange");
        const int bisher = gelesen.count();

        // A frame taken before the view was stopped is not reported once it runs again.
        zeigen(*laeufer, frame);
        kamera.setActive(false);
        kamera.setActive(true);
        QCoreApplication::processEvents();
        pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(gelesen.count(), bisher);
    }
};

QTEST_GUILESS_MAIN(TestQrLeser)
#include "tst_qrleser.moc"
