// The service's journal reader (tagebuch_lesen) on any file content.
#include "ordner.h"
#include "schritte.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::schreiben(fuzz::ordner() + "/schritte.json",
                    std::string_view(reinterpret_cast<const char*>(daten), groesse));
    ghp::tagebuch_lesen(fuzz::ordner());
    return 0;
}
