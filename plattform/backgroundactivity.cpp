/*
 * Moves between three states around one single-shot timer: a wait arms it, its timeout or a direct
 * run() emits running(), and stop() disarms it silently.
 */
#include "keepalive/backgroundactivity.h"

BackgroundActivity::BackgroundActivity(QObject* parent) : QObject(parent) {
    wecker.setSingleShot(true);
    connect(&wecker, &QTimer::timeout, this, &BackgroundActivity::run);
}

void BackgroundActivity::wait(Frequency slot) {
    warten(slot, int(slot));
}

void BackgroundActivity::wait(int min, int) {
    warten(Range, min);
}

void BackgroundActivity::warten(Frequency slot, int sekunden) {
    zustand = Wartet;
    frequenz = slot;
    wecker.start(sekunden * 1000);
}

void BackgroundActivity::run() {
    wecker.stop();
    if (zustand == Laeuft) return;
    // Set before the signal, so a slot that calls wait() or stop() keeps its new state.
    zustand = Laeuft;
    emit running();
}

void BackgroundActivity::stop() {
    wecker.stop();
    zustand = Gestoppt;
}
