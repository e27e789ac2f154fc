// A request as the request loop hands it on: command, tab, argument text. The argument is
// parsed as the loop does, then runs through the command's argument readers and checks.
// Every backend address is a closed port on 127.0.0.1 and "bild", whose address would come
// from the input, is left out: no input reaches beyond this machine. The first byte picks
// demo mode and whether a sign-in is present.
#include "befehle.h"
#include "dienst.h"
#include "einstellungen.h"
#include "kontext.h"
#include "netz.h"
#include "ordner.h"
#include "text.h"
#include "zeit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

ghp::Dienstkontext& kontext() {
    static ghp::Dienstkontext* k = [] {
        ::setenv("HOME", fuzz::ordner().c_str(), 1);
        for (const char* name : {"GHP_API_BASIS", "GHP_KONTO_BASIS", "GHP_TOKEN_ADRESSE"})
            ::setenv(name, "https://127.0.0.1:1/", 1);
        auto* neu = new ghp::Dienstkontext;
        neu->verzeichnisse = ghp::verzeichnisse_bestimmen();
        neu->agent = ghp::agent_einrichten({std::chrono::seconds(1), std::chrono::seconds(1)});
        return neu;
    }();
    return *k;
}

ghp::Anmeldung anmeldung() {
    return {ghp::jetzt() + 3600, "geher@example.org", "u1", "refresh", "id"};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    auto tab = rest.find('\t');
    if (tab == std::string_view::npos || !ghp::utf8_gueltig(rest)) return 0;
    std::string befehl(rest.substr(0, tab));
    if (befehl == "bild") return 0;
    ghp::Json argument = ghp::json_parsen(rest.substr(tab + 1)).value_or(ghp::Json());

    auto& k = kontext();
    if (daten[0] & 1)
        ::setenv("GHP_ATTRAPPE", "1", 1);
    else
        ::unsetenv("GHP_ATTRAPPE");
    k.anmeldung.ersetzen(daten[0] & 2 ? std::optional(anmeldung()) : std::nullopt);
    static std::uint64_t nummer = 0;
    ghp::befehl_ausfuehren(k, befehl, argument, ++nummer);
    // Settings merge keys across runs; each input starts from none.
    std::filesystem::remove(ghp::pfad(k.verzeichnisse.konfiguration, "einstellungen.json"));
    return 0;
}
