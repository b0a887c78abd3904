import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "Tie Lines" tab of the I/O page: the input sockets of five locations feeding the output
// sockets of six straight, past the channels. Patch mode turns drags into runs; "confirmPopup" asks
// before an output socket that has a source is given another.
Item {
    id: page
    objectName: "tieLinePatchingMatrixPage"
    property string helpTag: "IO-TieLines"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var ioFormBackend: null
    property alias patchMatrixType: matrix.type
    property alias zoomFactor: frame.zoomFactor
    property alias havePermission: matrix.havePermission
    property Item popupParent: page
    property alias editorScaler: frame.editorScaler
    property bool assignMode: false
    property var vsModeDriver: ioFormBackend !== null && ioFormBackend.soundCheckBackend !== undefined
                               && ioFormBackend.soundCheckBackend !== null
                               ? ioFormBackend.soundCheckBackend.modeDriver : UI.virtualSoundCheckModeDriver
    readonly property var preferences: UI.preferences
    readonly property bool assignModeOn: preferences !== null && preferences.ioAssignMode
    property alias matrix: matrix
    property alias confirmPopup: confirmPopup

    signal auto()
    signal clear()

    function zoomIn() { frame.zoomIn() }
    function zoomMid() { frame.zoomMid() }
    function zoomOut() { frame.zoomOut() }

    PatchingMatrixFrame {
        id: frame
        anchors.fill: parent
        matrix: matrix
        rowHeaderCells: 2
        assignMode: page.assignMode
    }
    TieLineMatrix {
        id: matrix
        parent: frame.gridArea
        cellSize: frame.cell
        mayAssign: page.assignMode || !page.assignModeOn
        dragAssignActive: page.assignModeOn && page.assignMode
        radioMode: page.preferences !== null && page.preferences.ioRadioMode
        vsModeDriver: page.vsModeDriver
        warnReassign: page.preferences !== null && page.preferences.ioConfirmReassign
        columnHeaderSurface: frame.columnHeaderSurface
        rowHeaderSurface: frame.rowHeaderSurface
        transform: [
            Scale { xScale: frame.zoomFactor; yScale: frame.zoomFactor },
            Translate { x: frame.tx; y: frame.ty }
        ]
        Component.onCompleted: updateChildren()
    }
    PatchingMatrixLinks { matrix: matrix; ioFormBackend: page.ioFormBackend }

    PatchingConfirmPopup {
        id: confirmPopup
        parent: page.popupParent
        matrix: matrix
        function showConfirmationMessage(channel, socket) {
            open(socket.Name + " is already assigned to " + socket.AssignmentsDescription
                 + "!\nDo you want to reassign it to " + channel.name + "?", channel, socket, false)
        }
        function showMultipleConfirmationMessage(messageString) { open(messageString, null, null, true) }
    }
}
