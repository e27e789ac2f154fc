/*
 * Checks the calendar and local-time functions against fixed dates, mostly through tables of input
 * and expected result. The local-time tables build their UTC seconds with utc() and sit on both
 * sides of clock changes and midnights, where an error of one second or one hour shows. The date
 * tests pair datum_text() with datum_lesen(), so that writing and parsing have to agree.
 */
#include "zeit.h"

#include <gtest/gtest.h>

using namespace ghp;

namespace {

// Seconds since 1970-01-01 00:00:00 UTC, with no local offset: utc(2025, 3, 1, 0, 0, 0) is 20148 *
// 86400 = 1740787200. The fields are not range-checked.
std::int64_t utc(int jahr, int monat, int tag, int stunde, int minute, int sekunde) {
    return tage_aus_datum(jahr, monat, tag) * 86400 + stunde * 3600 + minute * 60 + sekunde;
}

} // namespace

// October 2027 ends on a Sunday, so the search has to accept the month's last day itself.
TEST(Zeit, LetzterSonntagImMaerzUndOktober) {
    struct Fall {
        int jahr, monat;
        const char* erwartet;
    } faelle[] = {{2025, 3, "2025-03-30"},
                  {2025, 10, "2025-10-26"},
                  {2026, 3, "2026-03-29"},
                  {2026, 10, "2026-10-25"},
                  {2027, 10, "2027-10-31"}};
    for (const auto& f : faelle)
        EXPECT_EQ(datum_text(letzter_sonntag(f.jahr, f.monat)), f.erwartet)
            << f.jahr << "-" << f.monat;
}

// Both changes happen at 01:00 UTC, so each pair of rows is one second apart and the offset flips
// between 3600 and 7200. The July 1969 row demands the summer offset for a negative time too.
TEST(Zeit, SommerzeitGrenzenAufDieSekunde) {
    struct Fall {
        std::int64_t t;
        std::int64_t versatz;
    } faelle[] = {
        {utc(2025, 3, 30, 0, 59, 59), 3600},  {utc(2025, 3, 30, 1, 0, 0), 7200},
        {utc(2025, 10, 26, 0, 59, 59), 7200}, {utc(2025, 10, 26, 1, 0, 0), 3600},
        {utc(2025, 12, 31, 23, 30, 0), 3600}, {utc(1969, 7, 1, 12, 0, 0), 7200},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ortszeit_versatz(f.t), f.versatz) << f.t;
}

// In October 00:59:59 UTC reads 02:59:59 and the next second reads 02:00:00, so local stamps
// repeat an hour and do not sort by time. The last row, -3601 + 3600 = -1, must land on the
// previous day, which needs division rounding down rather than towards zero.
TEST(Zeit, OrtszeitTexteAnTagesgrenzen) {
    struct Fall {
        std::int64_t t;
        const char* heute;
        const char* stempel;
    } faelle[] = {
        {utc(2025, 6, 30, 22, 0, 0), "2025-07-01", "2025-07-01 00:00:00"},
        {utc(2025, 1, 31, 22, 59, 59), "2025-01-31", "2025-01-31 23:59:59"},
        {utc(2025, 12, 31, 23, 30, 0), "2026-01-01", "2026-01-01 00:30:00"},
        {utc(2025, 3, 30, 0, 59, 59), "2025-03-30", "2025-03-30 01:59:59"},
        {utc(2025, 3, 30, 1, 0, 0), "2025-03-30", "2025-03-30 03:00:00"},
        {utc(2025, 10, 26, 0, 59, 59), "2025-10-26", "2025-10-26 02:59:59"},
        {utc(2025, 10, 26, 1, 0, 0), "2025-10-26", "2025-10-26 02:00:00"},
        {0, "1970-01-01", "1970-01-01 01:00:00"},
        {-3601, "1969-12-31", "1969-12-31 23:59:59"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(heute_text(f.t), f.heute) << f.t;
        EXPECT_EQ(zeitstempel_text(f.t), f.stempel) << f.t;
    }
}

TEST(Zeit, DatumTextUndRueckweg) {
    EXPECT_EQ(datum_text(0), "1970-01-01");
    EXPECT_EQ(datum_text(20148), "2025-03-01");
    EXPECT_EQ(datum_text(-1), "1969-12-31");
    // The minus sign counts towards the four characters of the year, which keeps the text at ten
    // characters.
    EXPECT_EQ(datum_text(tage_aus_datum(-5, 1, 1)), "-005-01-01");
    // Steps of 997 days run from about year -220 to 4160, so the round trip also meets negative
    // years and varying months and days.
    for (std::int64_t tag = -800000; tag <= 800000; tag += 997)
        EXPECT_EQ(datum_lesen(datum_text(tag)), tag) << tag;
}

// Surrounding white space is dropped, Unicode spaces included, and text after the tenth character
// is ignored. A sign may take a digit's place, so "+3" is month 3, while "-3" fails as a month and
// "+-25" as a year.
TEST(Zeit, DatumLesen) {
    struct Fall {
        std::string text;
        std::optional<std::int64_t> tag;
    } faelle[] = {
        {"2025-03-01", 20148},
        {"  2025-03-01\t", 20148},
        {"\u00a02025-03-01\u3000", 20148},
        {"2025-03-01T08:15:00Z", 20148},
        {"2025-+3-01", 20148},
        {"+025-03-01", tage_aus_datum(25, 3, 1)},
        {"-001-03-01", tage_aus_datum(-1, 3, 1)},
        {"2024-02-29", tage_aus_datum(2024, 2, 29)},
        {"2025-02-29", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2025-02-30", std::nullopt},
        {"2025-3-01", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-01-32", std::nullopt},
        {"20250301", std::nullopt},
        {"", std::nullopt},
        {"2025-03-0\u00e9", std::nullopt},
        {"2025-03-\u00e91", std::nullopt},
        {"2025--3-01", std::nullopt},
        {"+-25-03-01", std::nullopt},
        {"2025-03-+1", 20148},
        {"2025-03-+ ", std::nullopt},
        {"----------", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datum_lesen(f.text), f.tag) << "'" << f.text << "'";
}
