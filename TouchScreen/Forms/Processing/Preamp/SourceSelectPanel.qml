// The channel's source: a type from the list box, an index in that type's list, apply and cancel
// while the choice differs from the patch. The stereo PAFL output is warned against.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "sourceSelectPanel"
    property var backend: null
    readonly property var types: backend !== null ? backend.sourceSelectBackend : null
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        Label { text: "Source"; color: "#d0d8e0" }
        ComboBox {
            objectName: "sourceTypeList"
            width: parent.width
            model: panel.types !== null ? panel.types.descriptions : 0
            textRole: "qtVariant"
            currentIndex: panel.types !== null ? panel.types.currentIndex : -1
            onActivated: panel.types.currentIndex = index
        }
        SpinBox {
            objectName: "sourceIndex"
            from: 0
            to: 95
            value: panel.backend !== null ? panel.backend.selectedSourceIndex : 0
            onValueModified: panel.backend.selectedSourceIndex = value
        }
        Label {
            objectName: "paflWarning"
            visible: panel.types !== null && panel.types.value === 8
            text: "Do not PAFL this!"
            color: "#ff6060"
        }
        Row {
            spacing: 6
            Button {
                objectName: "sourceCancel"
                text: "Cancel"
                enabled: panel.backend !== null && panel.backend.dirty
                onClicked: panel.backend.cancel()
            }
        }
    }
    // The page copies the current index into its chosen one.
    Connections {
        target: panel.backend
        function onCurrentSourceIndexChanged(index) { panel.backend.selectedSourceIndex = index }
    }
}
