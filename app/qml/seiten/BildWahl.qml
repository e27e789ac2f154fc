import QtQuick 2.6
import Qt.labs.folderlistmodel 2.1
import "../bausteine"
import "../plattform"

// Picking a picture from the phone's folders: it opens where the last picture was picked,
// else in the Pictures folder, and shows the newest pictures first as thumbnails. The
// page hands the chosen path to gewaehlt and closes.
Seite {
    id: seite
    objectName: "bildWahl"
    titel: "Bild wählen"
    aktualisierbar: false

    property var gewaehlt: null
    property url ordner
    readonly property string pfad: String(ordner).replace(/^file:\/\//, "")
    // The folder above, from the path itself: the folder model tells it only once it has
    // read the folder, and not at all for some, so the way up was sometimes missing.
    readonly property string hoeher: pfad.replace(/\/[^\/]+\/?$/, "") || "/"
    readonly property bool hochMoeglich: pfad !== "" && pfad !== "/"
    // Only a folder read to its end is empty: the model has nothing until it is.
    readonly property bool ohneBilder: bilder.count === 0
                                       && !QrLeser.hatDateien(ordner, muster)
    readonly property var muster: ["*.png", "*.jpg", "*.jpeg", "*.PNG", "*.JPG", "*.JPEG", "*.bmp",
                                   "*.gif", "*.webp"]

    function waehlen(pfad) {
        var rueckruf = seite.gewaehlt
        anfrage("einstellungen_setzen", { bildordner: seite.pfad })
        App.zurueck()
        if (rueckruf) rueckruf(pfad)
    }

    Component.onCompleted: {
        ordner = QrLeser.bildordner("")
        anfrage("einstellungen", {}, function (e) {
            if (typeof e.bildordner === "string") seite.ordner = QrLeser.bildordner(e.bildordner)
        })
    }

    FolderListModel {
        id: ordnerListe
        folder: seite.ordner
        showFiles: false
        showDotAndDotDot: false
    }

    // QDir's order by time puts the newest first.
    FolderListModel {
        id: bilder
        folder: seite.ordner
        nameFilters: seite.muster
        showDirs: false
        sortField: FolderListModel.Time
    }

    Titel {
        objectName: "bildPfad"
        text: seite.pfad
        groesse: "klein"
        leise: true
        wrapMode: Text.WrapAnywhere
    }

    Karte {
        abstand: 0
        visible: seite.hochMoeglich || ordnerListe.count > 0
        Zeile {
            objectName: "bildOrdnerHoch"
            titel: "‹  Übergeordneter Ordner"
            klickbar: true
            visible: seite.hochMoeglich
            trennlinie: ordnerListe.count > 0
            onGeklickt: seite.ordner = QrLeser.bildordner(seite.hoeher)
        }
        Repeater {
            model: ordnerListe
            Zeile {
                objectName: "ordner_" + fileName
                titel: "▸  " + fileName
                klickbar: true
                trennlinie: index < ordnerListe.count - 1
                onGeklickt: seite.ordner = fileURL
            }
        }
    }

    Grid {
        id: raster
        objectName: "bildRaster"
        width: parent.width
        columns: 3
        spacing: Stil.klein
        readonly property real kachel: (width - (columns - 1) * spacing) / columns

        Repeater {
            model: bilder
            Item {
                objectName: "datei_" + fileName
                width: raster.kachel
                height: raster.kachel + beschriftung.height
                Rectangle {
                    id: rahmen
                    width: raster.kachel
                    height: raster.kachel
                    radius: Stil.radiusKlein
                    color: Stil.linie
                    clip: true
                    Image {
                        id: vorschau
                        anchors.fill: parent
                        source: fileURL
                        sourceSize.width: raster.kachel
                        sourceSize.height: raster.kachel
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        // Thumbnails stay out of the shared picture cache: a folder of
                        // photos would crowd it, and its entries outlive the page.
                        cache: false
                    }
                    Titel {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Stil.eng
                        visible: vorschau.status === Image.Error
                        text: "Bild kann nicht gelesen werden"
                        horizontalAlignment: Text.AlignHCenter
                        groesse: "klein"
                        leise: true
                    }
                }
                Column {
                    id: beschriftung
                    anchors.top: rahmen.bottom
                    width: parent.width
                    Repeater {
                        model: [fileName, Qt.formatDate(fileModified, "d.M.yyyy")]
                        Titel {
                            text: modelData
                            groesse: "klein"
                            leise: true
                            wrapMode: Text.NoWrap
                            elide: Text.ElideMiddle
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: seite.waehlen(filePath)
                }
            }
        }
    }

    Titel {
        objectName: "keineBilder"
        visible: seite.ohneBilder
        text: "In diesem Ordner sind keine Bilder."
        leise: true
    }
}
