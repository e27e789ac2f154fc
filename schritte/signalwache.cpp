#include "signalwache.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPaar[2] = {-1, -1};

void beiSignal(int) {
    const char eins = 1;
    [[maybe_unused]] const ssize_t geschrieben = ::write(signalPaar[0], &eins, 1);
}

} // namespace

Signalwache::Signalwache(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) != 0) return;
    melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, this);
    connect(melder, &QSocketNotifier::activated, this, &Signalwache::ausgeloest);

    struct sigaction aktion = {};
    aktion.sa_handler = beiSignal;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &aktion, nullptr);
    ::sigaction(SIGINT, &aktion, nullptr);
}

Signalwache::~Signalwache() {
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &standard, nullptr);
    ::sigaction(SIGINT, &standard, nullptr);
    if (signalPaar[0] < 0) return;
    ::close(signalPaar[0]);
    ::close(signalPaar[1]);
    signalPaar[0] = signalPaar[1] = -1;
}
