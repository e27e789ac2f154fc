#pragma once

#include <QObject>
#include <QTimer>

// Desktop stand-in for the phone's keep-alive activity. A desktop does not suspend, so
// run() has nothing to hold awake and wait() is a plain single-shot timer that wakes the
// owner with running() when its slot has passed.
class BackgroundActivity : public QObject {
    Q_OBJECT
public:
    explicit BackgroundActivity(QObject* parent = nullptr);

    bool isStopped() const { return zustand == Gestoppt; }
    bool isWaiting() const { return zustand == Wartet; }
    bool isRunning() const { return zustand == Laeuft; }

public slots:
    // Sleep until the next wake-up slot, `sekunden` from now, then emit running().
    void wait(int sekunden);
    void run();
    void stop();

signals:
    void running();

private:
    enum Zustand { Gestoppt, Wartet, Laeuft };
    Zustand zustand = Gestoppt;
    QTimer wecker;
};
