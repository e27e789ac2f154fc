#include "keepalive/backgroundactivity.h"

BackgroundActivity::BackgroundActivity(QObject* parent) : QObject(parent) {
    wecker.setSingleShot(true);
    connect(&wecker, &QTimer::timeout, this, &BackgroundActivity::run);
}

void BackgroundActivity::wait(int sekunden) {
    zustand = Wartet;
    wecker.start(sekunden * 1000);
}

void BackgroundActivity::run() {
    wecker.stop();
    if (zustand == Laeuft) return;
    zustand = Laeuft;
    emit running();
}

void BackgroundActivity::stop() {
    wecker.stop();
    zustand = Gestoppt;
}
