// The channel's source: a type from the list box, then one of that type's sources (a pair on a
// stereo channel), applied or cancelled while the choice differs from the patch. The stereo PAFL
// output is warned against.
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

Rectangle {
    id: panel
    objectName: "sourceSelectPanel"
    property var backend: null
    readonly property var types: backend !== null ? backend.sourceSelectBackend : null
    readonly property int chosenType: types !== null ? types.value : 0
    // The chosen type's sources, named for the channel (read again as the channel changes).
    readonly property var sources: backend !== null && backend.channel !== null ? backend.sourceNames(chosenType) : []
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        width: panel.width - 12
        spacing: 6
        Label { text: "Source"; color: "#d0d8e0"; font.bold: true }
        ComboBox {
            objectName: "sourceTypeList"
            width: column.width
            model: panel.types !== null ? panel.types.descriptions : 0
            textRole: "qtVariant"
            currentIndex: panel.types !== null ? panel.types.currentIndex : -1
            onActivated: {
                panel.types.currentIndex = index
                // The patched type again: its patched source; another: its first.
                panel.backend.selectedSourceIndex = panel.types.value === panel.backend.currentSourceType
                                                    ? panel.backend.currentSourceIndex : 0
            }
        }
        ComboBox {
            id: sourceList
            objectName: "sourceList"
            width: column.width
            enabled: panel.sources.length > 0
            model: panel.sources
            displayText: panel.sources.length > 0 ? currentText : "None available"
            currentIndex: panel.backend !== null && panel.backend.selectedSourceIndex < panel.sources.length
                          ? panel.backend.selectedSourceIndex : -1
            onActivated: panel.backend.selectedSourceIndex = index
        }
        Label {
            objectName: "paflWarning"
            visible: panel.chosenType === 8
            text: "Do not PAFL this!"
            color: "#ff6060"
        }
        Row {
            spacing: 6
            Button {
                id: applyButton
                objectName: "sourceApply"
                text: "Apply"
                width: (column.width - 6) / 2
                contentItem: ControlName { control: applyButton; horizontalAlignment: Text.AlignHCenter; color: applyButton.palette.buttonText }
                enabled: panel.backend !== null && panel.backend.dirty && panel.sources.length > 0
                onClicked: panel.backend.applySelection()
            }
            Button {
                id: cancelButton
                objectName: "sourceCancel"
                text: "Cancel"
                width: (column.width - 6) / 2
                contentItem: ControlName { control: cancelButton; horizontalAlignment: Text.AlignHCenter; color: cancelButton.palette.buttonText }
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
