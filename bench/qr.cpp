// QR reading side by side with zbarimg (zbar-tools): a set of pictures made here from codes
// of qrencode (sizes up to 4,000 px, rotations, noise, blur, perspective, small codes in
// large photos), read by our tool and by zbarimg, each as one whole process over the set.
#include "messen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <set>

namespace {

// One variant of the set: how a code is put into a picture.
struct Variante {
    const char* name;
    int breite;      // picture width in px
    int codeBreite;  // width of the code in it
    double drehung;  // degrees
    double rauschen; // amplitude of the pixel noise, 0–255
    int unschaerfe;  // blur: reduce by this factor and enlarge again, 1: none
    bool perspektive;
};

const Variante varianten[] = {
    {"klein", 320, 240, 0, 0, 1, false},           {"mittel", 1000, 700, 0, 0, 1, false},
    {"gross", 2400, 1600, 0, 0, 1, false},         {"riesig", 4000, 2800, 0, 0, 1, false},
    {"gedreht15", 1200, 700, 15, 0, 1, false},     {"gedreht45", 1200, 650, 45, 0, 1, false},
    {"gedreht90", 1000, 700, 90, 0, 1, false},     {"rauschen", 1200, 800, 0, 60, 1, false},
    {"unscharf", 1200, 800, 0, 0, 6, false},       {"perspektive", 1600, 1000, 0, 0, 1, true},
    {"klein_im_foto", 4000, 300, 0, 20, 1, false}, {"alles", 3000, 1200, 20, 30, 3, true},
};

QImage code_bild(const QString& text) {
    QProcess qrencode;
    qrencode.start(QStringLiteral("qrencode"),
                   {QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("-s"),
                    QStringLiteral("1"), QStringLiteral("-m"), QStringLiteral("4"), text});
    qrencode.waitForFinished();
    return QImage::fromData(qrencode.readAllStandardOutput(), "PNG");
}

// A photo-like background: a gradient with some blotches.
QImage hintergrund(int breite, int hoehe, QRandomGenerator& zufall) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter maler(&bild);
    QLinearGradient verlauf(0, 0, breite, hoehe);
    verlauf.setColorAt(0, QColor(200, 180, 150));
    verlauf.setColorAt(1, QColor(90, 110, 130));
    maler.fillRect(bild.rect(), verlauf);
    for (int i = 0; i < 40; ++i)
        maler.fillRect(int(zufall.bounded(breite)), int(zufall.bounded(hoehe)),
                       int(zufall.bounded(breite / 8 + 1)), int(zufall.bounded(hoehe / 8 + 1)),
                       QColor::fromRgb(zufall.generate()));
    return bild;
}

QImage verrauschen(QImage bild, double staerke, QRandomGenerator& zufall) {
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            int d = int((zufall.generateDouble() - 0.5) * 2 * staerke);
            auto kanal = [d](int w) { return std::clamp(w + d, 0, 255); };
            zeile[x] = qRgb(kanal(qRed(zeile[x])), kanal(qGreen(zeile[x])), kanal(qBlue(zeile[x])));
        }
    }
    return bild;
}

QImage bauen(const QImage& code, const Variante& v, QRandomGenerator& zufall) {
    const int hoehe = v.breite * 3 / 4;
    QImage bild = hintergrund(v.breite, hoehe, zufall);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QTransform lage;
    lage.translate(v.breite / 2.0, hoehe / 2.0);
    lage.rotate(v.drehung);
    if (v.perspektive) {
        QPolygonF quadrat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        QPolygonF schraeg({{0.05, 0}, {0.95, 0.1}, {1, 0.9}, {0, 1}});
        QTransform verzerrt;
        QTransform::quadToQuad(quadrat, schraeg, verzerrt);
        lage = verzerrt * lage;
    }
    maler.setTransform(lage);
    const double s = v.codeBreite;
    maler.drawImage(QRectF(-s / 2, -s / 2, s, s), code);
    maler.end();
    if (v.unschaerfe > 1)
        bild = bild.scaled(v.breite / v.unschaerfe, hoehe / v.unschaerfe, Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation)
                   .scaled(v.breite, hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return v.rauschen > 0 ? verrauschen(bild, v.rauschen, zufall) : bild;
}

// Four codes of different lengths per variant, saved as JPEG and PNG in turn.
QStringList satz_machen(const QString& ordner) {
    QRandomGenerator zufall(42);
    QStringList dateien;
    const QString texte[] = {
        QStringLiteral("GHP-1"), QStringLiteral("gassenhupf:gutschein:0017"),
        QStringLiteral("https://example.org/gutschein?id=4711&laden=Baeckerei"),
        QString(QStringLiteral("Gassenhupf-Langtext-")).repeated(6)};
    int nummer = 0;
    for (const Variante& v : varianten)
        for (const QString& text : texte) {
            const QString inhalt = QStringLiteral("%1/%2").arg(nummer).arg(text);
            const QString datei =
                QStringLiteral("%1/%2-%3.%4")
                    .arg(ordner)
                    .arg(nummer, 2, 10, QLatin1Char('0'))
                    .arg(QLatin1String(v.name))
                    .arg(nummer % 2 ? QStringLiteral("png") : QStringLiteral("jpg"));
            bauen(code_bild(inhalt), v, zufall).save(datei, nullptr, 90);
            dateien << datei;
            ++nummer;
        }
    return dateien;
}

// The pictures whose text was read: each text begins with the picture's number and "/".
int gefunden(const QString& ausgabe) {
    QFile datei(ausgabe);
    datei.open(QIODevice::ReadOnly);
    std::set<int> nummern;
    for (const QByteArray& zeile : datei.readAll().split('\n')) {
        bool zahl = false;
        const int nummer = zeile.left(zeile.indexOf('/')).toInt(&zahl);
        if (zahl) nummern.insert(nummer);
    }
    return int(nummern.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    const QStringList dateien = satz_machen(ordner.path());
    std::vector<std::string> unser{QR_WERKZEUG}, zbar{"zbarimg", "-q", "--raw"};
    for (const QString& d : dateien) {
        unser.push_back(d.toStdString());
        zbar.push_back(d.toStdString());
    }
    const QString aus_unser = ordner.filePath(QStringLiteral("unser.txt"));
    const QString aus_zbar = ordner.filePath(QStringLiteral("zbar.txt"));
    std::vector<double> verhaeltnis;
    bench::Prozesslauf u{}, z{};
    for (int runde = 0; runde < 3; ++runde) {
        u = bench::prozess_messen(unser, "/dev/null", aus_unser.toStdString());
        z = bench::prozess_messen(zbar, "/dev/null", aus_zbar.toStdString());
        verhaeltnis.push_back(u.sekunden / z.sekunden);
    }
    const int n_unser = gefunden(aus_unser);
    const int n_zbar = gefunden(aus_zbar);
    bench::zeile("qr_gefunden", double(n_unser) / double(std::max(n_zbar, 1)), "≥ 1",
                 "QrLesen " + std::to_string(n_unser) + ", zbarimg " + std::to_string(n_zbar) +
                     " von " + std::to_string(dateien.size()) + " Bildern");
    bench::zeile("qr_zeit", bench::median(verhaeltnis), "≤ 1.0",
                 "QrLesen " + std::to_string(int(u.sekunden * 1000)) + " ms, zbarimg " +
                     std::to_string(int(z.sekunden * 1000)) + " ms");
    return 0;
}
