#include "qrbilder.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Runs qrencode with its standard input from a file and waits for it with waitpid. Not
// QProcess: under qemu-user an emulated QProcess now and then misses the end of its child
// ("Destroyed while process is still running"), and the picture came back empty.
bool qrencode(const QByteArray& eingabe, const QByteArray& ausgabe, int modulgroesse) {
    const QByteArray groesse = QByteArray::number(modulgroesse);
    const char* argumente[] = {"qrencode", "-o",   ausgabe.constData(), "-t",
                               "PNG",      "-s",   groesse.constData(), "-m",
                               "4",        nullptr};
    posix_spawn_file_actions_t dateien;
    posix_spawn_file_actions_init(&dateien);
    posix_spawn_file_actions_addopen(&dateien, 0, eingabe.constData(), O_RDONLY, 0);
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, "qrencode", &dateien, nullptr,
                                    const_cast<char* const*>(argumente), environ);
    posix_spawn_file_actions_destroy(&dateien);
    if (fehler != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

QImage qrBild(const QByteArray& nutzlast, int modulgroesse) {
    QTemporaryDir ordner;
    const QString eingabe = ordner.filePath("nutzlast"), ausgabe = ordner.filePath("code.png");
    QFile datei(eingabe);
    if (!ordner.isValid() || !datei.open(QIODevice::WriteOnly) ||
        datei.write(nutzlast) != nutzlast.size())
        return {};
    datei.close();
    if (!qrencode(QFile::encodeName(eingabe), QFile::encodeName(ausgabe), modulgroesse)) return {};
    return QImage(ausgabe, "PNG");
}

QImage kamerabild(const QByteArray& nutzlast, int modulgroesse, int grauwert) {
    QImage bild(1280, 720, QImage::Format_RGB32);
    bild.fill(qRgb(grauwert, grauwert, grauwert));
    if (!nutzlast.isEmpty()) {
        const QImage code = qrBild(nutzlast, modulgroesse);
        QPainter(&bild).drawImage((bild.width() - code.width()) / 2,
                                  (bild.height() - code.height()) / 2, code);
    }
    return bild;
}
