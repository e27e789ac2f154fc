// Display HTML of outside texts (vouchers, challenges), reduced to markup that loads nothing:
// the tags of Markdown's output and of text styles, with no attribute but a link's address,
// a list's start and an alignment. Every other tag is left out, with all it carries (img,
// style, background); a "<" that opens no tag becomes "&lt;", so that nothing left out can
// join what stays to a new tag, as "<<img>img src=…>" would after a plain removal.
.pragma library

var tags = ["a", "b", "blockquote", "br", "code", "del", "div", "em", "h1", "h2", "h3", "h4",
            "h5", "h6", "hr", "i", "li", "ol", "p", "pre", "s", "span", "strong", "sub", "sup",
            "table", "tbody", "td", "th", "thead", "tr", "u", "ul"]
var attribute = { a: ["href"], ol: ["start"], p: ["align"], td: ["align"], th: ["align"] }

// A whole tag, its attributes in quotes possibly holding ">", or a "<" that opens none.
var tagmuster = /<(\/?)([A-Za-z][A-Za-z0-9]*)((?:[^>"']|"[^"]*"|'[^']*')*)>|</g
var attributmuster = /([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*("[^"]*"|'[^']*'|[^\s"'=<>`]+)/g

function attributText(name, rest) {
    var erlaubt = attribute[name] || []
    var text = ""
    rest.replace(attributmuster, function (ganz, attribut, wert) {
        attribut = attribut.toLowerCase()
        if (erlaubt.indexOf(attribut) < 0) return ganz
        if (wert.charAt(0) === "\"" || wert.charAt(0) === "'") wert = wert.slice(1, -1)
        text += " " + attribut + "=\"" + wert.replace(/"/g, "&quot;").replace(/</g, "&lt;") + "\""
        return ganz
    })
    return text
}

function bereinigt(html) {
    return html.replace(tagmuster, function (ganz, schluss, name, rest) {
        if (ganz === "<") return "&lt;"
        name = name.toLowerCase()
        if (tags.indexOf(name) < 0) return ""
        return "<" + schluss + name + (schluss ? "" : attributText(name, rest)) + ">"
    })
}

// Only web and mail links open, with the phone's handler: a link in outside text must not
// run script or open local files.
function darfOeffnen(link) {
    return /^(https?:|mailto:)/i.test(link)
}
