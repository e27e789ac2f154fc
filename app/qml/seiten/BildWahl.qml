import QtQuick 2.6
import Qt.labs.folderlistmodel 2.1
import "../bausteine"

// Picking a picture from the phone's folders. The page hands the chosen path to
// gewaehlt and closes.
Seite {
    id: seite
    objectName: "bildWahl"
    titel: "Bild wählen"

    property var gewaehlt: null
    property alias ordner: dateien.folder

    FolderListModel {
        id: dateien
        nameFilters: ["*.png", "*.jpg", "*.jpeg", "*.PNG", "*.JPG", "*.JPEG", "*.bmp", "*.gif", "*.webp"]
        showDirsFirst: true
        showDotAndDotDot: false
        sortField: FolderListModel.Name
    }

    Titel {
        text: String(dateien.folder).replace(/^file:\/\//, "")
        groesse: "klein"
        leise: true
        wrapMode: Text.WrapAnywhere
    }

    Karte {
        abstand: 0
        Zeile {
            titel: "‹  Übergeordneter Ordner"
            pfeil: true
            visible: String(dateien.parentFolder) !== ""
            onGeklickt: dateien.folder = dateien.parentFolder
        }
        Repeater {
            model: dateien
            Zeile {
                objectName: "datei_" + fileName
                titel: (fileIsDir ? "▸  " : "") + fileName
                untertitel: fileIsDir ? "Ordner" : Stil.zahl(Math.ceil(fileSize / 1024)) + " KB"
                pfeil: true
                trennlinie: index < dateien.count - 1
                onGeklickt: {
                    if (fileIsDir) {
                        dateien.folder = fileURL
                        return
                    }
                    var rueckruf = seite.gewaehlt
                    var pfad = filePath
                    App.zurueck()
                    if (rueckruf) rueckruf(pfad)
                }
            }
        }
        Titel {
            visible: dateien.count === 0
            text: "In diesem Ordner sind keine Bilder."
            leise: true
        }
    }
}
