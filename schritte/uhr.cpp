#include "uhr.h"

#include <ctime>

namespace {
QDateTime gestellt;
qint64 gelaufen = 0;
} // namespace

QDateTime Uhr::jetzt() {
    return gestellt.isValid() ? gestellt : QDateTime::currentDateTime().addMSecs(gelaufen);
}

void Uhr::stellen(const QDateTime& zeit) {
    gestellt = zeit;
    if (!zeit.isValid()) gelaufen = 0;
}

qint64 Uhr::seitBoot() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000 + gelaufen;
}

void Uhr::laufen(qint64 ms) {
    gelaufen += ms;
    if (gestellt.isValid()) gestellt = gestellt.addMSecs(ms);
}
