#pragma once
// Calendar and local time by fixed Central European rules, independent of the
// system's time zone settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ghp {

struct Datum {
    std::int32_t jahr;
    std::uint32_t monat;
    std::uint32_t tag;
};

/// Whole seconds since the Unix epoch; 0 when the clock stands before it.
std::int64_t jetzt();
/// Seconds to add to a Unix time for local time: 3600 or 7200.
std::int64_t ortszeit_versatz(std::int64_t t);
std::int64_t tage_aus_datum(std::int64_t jahr, std::int64_t monat, std::int64_t tag);
Datum datum_aus_tagen(std::int64_t tage);
/// Day number of the last Sunday of a month that has 31 days.
std::int64_t letzter_sonntag(std::int64_t jahr, std::int64_t monat);
/// YYYY-MM-DD of a day number.
std::string datum_text(std::int64_t tage);
std::string heute_text();
std::string zeitstempel_text();
/// Day number of a date text (YYYY-MM-DD, further bytes ignored), or absent.
std::optional<std::int64_t> datum_lesen(std::string_view text);

/// The same for a given Unix time, so the clock-reading forms stay thin.
std::string heute_text(std::int64_t t);
std::string zeitstempel_text(std::int64_t t);

} // namespace ghp
