import QtQuick 2.6
import QtMultimedia 5.6
import "../bausteine"
import "../plattform"

// Reading a QR code with the camera: the live view, whose frames QrLeser.kamera reads one
// at a time. The first code found goes to gelesen and the page closes. The camera runs only
// while the page is in front and the app is active, so that it is free for other apps and
// costs no battery otherwise. The page says when there is no camera, when the camera cannot
// be opened and when the picture is too dark.
Seite {
    id: seite
    objectName: "kamera"
    titel: "Code scannen"
    aktualisierbar: false

    property var gelesen: null
    property bool dunkel: false
    property bool gestoert: false
    // The page in front and the app active: the camera runs and its frames are read.
    readonly property bool laeuft: App.stapel.oben === seite && App.fenster !== null
                                   && App.fenster.imVordergrund
    readonly property var kamera: geraet.item ? geraet.item.kamera : null
    readonly property bool keineKamera: kamera === null
                                        || kamera.availability === Camera.Unavailable
                                        || kamera.availability === Camera.ResourceMissing
    readonly property string zustand: keineKamera ? "Keine Kamera gefunden"
        : gestoert || kamera.availability === Camera.Busy
          ? "Die Kamera lässt sich nicht öffnen: eine andere App benutzt sie, oder Gassenhupf darf sie nicht benutzen."
        : dunkel ? "Zu dunkel für den Code. Mehr Licht hilft."
        : "Halte die Kamera auf den QR-Code."

    function bildGelesen(text, zuDunkel) {
        if (!laeuft || gelesen === null) return
        if (text === "") {
            dunkel = zuDunkel
            return
        }
        var rueckruf = gelesen
        gelesen = null
        App.zurueck()
        rueckruf(text)
    }

    Component.onCompleted: QrLeser.kamera.gelesen.connect(bildGelesen)
    Component.onDestruction: QrLeser.kamera.gelesen.disconnect(bildGelesen)

    // The filter is the app's one; it reads only while this page shows the camera.
    Binding {
        target: QrLeser.kamera
        property: "active"
        value: seite.laeuft
    }

    // Only a camera that exists is opened: without one, there is nothing to ask for.
    Loader {
        id: geraet
        active: QtMultimedia.availableCameras.length > 0
        sourceComponent: Item {
            readonly property alias kamera: kamera
            Camera {
                id: kamera
                cameraState: seite.laeuft ? Camera.ActiveState : Camera.UnloadedState
                onError: seite.gestoert = true
                onCameraStatusChanged: {
                    if (cameraStatus !== Camera.ActiveStatus) return
                    seite.gestoert = false
                    // A code held close needs the focus to follow it.
                    if (focus.isFocusModeSupported(Camera.FocusContinuous))
                        focus.focusMode = Camera.FocusContinuous
                }
            }
        }
    }

    Titel {
        objectName: "kameraZustand"
        text: seite.zustand
        leise: !seite.keineKamera && !seite.gestoert
    }

    VideoOutput {
        objectName: "kameraBild"
        width: parent.width
        height: width
        visible: !seite.keineKamera
        source: seite.kamera
        autoOrientation: true
        fillMode: VideoOutput.PreserveAspectCrop
        filters: [QrLeser.kamera]
    }
}
