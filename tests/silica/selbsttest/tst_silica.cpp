// Runs the stand-in's self-test (selbsttest/tst_*.qml) with the stand-in on the import path.
// A QML warning fails the run: used correctly, the stand-in must stay silent. HOME is a
// folder of the run's own, with one picture for the image picker.

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <cstdio>

class Einrichtung : public QObject {
    Q_OBJECT

public:
    QStringList warnungen;

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral(GHP_SILICA_ORDNER));
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& fehler) {
            for (const QQmlError& f : fehler)
                warnungen.append(f.toString());
        });
    }
};

int main(int argc, char** argv) {
    QTemporaryDir heim;
    qputenv("HOME", heim.path().toLocal8Bit());
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    if (!QDir(heim.path()).mkpath("Pictures/Urlaub") ||
        !bild.save(heim.filePath("Pictures/Urlaub/gasse.png")))
        return 1;
    Einrichtung einrichtung;
    const int ergebnis =
        quick_test_main_with_setup(argc, argv, "silica", GHP_SILICA_TESTS, &einrichtung);
    if (einrichtung.warnungen.isEmpty()) return ergebnis;
    std::fprintf(stderr, "QML-Warnungen:\n%s\n", qPrintable(einrichtung.warnungen.join('\n')));
    return 1;
}

#include "tst_silica.moc"
