#include "enterkey.h"

#include <QKeyEvent>

EnterKeyAttached::EnterKeyAttached(QObject* feld) : QObject(feld) {
    feld->installEventFilter(this);
}

bool EnterKeyAttached::eventFilter(QObject*, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return false;
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter) return false;
    if (m_enabled) emit clicked();
    return true;
}
