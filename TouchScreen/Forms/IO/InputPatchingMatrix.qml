import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The Inputs tab of the I/O page: sockets of five locations against the input channels and the
// mixes' external inputs, in a pinch-zoom area with the socket tabs above and the channel tabs on the
// left. Patch mode (a "Patch" button of the I/O page held, or Shift in the editor) turns drags into
// runs; "confirmPopup" asks before a used channel is taken over.
Item {
    id: page
    objectName: "inputPatchingMatrixPage"
    property string helpTag: "IO-Inputs"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var ioFormBackend: null
    property alias patchMatrixType: matrix.type
    property alias zoomFactor: frame.zoomFactor
    property alias havePermission: matrix.havePermission
    property Item popupParent: page
    property alias editorScaler: frame.editorScaler
    // Held by the I/O page's "Patch" buttons, or by Shift in the editor.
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
    function selectUSBSubTab() { matrix.socketLocationTabActivated(4, true) }

    PatchingMatrixFrame {
        id: frame
        anchors.fill: parent
        matrix: matrix
        rowHeaderCells: 5
        assignMode: page.assignMode
    }
    InputMatrix {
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
            open(channel.ShortName + " is already assigned to " + channel.AssignmentString
                 + "!\nDo you want to reassign it to " + socket.Name + "?", channel, socket, false)
        }
        function showMultipleConfirmationMessage(messageString) { open(messageString, null, null, true) }
    }
}
