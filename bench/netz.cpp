// The service's network figures side by side with the curl command-line tool, both against
// the HTTPS double on 127.0.0.1: sequential round trips, a parallel burst and the start.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"
#include "messen.h"

#include <cstdlib>
#include <fstream>
#include <string>

using namespace ghp;
using namespace ghp::test;

namespace {

constexpr int rundreisen = 200;
constexpr int wiederholungen = 3;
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

struct Seite {
    /// The whole process: start, handshake and 1 + rundreisen requests.
    double ganz;
    /// The rundreisen requests after the first, on the standing connection.
    double warm;
    long spitze_kib;
    int tls;
};

void nutzer_antworten(HttpsAttrappe& attrappe) {
    attrappe.zuruecksetzen();
    attrappe.antworten("GET", "/api/v1/user", Antwortplan::json(200, nutzer_json));
}

Seite dienst_rundreisen(HttpsAttrappe& attrappe, const Heimverzeichnis& home) {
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
    return {bench::seit(anfang), warm, spitze, attrappe.tls_verbindungen()};
}

// curl fetches the URLs in one run, so it keeps one connection as the service does.
bench::Prozesslauf curl_lauf(HttpsAttrappe& attrappe, const std::string& ordner, int anzahl) {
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

// The requests after the first: a run with 1 + rundreisen URLs less a run with one.
Seite curl_rundreisen(HttpsAttrappe& attrappe, const std::string& ordner) {
    double eine = curl_lauf(attrappe, ordner, 1).sekunden;
    auto alle = curl_lauf(attrappe, ordner, 1 + rundreisen);
    return {alle.sekunden, alle.sekunden - eine, alle.spitze_kib, attrappe.tls_verbindungen()};
}

std::string ms(double sekunden) {
    return std::to_string(int(sekunden * 1000)) + " ms";
}

void rundreisen_messen(HttpsAttrappe& attrappe, const Heimverzeichnis& home) {
    std::vector<double> zeit, speicher;
    Seite dienst{}, curl{};
    for (int i = 0; i < wiederholungen; ++i) {
        dienst = dienst_rundreisen(attrappe, home);
        curl = curl_rundreisen(attrappe, home.pfad());
        zeit.push_back(dienst.warm / curl.warm);
        speicher.push_back(double(dienst.spitze_kib) / double(curl.spitze_kib));
    }
    bench::zeile("rundreisen_zeit", bench::median(zeit), "≤ 1.25",
                 std::to_string(rundreisen) + " × nutzer auf stehender Verbindung: ghp-dienst " +
                     ms(dienst.warm) + ", curl " + ms(curl.warm) +
                     "; ganze Prozesse mit Start und Handschlag " + ms(dienst.ganz) + " zu " +
                     ms(curl.ganz));
    bench::zeile("rundreisen_speicher", bench::median(speicher), "≤ 1.5",
                 "Spitze ghp-dienst " + std::to_string(dienst.spitze_kib) + " KiB, curl " +
                     std::to_string(curl.spitze_kib) + " KiB");
    bench::zeile("rundreisen_tls_dienst", dienst.tls, "1", "TLS-Handschläge");
    bench::zeile("rundreisen_tls_curl", curl.tls, "1", "TLS-Handschläge");
}

void buendel_messen(HttpsAttrappe& attrappe, const Heimverzeichnis& home) {
    attrappe.zuruecksetzen();
    Antwortplan langsam = Antwortplan::json(200, nutzer_json);
    langsam.verzoegerung = verzoegerung;
    attrappe.antworten("GET", "/api/v1/user", langsam);
    Dienstprozess dienst(home.pfad());
    dienst.rufen("status");
    std::string zeilen;
    for (int i = 0; i < buendel; ++i)
        zeilen += std::to_string(i) + "\tnutzer\t{}\n";
    auto anfang = std::chrono::steady_clock::now();
    dienst.senden(zeilen);
    for (int i = 0; i < buendel; ++i)
        if (!dienst.antwort(std::chrono::seconds(30))) throw std::runtime_error("Antwort fehlt");
    double sekunden = bench::seit(anfang);
    bench::zeile("buendel_zeit", sekunden / 0.2, "≤ 1.5",
                 std::to_string(buendel) +
                     " Anfragen zugleich, je 200 ms verzögert: " + ms(sekunden));
}

// Whole processes: the service answers one status and ends; curl only prints its version.
void start_messen(const Heimverzeichnis& home) {
    std::string eingabe = home.pfad() + "/status.txt";
    std::ofstream(eingabe) << "1\tstatus\t{}\n";
    std::vector<double> dienst, curl;
    for (int i = 0; i < 20; ++i) {
        dienst.push_back(bench::prozess_messen({GHP_DIENST}, eingabe).sekunden);
        curl.push_back(bench::prozess_messen({"curl", "--version"}).sekunden);
    }
    bench::zeile("start_zeit", bench::median(dienst) / bench::median(curl), "≤ 3",
                 "ghp-dienst " + ms(bench::median(dienst)) + ", curl --version " +
                     ms(bench::median(curl)));
}

} // namespace

int main() {
    ::setenv("GHP_DIENST_PROGRAMM", GHP_DIENST, 1);
    Heimverzeichnis home;
    ::setenv("HOME", home.pfad().c_str(), 1);
    start_messen(home); // with the built-in root set, before the double's CA is set
    HttpsAttrappe attrappe;
    attrappe.umgebung_setzen();
    anmelden(home);
    rundreisen_messen(attrappe, home);
    buendel_messen(attrappe, home);
    return 0;
}
