import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// The ganging page: the sixteen gang tabs (highlighted while in use), the members and attributes
// of the gang being edited, and Apply and Cancel, which alone reach the engine.
Rectangle {
    id: form
    objectName: "GangingForm"
    property var backend: null
    property int pendingGang: -1
    color: "#101418"

    function chooseGang(gang) {
        if (backend === null || gang === backend.currentGangIndex)
            return
        if (backend.formIsDirty) {
            form.pendingGang = gang
            unsavedHolder.active = true
            unsavedHolder.item.dialog.open()
            return
        }
        backend.currentGangIndex = gang
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        // The sixteen tabs share the page's width, none wider than 56: in a narrow screen they
        // give up width rather than run past its edge.
        RowLayout {
            objectName: "Gang Tabs"
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: form.backend !== null ? form.backend.tabs.tabs : null
                TabBarButton {
                    objectName: "Gang Tab " + qtObject.name
                    text: qtObject.name
                    Layout.fillWidth: true
                    Layout.maximumWidth: 56
                    Layout.minimumWidth: 32
                    Layout.preferredWidth: 56
                    // Two digits stay whole however narrow the tab.
                    leftPadding: 2
                    rightPadding: 2
                    chosen: form.backend !== null && form.backend.currentGangIndex === qtObject.tabId
                    palette.button: qtObject.highlight ? "#3c6e9e" : "#2a3038"
                    // The page is dark: the numbers take the pages' light text.
                    palette.buttonText: "#d0d8e0"
                    onClicked: {
                        checked = Qt.binding(function () {
                            return form.backend !== null && form.backend.currentGangIndex === qtObject.tabId
                        })
                        form.chooseGang(qtObject.tabId)
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            GangChannelSelectionPanel {
                id: members
                Layout.fillWidth: true
                Layout.fillHeight: true
                backend: form.backend
                onRivalFound: {
                    rivalHolder.active = true
                    rivalHolder.item.dialog.rival = gang
                    rivalHolder.item.dialog.open()
                }
            }
            GangAttributesPanel {
                Layout.preferredWidth: 340
                Layout.fillHeight: true
                backend: form.backend
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "Gang Information"
                Layout.fillWidth: true
                color: "#f0c040"
                text: form.backend === null ? ""
                      : form.backend.gangIsFull ? "Gang Is Full"
                      : form.backend.gangHasMissingMembers
                        ? "This gang contains channels which are not part of the current\nmixer config - pressing Apply will remove them from the gang"
                        : ""
            }
            Button {
                objectName: "Apply Gang Button"
                text: "Apply"
                enabled: form.backend !== null && form.backend.applyEnabled
                onClicked: form.backend.applyButtonPressed()
            }
            Button {
                objectName: "Cancel Gang Button"
                text: "Cancel"
                enabled: form.backend !== null && form.backend.formIsDirty
                onClicked: form.backend.resetButtonPressed()
            }
        }
    }

    // Made when first needed: the page opens without them.
    Loader {
        id: unsavedHolder
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            property alias dialog: unsaved
            Dialog {
                id: unsaved
                objectName: "Unsaved Changes"
                title: "Unsaved Changes"
                modal: true
                anchors.centerIn: parent
                Label { text: "Settings for this gang have not been applied.\n\nWhat would you like to do?" }
                footer: DialogButtonBox {
                    Button { objectName: "Unsaved Apply"; text: "Apply"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
                    Button { objectName: "Unsaved Discard"; text: "Discard"; DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                             onClicked: { form.backend.resetButtonPressed(); form.backend.currentGangIndex = form.pendingGang; unsaved.close() } }
                    Button { objectName: "Unsaved Cancel"; text: "Cancel"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
                }
                onAccepted: {
                    form.backend.applyButtonPressed()
                    form.backend.currentGangIndex = form.pendingGang
                }
            }
        }
    }
    Loader {
        id: rivalHolder
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            property alias dialog: rivalWarning
            Dialog {
                id: rivalWarning
                objectName: "Channel Already In Gang"
                property int rival: 0
                title: "Channel Already In Gang"
                modal: true
                anchors.centerIn: parent
                standardButtons: Dialog.Ok
                Label { text: "This channel is already part of gang " + (rivalWarning.rival + 1) }
            }
        }
    }
}
