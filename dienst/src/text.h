#pragma once
// Small text helpers for UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ghp {

/// Whether the bytes are well-formed UTF-8.
bool utf8_gueltig(std::string_view text);
/// Removes Unicode white space at both ends of valid UTF-8 text.
std::string_view trimmen(std::string_view text);
/// At most the first n characters (code points) of valid UTF-8 text.
std::string_view anfang(std::string_view text, std::size_t n);

/// At most the first n characters of valid UTF-8 text on one line: every control character
/// (line breaks, tabs) becomes a space.
std::string einzeilig(std::string_view text, std::size_t n);

/// A decimal integer with an optional "+" or "-" and digits only, within 64 signed bits.
std::optional<std::int64_t> ganzzahl_lesen(std::string_view text);

inline bool beginnt_mit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

inline bool ascii_alnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace ghp
