#pragma once

#include <QObject>

// Posts the notice "Tagesziel erreicht" through the session's notification service
// (org.freedesktop.Notifications). A missing or failing service is logged once per outage
// and otherwise ignored: the notice is a courtesy, counting never waits for it.
class Zielmeldung : public QObject {
    Q_OBJECT
public:
    explicit Zielmeldung(QObject* parent = nullptr) : QObject(parent) {}

    // Sends the notice for a reached goal of `ziel` steps without waiting for the answer.
    void melden(int ziel);

private:
    void beantwortet(bool ok, const QString& fehler);

    bool gestoert = false;
};
