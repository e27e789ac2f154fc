// The service's network figures side by side with the curl command-line tool, both against
// the C++ HTTPS double on 127.0.0.1: sequential round trips, a parallel burst and the start.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "messen.h"
#include "schnelle_attrappe.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace ghp;
using bench::SchnelleAttrappe;

namespace {

// 200 calls took only 15–40 ms, too little beside curl's start, which varies by ±10 ms.
constexpr int rundreisen = 1000;
constexpr int wiederholungen = 7;
constexpr int buendel = 50;
constexpr auto verzoegerung = std::chrono::milliseconds(200);
const char* const nutzer_json = R"({"username":"geher","dailyTarget":8000,"district":"Mitte"})";

void anmelden(const Heimverzeichnis& home) {
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   json_text(Json{{"ablauf", 4102444800},
                                  {"email", "geher@example.org"},
                                  {"idToken", "id"},
                                  {"refreshToken", "r"},
                                  {"uid", "u1"}}));
}

/// The service's side of the round trips.
struct Seite {
    /// The whole process: start, handshake and 1 + rundreisen requests.
    double ganz;
    /// The rundreisen requests after the first, on the standing connection.
    double warm;
    long spitze_kib;
    int tls;
};

// Points the service at the double for the backend and the identity service.
void umgebung_setzen(const SchnelleAttrappe& attrappe) {
    ::setenv("GHP_WURZELN", attrappe.ca_datei().c_str(), 1);
    ::setenv("GHP_API_BASIS", (attrappe.basis() + "/api/").c_str(), 1);
    ::setenv("GHP_KONTO_BASIS", (attrappe.basis() + "/v1/accounts:").c_str(), 1);
    ::setenv("GHP_TOKEN_ADRESSE", (attrappe.basis() + "/v1/token").c_str(), 1);
}

void nutzer_antworten(SchnelleAttrappe& attrappe) {
    attrappe.antworten(nutzer_json, std::chrono::milliseconds(0));
}

Seite dienst_rundreisen(SchnelleAttrappe& attrappe, const Heimverzeichnis& home) {
    nutzer_antworten(attrappe);
    auto anfang = std::chrono::steady_clock::now();
    Dienstprozess dienst(home.pfad());
    dienst.rufen("nutzer");
    auto warm_anfang = std::chrono::steady_clock::now();
    for (int i = 0; i < rundreisen; ++i)
        if (!dienst.rufen("nutzer").ok) throw std::runtime_error("nutzer scheiterte");
    double warm = bench::seit(warm_anfang);
    long spitze = bench::proc_status(dienst.pid(), "VmHWM");
    dienst.schliessen();
    dienst.warten();
    return {bench::seit(anfang), warm, spitze, attrappe.handschlaege()};
}

// curl fetches the URLs in one run, so it keeps one connection as the service does.
bench::Prozesslauf curl_lauf(SchnelleAttrappe& attrappe, const std::string& ordner, int anzahl) {
    nutzer_antworten(attrappe);
    std::string konfiguration = ordner + "/curl.conf";
    std::ofstream datei(konfiguration);
    datei << "silent\nheader = \"Accept: application/json\"\n"
          << "header = \"Authorization: Bearer id\"\ncompressed\n";
    for (int i = 0; i < anzahl; ++i)
        datei << "url = \"" << attrappe.basis() << "/api/v1/user\"\noutput = \"/dev/null\"\n";
    datei.close();
    auto lauf = bench::prozess_messen(
        {"curl", "--cacert", attrappe.ca_datei(), "--noproxy", "*", "-K", konfiguration});
    if (lauf.status != 0) throw std::runtime_error("curl scheiterte");
    return lauf;
}

std::string ms(double sekunden) {
    return std::to_string(int(sekunden * 1000)) + " ms";
}

double kleinster(const std::vector<double>& werte) {
    return *std::min_element(werte.begin(), werte.end());
}

// The sides alternate. Other work on the machine only ever adds time, and it came in waves
// that moved single runs by up to 2×, so each side counts with its least disturbed run.
// curl's requests after the first are its run with 1 + rundreisen URLs less its run with one.
void rundreisen_messen(SchnelleAttrappe& attrappe, const Heimverzeichnis& home) {
    std::vector<double> dienst_warm, dienst_ganz, curl_eine, curl_alle, speicher;
    Seite dienst{};
    bench::Prozesslauf alle{};
    int curl_tls = 0;
    for (int i = 0; i < wiederholungen; ++i) {
        dienst = dienst_rundreisen(attrappe, home);
        dienst_warm.push_back(dienst.warm);
        dienst_ganz.push_back(dienst.ganz);
        curl_eine.push_back(curl_lauf(attrappe, home.pfad(), 1).sekunden);
        alle = curl_lauf(attrappe, home.pfad(), 1 + rundreisen);
        curl_tls = attrappe.handschlaege();
        curl_alle.push_back(alle.sekunden);
        speicher.push_back(double(dienst.spitze_kib) / double(alle.spitze_kib));
    }
    double curl_warm = kleinster(curl_alle) - kleinster(curl_eine);
    bench::zeile("rundreisen_zeit", kleinster(dienst_warm) / curl_warm, "≤ 1.25",
                 std::to_string(rundreisen) + " × nutzer auf stehender Verbindung, jeweils der " +
                     "schnellste von " + std::to_string(wiederholungen) + " Läufen: ghp-dienst " +
                     ms(kleinster(dienst_warm)) + ", curl " + ms(curl_warm) +
                     "; ganze Prozesse mit Start und Handschlag " + ms(kleinster(dienst_ganz)) +
                     " zu " + ms(kleinster(curl_alle)));
    bench::zeile("rundreisen_speicher", bench::median(speicher), "≤ 1.5",
                 "Spitze ghp-dienst " + std::to_string(dienst.spitze_kib) + " KiB, curl " +
                     std::to_string(alle.spitze_kib) + " KiB");
    bench::zeile("rundreisen_tls_dienst", dienst.tls, "1", "TLS-Handschläge");
    bench::zeile("rundreisen_tls_curl", curl_tls, "1", "TLS-Handschläge");
}

// One burst through a service that has already fetched the user once, as the app does at
// its start, so that its TLS session can be resumed by the burst's new connections.
double dienst_buendel(SchnelleAttrappe& attrappe, const Heimverzeichnis& home) {
    nutzer_antworten(attrappe);
    Dienstprozess dienst(home.pfad());
    if (!dienst.rufen("nutzer").ok) throw std::runtime_error("nutzer scheiterte");
    attrappe.antworten(nutzer_json, verzoegerung);
    std::string zeilen;
    for (int i = 0; i < buendel; ++i)
        zeilen += std::to_string(i) + "\tnutzer\t{}\n";
    auto anfang = std::chrono::steady_clock::now();
    dienst.senden(zeilen);
    for (int i = 0; i < buendel; ++i)
        if (!dienst.antwort(std::chrono::seconds(30))) throw std::runtime_error("Antwort fehlt");
    return bench::seit(anfang);
}

// The same burst by curl in one run (all transfers at once), to show what the double allows.
double curl_buendel(SchnelleAttrappe& attrappe, const std::string& ordner) {
    attrappe.antworten(nutzer_json, verzoegerung);
    std::vector<std::string> argumente{
        "curl", "--cacert",       attrappe.ca_datei(),    "--noproxy", "*", "-s",
        "-Z",   "--parallel-max", std::to_string(buendel)};
    for (int i = 0; i < buendel; ++i)
        argumente.insert(argumente.end(), {attrappe.basis() + "/api/v1/user", "-o", "/dev/null"});
    auto lauf = bench::prozess_messen(argumente, "/dev/null", ordner + "/curl.out");
    if (lauf.status != 0) throw std::runtime_error("curl scheiterte");
    return lauf.sekunden;
}

void buendel_messen(SchnelleAttrappe& attrappe, const Heimverzeichnis& home) {
    std::vector<double> dienst, curl;
    int wiederaufnahmen = 0;
    for (int i = 0; i < wiederholungen; ++i) {
        dienst.push_back(dienst_buendel(attrappe, home));
        wiederaufnahmen = attrappe.wiederaufnahmen();
        curl.push_back(curl_buendel(attrappe, home.pfad()));
    }
    double zeit = bench::median(dienst);
    bench::zeile("buendel_zeit", zeit / 0.2, "≤ 1.5",
                 std::to_string(buendel) + " Anfragen zugleich, je 200 ms verzögert: " + ms(zeit) +
                     ", " + std::to_string(wiederaufnahmen) +
                     " TLS-Sitzungen wiederaufgenommen; curl -Z " + ms(bench::median(curl)));
}

// Whole processes: the service answers one status and ends; curl only prints its version.
void start_messen(const Heimverzeichnis& home) {
    std::string eingabe = home.pfad() + "/status.txt";
    std::ofstream(eingabe) << "1\tstatus\t{}\n";
    std::string programm = std::getenv("GHP_DIENST_PROGRAMM");
    std::vector<double> dienst, curl;
    for (int i = 0; i < 20; ++i) {
        dienst.push_back(bench::prozess_messen({programm}, eingabe).sekunden);
        curl.push_back(bench::prozess_messen({"curl", "--version"}).sekunden);
    }
    bench::zeile("start_zeit", bench::median(dienst) / bench::median(curl), "≤ 3",
                 "ghp-dienst " + ms(bench::median(dienst)) + ", curl --version " +
                     ms(bench::median(curl)));
}

} // namespace

int main() {
    ::setenv("GHP_DIENST_PROGRAMM", GHP_DIENST, 0); // set already: another build to compare
    Heimverzeichnis home;
    ::setenv("HOME", home.pfad().c_str(), 1);
    start_messen(home); // with the built-in root set, before the double's CA is set
    SchnelleAttrappe attrappe(home.pfad());
    umgebung_setzen(attrappe);
    anmelden(home);
    rundreisen_messen(attrappe, home);
    buendel_messen(attrappe, home);
    return 0;
}
