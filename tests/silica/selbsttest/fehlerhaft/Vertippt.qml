import QtQuick 2.6
import Sailfish.Silica 1.0

// A page with a misspelt property (titel for title): must not load.
Page {
    PageHeader {
        titel: "Vertippt"
    }
}
