#include "schnelle_attrappe.h"

#include "messen.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr std::string_view kopfende = "\r\n\r\n";
// Connection threads started at once: a burst of 50 and the standing connections beside it.
constexpr int vorrat = 64;

// Bytes announced by Content-Length in a request head, 0 without one.
std::size_t koerperlaenge(std::string_view kopf) {
    constexpr std::string_view name = "\r\ncontent-length:";
    for (std::size_t pos = kopf.find("\r\n"); pos != std::string_view::npos;
         pos = kopf.find("\r\n", pos + 2))
        if (strncasecmp(kopf.data() + pos, name.data(), name.size()) == 0)
            return std::stoul(std::string(kopf.substr(pos + name.size())));
    return 0;
}

SSL_CTX* kontext_machen(const std::string& zertifikat, const std::string& schluessel) {
    SSL_CTX* kontext = SSL_CTX_new(TLS_server_method());
    if (!kontext ||
        SSL_CTX_use_certificate_file(kontext, zertifikat.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(kontext, schluessel.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("Attrappe: TLS-Kontext scheitert");
    return kontext;
}

} // namespace

SchnelleAttrappe::SchnelleAttrappe(const std::string& ordner)
    : zertifikat_(ordner + "/schnell.pem") {
    std::string schluessel = ordner + "/schnell.key";
    auto lauf = prozess_messen({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", schluessel,
                                "-out", zertifikat_, "-days", "2", "-subj", "/CN=127.0.0.1",
                                "-addext", "subjectAltName=IP:127.0.0.1"});
    if (lauf.status != 0) throw std::runtime_error("Attrappe: kein Zertifikat");
    kontext_ = kontext_machen(zertifikat_, schluessel);
    lauscher_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    if (::bind(lauscher_, reinterpret_cast<sockaddr*>(&adresse), laenge) != 0 ||
        ::listen(lauscher_, 256) != 0 ||
        ::getsockname(lauscher_, reinterpret_cast<sockaddr*>(&adresse), &laenge) != 0)
        throw std::runtime_error("Attrappe: kein Port");
    port_ = ntohs(adresse.sin_port);
    for (int i = 0; i < vorrat; ++i)
        arbeiter_.emplace_back(&SchnelleAttrappe::arbeiten, this, -1);
    annehmer_ = std::thread(&SchnelleAttrappe::annehmen, this);
}

// The clients have ended by now, so every connection thread waits for the next connection.
SchnelleAttrappe::~SchnelleAttrappe() {
    ::shutdown(lauscher_, SHUT_RDWR);
    annehmer_.join();
    {
        std::lock_guard<std::mutex> sperre(vorratsperre_);
        ende_ = true;
    }
    neue_verbindung_.notify_all();
    for (std::thread& arbeiter : arbeiter_)
        arbeiter.join();
    ::close(lauscher_);
    SSL_CTX_free(kontext_);
}

std::string SchnelleAttrappe::basis() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void SchnelleAttrappe::antworten(std::string json, std::chrono::milliseconds verzoegerung) {
    std::lock_guard<std::mutex> sperre(sperre_);
    antwort_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(json.size()) + std::string(kopfende) + json;
    verzoegerung_ = verzoegerung;
    handschlaege_ = 0;
    wiederaufnahmen_ = 0;
}

// A connection goes to an idle thread, or to a new one when none is idle, so none waits.
void SchnelleAttrappe::annehmen() {
    for (int verbindung;
         (verbindung = ::accept4(lauscher_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        std::lock_guard<std::mutex> sperre(vorratsperre_);
        if (warteschlange_.size() < freie_) {
            warteschlange_.push_back(verbindung);
            neue_verbindung_.notify_one();
        } else {
            arbeiter_.emplace_back(&SchnelleAttrappe::arbeiten, this, verbindung);
        }
    }
}

void SchnelleAttrappe::arbeiten(int verbindung) {
    for (;;) {
        if (verbindung >= 0) bedienen(verbindung);
        std::unique_lock<std::mutex> sperre(vorratsperre_);
        ++freie_;
        neue_verbindung_.wait(sperre, [this] { return ende_ || !warteschlange_.empty(); });
        --freie_;
        if (warteschlange_.empty()) return;
        verbindung = warteschlange_.front();
        warteschlange_.pop_front();
    }
}

void SchnelleAttrappe::bedienen(int verbindung) {
    int ein = 1;
    ::setsockopt(verbindung, IPPROTO_TCP, TCP_NODELAY, &ein, sizeof ein);
    SSL* tls = SSL_new(kontext_);
    SSL_set_fd(tls, verbindung);
    if (SSL_accept(tls) == 1) {
        ++handschlaege_;
        if (SSL_session_reused(tls)) ++wiederaufnahmen_;
        std::string puffer;
        while (beantworten(tls, puffer)) {
        }
    }
    SSL_free(tls);
    ::close(verbindung);
}

// Reads one request (head and body) and answers it; false when the client has gone.
bool SchnelleAttrappe::beantworten(SSL* tls, std::string& puffer) {
    char block[16384];
    std::size_t ende;
    while ((ende = puffer.find(kopfende)) == std::string::npos ||
           puffer.size() < ende + kopfende.size() + koerperlaenge(puffer.substr(0, ende))) {
        int gelesen = SSL_read(tls, block, sizeof block);
        if (gelesen <= 0) return false;
        puffer.append(block, std::size_t(gelesen));
    }
    puffer.erase(0, ende + kopfende.size() + koerperlaenge(puffer.substr(0, ende)));
    std::string antwort;
    std::chrono::milliseconds verzoegerung;
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        antwort = antwort_;
        verzoegerung = verzoegerung_;
    }
    std::this_thread::sleep_for(verzoegerung);
    return SSL_write(tls, antwort.data(), int(antwort.size())) > 0;
}

} // namespace bench
