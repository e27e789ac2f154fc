import QtQuick 2.6
import Sailfish.Silica 1.0

// Text that stands out: a number, a code, a name, a sentence that matters. The phone sets
// nothing in bold: a Label in the Theme's font; size and colour come from the page (Stil,
// from the Theme).
Label {
}
