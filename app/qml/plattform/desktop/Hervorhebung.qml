import QtQuick 2.6

// Text that stands out: a number, a code, a name, a sentence that matters; here in bold.
// Size and colour come from the page.
Text {
    font.bold: true
}
