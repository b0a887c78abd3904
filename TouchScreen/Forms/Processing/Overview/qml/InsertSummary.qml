import QtQuick 2.12

// What one insert point of a channel is patched to, from its insert summary driver: the point's
// name ("Ins A", "Ins B" or "Insert"), the insert info's description under it and the info's image
// at the right while the insert is assigned; "Bypassed", and the image greyed, while the insert is
// bypassed, and the image greyed while a dynamics insert is. A channel without inserts shows the
// name only.
Item {
    id: summary
    objectName: "insertSummary"
    // A cInsertSummaryDriver, or null.
    property var driver: null
    // "Ins A", "Ins B" or "Insert".
    property string name: "Insert"
    property color textColour: "#d8dde2"
    property real scale: 1.0

    readonly property var info: driver !== null ? driver.insertInfo : null
    readonly property bool assigned: driver !== null && driver.assignedDriver.value
    readonly property bool bypassed: driver !== null && driver.bypassDriver.value
    readonly property string description: info !== null ? info.description : ""
    // Only the images a provider draws: the socket pictures have no art of their own here.
    readonly property string image: info !== null && assigned && info.imageSource.indexOf("image://") === 0
                                    ? info.imageSource : ""
    readonly property bool greyed: bypassed || (info !== null && info.bypassed === true)

    Text {
        objectName: "insertName"
        x: 3 * summary.scale
        y: 2 * summary.scale
        text: summary.name
        color: summary.textColour
        font.pixelSize: 11 * summary.scale
    }
    Text {
        objectName: "insertDescription"
        x: 3 * summary.scale
        y: 16 * summary.scale
        width: summary.width - x - (logo.visible ? logo.width + 4 * summary.scale : 3 * summary.scale)
        text: summary.description
        color: summary.assigned ? summary.textColour : "#7a848e"
        font.pixelSize: 10 * summary.scale
        lineHeight: 0.9
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Text {
        objectName: "insertBypassed"
        visible: summary.bypassed && summary.assigned
        anchors.right: parent.right
        anchors.rightMargin: 3 * summary.scale
        y: 2 * summary.scale
        text: "Bypassed"
        color: "#ffd040"
        font.pixelSize: 10 * summary.scale
    }
    // The picture only while there is one: most points have none.
    Loader {
        id: logo
        active: summary.image !== ""
        visible: active
        anchors.right: parent.right
        anchors.rightMargin: 3 * summary.scale
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3 * summary.scale
        width: Math.min(48 * summary.scale, summary.width / 2)
        height: Math.min(summary.height - 20 * summary.scale, width * 0.6)
        sourceComponent: Image {
            objectName: "insertImage"
            fillMode: Image.PreserveAspectFit
            source: summary.image
            opacity: summary.greyed ? 0.35 : 1.0
        }
    }
}
