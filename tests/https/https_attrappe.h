#pragma once
// Test fixture: the HTTPS double of the campaign backend and the identity service.
//
// HttpsAttrappe starts tests/https/attrappe.py on free ports of 127.0.0.1 and drives it.
// Every start makes a new test CA and server certificates. Typical use:
//
//     ghp::test::HttpsAttrappe attrappe;         // or one per suite, zuruecksetzen() per test
//     attrappe.umgebung_setzen();                 // GHP_WURZELN and the three addresses
//     attrappe.antworten("GET", "/api/v1/user", Antwortplan::json(200, R"({"a":1})"));
//     ... run the code under test against attrappe.basis() ...
//     auto anfragen = attrappe.anfragen();        // what arrived, in order
//
// Unmatched requests get 404 with {"error":"keine Regel"}. Failures of the double itself
// (it cannot start, or stops answering) throw std::runtime_error, which gtest reports.

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace ghp::test {

using Kopfzeilen = std::vector<std::pair<std::string, std::string>>;

/// One scripted answer. Content-Length is added unless given; Content-Type defaults to
/// "application/json" for a non-empty body.
struct Antwortplan {
    int status = 200;
    /// Any bytes.
    std::string koerper;
    Kopfzeilen kopfzeilen;
    /// Waits this long before the response head.
    std::chrono::milliseconds verzoegerung{0};
    /// Sends the body gzip-encoded with "Content-Encoding: gzip".
    bool gzip = false;
    /// Announces the whole body but closes the connection after this many bytes of it.
    std::optional<std::size_t> abbruch_nach;
    /// Reads the request and then never answers (until zuruecksetzen() or the end).
    bool nie_antworten = false;
    /// A generated ASCII body of this many bytes instead of koerper (for huge bodies).
    std::size_t groesse = 0;
    /// Keeps step counts as the backend does, shared by all such rules until zuruecksetzen():
    /// a POST of {"health":[{"date","steps"},...]} stores each day's count on arrival (the
    /// last one sent wins) and gets {}; other methods get the stored days as
    /// [{"date","steps"},...] in date order. Instead of koerper; verzoegerung still applies.
    bool schrittspeicher = false;

    static Antwortplan json(int status, std::string text);
    /// A redirect to ziel (absolute URL or path) by a Location header.
    static Antwortplan umleitung(std::string ziel, int status = 302);
};

/// One request as the double received it.
struct Aufzeichnung {
    /// Which port: the name of its Eingang ("haupt", "falscher_name", ...).
    std::string eingang;
    std::string methode;
    /// Path without query.
    std::string pfad;
    /// Query without "?", as sent (still percent-encoded).
    std::string abfrage;
    /// The server name the client sent in its TLS handshake (SNI), empty when none.
    std::string sni;
    /// Header lines in the order received, names as sent.
    Kopfzeilen kopfzeilen;
    std::string koerper;

    /// The value of the first header of this name (case-insensitive), if present.
    std::optional<std::string> kopf(std::string_view name) const;
};

/// The ports of the double; all but Eingang::http speak TLS.
enum class Eingang {
    /// Certificate from the test CA for 127.0.0.1, ::1 and localhost.
    haupt,
    /// Certificate from the test CA for "anderer.example" only.
    falscher_name,
    /// Certificate for 127.0.0.1 from a second CA that no test trusts.
    fremde_ca,
    /// haupt's certificate, but only TLS 1.1 is offered.
    tls11,
    /// Plain HTTP.
    http,
    /// Certificate from the test CA for "*.gassenhupf.test" (names need an /etc/hosts entry).
    platzhalter,
    /// Certificate from the test CA for "ap*.gassenhupf.test", a partial wildcard.
    teilplatzhalter,
};

class HttpsAttrappe {
public:
    HttpsAttrappe();
    ~HttpsAttrappe();
    HttpsAttrappe(const HttpsAttrappe&) = delete;
    HttpsAttrappe& operator=(const HttpsAttrappe&) = delete;

    int port(Eingang eingang = Eingang::haupt) const;
    /// "https://127.0.0.1:PORT" ("http://..." for Eingang::http), without a slash at the end.
    std::string basis(Eingang eingang = Eingang::haupt) const;
    /// PEM file of the test CA: set GHP_WURZELN to it to trust the double.
    const std::string& ca_datei() const { return ca_datei_; }
    /// PEM file of the second CA, which signed Eingang::fremde_ca's certificate.
    const std::string& fremde_ca_datei() const { return fremde_ca_datei_; }

    /// Sets GHP_WURZELN to the test CA and points the service at the double:
    /// GHP_API_BASIS = basis() + "/api/", GHP_KONTO_BASIS = basis() + "/v1/accounts:",
    /// GHP_TOKEN_ADRESSE = basis() + "/v1/token". Child processes inherit them.
    void umgebung_setzen() const;

    /// Answers requests with this method ("" for any) and path (without query; "*" for any)
    /// by plan: the next mal of them, or every one when mal is 0. The newest matching rule
    /// wins; an exhausted one no longer matches.
    void antworten(const std::string& methode, const std::string& pfad, const Antwortplan& plan,
                   int mal = 0);

    /// Every request since the start or the last zuruecksetzen(), in order of arrival.
    std::vector<Aufzeichnung> anfragen() const;
    /// New TLS connections (completed handshakes, all TLS ports) since then.
    int tls_verbindungen() const;
    /// Forgets rules, requests and the connection count; releases nie_antworten requests.
    void zuruecksetzen();

private:
    std::string befehl(const std::string& zeile) const;

    mutable std::mutex kanalsperre_;
    pid_t prozess_ = -1;
    int schreiben_ = -1;
    std::FILE* lesen_ = nullptr;
    std::vector<int> ports_;
    std::string ca_datei_;
    std::string fremde_ca_datei_;
};

/// A port on 127.0.0.1 on which nothing listens (connection refused).
int geschlossener_port();

/// A port on 127.0.0.1 that nobody serves while the object lives: the kernel completes TCP
/// connections there, but no byte is ever answered, so a TLS handshake stalls. With
/// voll, its accept queue is full, so that a new TCP connection never stands at all.
/// On another loopback address (IPv4 or IPv6, "::1") and a port other than 0 if given.
class StillerPort {
public:
    explicit StillerPort(bool voll = false, const std::string& adresse = "127.0.0.1", int port = 0);
    ~StillerPort();
    StillerPort(const StillerPort&) = delete;
    StillerPort& operator=(const StillerPort&) = delete;

    int port() const { return port_; }

private:
    int lauscher_ = -1;
    int fuellung_ = -1;
    int port_ = 0;
};

} // namespace ghp::test
