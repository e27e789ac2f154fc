// The sensor frame parser on any byte stream, cut into pieces as a socket might deliver it:
// the first byte sets the piece length.
#include "rahmenleser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const std::size_t stueck = daten[0] % 64 + 1;
    Rahmenleser leser;
    for (std::size_t i = 1; i < groesse; i += stueck) {
        const std::size_t n = groesse - i < stueck ? groesse - i : stueck;
        leser.hinzu(QByteArray(reinterpret_cast<const char*>(daten + i), int(n)));
    }
    return 0;
}
