#include "protokoll.h"

#include <cstdio>

void protokollieren(const QString& text) {
    std::fprintf(stderr, "ghp-schritte: %s\n", text.toUtf8().constData());
}
