#include "anzeige.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace ghp;

namespace {

struct Fall {
    const char* markdown;
    const char* html;
};

// The display rules that differ from a plain CommonMark renderer, and the extensions.
const Fall faelle[] = {
    {"Hallo *Welt*", "<p>Hallo <em>Welt</em></p>"},
    {"Zeile 1\nZeile 2", "<p>Zeile 1<br />\nZeile 2</p>"},
    {"Zeile 1  \nZeile 2", "<p>Zeile 1<br />\nZeile 2</p>"},
    {"~~alt~~ neu", "<p><del>alt</del> neu</p>"},
    {"~alt~ neu", "<p><del>alt</del> neu</p>"},
    {"| a | b |", "<p>| a | b |</p>"},
    {"| a |\n|---|", "<p>| a |<br />\n|---|</p>"},
    {"- [x] erledigt", "<ul>\n<li>[x] erledigt</li>\n</ul>"},
    {"www.example.org und $x$", "<p>www.example.org und $x$</p>"},
    {"[Info](a b)", "<p>[Info](a b)</p>"},
    {"[Info](<a b>)", "<p><a href=\"a%20b\">Info</a></p>"},
    {"Tom & Jerry <3", "<p>Tom &amp; Jerry &lt;3</p>"},
    {"\"Zitat\" und 'so'", "<p>\"Zitat\" und 'so'</p>"},
    {"", ""},
    {" \n\t\n", ""},
    // Images: a link to the picture, the description as text after "[Bild]", no title.
    {"![Plan](karte.png)", "<p><a href=\"karte.png\">[Bild]Plan</a></p>"},
    {"![*Plan* & mehr](karte.png \"Titel\")",
     "<p><a href=\"karte.png\">[Bild]<em>Plan</em> &amp; mehr</a></p>"},
    {"![x](<a\" onclick=\"b>)", "<p><a href=\"a%22%20onclick=%22b\">[Bild]x</a></p>"},
    {"![x](k&auml;rte.png)", "<p><a href=\"k%C3%A4rte.png\">[Bild]x</a></p>"},
    // Escaping of addresses and attributes.
    {"[a](<!#$%()*+,-./:;=?@^_~&'>)", "<p><a href=\"!#$%()*+,-./:;=?@^_~&amp;&#x27;\">a</a></p>"},
    {"[a](<ä\\[]\\\\`{|}>)", "<p><a href=\"%C3%A4%5B%5D%5C%60%7B%7C%7D\">a</a></p>"},
    {"[a](b \"it's <\\\"q\\\">\")",
     "<p><a href=\"b\" title=\"it&#39;s &lt;&quot;q&quot;&gt;\">a</a></p>"},
    {"```a'b&amp; rest\n<&>\n```",
     "<pre><code class=\"language-a&#39;b&amp;\">&lt;&amp;&gt;\n</code></pre>"},
    {"<info@example.org>", "<p><a href=\"mailto:info@example.org\">info@example.org</a></p>"},
    // References decode; what is no character becomes U+FFFD.
    {"&ouml;&#X22;&#0;&#1114112; &bogus;", "<p>ö\"\uFFFD\uFFFD &amp;bogus;</p>"},
    // Lists: tight items without <p>, loose ones with.
    {"- a\n- b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>"},
    {"- a\n\n- b", "<ul>\n<li>\n<p>a</p>\n</li>\n<li>\n<p>b</p>\n</li>\n</ul>"},
    {"3. drei", "<ol start=\"3\">\n<li>drei</li>\n</ol>"},
    // Raw HTML stays as written.
    {"<div class=\"x\">\n*roh*\n</div>", "<div class=\"x\">\n*roh*\n</div>"},
    {"a <b title=\"'\">fett</b>", "<p>a <b title=\"'\">fett</b></p>"},
};

TEST(MarkdownHtml, Darstellungsregeln) {
    for (const Fall& fall : faelle)
        EXPECT_EQ(markdown_html(fall.markdown), fall.html) << fall.markdown;
}

// In every place, code and raw HTML included.
TEST(MarkdownHtml, NullzeichenWirdErsatzzeichen) {
    using namespace std::string_view_literals;
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"a\0b"sv, "<p>a\uFFFDb</p>"sv},
        {"`a\0b`"sv, "<p><code>a\uFFFDb</code></p>"sv},
        {"    a\0b"sv, "<pre><code>a\uFFFDb\n</code></pre>"sv},
        {"```\na\0b\n```"sv, "<pre><code>a\uFFFDb\n</code></pre>"sv},
        {"```x\0y\na\n```"sv, "<pre><code class=\"language-x\uFFFDy\">a\n</code></pre>"sv},
        {"<div>\na\0b\n</div>"sv, "<div>\na\uFFFDb\n</div>"sv},
        {"a <b title=\"\0\">c</b>"sv, "<p>a <b title=\"\uFFFD\">c</b></p>"sv},
    };
    for (const auto& [markdown, html] : faelle)
        EXPECT_EQ(markdown_html(markdown), html) << markdown.size();
}

TEST(HtmlErgaenzen, ZwillingeInJederTiefe) {
    Json wert = Json::parse(R"([
        {"description": "*a*", "title": "*t*", "redeemText": "", "descriptionHtml": "alt",
         "eventPickupRestrictionText": "~~x~~",
         "liste": [{"description": "b"}, {"tief": {"description": "c"}}]},
        {"description": null, "redeemText": 5, "text": "*d*"},
        "description"
    ])");
    html_ergaenzen(wert);
    EXPECT_EQ(wert, Json::parse(R"([
        {"description": "*a*", "descriptionHtml": "<p><em>a</em></p>", "title": "*t*",
         "redeemText": "", "redeemTextHtml": "",
         "eventPickupRestrictionText": "~~x~~",
         "eventPickupRestrictionTextHtml": "<p><del>x</del></p>",
         "liste": [{"description": "b", "descriptionHtml": "<p>b</p>"},
                   {"tief": {"description": "c", "descriptionHtml": "<p>c</p>"}}]},
        {"description": null, "redeemText": 5, "text": "*d*"},
        "description"
    ])"));
}

// --- the CommonMark examples ---

struct Beispiel {
    int nummer;
    std::string abschnitt;
    std::string markdown;
    std::string html;
};

std::string ersetzt(std::string text, std::string_view alt, std::string_view neu) {
    for (auto stelle = text.find(alt); stelle != std::string::npos;
         stelle = text.find(alt, stelle + neu.size()))
        text.replace(stelle, alt.size(), neu);
    return text;
}

// The examples of the CommonMark examples file; "→" stands for a tab there.
std::vector<Beispiel> beispiele_lesen(const std::string& pfad) {
    const std::string zaun(32, '`');
    std::ifstream datei(pfad);
    std::vector<Beispiel> beispiele;
    std::string zeile, abschnitt;
    enum { aussen, markdown, html } teil = aussen;
    while (std::getline(datei, zeile)) {
        if (teil == aussen && zeile == zaun + " example") {
            beispiele.push_back({static_cast<int>(beispiele.size()) + 1, abschnitt, "", ""});
            teil = markdown;
        } else if (teil == aussen && zeile.rfind("#", 0) == 0) {
            abschnitt = zeile.substr(zeile.find(' ') + 1);
        } else if (teil == markdown && zeile == ".") {
            teil = html;
        } else if (teil != aussen && zeile == zaun) {
            teil = aussen;
        } else if (teil != aussen) {
            std::string& ziel =
                teil == markdown ? beispiele.back().markdown : beispiele.back().html;
            ziel += ersetzt(zeile, "→", "\t") + "\n";
        }
    }
    return beispiele;
}

// What our HTML does differently on purpose: soft breaks are hard breaks, quotation marks
// in text stay unescaped, and the result is trimmed.
std::string angeglichen(std::string html) {
    html = ersetzt(html, "<br />\n", "\n");
    std::string ergebnis;
    bool im_tag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') im_tag = true;
        if (html[i] == '>') im_tag = false;
        if (!im_tag && html.compare(i, 6, "&quot;") == 0) {
            ergebnis += '"';
            i += 5;
        } else {
            ergebnis += html[i];
        }
    }
    auto anfang = ergebnis.find_first_not_of(" \t\n");
    if (anfang == std::string::npos) return "";
    return ergebnis.substr(anfang, ergebnis.find_last_not_of(" \t\n") - anfang + 1);
}

// Examples that md4c 0.4.8, written for CommonMark 0.29, renders differently from 0.31.2.
const std::map<int, const char*> md4c_abweichungen = {
    {10, "md4c keeps a tab between the ATX heading marker and the text"},
    {82, "md4c keeps a tab at the end of a setext heading's text"},
    {171, "<textarea> starts an HTML block only since CommonMark 0.30"},
    {354, "currency symbols count as punctuation for emphasis only since CommonMark 0.31"},
    {625, "\"--\" inside an HTML comment is allowed only since CommonMark 0.31"},
    {626, "<!--> and <!---> are complete comments only since CommonMark 0.31"},
};

void abweichung_melden(const Beispiel& b, const std::string& ist) {
    ADD_FAILURE() << "Beispiel " << b.nummer << " (" << b.abschnitt << ")\n"
                  << b.markdown << "--- erwartet\n"
                  << b.html << "--- ist\n"
                  << ist;
}

TEST(CommonMark, Beispiele) {
    auto beispiele = beispiele_lesen(COMMONMARK_BEISPIELE);
    ASSERT_EQ(beispiele.size(), 652u);
    int gelaufen = 0, bestanden = 0, bekannt = 0, uebersprungen = 0;
    for (const Beispiel& b : beispiele) {
        // Markdown images become links to the picture here, so their expectation does not hold.
        if (b.markdown.find("![") != std::string::npos &&
            b.html.find("<img") != std::string::npos) {
            ++uebersprungen;
            continue;
        }
        ++gelaufen;
        std::string ist = angeglichen(markdown_html(b.markdown));
        bool gleich = ist == angeglichen(b.html);
        bool erwartet_abweichend = md4c_abweichungen.count(b.nummer) > 0;
        bestanden += gleich;
        bekannt += !gleich && erwartet_abweichend;
        if (!gleich && !erwartet_abweichend) abweichung_melden(b, ist);
        if (gleich && erwartet_abweichend)
            ADD_FAILURE() << "Beispiel " << b.nummer << " besteht jetzt: aus der Liste nehmen";
    }
    std::cout << "CommonMark: " << gelaufen << " gelaufen, " << bestanden << " bestanden, "
              << bekannt << " bekannte Abweichungen, " << uebersprungen << " übersprungen\n";
}

} // namespace
