// QrLeser and QrLesen on pictures made at test time with qrencode.

#include "qr/qrlesen.h"
#include "qrleser.h"

#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Bearbeitung { Keine, Breit3000, Gedreht, Rauschen, Palette };

QImage qrBild(const QByteArray& nutzlast, int modulgroesse) {
    QProcess qrencode;
    qrencode.start("qrencode",
                   {"-o", "-", "-t", "PNG", "-s", QString::number(modulgroesse), "-m", "4"});
    qrencode.write(nutzlast);
    qrencode.closeWriteChannel();
    if (!qrencode.waitForFinished(10000)) return {};
    return QImage::fromData(qrencode.readAllStandardOutput(), "PNG");
}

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
};

QTEST_GUILESS_MAIN(TestQrLeser)
#include "tst_qrleser.moc"
