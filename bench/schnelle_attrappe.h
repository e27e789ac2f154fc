#pragma once
// A small HTTPS double for the network benchmarks: C++ and OpenSSL with a thread per
// connection on 127.0.0.1, so that a burst of parallel handshakes measures the client and
// not the double (the Python double of the tests handles them one at a time, under its GIL).
// Every request gets the same JSON answer after the same delay, on a kept-alive connection.
// Connection threads are kept and reused: starting 50 threads, faulting in their stacks and
// giving the stacks back at their end cost the double as much CPU as the client's handshakes,
// on the same two cores.

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class SchnelleAttrappe {
public:
    /// Makes a self-signed certificate for 127.0.0.1 in ordner and starts listening.
    explicit SchnelleAttrappe(const std::string& ordner);
    ~SchnelleAttrappe();
    SchnelleAttrappe(const SchnelleAttrappe&) = delete;
    SchnelleAttrappe& operator=(const SchnelleAttrappe&) = delete;

    /// "https://127.0.0.1:PORT".
    std::string basis() const;
    /// The certificate to trust (GHP_WURZELN, curl --cacert).
    const std::string& ca_datei() const { return zertifikat_; }

    /// The answer to every request from now on; clears the counts.
    void antworten(std::string json, std::chrono::milliseconds verzoegerung);
    /// Completed TLS handshakes since antworten(), and how many of them resumed a session.
    int handschlaege() const { return handschlaege_; }
    int wiederaufnahmen() const { return wiederaufnahmen_; }

private:
    void annehmen();
    /// Serves connections until the double ends: the one it starts with, then queued ones.
    void arbeiten(int verbindung);
    void bedienen(int verbindung);
    bool beantworten(SSL* tls, std::string& puffer);

    std::string zertifikat_;
    SSL_CTX* kontext_ = nullptr;
    int lauscher_ = -1;
    int port_ = 0;
    std::mutex sperre_;
    std::string antwort_;
    std::chrono::milliseconds verzoegerung_{0};
    std::atomic<int> handschlaege_{0};
    std::atomic<int> wiederaufnahmen_{0};
    std::thread annehmer_;
    std::mutex vorratsperre_;
    std::condition_variable neue_verbindung_;
    std::deque<int> warteschlange_;
    std::size_t freie_ = 0;
    bool ende_ = false;
    std::vector<std::thread> arbeiter_;
};

} // namespace bench
