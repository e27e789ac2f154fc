// What the fuzz targets of tests/fuzz once found, checked without depending on chance.
#include "anzeige.h"

#include <gtest/gtest.h>

using namespace ghp;

// A link destination that reaches the end of the text, followed in memory by ')': md4c
// 0.4.8 read on past the end and crashed or handed out text from beyond it.
TEST(Fuzzfunde, MarkdownLiestNichtUeberDasEnde) {
    const std::string mit_klammer = "![Pn](&b;\x85>&6&2#2;\x9e>)";
    const std::string_view text = std::string_view(mit_klammer).substr(0, mit_klammer.size() - 1);
    EXPECT_EQ(markdown_html(text), markdown_html(std::string(text)));
}
