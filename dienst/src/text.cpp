#include "text.h"

#include <charconv>

namespace ghp {

namespace {

// Length of the UTF-8 sequence at the start of text, 0 when it is malformed.
std::size_t sequenzlaenge(std::string_view text) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto folge = [&](std::size_t i) { return i < text.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return folge(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!folge(1) || !folge(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0; // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!folge(1) || !folge(2) || !folge(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;
        if (c == 0xF4 && b(1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

std::uint32_t zeichen(std::string_view seq) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(seq[i]));
    };
    switch (seq.size()) {
    case 1:
        return b(0);
    case 2:
        return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3:
        return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default:
        return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}

// Unicode's White_Space property.
bool leerraum(std::uint32_t z) {
    return (z >= 0x09 && z <= 0x0D) || z == 0x20 || z == 0x85 || z == 0xA0 || z == 0x1680 ||
           (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F ||
           z == 0x205F || z == 0x3000;
}

bool leerraum_am_anfang(std::string_view text, std::size_t& laenge) {
    laenge = sequenzlaenge(text);
    return laenge > 0 && leerraum(zeichen(text.substr(0, laenge)));
}

// Length of the white-space character that ends text, 0 when there is none.
std::size_t leerraum_am_ende(std::string_view text) {
    for (std::size_t laenge = 1; laenge <= 4 && laenge <= text.size(); ++laenge) {
        std::string_view rest = text.substr(text.size() - laenge);
        if (sequenzlaenge(rest) == laenge) return leerraum(zeichen(rest)) ? laenge : 0;
    }
    return 0;
}

} // namespace

bool utf8_gueltig(std::string_view text) {
    while (!text.empty()) {
        std::size_t laenge = sequenzlaenge(text);
        if (laenge == 0) return false;
        text.remove_prefix(laenge);
    }
    return true;
}

std::string_view trimmen(std::string_view text) {
    std::size_t laenge = 0;
    while (!text.empty() && leerraum_am_anfang(text, laenge))
        text.remove_prefix(laenge);
    while (std::size_t ende = leerraum_am_ende(text))
        text.remove_suffix(ende);
    return text;
}

std::string_view anfang(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (; n > 0 && pos < text.size(); --n) {
        std::size_t laenge = sequenzlaenge(text.substr(pos));
        pos += laenge == 0 ? 1 : laenge;
    }
    return text.substr(0, pos);
}

std::string einzeilig(std::string_view text, std::size_t n) {
    std::string zeile(anfang(text, n));
    for (char& c : zeile)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return zeile;
}

std::optional<std::int64_t> ganzzahl_lesen(std::string_view text) {
    bool plus = !text.empty() && text[0] == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text[0] == '-')) return std::nullopt;
    std::int64_t wert = 0;
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return wert;
}

} // namespace ghp
