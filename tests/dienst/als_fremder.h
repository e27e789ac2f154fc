#pragma once
// Runs a function in a child process as an unprivileged user (root ignores permission
// bits) and returns the text it produced.

#include <string>
#include <sys/wait.h>
#include <unistd.h>

template <class F> std::string als_fremder(F funktion) {
    int rohr[2];
    if (::pipe(rohr) != 0) return "pipe";
    pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        std::string text = funktion();
        ssize_t n = ::write(rohr[1], text.data(), text.size());
        ::_exit(n < 0 ? 1 : 0);
    }
    ::close(rohr[1]);
    std::string text;
    char puffer[512];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        text.append(puffer, n);
    ::close(rohr[0]);
    ::waitpid(kind, nullptr, 0);
    return text;
}
