// The daemon's journal reader (Tagebuch::laden) on any file content, then its status view.
#include "ordner.h"
#include "tagebuch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string pfad = fuzz::ordner() + "/schritte.json";
    fuzz::schreiben(pfad, std::string_view(reinterpret_cast<const char*>(daten), groesse));
    Tagebuch buch(QString::fromStdString(pfad));
    buch.laden();
    buch.json(false);
    return 0;
}
