import QtQuick 2.6
import QtTest 1.0
import "../../qml/bausteine/anzeigetext.js" as Anzeigetext

// The display HTML of outside texts: nothing in it may load from the network, whatever the
// text holds, and the markup of Markdown's output stays.
TestCase {
    name: "Anzeigetext"

    function test_laedtNichts_data() {
        return [
            { tag: "Bild im Bild", html: "<<img>img src=\"http://h/x.png\">" },
            { tag: "dreifach", html: "<<<img>img>img src=\"http://h/x.png\">" },
            { tag: "Großbuchstaben", html: "<IMG SRC=\"http://h/x.png\">" },
            { tag: "Schrägstrich statt Leerraum", html: "<img/src=\"http://h/x.png\">" },
            { tag: "in einem Attribut", html: "<p title=\"<img src=http://h/x.png>\">x</p>" },
            { tag: "Kommentar", html: "<!-- <img src=\"http://h/x.png\"> -->" },
            { tag: "Hintergrund der Tabelle",
              html: "<table background=\"http://h/b.png\"><tr><td>x</td></tr></table>" },
            { tag: "Stil einer Zelle",
              html: "<table><tr><td style=\"background-image:url(http://h/c.png)\">x</td></tr></table>" },
            { tag: "Stilblatt", html: "<link rel=\"stylesheet\" href=\"http://h/s.css\"><style>p { background: url(http://h/d.png) }</style>" },
            { tag: "Körper", html: "<body background=\"http://h/e.png\">x</body>" }
        ]
    }

    function test_laedtNichts(d) {
        var ergebnis = Anzeigetext.bereinigt(d.html)
        var tags = ergebnis.match(/<[^>]*>/g) || []
        for (var i = 0; i < tags.length; ++i)
            verify(!/img|src|background|style|link|url/i.test(tags[i]), tags[i] + " in " + ergebnis)
    }

    function test_markupBleibt_data() {
        return [
            { tag: "Absatz und Betonung",
              html: "<p>Hallo <strong>Welt</strong> &amp; <em>mehr</em> &lt;3</p>\n<ul>\n<li>eins</li>\n</ul>",
              ergebnis: "<p>Hallo <strong>Welt</strong> &amp; <em>mehr</em> &lt;3</p>\n<ul>\n<li>eins</li>\n</ul>" },
            { tag: "Link ohne Ereignis",
              html: "<a href=\"https://x.at/?a=1&amp;b=2\" onclick=\"weg()\">Link</a>",
              ergebnis: "<a href=\"https://x.at/?a=1&amp;b=2\">Link</a>" },
            { tag: "Link in einfachen Anführungszeichen", html: "<a href='https://x.at/\"'>L</a>",
              ergebnis: "<a href=\"https://x.at/&quot;\">L</a>" },
            { tag: "Zeilenumbruch", html: "a<br />b", ergebnis: "a<br>b" },
            { tag: "Ausrichtung und Start",
              html: "<ol start=\"3\"><li>c</li></ol><table><tr><td align=\"right\">1</td></tr></table>",
              ergebnis: "<ol start=\"3\"><li>c</li></ol><table><tr><td align=\"right\">1</td></tr></table>" },
            { tag: "Bild weg, Text bleibt", html: "<p>vor<img src=\"http://h/x.png\" alt=\"b\">nach</p>",
              ergebnis: "<p>vornach</p>" },
            { tag: "Bild im Bild wird Text", html: "<<img>img src=\"x\">",
              ergebnis: "&lt;img src=\"x\">" }
        ]
    }

    function test_markupBleibt(d) {
        compare(Anzeigetext.bereinigt(d.html), d.ergebnis)
    }

    function test_links_data() {
        return [
            { tag: "https", link: "https://gassenhupf.at/", offen: true },
            { tag: "http", link: "HTTP://gassenhupf.at/", offen: true },
            { tag: "mailto", link: "mailto:hallo@gassenhupf.at", offen: true },
            { tag: "javascript", link: "javascript:alert(1)", offen: false },
            { tag: "JavaScript", link: "JavaScript:alert(1)", offen: false },
            { tag: "file", link: "file:///etc/passwd", offen: false },
            { tag: "Leerraum davor", link: " javascript:alert(1)", offen: false },
            { tag: "relativ", link: "../../etc/passwd", offen: false }
        ]
    }

    function test_links(d) {
        compare(Anzeigetext.darfOeffnen(d.link), d.offen)
    }
}
