#include "testumgebung.h"

#include <QDir>
#include <QFile>
#include <QStringList>

bool tagebuchSchreiben(const QString& heim, const QMap<QDate, int>& tage) {
    const QString ordner = heim + "/.local/share/gassenhupf";
    QDir().mkpath(ordner);
    QStringList eintraege;
    for (auto tag = tage.begin(); tag != tage.end(); ++tag)
        eintraege << QString("\"%1\":%2").arg(tag.key().toString(Qt::ISODate)).arg(tag.value());
    QFile datei(ordner + "/schritte.json");
    if (!datei.open(QIODevice::WriteOnly)) return false;
    datei.write(QString("{\"version\":2,\"quelle\":\"\",\"hinweis\":\"\",\"stand\":\"\",\"hw\":"
                        "{\"letzter\":-1,\"boot\":\"\"},\"tage\":{%1}}\n")
                    .arg(eintraege.join(','))
                    .toUtf8());
    return true;
}

bool schrittdaemonStarten(QProcess& daemon, const QString& programm, const QString& heim) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("HOME", heim);
    umgebung.insert("DBUS_SYSTEM_BUS_ADDRESS", umgebung.value("DBUS_SESSION_BUS_ADDRESS"));
    umgebung.insert("SENSORFW_SOCKET_PATH", heim + "/sensorfw");
    daemon.setProcessEnvironment(umgebung);
    daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon.start(programm, QStringList());
    return daemon.waitForStarted();
}
