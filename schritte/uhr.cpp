#include "uhr.h"

namespace {
QDateTime gestellt;
}

QDateTime Uhr::jetzt() {
    return gestellt.isValid() ? gestellt : QDateTime::currentDateTime();
}

void Uhr::stellen(const QDateTime& zeit) {
    gestellt = zeit;
}
