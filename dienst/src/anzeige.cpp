#include "anzeige.h"

#include "text.h"

#include <md4c.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// md4c-html's table of the HTML5 entity names. The library exports the lookup although
// its header does not declare it; the name is the whole reference ("&ouml;").
extern "C" {
struct entity {
    const char* name;
    unsigned codepoints[2];
};
const entity* entity_lookup(const char* name, size_t name_size);
}

namespace ghp {

namespace {

constexpr std::array<const char*, 3> markdown_schluessel = {"description", "redeemText",
                                                            "eventPickupRestrictionText"};

constexpr const char* ersatzzeichen = "\xEF\xBF\xBD";

bool ist_markdown(const std::string& schluessel) {
    for (const char* name : markdown_schluessel)
        if (schluessel == name) return true;
    return false;
}

// --- escaping ---

// The reference that stands for c in text, or in an attribute value.
const char* ersatz(char c, bool im_attribut) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return im_attribut ? "&quot;" : nullptr;
    case '\'':
        return im_attribut ? "&#39;" : nullptr;
    default:
        return nullptr;
    }
}

std::string text_html(std::string_view text, bool im_attribut = false) {
    std::string html;
    for (char c : text) {
        if (const char* statt = ersatz(c, im_attribut))
            html += statt;
        else
            html += c;
    }
    return html;
}

bool bleibt_in_adresse(unsigned char c) {
    static constexpr std::string_view erlaubt = "!#$%()*+,-./:;=?@^_~";
    return ascii_alnum(c) ||
           (c != 0 && erlaubt.find(static_cast<char>(c)) != std::string_view::npos);
}

std::string adresse_html(std::string_view adresse) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string html;
    for (char c : adresse) {
        auto b = static_cast<unsigned char>(c);
        if (bleibt_in_adresse(b))
            html += c;
        else if (c == '&')
            html += "&amp;";
        else if (c == '\'')
            html += "&#x27;";
        else
            html += {'%', hex[b >> 4], hex[b & 0xF]};
    }
    return html;
}

// --- entities ---

// UTF-8 of a code point; what is no character (NUL, surrogates, beyond Unicode) is U+FFFD.
void zeichen_anhaengen(std::string& ziel, std::uint32_t z) {
    if (z == 0 || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        ziel += ersatzzeichen;
    } else if (z < 0x80) {
        ziel += static_cast<char>(z);
    } else if (z < 0x800) {
        ziel += static_cast<char>(0xC0 | z >> 6);
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        ziel += static_cast<char>(0xE0 | z >> 12);
        ziel += static_cast<char>(0x80 | (z >> 6 & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | z >> 18);
        ziel += static_cast<char>(0x80 | (z >> 12 & 0x3F));
        ziel += static_cast<char>(0x80 | (z >> 6 & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// A numeric reference ("&#228;", "&#xE4;"); md4c hands over at most seven digits.
std::uint32_t zahl_referenz(std::string_view referenz) {
    bool hex = referenz[2] == 'x' || referenz[2] == 'X';
    std::string ziffern(referenz.substr(hex ? 3 : 2, referenz.size() - (hex ? 4 : 3)));
    return static_cast<std::uint32_t>(std::strtoul(ziffern.c_str(), nullptr, hex ? 16 : 10));
}

// The decoded text of a reference; an unknown name stays as written.
std::string entitaet_text(std::string_view referenz) {
    std::string text;
    if (referenz.size() > 3 && referenz[1] == '#') {
        zeichen_anhaengen(text, zahl_referenz(referenz));
    } else if (const entity* e = entity_lookup(referenz.data(), referenz.size())) {
        zeichen_anhaengen(text, e->codepoints[0]);
        if (e->codepoints[1]) zeichen_anhaengen(text, e->codepoints[1]);
    } else {
        text = referenz;
    }
    return text;
}

// An attribute's text with references decoded, before any escaping.
std::string attribut_text(const MD_ATTRIBUTE& attribut) {
    std::string text;
    for (unsigned i = 0; attribut.substr_offsets[i] < attribut.size; ++i) {
        MD_OFFSET von = attribut.substr_offsets[i];
        std::string_view teil(attribut.text + von, attribut.substr_offsets[i + 1] - von);
        if (attribut.substr_types[i] == MD_TEXT_ENTITY)
            text += entitaet_text(teil);
        else
            text += teil;
    }
    return text;
}

// --- rendering md4c's events ---

std::string attribut_html(const MD_ATTRIBUTE& attribut) {
    return text_html(attribut_text(attribut), true);
}

std::string adresse_html(const MD_ATTRIBUTE& adresse) {
    return adresse_html(attribut_text(adresse));
}

struct Blockmarkup {
    MD_BLOCKTYPE art;
    const char* anfang;
    const char* ende;
};

// The markup of the block kinds; block_anfang adds the details where they matter.
constexpr Blockmarkup blockmarkup[] = {
    {MD_BLOCK_QUOTE, "<blockquote>\n", "</blockquote>\n"},
    {MD_BLOCK_UL, "<ul>\n", "</ul>\n"},
    {MD_BLOCK_OL, "<ol>\n", "</ol>\n"},
    {MD_BLOCK_LI, "<li>", "</li>\n"},
    {MD_BLOCK_HR, "<hr />\n", ""},
    {MD_BLOCK_CODE, "<pre><code>", "</code></pre>\n"},
    {MD_BLOCK_P, "<p>", "</p>\n"},
};

// Nothing for the document and for raw HTML, which is copied as it is.
std::string block_markup(MD_BLOCKTYPE art, bool anfang) {
    for (const Blockmarkup& b : blockmarkup)
        if (b.art == art) return anfang ? b.anfang : b.ende;
    return "";
}

std::string ueberschrift(void* detail) {
    return "h" + std::to_string(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
}

std::string block_anfang(MD_BLOCKTYPE art, void* detail) {
    if (art == MD_BLOCK_H) return "<" + ueberschrift(detail) + ">";
    if (art == MD_BLOCK_OL) {
        unsigned start = static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start;
        if (start != 1) return "<ol start=\"" + std::to_string(start) + "\">\n";
    }
    if (art == MD_BLOCK_CODE) {
        const MD_ATTRIBUTE& sprache = static_cast<MD_BLOCK_CODE_DETAIL*>(detail)->lang;
        if (sprache.size > 0)
            return "<pre><code class=\"language-" + attribut_html(sprache) + "\">";
    }
    return block_markup(art, true);
}

// Containers and raw HTML also end on a line of their own.
bool endet_auf_eigener_zeile(MD_BLOCKTYPE art) {
    return art == MD_BLOCK_QUOTE || art == MD_BLOCK_UL || art == MD_BLOCK_OL ||
           art == MD_BLOCK_HTML;
}

struct Ausgabe {
    std::string html;

    // Block markup starts on a line of its own.
    void block(const std::string& markup) {
        if (!html.empty() && html.back() != '\n') html += '\n';
        html += markup;
    }
};

Ausgabe& ausgabe(void* daten) {
    return *static_cast<Ausgabe*>(daten);
}

int block_beginnen(MD_BLOCKTYPE art, void* detail, void* daten) {
    ausgabe(daten).block(block_anfang(art, detail));
    return 0;
}

int block_beenden(MD_BLOCKTYPE art, void* detail, void* daten) {
    Ausgabe& a = ausgabe(daten);
    std::string ende =
        art == MD_BLOCK_H ? "</" + ueberschrift(detail) + ">\n" : block_markup(art, false);
    if (endet_auf_eigener_zeile(art))
        a.block(ende);
    else
        a.html += ende;
    return 0;
}

// The element of each span kind; links and images both become links.
constexpr std::pair<MD_SPANTYPE, const char*> spannen_elemente[] = {
    {MD_SPAN_EM, "em"},     {MD_SPAN_STRONG, "strong"}, {MD_SPAN_DEL, "del"},
    {MD_SPAN_CODE, "code"}, {MD_SPAN_A, "a"},           {MD_SPAN_IMG, "a"}};

std::string spannen_element(MD_SPANTYPE art) {
    for (const auto& [spanne, element] : spannen_elemente)
        if (spanne == art) return element;
    return "";
}

std::string spannen_anfang(MD_SPANTYPE art, void* detail) {
    if (art == MD_SPAN_A) {
        auto* link = static_cast<MD_SPAN_A_DETAIL*>(detail);
        std::string titel;
        if (link->title.size > 0) titel = "\" title=\"" + attribut_html(link->title);
        return "<a href=\"" + adresse_html(link->href) + titel + "\">";
    }
    // The app shows no inline images: a link to the picture instead, its title dropped.
    if (art == MD_SPAN_IMG)
        return "<a href=\"" + adresse_html(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->src) +
               "\">[Bild]";
    std::string element = spannen_element(art);
    return element.empty() ? "" : "<" + element + ">";
}

int spanne_beginnen(MD_SPANTYPE art, void* detail, void* daten) {
    ausgabe(daten).html += spannen_anfang(art, detail);
    return 0;
}

int spanne_beenden(MD_SPANTYPE art, void*, void* daten) {
    std::string element = spannen_element(art);
    if (!element.empty()) ausgabe(daten).html += "</" + element + ">";
    return 0;
}

int text_ausgeben(MD_TEXTTYPE art, const MD_CHAR* text, MD_SIZE groesse, void* daten) {
    Ausgabe& a = ausgabe(daten);
    std::string_view t(text, groesse);
    switch (art) {
    case MD_TEXT_BR:
    case MD_TEXT_SOFTBR:
        a.html += "<br />\n";
        break;
    case MD_TEXT_ENTITY:
        a.html += text_html(entitaet_text(t));
        break;
    case MD_TEXT_HTML:
        a.html += t;
        break;
    default:
        a.html += text_html(t);
        break;
    }
    return 0;
}

// Every NUL becomes U+FFFD before parsing, as CommonMark has it: md4c 0.4.8 replaces it in
// paragraph text only and passes it on in code and raw HTML.
std::string ohne_nul(std::string_view markdown) {
    std::string text;
    text.reserve(markdown.size());
    for (char c : markdown) {
        if (c == '\0')
            text += ersatzzeichen;
        else
            text += c;
    }
    return text;
}

} // namespace

void html_ergaenzen(Json& wert) {
    if (wert.is_array()) {
        for (Json& element : wert)
            html_ergaenzen(element);
        return;
    }
    if (!wert.is_object()) return;
    std::vector<std::pair<std::string, std::string>> zwillinge;
    for (auto& [schluessel, mitglied] : wert.items()) {
        if (!mitglied.is_string())
            html_ergaenzen(mitglied);
        else if (ist_markdown(schluessel))
            zwillinge.emplace_back(schluessel + "Html",
                                   markdown_html(mitglied.get_ref<const std::string&>()));
    }
    for (auto& [schluessel, html] : zwillinge)
        wert[schluessel] = std::move(html);
}

std::string markdown_html(std::string_view markdown) {
    MD_PARSER parser{};
    parser.flags = MD_FLAG_STRIKETHROUGH;
    parser.enter_block = block_beginnen;
    parser.leave_block = block_beenden;
    parser.enter_span = spanne_beginnen;
    parser.leave_span = spanne_beenden;
    parser.text = text_ausgeben;
    Ausgabe a;
    // md4c 0.4.8 can read past the end of its input (a link destination at the very end
    // followed by ')' in memory); after a NUL it stops. A string's copy ends in one.
    const std::string text = ohne_nul(markdown);
    md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &a);
    return std::string(trimmen(a.html));
}

} // namespace ghp
