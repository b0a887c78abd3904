import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

// The automatic mic mixer page: a top panel with the mode logo, "Assign" (opens the input-assign
// view) and the latching "Setup"; an overview row with one overview per mixer; below it the setup
// view while "Setup" is latched, else the selected block's channels. Everything is a driver or a
// list of the page's back end, over the touch screen's AMM manager.
Rectangle {
    id: form
    objectName: "ammForm"
    property var ammFormBackend: null
    property var ammManager: UI.ammManager
    readonly property string helpTag: "AMM"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool nomMode: ammManager !== null && ammManager.isNOMMode
    readonly property int numberOfAMMs: ammManager !== null ? ammManager.numberOfAMMs : 1
    readonly property bool controlsAllowed: ammFormBackend !== null && ammFormBackend.controlsPermission
    readonly property bool setupAllowed: ammFormBackend !== null && ammFormBackend.setupPermission
    property int selectedBlock: 0
    property bool setupLatched: false
    property bool assignOpen: false
    width: 1160
    height: 892
    color: "#1c2228"

    Row {
        id: topPanel
        x: 12; y: 10
        spacing: 12
        Label {
            objectName: "ammModeLogo"
            width: 200
            text: form.nomMode ? "NOM" : "Gain Sharing"
            color: "#ffffff"
            font.pixelSize: 24
            font.bold: true
        }
        Button {
            objectName: "ammAssignButton"
            width: 110; height: 40
            text: "Assign"
            onClicked: form.assignOpen = true
        }
        Button {
            objectName: "ammSetupButton"
            width: 110; height: 40
            text: "Setup"
            checkable: true
            checked: form.setupLatched
            onClicked: form.setupLatched = checked
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
            palette.buttonText: "white"
        }
    }
    Row {
        id: overviewRow
        objectName: "ammOverviewRow"
        x: 12; y: topPanel.y + topPanel.height + 12
        spacing: 8
        Repeater {
            objectName: "ammOverviews"
            model: form.ammFormBackend !== null ? form.numberOfAMMs : 0
            AMMOverview {
                mixer: index
                numberOfAMMs: form.numberOfAMMs
                controls: form.ammFormBackend.ammControls.get(index)
                blocks: form.ammFormBackend.ammBlocks
                selectedBlock: form.selectedBlock
                nomMode: form.nomMode
                controlsAllowed: form.controlsAllowed
                onBlockSelected: {
                    form.selectedBlock = block
                    form.setupLatched = false
                }
            }
        }
    }
    Loader {
        id: bottom
        objectName: "ammBottom"
        x: 12; y: overviewRow.y + overviewRow.height + 12
        sourceComponent: form.ammFormBackend === null ? null : form.setupLatched ? setupView : detailView
    }
    Component {
        id: setupView
        AMMSetup {
            backend: form.ammFormBackend.setupFormBackend
            nomMode: form.nomMode
            setupAllowed: form.setupAllowed
        }
    }
    Component {
        id: detailView
        AMMBlockDetail {
            block: form.ammFormBackend.ammBlocks.get(form.selectedBlock)
            nomMode: form.nomMode
            controlsAllowed: form.controlsAllowed
        }
    }
    Loader {
        objectName: "ammAssignView"
        anchors.fill: parent
        active: form.assignOpen && form.ammFormBackend !== null
        sourceComponent: AMMInputAssignForm {
            backend: form.ammFormBackend.inputAssignFormBackend
            onCloseRequested: form.assignOpen = false
        }
    }
}
