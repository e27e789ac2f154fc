// datum_lesen on any bytes.
#include "zeit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    if (auto tag = ghp::datum_lesen(text)) ghp::datum_text(*tag);
    return 0;
}
