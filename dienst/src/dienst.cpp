#include "dienst.h"

#include "befehle.h"
#include "einstellungen.h"
#include "konfiguration.h"
#include "netz.h"
#include "protokoll.h"
#include "schritte.h"
#include "text.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace ghp {

namespace {

using Uhr = std::chrono::steady_clock;

// Request threads need little stack: the deepest path measured (a TLS handshake in
// libcurl and OpenSSL) touched 76 KiB. The default of 8 MiB would use up a 32-bit
// address space at a few hundred requests in progress.
constexpr std::size_t stapelgroesse = 512 * 1024;
constexpr char ueberlastet[] = "Zu viele Anfragen zugleich – bitte kurz warten.";
constexpr char ohne_speicher_text[] = "Zu wenig Speicher für diese Anfrage – bitte kurz warten.";

// glibc gives a thread that finds the malloc arenas busy an arena of its own, up to eight
// per core on 64-bit, each reserving 64 MiB of address space: a few hundred requests at once
// took several GiB on a many-core machine and ran out of the 3 GiB of a phone process. Two
// arenas bound it whatever the core count; the request threads mostly wait on the network,
// and one or two arenas made no difference to the benchmarks' times.
constexpr int malloc_arenen = 2;

struct Anfrage {
    std::string id;
    std::string befehl;
    std::string argument;
    std::uint64_t nummer = 0;
};

/// A reply line and the number of its request.
struct Ausgabezeile {
    std::string text;
    std::uint64_t nummer = 0;
};

// State shared by the main thread, which alone reads standard input, the request threads
// and the writer, which alone writes standard output. A request goes to a thread that waits
// for one, or to a new thread when none waits; a thread that has handed its reply to the
// writer waits up to the idle time for the next request and then ends.
struct Dienstzustand {
    std::shared_ptr<Dienstkontext> kontext;
    /// The reply to every request when libcurl runs on another TLS library than ours.
    std::optional<std::string> tls_fehler;
    std::chrono::milliseconds leerlauf{0};
    std::chrono::microseconds wachzeit{0};

    std::mutex ausgabesperre; // guards ausgang
    std::condition_variable zeile_da;
    std::deque<Ausgabezeile> ausgang;
    // The size of ausgang, for the writer while it stays awake without the lock.
    std::atomic<std::size_t> zeilen_da{0};

    std::mutex sperre; // guards everything below
    std::condition_variable anfrage_da;
    std::condition_variable beantwortet;
    std::deque<Anfrage> warteschlange;
    // The size of warteschlange, for the thread that stays awake without the lock.
    std::atomic<std::size_t> angeboten{0};
    // Waiting threads that no request in warteschlange is meant for yet.
    std::size_t frei = 0;
    // One of them stays awake for the next request.
    bool einer_wach = false;
    // Id and command of each request whose reply is not written yet, by its number.
    std::map<std::uint64_t, std::pair<std::string, std::string>> laufende;
    std::uint64_t naechste_nummer = 0;
};

std::string heimverzeichnis() {
    const char* home = std::getenv("HOME");
    if (!home || !*home || !utf8_gueltig(home)) return "/home/user";
    return home;
}

// The agent gives libcurl's SSL_CTX to our OpenSSL 3 calls, so libcurl must run on that
// very OpenSSL. The phone ships an older one beside it, and its libcurl may be built against
// either; a foreign SSL_CTX would be misused. Absent when they match, else the reply.
std::optional<std::string> tls_unpassend() {
    const char* tls = curl_version_info(CURLVERSION_NOW)->ssl_version;
    std::string curl_tls = tls ? std::string(tls).substr(0, std::string(tls).find(' ')) : "";
    std::string eigenes = std::string("OpenSSL/") + OpenSSL_version(OPENSSL_VERSION_STRING);
    if (curl_tls == eigenes) return std::nullopt;
    if (curl_tls.empty()) curl_tls = "kein TLS";
    protokollieren("netz: libcurl nutzt " + curl_tls + ", ghp-dienst aber " + eigenes +
                   ": keine Netzanfragen");
    return "Netzwerkfehler: die libcurl des Systems nutzt " + curl_tls + " statt " + eigenes +
           " – Gassenhupf kann so keine sicheren Verbindungen aufbauen.";
}

std::shared_ptr<Dienstkontext> kontext_bauen() {
    auto kontext = std::make_shared<Dienstkontext>();
    kontext->verzeichnisse = verzeichnisse_bestimmen();
    kontext->agent = agent_einrichten();
    anmeldung_einlesen(*kontext);
    return kontext;
}

// Hands the reply line to the writer; a reader that does not read holds up only the writer.
void antworten(Dienstzustand& zustand, const Anfrage& anfrage, bool ok,
               const std::string& nutzlast) {
    std::string zeile = anfrage.id + (ok ? "\t1\t" : "\t0\t") + nutzlast + "\n";
    {
        std::lock_guard<std::mutex> sperre(zustand.ausgabesperre);
        zustand.ausgang.push_back({std::move(zeile), anfrage.nummer});
        zustand.zeilen_da.fetch_add(1, std::memory_order_release);
    }
    zustand.zeile_da.notify_one();
}

// A caller that sends its requests one after the other sends the next some tens of
// microseconds after it read a reply. Waking a thread that sleeps on a CPU gone idle takes
// about as long again (25–45 µs measured on a virtual machine), so the writer and one request
// thread stay awake for the wake time after their work: they give the CPU to others but do
// not sleep until the count of lines or requests for them is above 0 or the time is up.
void wach_bleiben(const std::atomic<std::size_t>& anzahl, Uhr::time_point bis) {
    while (anzahl.load(std::memory_order_acquire) == 0 && Uhr::now() < bis)
        std::this_thread::yield();
}

// After their replies are written: the end of the input need not wait for them any more.
void erledigt(Dienstzustand& zustand, const std::deque<Ausgabezeile>& zeilen) {
    std::lock_guard<std::mutex> sperre(zustand.sperre);
    for (const Ausgabezeile& zeile : zeilen)
        zustand.laufende.erase(zeile.nummer);
    if (zustand.laufende.empty()) zustand.beantwortet.notify_all();
}

// The writer: takes every line handed to it so far, writes each whole and flushes once.
// Errors while writing are ignored; the request counts as answered.
void* schreiben(void* zeiger) {
    Dienstzustand& zustand = *static_cast<Dienstzustand*>(zeiger);
    std::deque<Ausgabezeile> zeilen;
    for (;;) {
        wach_bleiben(zustand.zeilen_da, Uhr::now() + zustand.wachzeit);
        {
            std::unique_lock<std::mutex> sperre(zustand.ausgabesperre);
            zustand.zeile_da.wait(sperre, [&zustand] { return !zustand.ausgang.empty(); });
            zeilen.swap(zustand.ausgang);
            zustand.zeilen_da.store(0, std::memory_order_relaxed);
        }
        for (const Ausgabezeile& zeile : zeilen)
            std::fwrite(zeile.text.data(), 1, zeile.text.size(), stdout);
        std::fflush(stdout);
        erledigt(zustand, zeilen);
        zeilen.clear();
    }
}

void anfrage_ausfuehren(Dienstzustand& zustand, const Anfrage& anfrage) {
    Json argument = json_parsen(anfrage.argument).value_or(Json());
    auto beginn = Uhr::now();
    Ergebnis<Json> ergebnis =
        zustand.tls_fehler
            ? Ergebnis<Json>(Fehler{*zustand.tls_fehler, Fehlerart::netzwerk})
            : befehl_ausfuehren(*zustand.kontext, anfrage.befehl, argument, anfrage.nummer);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - beginn).count();
    std::string dauer = " in " + std::to_string(ms) + " ms";
    if (ergebnis) {
        protokollieren("ghp-dienst: " + anfrage.befehl + " ok" + dauer);
        antworten(zustand, anfrage, true, json_text(ergebnis.wert()));
    } else {
        protokollieren("ghp-dienst: " + anfrage.befehl + " FEHLER" + dauer + ": " +
                       ergebnis.fehler());
        antworten(zustand, anfrage, false, json_text(ergebnis.fehler()));
    }
}

// A request that finds no memory is refused; what it held is free again once unwound. The
// refusal needs a little memory itself, which requests still unwinding may hold for a moment
// (on two cores a few of a thousand found none): it is tried again for up to two seconds.
// When even then none is found, the request stays open and the wind-down names it.
void ohne_speicher(Dienstzustand& zustand, const Anfrage& anfrage) noexcept {
    for (int versuch = 0; versuch < 200; ++versuch) {
        try {
            antworten(zustand, anfrage, false, json_text(ohne_speicher_text));
        } catch (const std::bad_alloc&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        try {
            protokollieren("ghp-dienst: kein Speicher für " + anfrage.befehl);
        } catch (const std::bad_alloc&) {
        }
        return;
    }
}

void anfrage_bearbeiten(Dienstzustand& zustand, const Anfrage& anfrage) noexcept {
    try {
        anfrage_ausfuehren(zustand, anfrage);
    } catch (const std::bad_alloc&) {
        ohne_speicher(zustand, anfrage);
    }
}

// Splits at the first two tabs; the argument keeps any further tabs. The argument is the
// line itself, so a long one is not copied.
std::optional<Anfrage> zerlegen(std::string& zeile) {
    auto erster = zeile.find('\t');
    if (erster == std::string::npos) return std::nullopt;
    auto zweiter = zeile.find('\t', erster + 1);
    if (zweiter == std::string::npos) return std::nullopt;
    std::string id = zeile.substr(0, erster);
    std::string befehl = zeile.substr(erster + 1, zweiter - erster - 1);
    return Anfrage{std::move(id), std::move(befehl), std::move(zeile.erase(0, zweiter + 1))};
}

// The next request; absent at the end of the input, at a read error and at a line that is
// not UTF-8. A line that finds no memory to be split has no id to answer and is passed over.
std::optional<Anfrage> naechste_anfrage() {
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (!utf8_gueltig(zeile)) break;
        try {
            if (auto anfrage = zerlegen(zeile)) return anfrage;
            protokollieren("ghp-dienst: unlesbare Anfrage: " + std::string(anfang(zeile, 80)));
        } catch (const std::bad_alloc&) {
        }
    }
    return std::nullopt;
}

// Waits up to the idle time for a request handed to this thread; the first part of it awake
// when no other thread is.
std::optional<Anfrage> auf_anfrage_warten(Dienstzustand& zustand) {
    auto ende = Uhr::now() + zustand.leerlauf;
    std::unique_lock<std::mutex> sperre(zustand.sperre);
    ++zustand.frei;
    if (!zustand.einer_wach) {
        zustand.einer_wach = true;
        sperre.unlock();
        wach_bleiben(zustand.angeboten, std::min(ende, Uhr::now() + zustand.wachzeit));
        sperre.lock();
        zustand.einer_wach = false;
    }
    if (!zustand.anfrage_da.wait_until(sperre, ende,
                                       [&zustand] { return !zustand.warteschlange.empty(); })) {
        --zustand.frei;
        return std::nullopt;
    }
    Anfrage anfrage = std::move(zustand.warteschlange.front());
    zustand.warteschlange.pop_front();
    zustand.angeboten.fetch_sub(1, std::memory_order_relaxed);
    return anfrage;
}

struct Auftrag {
    std::shared_ptr<Dienstzustand> zustand;
    Anfrage anfrage;
};

void* anfragen_bearbeiten(void* zeiger) {
    std::unique_ptr<Auftrag> auftrag(static_cast<Auftrag*>(zeiger));
    std::optional<Anfrage> anfrage = std::move(auftrag->anfrage);
    for (; anfrage; anfrage = auf_anfrage_warten(*auftrag->zustand))
        anfrage_bearbeiten(*auftrag->zustand, *anfrage);
    return nullptr;
}

// A detached thread with a small stack; the pthread error number on failure.
int thread_starten(void* (*funktion)(void*), void* zeiger) {
    pthread_attr_t eigenschaften;
    pthread_attr_init(&eigenschaften);
    pthread_attr_setstacksize(&eigenschaften, stapelgroesse);
    pthread_attr_setdetachstate(&eigenschaften, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int fehler = pthread_create(&thread, &eigenschaften, funktion, zeiger);
    pthread_attr_destroy(&eigenschaften);
    return fehler;
}

// Without a thread the request is refused; the others go on.
void ohne_thread(Dienstzustand& zustand, const Anfrage& anfrage, int fehler) {
    protokollieren("ghp-dienst: kein Thread für " + anfrage.befehl + ": " +
                   std::generic_category().message(fehler));
    antworten(zustand, anfrage, false, json_text(ueberlastet));
}

// Hands the request to a waiting thread; false when none waits.
bool weitergeben(Dienstzustand& zustand, Anfrage& anfrage) {
    bool wecken = false;
    {
        std::lock_guard<std::mutex> sperre(zustand.sperre);
        anfrage.nummer = zustand.naechste_nummer++;
        zustand.laufende.emplace(anfrage.nummer, std::make_pair(anfrage.id, anfrage.befehl));
        if (zustand.frei == 0) return false;
        zustand.warteschlange.push_back(std::move(anfrage));
        --zustand.frei;
        zustand.angeboten.fetch_add(1, std::memory_order_release);
        // The thread awake takes one request without being woken.
        wecken = zustand.warteschlange.size() > (zustand.einer_wach ? 1u : 0u);
    }
    if (wecken) zustand.anfrage_da.notify_one();
    return true;
}

// A new thread for the request; without one the request is refused and stays with the caller.
void thread_geben(const std::shared_ptr<Dienstzustand>& zustand, Anfrage& anfrage) {
    auto auftrag = std::make_unique<Auftrag>(Auftrag{zustand, {}});
    auftrag->anfrage = std::move(anfrage);
    int fehler = thread_starten(anfragen_bearbeiten, auftrag.get());
    if (fehler == 0) {
        auftrag.release();
        return;
    }
    anfrage = std::move(auftrag->anfrage);
    ohne_thread(*zustand, anfrage, fehler);
}

void verteilen(const std::shared_ptr<Dienstzustand>& zustand, Anfrage anfrage) noexcept {
    try {
        if (!weitergeben(*zustand, anfrage)) thread_geben(zustand, anfrage);
    } catch (const std::bad_alloc&) {
        ohne_speicher(*zustand, anfrage);
    }
}

// Waits up to the wind-down time for requests still running; names those that get no reply.
void ausklingen(Dienstzustand& zustand) {
    std::unique_lock<std::mutex> sperre(zustand.sperre);
    if (zustand.beantwortet.wait_for(sperre, ausklingzeit(),
                                     [&zustand] { return zustand.laufende.empty(); }))
        return;
    for (const auto& [nummer, anfrage] : zustand.laufende)
        protokollieren("ghp-dienst: ohne Antwort beendet: " + anfrage.first + " " + anfrage.second);
}

[[noreturn]] void interaktiv(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "dienst.log"));
    auto zustand = std::make_shared<Dienstzustand>();
    zustand->kontext = kontext_bauen();
    zustand->tls_fehler = tls_unpassend();
    zustand->leerlauf = leerlaufzeit();
    zustand->wachzeit = wachzeit();
    // The state outlives every thread: the process ends with _Exit below.
    if (int fehler = thread_starten(schreiben, zustand.get())) {
        protokollieren("ghp-dienst: kein Thread für die Ausgabe: " +
                       std::generic_category().message(fehler));
        std::exit(1);
    }
    protokollieren("ghp-dienst " GHP_VERSION ": bereit");
    std::ios::sync_with_stdio(false);
    while (auto anfrage = naechste_anfrage())
        verteilen(zustand, std::move(*anfrage));
    ausklingen(*zustand);
    std::fflush(stdout);
    // Requests still running keep their threads; leave without tearing down what they use.
    std::_Exit(0);
}

int hochladelauf(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "sync.log"));
    auto kontext = kontext_bauen();
    if (auto fehler = tls_unpassend()) {
        protokollieren("sync: " + *fehler);
        return 1;
    }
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
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, malloc_arenen);
#endif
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
