#include "dienst.h"

#include "befehle.h"
#include "einstellungen.h"
#include "konfiguration.h"
#include "netz.h"
#include "protokoll.h"
#include "schritte.h"
#include "text.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace ghp {

namespace {

using Uhr = std::chrono::steady_clock;

constexpr auto ausklingzeit = std::chrono::seconds(45);
constexpr auto leerlaufzeit = std::chrono::seconds(60);

// State shared by the main thread and every request thread.
//
// The request threads take turns at reading standard input. A thread that has answered its
// request waits to read; the reader that has read a request hands the reading to such a
// thread and answers the request itself, so no request waits for a thread to wake up. While
// none waits, the reader starts a new thread for the request and reads on: none waits for a
// busy thread either. A waiting thread ends after leerlaufzeit; the main thread, which reads
// first, stays.
struct Dienstzustand {
    std::shared_ptr<Dienstkontext> kontext;
    std::mutex ausgabesperre;
    std::atomic<unsigned> laufende{0};
    std::mutex lesesperre;
    std::condition_variable lesen_frei;
    bool jemand_liest = false;
    std::size_t wartende = 0;
};

struct Anfrage {
    std::string id;
    std::string befehl;
    std::string argument;
};

std::string heimverzeichnis() {
    const char* home = std::getenv("HOME");
    if (!home || !*home || !utf8_gueltig(home)) return "/home/user";
    return home;
}

std::shared_ptr<Dienstkontext> kontext_bauen() {
    auto kontext = std::make_shared<Dienstkontext>();
    kontext->verzeichnisse = verzeichnisse_bestimmen();
    kontext->agent = agent_einrichten();
    kontext->anmeldung.ersetzen(anmeldung_laden(kontext->verzeichnisse.konfiguration));
    return kontext;
}

void antworten(Dienstzustand& zustand, const std::string& id, bool ok,
               const std::string& nutzlast) {
    std::string zeile = id + (ok ? "\t1\t" : "\t0\t") + nutzlast + "\n";
    std::lock_guard<std::mutex> sperre(zustand.ausgabesperre);
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    std::fflush(stdout);
}

void anfrage_bearbeiten(Dienstzustand& zustand, const Anfrage& anfrage) {
    Json argument = json_parsen(anfrage.argument).value_or(Json());
    auto beginn = Uhr::now();
    Ergebnis<Json> ergebnis = befehl_ausfuehren(*zustand.kontext, anfrage.befehl, argument);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - beginn).count();
    std::string dauer = " in " + std::to_string(ms) + " ms";
    if (ergebnis) {
        protokollieren("ghp-dienst: " + anfrage.befehl + " ok" + dauer);
        antworten(zustand, anfrage.id, true, json_text(ergebnis.wert()));
    } else {
        protokollieren("ghp-dienst: " + anfrage.befehl + " FEHLER" + dauer + ": " +
                       ergebnis.fehler());
        antworten(zustand, anfrage.id, false, json_text(ergebnis.fehler()));
    }
    zustand.laufende--;
}

// Splits at the first two tabs; the argument keeps any further tabs.
std::optional<Anfrage> zerlegen(const std::string& zeile) {
    auto erster = zeile.find('\t');
    if (erster == std::string::npos) return std::nullopt;
    auto zweiter = zeile.find('\t', erster + 1);
    if (zweiter == std::string::npos) return std::nullopt;
    return Anfrage{zeile.substr(0, erster), zeile.substr(erster + 1, zweiter - erster - 1),
                   zeile.substr(zweiter + 1)};
}

// Waits up to 45 s for requests still running.
void ausklingen(const Dienstzustand& zustand) {
    auto ende = Uhr::now() + ausklingzeit;
    while (zustand.laufende.load() != 0 && Uhr::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The input has ended, cannot be read or is not UTF-8.
[[noreturn]] void eingabe_zu_ende(const Dienstzustand& zustand) {
    ausklingen(zustand);
    std::fflush(stdout);
    // Requests still running keep their threads; leave without tearing down what they use.
    std::_Exit(0);
}

Anfrage naechste_anfrage(const Dienstzustand& zustand) {
    std::string zeile;
    for (;;) {
        if (!std::getline(std::cin, zeile)) eingabe_zu_ende(zustand);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (!utf8_gueltig(zeile)) eingabe_zu_ende(zustand);
        if (auto anfrage = zerlegen(zeile)) return std::move(*anfrage);
        protokollieren("ghp-dienst: unlesbare Anfrage: " + std::string(anfang(zeile, 80)));
    }
}

// Waits until no thread reads and takes the reading over; false when a thread that may
// end has waited leerlaufzeit in vain.
bool lesen_uebernehmen(Dienstzustand& zustand, bool bleibt) {
    std::unique_lock<std::mutex> sperre(zustand.lesesperre);
    auto frei = [&zustand] { return !zustand.jemand_liest; };
    ++zustand.wartende;
    bool darf = true;
    if (bleibt)
        zustand.lesen_frei.wait(sperre, frei);
    else
        darf = zustand.lesen_frei.wait_for(sperre, leerlaufzeit, frei);
    --zustand.wartende;
    zustand.jemand_liest = darf;
    return darf;
}

bool runde(const std::shared_ptr<Dienstzustand>& zustand, bool bleibt);

void helfen(std::shared_ptr<Dienstzustand> zustand, Anfrage erste) {
    anfrage_bearbeiten(*zustand, erste);
    while (runde(zustand, false)) {
    }
}

// Hands the reading to a thread that waits for it; false when none waits.
bool lesen_abgeben(Dienstzustand& zustand) {
    {
        std::lock_guard<std::mutex> sperre(zustand.lesesperre);
        if (zustand.wartende == 0) return false;
        zustand.jemand_liest = false;
    }
    zustand.lesen_frei.notify_one();
    return true;
}

void neuer_thread(const std::shared_ptr<Dienstzustand>& zustand, Anfrage anfrage) {
    try {
        std::thread(helfen, zustand, std::move(anfrage)).detach();
    } catch (const std::system_error& fehler) {
        protokollieren(std::string("ghp-dienst: kein Thread für die Anfrage: ") + fehler.what());
        std::fflush(stdout);
        std::_Exit(1);
    }
}

// One turn as the reader: a request goes to a new thread while no thread waits to read;
// once one waits, it gets the reading and this thread answers the request it holds.
bool runde(const std::shared_ptr<Dienstzustand>& zustand, bool bleibt) {
    if (!lesen_uebernehmen(*zustand, bleibt)) return false;
    for (;;) {
        Anfrage anfrage = naechste_anfrage(*zustand);
        zustand->laufende++;
        if (lesen_abgeben(*zustand)) {
            anfrage_bearbeiten(*zustand, anfrage);
            return true;
        }
        neuer_thread(zustand, std::move(anfrage));
    }
}

// Reads first; the thread that reads the end of the input ends the process.
[[noreturn]] void interaktiv(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "dienst.log"));
    auto zustand = std::make_shared<Dienstzustand>();
    zustand->kontext = kontext_bauen();
    protokollieren("ghp-dienst " GHP_VERSION ": bereit");
    std::ios::sync_with_stdio(false);
    for (;;)
        runde(zustand, true);
}

int hochladelauf(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "sync.log"));
    auto kontext = kontext_bauen();
    auto ergebnis = schritte_hochladen(*kontext, Json(), true);
    if (!ergebnis) {
        protokollieren("sync: " + ergebnis.fehler());
        return 1;
    }
    std::string zeile = json_text(ergebnis.wert()) + "\n";
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    return 0;
}

} // namespace

Verzeichnisse verzeichnisse_bestimmen() {
    std::string home = heimverzeichnis();
    return {pfad(home, ".config/gassenhupf"), pfad(home, ".cache/gassenhupf"),
            pfad(home, ".local/share/gassenhupf"), pfad(home, "Documents")};
}

int dienst_main(int argc, char** argv) {
    // A reader that went away must not end the service; the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    Verzeichnisse verzeichnisse = verzeichnisse_bestimmen();
    for (const std::string& v :
         {verzeichnisse.konfiguration, verzeichnisse.cache, verzeichnisse.daten}) {
        std::error_code ignoriert;
        std::filesystem::create_directories(v, ignoriert);
    }
    if (argc > 1 && std::string(argv[1]) == "sync") return hochladelauf(verzeichnisse);
    interaktiv(verzeichnisse);
}

} // namespace ghp
