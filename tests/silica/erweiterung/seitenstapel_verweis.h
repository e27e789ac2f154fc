#pragma once

#include <QObject>

class QQmlEngine;

// Publishes the window's page stack as the root context property pageStack, so every page
// file reaches it by that name as on the phone. The window's QML calls it; apps do not.
// The name keeps the stack until the stack and its pages are gone: set to null earlier,
// every page binding on pageStack would fail while the window is torn down.
class SeitenstapelVerweis : public QObject {
    Q_OBJECT

public:
    explicit SeitenstapelVerweis(QQmlEngine* engine);

    Q_INVOKABLE void setzen(QObject* stapel);

private:
    void loesen(QObject* stapel);

    QQmlEngine* m_engine;
    QObject* m_stapel = nullptr;
};
