#pragma once

#include <QString>

// Writes one diagnostic line "ghp-schritte: <text>" on standard error.
void protokollieren(const QString& text);
