#pragma once

#include "ghp_fakten.h"

#include <QString>

// The network service program that the daemon and the app start: the installed one, or in
// development builds the one GHP_DIENST_PROGRAMM names (build tree, tests, demo).
inline QString dienstProgramm() {
#if GHP_ENTWICKLUNG
    const QString anderes = QString::fromLocal8Bit(qgetenv("GHP_DIENST_PROGRAMM"));
    if (!anderes.isEmpty()) return anderes;
#endif
    return QStringLiteral(GHP_DIENST_PFAD);
}
