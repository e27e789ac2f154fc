#include "protokoll.h"

#include "zeit.h"

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace ghp {

namespace {

constexpr off_t groesste_protokolldatei = 307200;

std::mutex protokollsperre;
std::FILE* protokolldatei = nullptr;

} // namespace

void protokoll_oeffnen(const std::string& pfad) {
    struct stat info {};
    bool zu_gross = ::stat(pfad.c_str(), &info) == 0 && info.st_size > groesste_protokolldatei;
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (zu_gross ? O_TRUNC : 0);
    int fd = ::open(pfad.c_str(), flags, 0666);
    if (fd < 0) return;
    std::lock_guard<std::mutex> sperre(protokollsperre);
    protokolldatei = ::fdopen(fd, "a");
}

void protokollieren(std::string_view nachricht) {
    std::string zeile(nachricht);
    zeile += '\n';
    std::string dateizeile = zeitstempel_text() + ' ' + zeile;
    std::lock_guard<std::mutex> sperre(protokollsperre);
    std::fwrite(zeile.data(), 1, zeile.size(), stderr);
    if (protokolldatei) {
        std::fwrite(dateizeile.data(), 1, dateizeile.size(), protokolldatei);
        std::fflush(protokolldatei);
    }
}

} // namespace ghp
