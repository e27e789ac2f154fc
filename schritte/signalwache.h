#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the Qt signal ausgeloest() on the event loop. The handler
// itself only writes one byte into a socket pair, the one thing that is safe there.
class Signalwache : public QObject {
    Q_OBJECT
public:
    explicit Signalwache(QObject* parent = nullptr);
    ~Signalwache() override;

signals:
    void ausgeloest();

private:
    QSocketNotifier* melder = nullptr;
};
