import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "Virtual SoundCheck" tab of the I/O page: the input channels against the virtual sound-check
// sockets, a cell marking each channel's virtual input. The zoom area has no tab bars; the port,
// range and mode controls of the virtual sound-check back end sit above it (components, so that a
// host may place them otherwise).
// "confirmPopup" lists the assignments a patch would break before it is made.
Item {
    id: page
    objectName: "virtualSoundcheckPatchingMatrixPage"
    property string helpTag: "IO-VirtualSoundcheck"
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
    // The port, range and mode controls of the I/O page's virtual sound-check back end.
    property Component controlsAbove: Component {
        VirtualSoundCheckControls {
            soundCheckBackend: page.ioFormBackend !== null && page.ioFormBackend.soundCheckBackend !== undefined
                               ? page.ioFormBackend.soundCheckBackend : null
            havePermission: page.havePermission
        }
    }
    property Component controlsBelow: null
    readonly property var preferences: UI.preferences
    readonly property bool assignModeOn: preferences !== null && preferences.ioAssignMode
    property alias matrix: matrix
    property alias confirmPopup: confirmPopup

    signal auto()
    signal clear()

    function zoomIn() { frame.zoomIn() }
    function zoomMid() { frame.zoomMid() }
    function zoomOut() { frame.zoomOut() }

    Loader {
        id: above
        objectName: "virtualSoundCheckControlsAbove"
        x: 0
        y: 0
        width: page.width
        sourceComponent: page.controlsAbove
    }
    Loader {
        id: below
        objectName: "virtualSoundCheckControlsBelow"
        x: 0
        width: page.width
        y: page.height - height
        sourceComponent: page.controlsBelow
    }
    PatchingMatrixFrame {
        id: frame
        x: 0
        y: above.height
        width: page.width
        height: page.height - above.height - below.height
        matrix: matrix
        rowHeaderCells: 5
        showTabs: false
        assignMode: page.assignMode
    }
    VirtualSoundCheckMatrix {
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
        // The matrix gives the whole text: the assignments the patch would break.
        function showConfirmationMessage(messageString, channel, socket) { open(messageString, channel, socket, false) }
        function showMultipleConfirmationMessage(messageString) { open(messageString, null, null, true) }
    }
}
