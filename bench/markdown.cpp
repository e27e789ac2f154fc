// markdown_html against md4c's own HTML renderer (md_html) on the same large document:
// every CommonMark example, concatenated and repeated. Both run in this process.
#include "anzeige.h"
#include "messen.h"

#include <md4c-html.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int wiederholt = 100;

// The Markdown parts of the examples: between a fence line ending in "example" and ".".
std::string beispiele(const std::string& datei) {
    std::ifstream spez(datei);
    std::string alles, zeile;
    bool drin = false;
    while (std::getline(spez, zeile)) {
        if (!drin && zeile.rfind("```````````````````````````````` example", 0) == 0) {
            drin = true;
        } else if (drin && zeile == ".") {
            drin = false;
            alles += "\n";
        } else if (drin) {
            for (auto pos = zeile.find("→"); pos != std::string::npos; pos = zeile.find("→"))
                zeile.replace(pos, std::string("→").size(), "\t");
            alles += zeile + "\n";
        }
    }
    return alles;
}

void anhaengen(const MD_CHAR* text, MD_SIZE groesse, void* ziel) {
    static_cast<std::string*>(ziel)->append(text, groesse);
}

template <class F> double zeit(F&& f) {
    auto anfang = std::chrono::steady_clock::now();
    f();
    return bench::seit(anfang);
}

} // namespace

int main() {
    std::string einmal = beispiele(COMMONMARK_BEISPIELE);
    std::string dokument;
    for (int i = 0; i < wiederholt; ++i)
        dokument += einmal;
    std::vector<double> unser, md4c, verhaeltnis;
    for (int runde = 0; runde < 5; ++runde) {
        std::string html;
        unser.push_back(zeit([&] { html = ghp::markdown_html(dokument); }));
        std::string referenz;
        md4c.push_back(zeit([&] {
            md_html(dokument.data(), MD_SIZE(dokument.size()), anhaengen, &referenz,
                    MD_FLAG_STRIKETHROUGH, 0);
        }));
        verhaeltnis.push_back(unser.back() / md4c.back());
    }
    bench::zeile("markdown_zeit", bench::median(verhaeltnis), "≤ 1.5",
                 std::to_string(dokument.size() / 1024) + " KiB: markdown_html " +
                     std::to_string(int(bench::median(unser) * 1000)) + " ms, md_html " +
                     std::to_string(int(bench::median(md4c) * 1000)) + " ms");
    return 0;
}
