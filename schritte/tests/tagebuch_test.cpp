#include "tagebuch.h"
#include "testumgebung.h"
#include "uhr.h"

#include <QtTest>

#include <sys/stat.h>

// The journal file's exact form, its reading back, and the status view.
class TagebuchTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase() { Uhr::stellen(QDateTime()); }
    void dateiform_data();
    void dateiform();
    void zeichen_data();
    void zeichen();
    void laden_data();
    void laden();
    void fehlendeDateiAendertNichts();
    void kuerzen();
    void statusZeigt32Tage();
    void hinzu();
    void fehlschlagLaesstDateiStehen_data();
    void fehlschlagLaesstDateiStehen();
    void bootIdLesen_data();
    void bootIdLesen();

private:
    QString pfad() const { return ordner->path() + QStringLiteral("/daten/schritte.json"); }
    void schreiben(const QByteArray& text);

    std::unique_ptr<QTemporaryDir> ordner;
};

using Tage = QMap<QString, int>;

void TagebuchTest::init() {
    ordner = std::make_unique<QTemporaryDir>();
    Uhr::stellen(QDateTime(QDate(2024, 5, 2), QTime(14, 3, 11)));
}

void TagebuchTest::schreiben(const QByteArray& text) {
    QDir().mkpath(QFileInfo(pfad()).absolutePath());
    QFile datei(pfad());
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(text);
}

void TagebuchTest::dateiform_data() {
    QTest::addColumn<QString>("quelle");
    QTest::addColumn<qint64>("letzter");
    QTest::addColumn<QString>("boot");
    QTest::addColumn<Tage>("tage");
    QTest::addColumn<QByteArray>("datei");

    QTest::newRow("voll") << "hardware" << qint64(52311) << "0b7e6c52-1d0a-4f3e-9a51-2c8d7e4f1a60"
                          << Tage{{"2024-05-02", 2456}, {"2024-05-01", 8123}}
                          << QByteArray(
                                 "{\"version\":2,\"quelle\":\"hardware\",\"hinweis\":\"\","
                                 "\"stand\":\"2024-05-02 14:03:11\",\"hw\":{\"letzter\":52311,"
                                 "\"boot\":\"0b7e6c52-1d0a-4f3e-9a51-2c8d7e4f1a60\"},\"tage\":"
                                 "{\"2024-05-01\":8123,\"2024-05-02\":2456}}\n");
    QTest::newRow("leer") << "" << qint64(-1) << "" << Tage()
                          << QByteArray(
                                 "{\"version\":2,\"quelle\":\"\",\"hinweis\":\"\",\"stand\":"
                                 "\"2024-05-02 14:03:11\",\"hw\":{\"letzter\":-1,\"boot\":\"\"},"
                                 "\"tage\":{}}\n");
}

void TagebuchTest::dateiform() {
    QFETCH(QString, quelle);
    QFETCH(qint64, letzter);
    QFETCH(QString, boot);
    QFETCH(Tage, tage);
    QFETCH(QByteArray, datei);

    Tagebuch buch(pfad());
    buch.quelle = quelle;
    buch.letzter = letzter;
    buch.boot = boot;
    buch.tage = tage;
    QVERIFY(buch.sichern());
    QCOMPARE(dateiInhalt(pfad()), datei);
    QVERIFY(!QFile::exists(pfad() + ".neu"));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(pfad()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0644u);

    Tagebuch gelesen(pfad());
    gelesen.laden();
    QCOMPARE(gelesen.quelle, quelle);
    QCOMPARE(gelesen.letzter, letzter);
    QCOMPARE(gelesen.boot, boot);
    QCOMPARE(gelesen.tage, tage);
}

void TagebuchTest::zeichen_data() {
    QTest::addColumn<QString>("hinweis");
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("zurueck");

    QTest::newRow("Sonderzeichen")
        << QString("a\"b\\c\nd\re\tf") << QByteArray("\"a\\\"b\\\\c\\nde f\"")
        << QString("a\"b\\c\nde f");
    QTest::newRow("Backslash vor n")
        << QString("C:\\neu") << QByteArray("\"C:\\\\neu\"") << QString("C:\\neu");
    QTest::newRow("Umlaute") << QString("Zählen ist ausgeschaltet.")
                             << QString("\"Zählen ist ausgeschaltet.\"").toUtf8()
                             << QString("Zählen ist ausgeschaltet.");
}

void TagebuchTest::zeichen() {
    QFETCH(QString, hinweis);
    QFETCH(QByteArray, literal);
    QFETCH(QString, zurueck);

    Tagebuch buch(pfad());
    buch.hinweis = hinweis;
    QVERIFY(buch.sichern());
    QVERIFY(dateiInhalt(pfad()).contains(",\"hinweis\":" + literal + ",\"stand\":"));
    Tagebuch gelesen(pfad());
    gelesen.laden();
    QCOMPARE(gelesen.hinweis, zurueck);
}

void TagebuchTest::laden_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Tage>("tage");
    QTest::addColumn<qint64>("letzter");
    QTest::addColumn<QString>("boot");
    QTest::addColumn<bool>("ganz");

    const QByteArray kopf = "{\"version\":2,\"quelle\":\"hardware\",\"hinweis\":\"\",\"stand\":"
                            "\"2024-05-02 14:03:11\",\"hw\":{\"letzter\":52311,\"boot\":\"b\"},";
    QTest::newRow("abgeschnitten im letzten Tag")
        << kopf + "\"tage\":{\"2024-05-01\":8123,\"2024-05-02\":24" << Tage{{"2024-05-01", 8123}}
        << qint64(52311) << "b" << false;
    QTest::newRow("abgeschnitten nach einem Tag")
        << kopf + "\"tage\":{\"2024-05-01\":8123," << Tage{{"2024-05-01", 8123}} << qint64(52311)
        << "b" << false;
    QTest::newRow("Tage als Objekte")
        << QByteArray("{\"tage\":{\"2024-05-01\":{\"schritte\":4000,\"meter\":2800.5},"
                      "\"2024-05-02\":{\"dauer\":[1,{\"schritte\":9}],\"schritte\":12}}}")
        << Tage{{"2024-05-01", 4000}, {"2024-05-02", 12}} << qint64(-1) << QString() << true;
    QTest::newRow("kein wirkliches Datum")
        << QByteArray("{\"tage\":{\"2024-02-30\":3,\"2024-13-01\":4,\"2024-02-29\":5}}")
        << Tage{{"2024-02-29", 5}} << qint64(-1) << QString() << true;
    QTest::newRow("verschachteltes tage davor")
        << QByteArray("{\"alt\":{\"tage\":{\"2023-01-01\":1}},\"tage\":{\"2024-05-01\":5}}")
        << Tage{{"2024-05-01", 5}} << qint64(-1) << QString() << true;
    QTest::newRow("Tag größer als ein int")
        << QByteArray("{\"tage\":{\"2024-05-01\":99999999999,\"2024-05-02\":2147483647}}")
        << Tage{{"2024-05-01", 2147483647}, {"2024-05-02", 2147483647}} << qint64(-1) << QString()
        << true;
    QTest::newRow("Leerraum in tage")
        << QByteArray("{\"tage\":{\"2024-01-01\": 5 , \"2024-01-02\":7}}")
        << Tage{{"2024-01-01", 5}, {"2024-01-02", 7}} << qint64(-1) << QString() << true;
    QTest::newRow("negative Zahl übersprungen")
        << QByteArray("{\"tage\":{\"2024-01-01\":-5,\"2024-01-02\":7}}") << Tage{{"2024-01-02", 7}}
        << qint64(-1) << QString() << true;
    QTest::newRow("Version 1: letzter 0 ist keine Basis")
        << QByteArray("{\"version\":1,\"hw\":{\"letzter\":0,\"boot\":\"b\"},\"tage\":{}}") << Tage()
        << qint64(-1) << "b" << true;
    QTest::newRow("ohne Version: letzter 0 ist keine Basis")
        << QByteArray("{\"hw\":{\"letzter\":0,\"boot\":\"b\"}}") << Tage() << qint64(-1) << "b"
        << true;
    QTest::newRow("Version 2: letzter 0 gilt")
        << QByteArray("{\"version\":2,\"hw\":{\"letzter\":0,\"boot\":\"b\"}}") << Tage()
        << qint64(0) << "b" << true;
    QTest::newRow("ohne letzter") << QByteArray("{\"version\":2,\"tage\":{}}") << Tage()
                                  << qint64(-1) << QString() << true;
    QTest::newRow("kein JSON") << QByteArray("hallo") << Tage() << qint64(-1) << QString() << false;
    QTest::newRow("zu tief") << "{\"tage\":{\"2024-05-01\":5},\"x\":" + QByteArray(100000, '[')
                             << Tage{{"2024-05-01", 5}} << qint64(-1) << QString() << false;
}

void TagebuchTest::laden() {
    QFETCH(QByteArray, text);
    QFETCH(Tage, tage);
    QFETCH(qint64, letzter);
    QFETCH(QString, boot);

    schreiben(text);
    Tagebuch buch(pfad());
    buch.tage = Tage{{"2023-01-01", 1}};
    buch.laden();
    QCOMPARE(buch.tage, tage);
    QCOMPARE(buch.letzter, letzter);
    QCOMPARE(buch.boot, boot);
    QTEST(!buch.beschaedigt, "ganz");
}

void TagebuchTest::fehlendeDateiAendertNichts() {
    Tagebuch buch(pfad());
    buch.letzter = 7;
    buch.tage = Tage{{"2024-05-02", 3}};
    buch.laden();
    QCOMPARE(buch.letzter, qint64(7));
    QCOMPARE(buch.tage, (Tage{{"2024-05-02", 3}}));
}

void TagebuchTest::kuerzen() {
    Tagebuch buch(pfad());
    buch.tage = Tage{{"2024-01-02", 4},  // 121 days before today
                     {"2024-01-03", 5},  // 120 days before today
                     {"2024-03-01", 0},  // no steps
                     {"2024-05-02", 6},  // today
                     {"2024-06-01", 7}}; // in the future: moves to today
    QVERIFY(buch.sichern());
    const Tage erwartet{{"2024-01-03", 5}, {"2024-05-02", 13}};
    QCOMPARE(buch.tage, erwartet);
    Tagebuch gelesen(pfad());
    gelesen.laden();
    QCOMPARE(gelesen.tage, erwartet);
}

void TagebuchTest::statusZeigt32Tage() {
    Tagebuch buch(pfad());
    buch.quelle = "beschleunigung";
    for (int i = 0; i < 40; ++i)
        buch.tage[QDate(2024, 5, 2).addDays(-i).toString(Qt::ISODate)] = 40 - i;
    QVERIFY(buch.sichern());

    const QString status = buch.json(true);
    QVERIFY2(status.startsWith(
                 "{\"heute\":\"2024-05-02\",\"schritteHeute\":40,\"geht\":true,"
                 "\"quelle\":\"beschleunigung\",\"hinweis\":\"\",\"tage\":{\"2024-04-01\":9,"),
             qPrintable(status));
    QVERIFY(status.endsWith(",\"2024-05-02\":40}}"));
    QCOMPARE(status.count(':'), 6 + 32);
    Tagebuch gelesen(pfad());
    gelesen.laden();
    QCOMPARE(gelesen.tage.size(), 40);
}

void TagebuchTest::hinzu() {
    Tagebuch buch(pfad());
    buch.hinzu(0);
    buch.hinzu(-3);
    QVERIFY(buch.tage.isEmpty());
    QCOMPARE(buch.json(false),
             QString("{\"heute\":\"2024-05-02\",\"schritteHeute\":0,\"geht\":false,"
                     "\"quelle\":\"\",\"hinweis\":\"\",\"tage\":{}}"));
    buch.hinzu(5);
    buch.hinzu(4);
    QCOMPARE(buch.heute(), 9);

    // A day's total stops at the largest count instead of wrapping below zero.
    buch.tage["2024-05-02"] = 2147483600;
    buch.hinzu(100);
    QCOMPARE(buch.heute(), 2147483647);
    QVERIFY(buch.sichern());
    QCOMPARE(buch.heute(), 2147483647);
}

void TagebuchTest::fehlschlagLaesstDateiStehen_data() {
    QTest::addColumn<QString>("hindernis");
    QTest::newRow(".neu ist ein Verzeichnis") << "verzeichnis";
    // Writes to /dev/full fail only when the buffered bytes are flushed.
    QTest::newRow("Datenträger voll") << "/dev/full";
}

void TagebuchTest::fehlschlagLaesstDateiStehen() {
    QFETCH(QString, hindernis);
    Tagebuch buch(pfad());
    buch.hinzu(100);
    QVERIFY(buch.sichern());
    const QByteArray vorher = dateiInhalt(pfad());

    const QString neu = pfad() + ".neu";
    QVERIFY(hindernis == "verzeichnis" ? QDir().mkdir(neu) : QFile::link(hindernis, neu));
    buch.hinzu(1);
    QVERIFY(!buch.sichern());
    QCOMPARE(dateiInhalt(pfad()), vorher);
    QVERIFY(QFileInfo(pfad()).isFile() && !QFileInfo(pfad()).isSymLink());
}

void TagebuchTest::bootIdLesen_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("mit Zeilenende") << QByteArray("0b7e6c52-1d0a\n") << "0b7e6c52-1d0a";
    QTest::newRow("bis zum NUL") << QByteArray(" abc\0def", 8) << "abc";
}

void TagebuchTest::bootIdLesen() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, erwartet);
    schreiben(inhalt);
    QCOMPARE(bootId(pfad()), erwartet);
    QVERIFY(bootId(pfad() + ".fehlt").isNull());
}

// In a language with digits of its own (Arabic-Indic here) the file keeps ASCII digits.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "ar_EG.UTF-8");
    QCoreApplication app(argc, argv);
    TagebuchTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tagebuch_test.moc"
