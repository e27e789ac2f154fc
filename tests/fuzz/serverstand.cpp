// serverstand_lesen on every JSON value the parser accepts.
#include "json.h"
#include "schritte.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    auto wert = ghp::json_parsen(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (wert) ghp::serverstand_lesen(*wert);
    return 0;
}
