// The copy-filter form: the scene list with source and target badges, All, None and Range, the
// "All Scenes" / "Current Cue List" choice, and Apply or Cancel.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

Popup {
    id: popup
    property var backend: null
    readonly property int targetCount: backend !== null ? backend.targetScenes.count : 0
    width: 720
    height: 620
    modal: true
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: "#1c2228"; border.color: "#56616c" }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        RowLayout {
            spacing: 6
            RadioButton {
                objectName: "allScenesChoice"
                text: qsTr("All Scenes")
                checked: popup.backend !== null && !popup.backend.viewingCueList
                onToggled: if (checked) popup.backend.viewingCueList = false
            }
            RadioButton {
                objectName: "cueListChoice"
                text: qsTr("Current Cue List")
                checked: popup.backend !== null && popup.backend.viewingCueList
                onToggled: if (checked) popup.backend.viewingCueList = true
            }
        }
        ListView {
            id: list
            objectName: "copyFilterList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Rows only while the pop-up shows: closed, it makes none for the page it lies over.
            model: popup.visible && popup.backend !== null ? popup.backend.scenes : null
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                width: list.width
                height: 30
                color: index % 2 === 0 ? "#1c2228" : "#20272e"
                opacity: model.allowed && !model.locked ? 1.0 : 0.5
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.number + ") " + model.name
                    color: "#e6e9ec"
                    font.pixelSize: 15
                }
                Rectangle {
                    objectName: "sourceBadge"
                    visible: model.sourceScene === true
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    anchors.verticalCenter: parent.verticalCenter
                    width: 60; height: 22; radius: 3
                    color: "#2f80c0"
                    Text { anchors.centerIn: parent; text: qsTr("Copy"); color: "white" }
                }
                Rectangle {
                    objectName: "targetBadge"
                    visible: model.targetScene === true
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    anchors.verticalCenter: parent.verticalCenter
                    width: 60; height: 22; radius: 3
                    color: "#3fa34d"
                    Text { anchors.centerIn: parent; text: qsTr("Paste"); color: "white" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (!model.sourceScene && model.allowed && !model.locked) model.targetScene = !model.targetScene
                }
            }
        }
        RowLayout {
            spacing: 6
            Button { objectName: "selectAllButton"; text: qsTr("All"); onClicked: popup.backend.selectAll() }
            Button { objectName: "selectNoneButton"; text: qsTr("None"); onClicked: popup.backend.selectNone() }
            Button { objectName: "selectRangeButton"; text: qsTr("Range"); onClicked: rangePopup.open() }
        }
        Text {
            objectName: "copyFilterText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: "#c8ced4"
            font.pixelSize: 15
            text: qsTr("Copying Recall Filters from:") + " " + (popup.backend !== null ? popup.backend.sourceSceneName : "")
                  + "\n" + (popup.targetCount > 0
                            ? popup.targetCount + " " + qsTr("scenes selected to paste into. Press apply to paste.")
                            : qsTr("Select target scenes to paste into."))
        }
        RowLayout {
            spacing: 6
            Button {
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: popup.targetCount > 0
                onClicked: {
                    popup.backend.apply()
                    popup.close()
                }
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: {
                    popup.backend.cancel()
                    popup.close()
                }
            }
        }
    }

    Popup {
        id: rangePopup
        objectName: "rangePopup"
        anchors.centerIn: parent
        modal: true
        width: 360
        height: 160
        background: Rectangle { color: "#262e36"; border.color: "#56616c" }
        GridLayout {
            anchors.fill: parent
            columns: 2
            Text { text: qsTr("From"); color: "#e6e9ec" }
            SpinBox { id: fromBox; objectName: "rangeFrom"; from: 1; to: 500; value: 1
                      onValueModified: if (toBox.value < value) toBox.value = value }
            Text { text: qsTr("To"); color: "#e6e9ec" }
            SpinBox { id: toBox; objectName: "rangeTo"; from: fromBox.value; to: 500; value: 1 }
            Button {
                objectName: "rangeApply"
                text: qsTr("Ok")
                onClicked: {
                    popup.backend.selectRange(fromBox.value, toBox.value)
                    rangePopup.close()
                }
            }
        }
    }
}
