// Stand-in for ghp-dienst in the Dienst tests. Reads request lines and answers by the
// command name, so each test can ask for the reply shape, timing or failure it needs.
//
//   echo         the whole request line, as a JSON string
//   fehler       a failure reply
//   status2      a reply whose status field is "2"
//   abgemeldet   a failure saying the sign-in is gone; abgemeldet_ok the same text as success
//   haengen      no reply
//   absturz      the process aborts
//   ende         the process exits normally with code 3
//   stueckweise  the reply in two writes, 300 ms apart
//   doppelt      two reply lines in one write, the second for the id plus 1000
//   unlesbar     a line without tabs and one with a non-numeric id, then the reply
//   taub         the process outlives the end of its input by 10 s
//
// The file named by GHP_ATTRAPPE_PROTOKOLL gets the process id at the start and "ende"
// at the end of input.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void schreiben(const std::string& text) {
    std::size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        ssize_t n = write(STDOUT_FILENO, text.data() + geschrieben, text.size() - geschrieben);
        if (n <= 0) return;
        geschrieben += static_cast<std::size_t>(n);
    }
}

std::string jsonText(const std::string& text) {
    std::string ergebnis = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') ergebnis += '\\';
        if (c == '\t') {
            ergebnis += "\\t";
            continue;
        }
        ergebnis += c;
    }
    return ergebnis + '"';
}

std::string antwort(const std::string& id, const std::string& zeile) {
    return id + "\t1\t" + jsonText(zeile) + "\n";
}

void beantworten(const std::string& id, const std::string& befehl, const std::string& zeile,
                 bool& taub) {
    if (befehl == "echo") {
        schreiben(antwort(id, zeile));
    } else if (befehl == "fehler") {
        schreiben(id + "\t0\t\"Etwas ging schief.\"\n");
    } else if (befehl == "abgemeldet") {
        schreiben(id + "\t0\t\"ABGEMELDET: Bitte zuerst anmelden.\"\n");
    } else if (befehl == "abgemeldet_ok") {
        schreiben(id + "\t1\t\"ABGEMELDET: Bitte zuerst anmelden.\"\n");
    } else if (befehl == "status2") {
        schreiben(id + "\t2\t{}\n");
    } else if (befehl == "absturz") {
        std::abort();
    } else if (befehl == "ende") {
        std::exit(3);
    } else if (befehl == "stueckweise") {
        const std::string ganz = antwort(id, zeile);
        schreiben(ganz.substr(0, 5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        schreiben(ganz.substr(5));
    } else if (befehl == "doppelt") {
        schreiben(antwort(id, "erste") + antwort(std::to_string(std::stoi(id) + 1000), "zweite"));
    } else if (befehl == "unlesbar") {
        schreiben("kaputt ohne tabs\nabc\t1\t{}\n" + antwort(id, zeile));
    } else if (befehl == "taub") {
        taub = true;
        schreiben(antwort(id, zeile));
    }
}

} // namespace

int main() {
    const char* protokoll = std::getenv("GHP_ATTRAPPE_PROTOKOLL");
    if (protokoll) std::ofstream(protokoll) << getpid() << '\n';
    std::fputs("attrappe: bereit\n", stderr);
    bool taub = false;
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        const auto tab1 = zeile.find('\t');
        const auto tab2 = zeile.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        beantworten(zeile.substr(0, tab1), zeile.substr(tab1 + 1, tab2 - tab1 - 1), zeile, taub);
    }
    if (protokoll) std::ofstream(protokoll, std::ios::app) << "ende\n";
    if (taub) std::this_thread::sleep_for(std::chrono::seconds(10));
    return 0;
}
