/*
 * Pins down the JSON writer, the JSON parser and the text helpers by comparing their results with
 * literal values. The tests call free functions on fixed input and share no state, so they may run
 * in any order. Several use tables of cases, walked by one loop that prints the input of a failing
 * row.
 */
#include "json.h"
#include "text.h"

#include <gtest/gtest.h>

using namespace ghp;

TEST(JsonText, KompaktSortiertUndMitBruchteil) {
    // Keys come out in byte order, so "B" precedes "a". Floats keep a fraction before the
    // exponent: 12e22 becomes 1.2e+23. The string "1e+300" must pass unchanged, although it looks
    // like such a number.
    Json wert = {{"z", 1},
                 {"a", {{"y", 0.7}, {"b", 1.0}}},
                 {"m", Json::array({true, nullptr, -3})},
                 {"B", 2.5e-7},
                 {"u", 18446744073709551615u},
                 {"e", Json::array({1e300, -1e-300, 12e22, "1e+300", false})}};
    EXPECT_EQ(json_text(wert),
              R"({"B":2.5e-07,"a":{"b":1.0,"y":0.7},)"
              R"("e":[1.0e+300,-1.0e-300,1.2e+23,"1e+300",false],"m":[true,null,-3],)"
              R"("u":18446744073709551615,"z":1})");
    EXPECT_EQ(json_text(1e300), "1.0e+300");
}

TEST(JsonText, EscapetNurAnfuehrungszeichenBackslashUndSteuerzeichen) {
    std::string text = "\"\\/\b\t\n\f\r\x01\x1f\x7f äß€😀";
    EXPECT_EQ(json_text(text), "\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001f\x7f äß€😀\"");
}

TEST(JsonText, UngueltigesUtf8WirdErsetzt) {
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(json_text(std::string("a\xff"
                                    "b")),
              "\"a\xef\xbf\xbd"
              "b\"");
}

// Objects and arrays count towards one depth limit of 128: an object around 127 arrays passes,
// around 128 it fails.
TEST(JsonParsen, GenauEinWertMitBegrenzterTiefe) {
    struct Fall {
        std::string text;
        bool gueltig;
    } faelle[] = {
        {"{}", true},
        {" \n{\"a\":[1,2]}\t", true},
        {"{} {}", false},
        {"[1,2] x", false},
        {"", false},
        {"   ", false},
        {"{\"a\":1,}", false},
        {"\"\xff\"", false},
        {std::string(128, '[') + std::string(128, ']'), true},
        {std::string(129, '[') + std::string(129, ']'), false},
        {std::string(100000, '[') + std::string(100000, ']'), false},
        {"{\"a\":" + std::string(127, '[') + std::string(127, ']') + "}", true},
        {"{\"a\":" + std::string(128, '[') + std::string(128, ']') + "}", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(json_parsen(f.text).has_value(), f.gueltig) << f.text.substr(0, 40);
}

TEST(JsonParsen, BeschreibtDenFehler) {
    // An empty description means that the text is valid.
    EXPECT_EQ(json_parsefehler("{\"a\":1}"), "");
    EXPECT_NE(json_parsefehler("{\"a\":"), "");
    EXPECT_NE(json_parsefehler(std::string(200, '[')), "");
}

TEST(Text, TrimmenUndAnfang) {
    EXPECT_EQ(trimmen(" \t\u00a0 x y \u2003\n"), "x y");
    EXPECT_EQ(trimmen("\u00e9"), "\u00e9");
    EXPECT_EQ(trimmen(""), "");
    // The length counts characters, not bytes: "äö" takes four bytes.
    EXPECT_EQ(anfang("äöü", 2), "äö");
    EXPECT_EQ(anfang("ab", 5), "ab");
}

TEST(Text, Utf8Pruefung) {
    for (const char* gut : {"", "abc", "äß€😀", "\x7f"})
        EXPECT_TRUE(utf8_gueltig(gut)) << gut;
    for (const char* schlecht :
         {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"})
        EXPECT_FALSE(utf8_gueltig(schlecht));
}

TEST(Text, GanzzahlLesen) {
    struct Fall {
        const char* text;
        std::optional<std::int64_t> wert;
    } faelle[] = {{"42", 42},
                  {"+42", 42},
                  {"-42", -42},
                  {"9223372036854775807", INT64_MAX},
                  {"9223372036854775808", std::nullopt},
                  {"+-1", std::nullopt},
                  {"", std::nullopt},
                  {"+", std::nullopt},
                  {"1 ", std::nullopt},
                  {"0x1", std::nullopt}};
    for (const auto& f : faelle)
        EXPECT_EQ(ganzzahl_lesen(f.text), f.wert) << f.text;
}
