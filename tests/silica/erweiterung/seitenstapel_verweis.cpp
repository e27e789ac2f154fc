#include "seitenstapel_verweis.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

namespace {
const QString stapelName = QStringLiteral("pageStack");
}

SeitenstapelVerweis::SeitenstapelVerweis(QQmlEngine* engine) : QObject(engine), m_engine(engine) {
    // Declared from the start, so a binding that runs before any window reads null
    // instead of failing on an unknown name.
    m_engine->rootContext()->setContextProperty(stapelName, static_cast<QObject*>(nullptr));
}

void SeitenstapelVerweis::setzen(QObject* stapel) {
    m_stapel = stapel;
    m_engine->rootContext()->setContextProperty(stapelName, stapel);
    if (!stapel) return;
    connect(stapel, &QObject::destroyed, this,
            [this, stapel] { QTimer::singleShot(0, this, [this, stapel] { loesen(stapel); }); });
}

// A window that went away took its stack along, unless a newer window has replaced it.
void SeitenstapelVerweis::loesen(QObject* stapel) {
    if (m_stapel == stapel) setzen(nullptr);
}
