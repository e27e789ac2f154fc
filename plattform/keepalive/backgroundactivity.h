#pragma once

#include <QObject>
#include <QTimer>

// Desktop stand-in for the phone's keep-alive activity. A desktop does not suspend, so
// run() has nothing to hold awake and wait() is a plain single-shot timer that wakes the
// owner with running() when its slot has passed.
class BackgroundActivity : public QObject {
    Q_OBJECT
public:
    // The wake-up slots shared by all programs, in seconds: the phone wakes once for
    // everyone waiting in a slot. Range stands for a wait with its own bounds.
    enum Frequency { Range = 0, ThirtySeconds = 30, FiveMinutes = 300, TenMinutes = 600 };

    explicit BackgroundActivity(QObject* parent = nullptr);

    bool isStopped() const { return zustand == Gestoppt; }
    bool isWaiting() const { return zustand == Wartet; }
    bool isRunning() const { return zustand == Laeuft; }
    // The slot of the current or last wait; Range after a wait with bounds.
    Frequency wakeupFrequency() const { return frequenz; }

public slots:
    // Sleep until the next shared slot, then emit running().
    void wait(Frequency slot);
    // Sleep for `min` to `max` seconds (`max` -1: `min`), then emit running(). The desktop
    // wakes after `min`.
    void wait(int min, int max = -1);
    void run();
    void stop();

signals:
    void running();

private:
    void warten(Frequency slot, int sekunden);

    enum Zustand { Gestoppt, Wartet, Laeuft };
    Zustand zustand = Gestoppt;
    Frequency frequenz = Range;
    QTimer wecker;
};
