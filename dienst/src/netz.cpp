// HTTP transport: libcurl easy handles pooled per host, TLS by OpenSSL with our own roots.
//
// libcurl 7.88 cannot share one connection cache between threads, so the agent keeps a pool
// of easy handles instead: each serves one request at a time and keeps its one connection
// alive for the next request to the same scheme, host and port. DNS answers and TLS sessions
// are shared between the handles. Redirects are followed here rather than by libcurl, which
// would carry the Authorization header over to the same host.
#include "netz.h"

#include "konfiguration.h"
#include "protokoll.h"
#include "text.h"
#include "wurzeln.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <new>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace ghp {

namespace {

using Uhr = std::chrono::steady_clock;

constexpr std::size_t koerper_max = 16u << 20;
constexpr int umleitungen_max = 5;
constexpr std::size_t leerlauf_max = 100;
constexpr std::size_t auszug_laenge = 300;
constexpr char benutzerkennung[] =
    "gassenhupf/" GHP_VERSION " (inoffizieller Client; MeeGo Harmattan / Sailfish OS)";
constexpr char tls12_chiffren[] =
    "DEFAULT:!aNULL:!eNULL:!MD5:!3DES:!DES:!RC4:!IDEA:!SEED:!aDSS:!SRP:!PSK";

// --- Root certificates ---------------------------------------------------------------------

struct SpeicherFreigabe {
    void operator()(X509_STORE* speicher) const { X509_STORE_free(speicher); }
};
using Zertifikatspeicher = std::unique_ptr<X509_STORE, SpeicherFreigabe>;

X509* zertifikat_lesen(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* zertifikat = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    return zertifikat;
}

// Every "-----END CERTIFICATE-----" closes one piece; a piece with a BEGIN marker is one
// certificate. One that does not parse is skipped, so a damaged entry costs only itself.
int wurzeln_einlesen(std::string_view pem, X509_STORE* speicher) {
    constexpr std::string_view beginn = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view ende = "-----END CERTIFICATE-----";
    int anzahl = 0;
    std::size_t pos = 0;
    while (pos < pem.size()) {
        std::size_t schluss = std::min(pem.find(ende, pos), pem.size());
        std::string_view stueck = pem.substr(pos, schluss - pos);
        pos = schluss + ende.size();
        std::size_t anfang = stueck.find(beginn);
        if (anfang == std::string_view::npos) continue;
        X509* zertifikat =
            zertifikat_lesen(std::string(stueck.substr(anfang)).append(ende).append("\n"));
        if (!zertifikat) continue;
        X509_STORE_add_cert(speicher, zertifikat); // a duplicate is no reason to stop
        X509_free(zertifikat);
        ++anzahl;
    }
    ERR_clear_error();
    return anzahl;
}

std::string wurzeltext() {
    std::optional<std::string> datei = wurzeldatei();
    if (!datei) return std::string(eingebaute_wurzeln());
    std::ifstream eingabe(*datei, std::ios::binary);
    if (!eingabe) protokollieren("netz: GHP_WURZELN nicht lesbar: " + *datei);
    std::ostringstream text;
    text << eingabe.rdbuf();
    return text.str();
}

// --- TLS context ---------------------------------------------------------------------------

bool ist_ip_adresse(const std::string& host) {
    unsigned char puffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), puffer) == 1 ||
           inet_pton(AF_INET6, host.c_str(), puffer) == 1;
}

// The certificate must match the host: a name without partial wildcards, an address as such.
bool host_pruefen(SSL_CTX* kontext, const std::string& host) {
    X509_VERIFY_PARAM* parameter = SSL_CTX_get0_param(kontext);
    X509_VERIFY_PARAM_set_hostflags(parameter, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (host.empty()) return true;
    if (ist_ip_adresse(host)) return X509_VERIFY_PARAM_set1_ip_asc(parameter, host.c_str()) == 1;
    return X509_VERIFY_PARAM_set1_host(parameter, host.c_str(), host.size()) == 1;
}

// The options of a new OpenSSL client context with our workarounds and exclusions added.
std::uint64_t tls_optionen() {
    static const std::uint64_t vorgabe = [] {
        SSL_CTX* neu = SSL_CTX_new(TLS_client_method());
        std::uint64_t optionen = neu ? SSL_CTX_get_options(neu) : 0;
        SSL_CTX_free(neu);
        return optionen;
    }();
    return (vorgabe | SSL_OP_ALL | SSL_OP_NO_COMPRESSION | SSL_OP_NO_SSLv2 | SSL_OP_NO_SSLv3) &
           ~std::uint64_t(SSL_OP_DONT_INSERT_EMPTY_FRAGMENTS);
}

// Configures a client context that libcurl has prepared. Its own options (it turns session
// tickets off) give way to ours; its store is replaced, so nothing of the system's CA files
// or OpenSSL's default paths remains.
bool kontext_einrichten(SSL_CTX* kontext, X509_STORE* wurzeln, const std::string& host) {
    SSL_CTX_clear_options(kontext, SSL_CTX_get_options(kontext));
    SSL_CTX_set_options(kontext, tls_optionen());
    // OpenSSL 3 is required, so RELEASE_BUFFERS (1.0.1h and newer) is always there.
    SSL_CTX_set_mode(kontext, SSL_MODE_AUTO_RETRY | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                  SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_set_min_proto_version(kontext, TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_max_proto_version(kontext, 0) != 1 ||
        SSL_CTX_set_cipher_list(kontext, tls12_chiffren) != 1)
        return false;
    SSL_CTX_set_verify(kontext, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set1_cert_store(kontext, wurzeln);
    return host_pruefen(kontext, host);
}

[[noreturn]] void openssl_abbrechen() {
    unsigned long fehler = ERR_peek_last_error();
    std::array<char, 256> beschreibung{};
    ERR_error_string_n(fehler, beschreibung.data(), beschreibung.size());
    protokollieren(std::string("netz: OpenSSL laesst sich nicht einrichten: ") +
                   (fehler ? beschreibung.data() : "unbekannter Fehler"));
    std::exit(1);
}

// Every context is built per connection by libcurl; one built now shows that OpenSSL
// accepts the settings before the first request.
void kontext_probieren(X509_STORE* wurzeln) {
    SSL_CTX* kontext = SSL_CTX_new(TLS_client_method());
    bool gut = kontext && kontext_einrichten(kontext, wurzeln, "");
    SSL_CTX_free(kontext);
    if (!gut) openssl_abbrechen();
}

// --- Handles -------------------------------------------------------------------------------

struct GriffFreigabe {
    void operator()(CURL* griff) const { curl_easy_cleanup(griff); }
};
using Griff = std::unique_ptr<CURL, GriffFreigabe>;

struct ListenFreigabe {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
using Kopfliste = std::unique_ptr<curl_slist, ListenFreigabe>;

} // namespace

class Agent {
public:
    Agent(Zertifikatspeicher wurzeln, Zeitgrenzen grenzen)
        : wurzeln_(std::move(wurzeln)), grenzen_(grenzen), teilen_(curl_share_init()) {
        curl_share_setopt(teilen_, CURLSHOPT_LOCKFUNC, &Agent::sperren);
        curl_share_setopt(teilen_, CURLSHOPT_UNLOCKFUNC, &Agent::entsperren);
        curl_share_setopt(teilen_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(teilen_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(teilen_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Agent() {
        leerlauf_.clear(); // the handles use the share, so they go first
        curl_share_cleanup(teilen_);
    }
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    /// The root certificates, read at the first connection rather than at the start: the
    /// whole set takes two thirds of a start, and a start often asks only for local things.
    X509_STORE* wurzeln() {
        std::call_once(wurzeln_gelesen_, [this] {
            int anzahl = wurzeln_einlesen(wurzeltext(), wurzeln_.get());
            protokollieren("netz: " + std::to_string(anzahl) + " Wurzelzertifikate geladen");
        });
        return wurzeln_.get();
    }
    const Zeitgrenzen& grenzen() const { return grenzen_; }
    CURLSH* teilen() const { return teilen_; }

    /// The idle handle for this scheme, host and port (with its open connection) or a new one.
    Griff nehmen(const std::string& schluessel) {
        {
            std::lock_guard<std::mutex> sperre(poolsperre_);
            auto eintrag = leerlauf_.find(schluessel);
            if (eintrag != leerlauf_.end()) {
                Griff griff = std::move(eintrag->second);
                leerlauf_.erase(eintrag);
                return griff;
            }
        }
        return Griff(curl_easy_init());
    }

    /// Keeps the handle as the host's idle one unless there is one already or the pool is
    /// full; otherwise it closes its connection, outside the lock.
    void zurueckgeben(const std::string& schluessel, Griff griff) {
        std::lock_guard<std::mutex> sperre(poolsperre_);
        if (leerlauf_.size() < leerlauf_max && !leerlauf_.count(schluessel))
            leerlauf_.emplace(schluessel, std::move(griff));
    }

    /// libcurl has made a socket for a connection attempt of the request with that number.
    void versuch_beginnt(curl_socket_t socket, std::uint64_t gang) {
        std::lock_guard<std::mutex> sperre(versuchssperre_);
        versuche_[socket] = {gang, Uhr::now(), false};
    }

    /// libcurl closes a socket (through this agent, which outlives every handle).
    int schliessen(curl_socket_t socket) {
        std::lock_guard<std::mutex> sperre(versuchssperre_);
        versuche_.erase(socket);
        return ::close(socket);
    }

    /// Ends each connection attempt of the request that began at or before the time and is
    /// still open: libcurl then tries the next address. True when it ended one.
    bool versuche_beenden(std::uint64_t gang, Uhr::time_point begonnen_bis) {
        std::lock_guard<std::mutex> sperre(versuchssperre_);
        bool beendet = false;
        for (auto& [socket, versuch] : versuche_) {
            if (versuch.gang != gang || versuch.beendet || versuch.beginn > begonnen_bis) continue;
            ::shutdown(socket, SHUT_RDWR); // a connect in progress fails at once
            versuch.beendet = beendet = true;
        }
        return beendet;
    }

private:
    static void sperren(CURL*, curl_lock_data art, curl_lock_access, void* zeiger) {
        static_cast<Agent*>(zeiger)->teilsperren_[art].lock();
    }
    static void entsperren(CURL*, curl_lock_data art, void* zeiger) {
        static_cast<Agent*>(zeiger)->teilsperren_[art].unlock();
    }

    std::once_flag wurzeln_gelesen_;
    Zertifikatspeicher wurzeln_;
    Zeitgrenzen grenzen_;
    CURLSH* teilen_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> teilsperren_;
    std::mutex poolsperre_;
    std::unordered_map<std::string, Griff> leerlauf_;

    struct Versuch {
        std::uint64_t gang = 0;
        Uhr::time_point beginn;
        bool beendet = false;
    };
    std::mutex versuchssperre_;
    // Only sockets that libcurl still has open, so a number the system has given to another
    // file since is never shut down.
    std::unordered_map<curl_socket_t, Versuch> versuche_;
};

namespace {

// --- One exchange --------------------------------------------------------------------------

/// What is sent; redirects change it.
struct Anforderung {
    std::string methode;
    std::string url;
    std::optional<std::string> token;
    std::vector<std::string> kopfzeilen;
    /// Content-Type and bytes.
    std::optional<std::pair<std::string, std::string>> koerper;
};

/// How an exchange ended: a response, a transport failure, or a response cut off.
struct Ausgang {
    enum class Art { antwort, ausfall, abbruch } art = Art::antwort;
    /// libcurl's result, or the code it would give, for a failure.
    CURLcode code = CURLE_OK;
    std::uint16_t status = 0;
    std::string koerper;
    /// The Content-Type header as sent, also when empty; absent when there is none.
    std::optional<std::string> inhaltstyp;
    std::string beschreibung;
    /// Where a redirect points.
    std::string ziel;
};

Ausgang ausfall(CURLcode code, std::string beschreibung) {
    Ausgang ausgang;
    ausgang.art = Ausgang::Art::ausfall;
    ausgang.code = code;
    ausgang.beschreibung = std::move(beschreibung);
    return ausgang;
}

std::atomic<std::uint64_t> gangzaehler{0};

/// State shared with libcurl's callbacks during one request on one handle.
struct Gang {
    Agent* agent = nullptr;
    std::uint64_t nummer = ++gangzaehler;
    std::string host;
    CURL* griff = nullptr;
    /// The limit of each TCP connection attempt, counted from its own start.
    std::chrono::milliseconds verbinden{0};
    bool tcp_steht = false;
    bool tcp_zu_langsam = false;
    std::string koerper;
    bool gekappt = false;
    bool ohne_speicher = false;
    int kopfstatus = 0;
    bool kopf_fertig = false;
    std::array<char, CURL_ERROR_SIZE> fehlerpuffer{};
    Kopfliste kopfzeilen;
};

// No exception may pass through libcurl: a body that finds no memory ends the transfer, and
// ergebnis throws it on.
std::size_t koerper_schreiben(char* daten, std::size_t, std::size_t laenge, void* zeiger) {
    Gang& gang = *static_cast<Gang*>(zeiger);
    std::size_t platz = koerper_max - gang.koerper.size();
    if (laenge > platz) gang.gekappt = true; // a short count makes libcurl stop reading
    try {
        gang.koerper.append(daten, std::min(laenge, platz));
    } catch (const std::bad_alloc&) {
        gang.ohne_speicher = true;
        return 0;
    }
    return std::min(laenge, platz);
}

// Notes whether the final response head is complete, to tell a failed request from a
// response whose body broke off.
std::size_t kopf_lesen(char* daten, std::size_t, std::size_t laenge, void* zeiger) {
    Gang& gang = *static_cast<Gang*>(zeiger);
    std::string_view zeile(daten, laenge);
    if (zeile.rfind("HTTP/", 0) == 0) {
        gang.kopf_fertig = false;
        std::size_t leer = zeile.find(' ');
        gang.kopfstatus = leer == zeile.npos ? 0 : std::atoi(zeile.data() + leer + 1);
    } else if (zeile == "\r\n" || zeile == "\n") {
        gang.kopf_fertig = gang.kopfstatus >= 200;
    }
    return laenge;
}

// libcurl's connect limit would cover the TLS handshake as well and gives the first of
// several addresses half of what is left, so each TCP connection attempt gets a limit of its
// own here, counted from the moment libcurl made its socket: name resolution does not count,
// and an address that never accepts gives way to the next one after the limit. libcurl
// makes the connections (falling back from one address family to the other as it does);
// the progress callback ends an attempt that has not stood in time. The whole request's end
// is libcurl's own limit.
int fortschritt(void* zeiger, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Gang& gang = *static_cast<Gang*>(zeiger);
    if (gang.tcp_steht) return 0;
    // The local port is known once a TCP connection stands (the handle's reset clears it),
    // and at once for a connection kept from before; the connect time would only count once
    // the TLS handshake is done too.
    long lokaler_port = 0;
    curl_easy_getinfo(gang.griff, CURLINFO_LOCAL_PORT, &lokaler_port);
    gang.tcp_steht = lokaler_port > 0;
    if (!gang.tcp_steht && gang.agent->versuche_beenden(gang.nummer, Uhr::now() - gang.verbinden))
        gang.tcp_zu_langsam = true;
    return 0;
}

int socket_gemacht(void* zeiger, curl_socket_t socket, curlsocktype) {
    Gang& gang = *static_cast<Gang*>(zeiger);
    gang.agent->versuch_beginnt(socket, gang.nummer);
    return CURL_SOCKOPT_OK;
}

int socket_schliessen(void* zeiger, curl_socket_t socket) {
    return static_cast<Agent*>(zeiger)->schliessen(socket);
}

CURLcode tls_einrichten(CURL*, void* kontext, void* zeiger) {
    Gang& gang = *static_cast<Gang*>(zeiger);
    return kontext_einrichten(static_cast<SSL_CTX*>(kontext), gang.agent->wurzeln(), gang.host)
               ? CURLE_OK
               : CURLE_SSL_CONNECT_ERROR;
}

/// Pool key ("https://host:443") and host of a URL, or libcurl's reason why it is none.
struct Ziel {
    std::string schluessel;
    std::string host;
    std::string fehler;
};

std::string url_teil(CURLU* url, CURLUPart teil, unsigned int flags, CURLUcode& code) {
    char* wert = nullptr;
    if (code == CURLUE_OK) code = curl_url_get(url, teil, &wert, flags);
    std::string text = wert ? wert : "";
    curl_free(wert);
    return text;
}

Ziel ziel_bestimmen(const std::string& adresse) {
    CURLU* url = curl_url();
    CURLUcode code = curl_url_set(url, CURLUPART_URL, adresse.c_str(), 0);
    std::string schema = url_teil(url, CURLUPART_SCHEME, 0, code);
    std::string host = url_teil(url, CURLUPART_HOST, CURLU_PUNYCODE, code);
    std::string port = url_teil(url, CURLUPART_PORT, CURLU_DEFAULT_PORT, code);
    curl_url_cleanup(url);
    if (code != CURLUE_OK) return {"", "", curl_url_strerror(code)};
    if (host.size() > 1 && host.front() == '[') host = host.substr(1, host.size() - 2);
    return {schema + "://" + host + ":" + port, host, ""};
}

bool braucht_koerper(const std::string& methode) {
    return methode == "POST" || methode == "PUT" || methode == "PATCH";
}

// Method and body; a POST, PUT or PATCH always announces its length, even when empty.
void methode_setzen(CURL* griff, const Anforderung& anforderung, curl_slist*& kopf) {
    const std::string& methode = anforderung.methode;
    if (anforderung.koerper || braucht_koerper(methode)) {
        static const std::pair<std::string, std::string> leer;
        const auto& [typ, bytes] = anforderung.koerper ? *anforderung.koerper : leer;
        curl_easy_setopt(griff, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bytes.size()));
        curl_easy_setopt(griff, CURLOPT_POSTFIELDS, bytes.c_str());
        kopf = curl_slist_append(kopf, ("Content-Type: " + typ).c_str());
        kopf = curl_slist_append(kopf, "Expect:"); // no waiting for "100 Continue"
        if (methode != "POST") curl_easy_setopt(griff, CURLOPT_CUSTOMREQUEST, methode.c_str());
    } else if (methode == "HEAD") {
        curl_easy_setopt(griff, CURLOPT_NOBODY, 1L);
    } else if (methode != "GET") {
        curl_easy_setopt(griff, CURLOPT_CUSTOMREQUEST, methode.c_str());
    }
}

void kopf_setzen(CURL* griff, const Anforderung& anforderung, Gang& gang) {
    curl_slist* kopf = nullptr;
    for (const std::string& zeile : anforderung.kopfzeilen)
        kopf = curl_slist_append(kopf, zeile.c_str());
    if (anforderung.token)
        kopf = curl_slist_append(kopf, ("Authorization: Bearer " + *anforderung.token).c_str());
    methode_setzen(griff, anforderung, kopf);
    gang.kopfzeilen.reset(kopf);
    curl_easy_setopt(griff, CURLOPT_HTTPHEADER, kopf);
}

long millisekunden(std::chrono::milliseconds dauer) {
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(dauer.count(), 1));
}

// Resets the handle (its connection stays) and sets everything for this request.
void einstellen(CURL* griff, Agent& agent, const Anforderung& anforderung, Gang& gang,
                Uhr::time_point frist) {
    auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - Uhr::now());
    curl_easy_reset(griff);
    curl_easy_setopt(griff, CURLOPT_URL, anforderung.url.c_str());
    curl_easy_setopt(griff, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(griff, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(griff, CURLOPT_SHARE, agent.teilen());
    curl_easy_setopt(griff, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(griff, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(griff, CURLOPT_USERAGENT, benutzerkennung);
    curl_easy_setopt(griff, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(griff, CURLOPT_PROXY, ""); // also rules out the proxy variables
    curl_easy_setopt(griff, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(griff, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(griff, CURLOPT_XFERINFOFUNCTION, &fortschritt);
    curl_easy_setopt(griff, CURLOPT_XFERINFODATA, &gang);
    curl_easy_setopt(griff, CURLOPT_SOCKOPTFUNCTION, &socket_gemacht);
    curl_easy_setopt(griff, CURLOPT_SOCKOPTDATA, &gang);
    // A connection keeps the closing callback it was made with, beyond this request.
    curl_easy_setopt(griff, CURLOPT_CLOSESOCKETFUNCTION, &socket_schliessen);
    curl_easy_setopt(griff, CURLOPT_CLOSESOCKETDATA, &agent);
    curl_easy_setopt(griff, CURLOPT_CONNECTTIMEOUT_MS, millisekunden(rest));
    // After a name lookup ran out of time, libcurl would wait for its resolver thread until
    // the system's resolver gives up (up to 30 s); this leaves the thread to end by itself.
    // The option came with libcurl 7.87; an older one on a phone keeps the longer wait.
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(griff, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(griff, CURLOPT_TIMEOUT_MS, millisekunden(rest));
    curl_easy_setopt(griff, CURLOPT_CAINFO, nullptr); // no default bundle or directory:
    curl_easy_setopt(griff, CURLOPT_CAPATH, nullptr); // the roots come with the context
    curl_easy_setopt(griff, CURLOPT_SSL_CTX_FUNCTION, &tls_einrichten);
    curl_easy_setopt(griff, CURLOPT_SSL_CTX_DATA, &gang);
    curl_easy_setopt(griff, CURLOPT_WRITEFUNCTION, &koerper_schreiben);
    curl_easy_setopt(griff, CURLOPT_WRITEDATA, &gang);
    curl_easy_setopt(griff, CURLOPT_HEADERFUNCTION, &kopf_lesen);
    curl_easy_setopt(griff, CURLOPT_HEADERDATA, &gang);
    curl_easy_setopt(griff, CURLOPT_ERRORBUFFER, gang.fehlerpuffer.data());
    kopf_setzen(griff, anforderung, gang);
}

// libcurl's text for the failure; a URL in it loses its query.
std::string beschreibung(const Gang& gang, CURLcode code) {
    std::string text = gang.fehlerpuffer[0] ? gang.fehlerpuffer.data() : curl_easy_strerror(code);
    for (std::size_t pos = text.find("://"); pos != std::string::npos;
         pos = text.find("://", pos + 3)) {
        std::size_t ende = std::min(text.find_first_of(" \t'\"<>", pos), text.size());
        std::size_t frage = text.find('?', pos);
        if (frage < ende) text.erase(frage, ende - frage);
    }
    return text;
}

// A failure before the response or while its body was read. A TCP connection that did not
// stand in time is a time-out, though libcurl only learns that its socket failed.
Ausgang fehlschlag(const Gang& gang, CURLcode code) {
    if (gang.tcp_zu_langsam && code == CURLE_COULDNT_CONNECT)
        return ausfall(CURLE_OPERATION_TIMEDOUT, "TCP connection not established within " +
                                                     std::to_string(gang.verbinden.count()) +
                                                     " ms");
    Ausgang ausgang = ausfall(code, beschreibung(gang, code));
    if (gang.kopf_fertig) ausgang.art = Ausgang::Art::abbruch;
    return ausgang;
}

Ausgang ergebnis(CURL* griff, Gang& gang, CURLcode code) {
    if (gang.ohne_speicher) throw std::bad_alloc();
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && gang.gekappt))
        return fehlschlag(gang, code);
    Ausgang ausgang;
    long status = 0;
    curl_header* typ = nullptr; // CURLINFO_CONTENT_TYPE would not tell empty from missing
    char* ziel = nullptr;
    curl_easy_getinfo(griff, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(griff, CURLINFO_REDIRECT_URL, &ziel);
    if (curl_easy_header(griff, "Content-Type", 0, CURLH_HEADER, -1, &typ) == CURLHE_OK)
        ausgang.inhaltstyp = trimmen(typ->value); // 7.88 leaves the CR of an empty value
    ausgang.status = static_cast<std::uint16_t>(status);
    ausgang.koerper = std::move(gang.koerper);
    ausgang.ziel = ziel ? ziel : "";
    return ausgang;
}

// One request and response on the pooled handle of the URL's host.
Ausgang schritt(Agent& agent, const Anforderung& anforderung, Uhr::time_point frist) {
    Ziel ziel = ziel_bestimmen(anforderung.url);
    if (!ziel.fehler.empty()) return ausfall(CURLE_URL_MALFORMAT, ziel.fehler);
    Griff griff = agent.nehmen(ziel.schluessel);
    if (!griff) return ausfall(CURLE_FAILED_INIT, "libcurl laesst sich nicht einrichten");
    Gang gang;
    gang.agent = &agent;
    gang.host = ziel.host;
    gang.griff = griff.get();
    gang.verbinden = agent.grenzen().verbinden;
    einstellen(griff.get(), agent, anforderung, gang, frist);
    CURLcode code = curl_easy_perform(griff.get());
    Ausgang ausgang = ergebnis(griff.get(), gang, code);
    agent.zurueckgeben(ziel.schluessel, std::move(griff));
    return ausgang;
}

bool ist_umleitung(const Ausgang& ausgang) {
    static constexpr std::array<std::uint16_t, 5> codes{301, 302, 303, 307, 308};
    return ausgang.art == Ausgang::Art::antwort && !ausgang.ziel.empty() &&
           std::find(codes.begin(), codes.end(), ausgang.status) != codes.end();
}

// The next request of a redirect: never with the Authorization header; 303, and 301 or 302
// after a POST, continue as a GET without body, as browsers do.
void umleiten(Anforderung& anforderung, const Ausgang& ausgang) {
    anforderung.url = ausgang.ziel;
    anforderung.token.reset();
    bool als_get = (ausgang.status == 303 && anforderung.methode != "HEAD") ||
                   (ausgang.status <= 302 && anforderung.methode == "POST");
    if (!als_get) return;
    anforderung.methode = "GET";
    anforderung.koerper.reset();
}

Ausgang austauschen(Agent& agent, Anforderung anforderung) {
    Uhr::time_point frist = Uhr::now() + agent.grenzen().gesamt;
    for (int umleitungen = 0;; ++umleitungen) {
        Ausgang ausgang = schritt(agent, anforderung, frist);
        if (!ist_umleitung(ausgang)) return ausgang;
        if (umleitungen == umleitungen_max)
            return ausfall(CURLE_TOO_MANY_REDIRECTS,
                           "Maximum (" + std::to_string(umleitungen_max) + ") redirects followed");
        umleiten(anforderung, ausgang);
    }
}

// --- Text ----------------------------------------------------------------------------------

// Length of the character at the start of text, 0 when none is well-formed there.
std::size_t zeichenlaenge(std::string_view text) {
    for (std::size_t laenge = 1; laenge <= 4 && laenge <= text.size(); ++laenge)
        if (utf8_gueltig(text.substr(0, laenge))) return laenge;
    return 0;
}

// Length of the ill-formed bytes at the start of text that one U+FFFD stands for: the
// longest beginning that well-formed text could have continued, at least one byte.
std::size_t fehlerlaenge(std::string_view text) {
    for (std::size_t laenge = std::min<std::size_t>(3, text.size()); laenge >= 2; --laenge)
        for (std::size_t ganz = laenge + 1; ganz <= 4; ++ganz)
            if (utf8_gueltig(std::string(text.substr(0, laenge)).append(ganz - laenge, '\x80')))
                return laenge;
    return 1;
}

std::string utf8_bereinigt(std::string bytes) {
    if (utf8_gueltig(bytes)) return bytes;
    std::string text;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        std::size_t laenge = zeichenlaenge(rest);
        text.append(laenge ? rest.substr(0, laenge) : "\xEF\xBF\xBD");
        rest.remove_prefix(laenge ? laenge : fehlerlaenge(rest));
    }
    return text;
}

std::string auszug(std::string_view text) {
    std::string kurz(anfang(text, auszug_laenge));
    std::replace(kurz.begin(), kurz.end(), '\n', ' ');
    return kurz;
}

std::optional<std::pair<std::string, std::string>> koerperteile(const Anfragekoerper& koerper) {
    if (const Json* wert = std::get_if<Json>(&koerper))
        return std::make_pair("application/json; charset=UTF-8", json_text(*wert));
    if (const Formular* formular = std::get_if<Formular>(&koerper))
        return std::make_pair("application/x-www-form-urlencoded", formular->text);
    return std::nullopt;
}

} // namespace

std::shared_ptr<Agent> agent_einrichten() {
    return agent_einrichten(Zeitgrenzen{});
}

std::shared_ptr<Agent> agent_einrichten(const Zeitgrenzen& grenzen) {
    static std::once_flag curl_bereit;
    std::call_once(curl_bereit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Zertifikatspeicher wurzeln(X509_STORE_new());
    if (!wurzeln) openssl_abbrechen();
    kontext_probieren(wurzeln.get());
    return std::make_shared<Agent>(std::move(wurzeln), grenzen);
}

Ergebnis<Antwort> anfrage(Agent& agent, const std::string& methode, const std::string& url,
                          const std::optional<std::string>& token, const Anfragekoerper& koerper,
                          bool leise) {
    Ausgang ausgang = austauschen(
        agent, {methode, url, token, {"Accept: application/json"}, koerperteile(koerper)});
    std::string adresse = methode + " " + log_adresse(url) + " -> ";
    if (ausgang.art == Ausgang::Art::ausfall) {
        protokollieren("netz: " + adresse + ausgang.beschreibung);
        return fehlertext(ausgang.code, ausgang.beschreibung);
    }
    if (ausgang.art == Ausgang::Art::abbruch)
        return Fehler{"Antwort abgebrochen: " + ausgang.beschreibung, Fehlerart::abgebrochen};
    std::string groesse = " (" + std::to_string(ausgang.koerper.size()) + " B)";
    std::string text = utf8_bereinigt(std::move(ausgang.koerper));
    protokollieren("netz: " + adresse + std::to_string(ausgang.status) + groesse +
                   (leise ? "" : " " + auszug(text)));
    return Antwort{ausgang.status, std::move(text)};
}

Ergebnis<Bildantwort> bild_anfrage(Agent& agent, const std::string& url) {
    Ausgang ausgang = austauschen(agent, {"GET", url, std::nullopt, {}, std::nullopt});
    if (ausgang.art == Ausgang::Art::ausfall) return fehlertext(ausgang.code, ausgang.beschreibung);
    if (ausgang.art == Ausgang::Art::abbruch)
        return Fehler{"Download abgebrochen: " + ausgang.beschreibung, Fehlerart::abgebrochen};
    std::string typ = ausgang.inhaltstyp
                          ? ausgang.inhaltstyp->substr(0, ausgang.inhaltstyp->find(';'))
                          : "text/plain";
    protokollieren("netz: GET " + log_adresse(url) + " -> " + std::to_string(ausgang.status) + " " +
                   typ + " (" + std::to_string(ausgang.koerper.size()) + " B)");
    return Bildantwort{ausgang.status, std::move(ausgang.koerper), std::move(typ)};
}

Fehler fehlertext(CURLcode code, std::string_view beschreibung) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {"Keine Verbindung: der Server ist nicht erreichbar (kein Netz?).",
                Fehlerart::keine_verbindung};
    case CURLE_OPERATION_TIMEDOUT:
        return {"Zeitüberschreitung: der Server antwortet nicht.", Fehlerart::zeitueberschreitung};
    default:
        return {"Netzwerkfehler: " + std::string(beschreibung), Fehlerart::netzwerk};
    }
}

std::string log_adresse(std::string_view url) {
    std::string_view ohne_abfrage = url.substr(0, url.find('?'));
    constexpr std::string_view https = "https://";
    while (ohne_abfrage.substr(0, https.size()) == https)
        ohne_abfrage.remove_prefix(https.size());
    return std::string(ohne_abfrage);
}

} // namespace ghp
