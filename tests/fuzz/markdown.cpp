// markdown_html on any bytes.
#include "anzeige.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    ghp::markdown_html(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    return 0;
}
