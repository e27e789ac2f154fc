#include "https_attrappe.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ghp::test {

namespace {

using nlohmann::json;

// Port names in the order of Eingang.
constexpr const char* eingangsnamen[] = {"haupt", "falscher_name", "fremde_ca",      "tls11",
                                         "http",  "platzhalter",   "teilplatzhalter"};

std::string hex(std::string_view bytes) {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += ziffern[b >> 4];
        text += ziffern[b & 15];
    }
    return text;
}

std::string bytes(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

Kopfzeilen kopfzeilen_aus(const json& liste) {
    Kopfzeilen kopf;
    for (const json& paar : liste)
        kopf.emplace_back(paar.at(0), paar.at(1));
    return kopf;
}

json plan_json(const Antwortplan& plan) {
    json kopf = json::array();
    for (const auto& [name, wert] : plan.kopfzeilen)
        kopf.push_back({name, wert});
    json text = {{"status", plan.status},   {"koerper_hex", hex(plan.koerper)},
                 {"kopfzeilen", kopf},      {"verzoegerung_ms", plan.verzoegerung.count()},
                 {"gzip", plan.gzip},       {"nie_antworten", plan.nie_antworten},
                 {"groesse", plan.groesse}, {"schrittspeicher", plan.schrittspeicher}};
    if (plan.abbruch_nach) text["abbruch_nach"] = *plan.abbruch_nach;
    return text;
}

[[noreturn]] void scheitern(const std::string& was) {
    throw std::runtime_error("HTTPS-Attrappe: " + was);
}

} // namespace

Antwortplan Antwortplan::json(int status, std::string text) {
    Antwortplan plan;
    plan.status = status;
    plan.koerper = std::move(text);
    return plan;
}

Antwortplan Antwortplan::umleitung(std::string ziel, int status) {
    Antwortplan plan;
    plan.status = status;
    plan.kopfzeilen.emplace_back("Location", std::move(ziel));
    return plan;
}

std::optional<std::string> Aufzeichnung::kopf(std::string_view name) const {
    for (const auto& [n, wert] : kopfzeilen)
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0)
            return wert;
    return std::nullopt;
}

HttpsAttrappe::HttpsAttrappe() {
    std::signal(SIGPIPE, SIG_IGN); // a double that died fails the test instead of killing it
    int hin[2], zurueck[2];
    if (pipe2(hin, O_CLOEXEC) != 0 || pipe2(zurueck, O_CLOEXEC) != 0) scheitern("pipe");
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, hin[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, zurueck[1], 1);
    const char* argumente[] = {GHP_PYTHON3, "-W", "ignore::DeprecationWarning", GHP_HTTPS_ATTRAPPE,
                               nullptr};
    int fehler = posix_spawn(&prozess_, GHP_PYTHON3, &aktionen, nullptr,
                             const_cast<char**>(argumente), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(hin[0]);
    close(zurueck[1]);
    schreiben_ = hin[1];
    lesen_ = fdopen(zurueck[0], "r");
    if (fehler != 0) scheitern(std::string("Start von " GHP_PYTHON3 ": ") + strerror(fehler));
    json start = json::parse(befehl(""));
    for (const char* name : eingangsnamen)
        ports_.push_back(start.at("ports").at(name));
    ca_datei_ = start.at("ca");
    fremde_ca_datei_ = start.at("fremde_ca");
}

HttpsAttrappe::~HttpsAttrappe() {
    close(schreiben_); // the double ends at the end of its input
    if (lesen_) std::fclose(lesen_);
    for (int versuch = 0; versuch < 50; ++versuch) {
        if (waitpid(prozess_, nullptr, WNOHANG) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(prozess_, SIGKILL);
    waitpid(prozess_, nullptr, 0);
}

// Sends one command line (none for the start line) and returns the reply line.
std::string HttpsAttrappe::befehl(const std::string& zeile) const {
    std::lock_guard<std::mutex> sperre(kanalsperre_);
    std::string ausgabe = zeile + "\n";
    if (!zeile.empty() &&
        write(schreiben_, ausgabe.data(), ausgabe.size()) != static_cast<ssize_t>(ausgabe.size()))
        scheitern("Befehl nicht gesendet");
    char* antwort = nullptr;
    std::size_t groesse = 0;
    ssize_t laenge = lesen_ ? getline(&antwort, &groesse, lesen_) : -1;
    std::string text = laenge > 0 ? std::string(antwort, laenge) : "";
    std::free(antwort);
    if (text.empty()) scheitern("keine Antwort (beendet?)");
    return text;
}

int HttpsAttrappe::port(Eingang eingang) const {
    return ports_.at(static_cast<int>(eingang));
}

std::string HttpsAttrappe::basis(Eingang eingang) const {
    std::string schema = eingang == Eingang::http ? "http" : "https";
    return schema + "://127.0.0.1:" + std::to_string(port(eingang));
}

void HttpsAttrappe::umgebung_setzen() const {
    setenv("GHP_WURZELN", ca_datei_.c_str(), 1);
    setenv("GHP_API_BASIS", (basis() + "/api/").c_str(), 1);
    setenv("GHP_KONTO_BASIS", (basis() + "/v1/accounts:").c_str(), 1);
    setenv("GHP_TOKEN_ADRESSE", (basis() + "/v1/token").c_str(), 1);
}

void HttpsAttrappe::antworten(const std::string& methode, const std::string& pfad,
                              const Antwortplan& plan, int mal) {
    json regel = {
        {"befehl", "regel"}, {"methode", methode}, {"pfad", pfad}, {"antwort", plan_json(plan)}};
    if (mal > 0) regel["mal"] = mal;
    befehl(regel.dump());
}

std::vector<Aufzeichnung> HttpsAttrappe::anfragen() const {
    std::vector<Aufzeichnung> liste;
    json antwort = json::parse(befehl(R"({"befehl":"anfragen"})"));
    for (const json& a : antwort.at("anfragen"))
        liste.push_back({a.at("eingang"), a.at("methode"), a.at("pfad"), a.at("abfrage"),
                         a.at("sni"), kopfzeilen_aus(a.at("kopfzeilen")),
                         bytes(a.at("koerper_hex"))});
    return liste;
}

int HttpsAttrappe::tls_verbindungen() const {
    return json::parse(befehl(R"({"befehl":"verbindungen"})")).at("tls");
}

void HttpsAttrappe::zuruecksetzen() {
    befehl(R"({"befehl":"zuruecksetzen"})");
}

int geschlossener_port() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    bind(fd, reinterpret_cast<sockaddr*>(&adresse), laenge);
    getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    close(fd); // bound but never listening: nothing accepts there now
    return ntohs(adresse.sin_port);
}

StillerPort::StillerPort(bool voll, const std::string& ip, int port) {
    bool ipv6 = ip.find(':') != std::string::npos;
    sockaddr_storage adresse{};
    socklen_t laenge;
    bool gueltig;
    if (ipv6) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(adresse);
        v6.sin6_family = AF_INET6;
        gueltig = inet_pton(AF_INET6, ip.c_str(), &v6.sin6_addr) == 1;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        laenge = sizeof v6;
    } else {
        auto& v4 = reinterpret_cast<sockaddr_in&>(adresse);
        v4.sin_family = AF_INET;
        gueltig = inet_pton(AF_INET, ip.c_str(), &v4.sin_addr) == 1;
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        laenge = sizeof v4;
    }
    auto* zeiger = reinterpret_cast<sockaddr*>(&adresse);
    if (!gueltig) throw std::runtime_error("StillerPort: keine Adresse: " + ip);
    lauscher_ = socket(zeiger->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Linux keeps one more connection than the backlog and drops the SYNs after that.
    if (bind(lauscher_, zeiger, laenge) != 0 || listen(lauscher_, voll ? 0 : 16) != 0 ||
        getsockname(lauscher_, zeiger, &laenge) != 0)
        throw std::runtime_error("StillerPort: kein Port auf der Loopback-Adresse");
    port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6&>(adresse).sin6_port
                       : reinterpret_cast<sockaddr_in&>(adresse).sin_port);
    if (!voll) return;
    fuellung_ = socket(zeiger->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fuellung_, zeiger, laenge) != 0)
        throw std::runtime_error("StillerPort: Warteschlange nicht gefuellt");
}

StillerPort::~StillerPort() {
    if (fuellung_ >= 0) close(fuellung_);
    close(lauscher_);
}

} // namespace ghp::test
