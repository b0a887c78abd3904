// The "Embedded Recall" form of the scene manager page's pop-up: the host scene's embedded recalls, the
// unit, target scene and delay of a new one, "Add" after the loop check and "Remove" of the selected entry.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Forms.Scenes 1.0
import Trelon 1.0
import ValueInterpreter 1.0

Rectangle {
    id: popup
    objectName: "EmbeddedRecallForm"
    property var backend: null
    // The host scene, 0-based; -1 while none is selected.
    property int sceneNumber: -1
    property bool sceneLocked: false
    property bool mayEdit: true
    // The dialog last shown, for tests and for the page's help.
    property string messageTitle: ""
    property string messageText: ""
    // Asked to close by its "Close" button; the page's pop-up closes then.
    signal closeRequested()
    width: 760
    height: 560
    color: "#1c2228"
    border.color: "#56616c"

    // Below a minute: seconds with one decimal place; from a minute: whole minutes, then the seconds.
    function formatDelay(delay) {
        if (delay < 15360)
            return Interpreter.interpretValueAndUnits(delay, JVCCFormat.TIME_8_DOT_8_SECONDS,
                                                      JVCCFormat.ONE_DECIMAL_PLACE, "")
        return Math.floor(delay / 15360) + "m " +
               Interpreter.interpretValue(delay % 15360, JVCCFormat.TIME_8_DOT_8_SECONDS,
                                          JVCCFormat.ONE_DECIMAL_PLACE) + "s"
    }
    function selectedUnitName() {
        if (backend === null || backend.units.count === 0)
            return ""
        var unit = backend.units.get(Math.max(0, backend.currentIndex))
        return unit !== null ? unit.name : ""
    }
    function showMessage(title, text) {
        messageTitle = title
        messageText = text
        message.open()
    }
    function add() {
        var unitName = selectedUnitName()
        if (backend.unitNameConflict(unitName)) {
            showMessage(qsTr("Unit name conflict"), qsTr("Please alter Unit Name in\nSetup / Config / Network"))
            return
        }
        var target = sceneField.value - 1
        var status = backend.checkForLoops(sceneNumber, unitName, target)
        if (status === EmbeddedRecall.LS_NO_LOOP)
            backend.storeEmbeddedRecall(sceneNumber, unitName, target, delayField.value)
        else if (status === EmbeddedRecall.LS_WARNING)
            showMessage(qsTr("Embedded Recall Loop Warning"), qsTr("Not All Units Could Be Reached"))
        else if (status === EmbeddedRecall.LS_LOOP_DETECTED)
            showMessage(qsTr("Loop Detected"), qsTr("Embedded Recall Loop Detected"))
        else
            showMessage(qsTr("Error"), qsTr("Error Searching for Recall Loops"))
    }

    // The units found now and the host scene's entries, each time the pop-up opens or its scene changes.
    function refresh() {
        if (backend !== null && sceneNumber >= 0) {
            backend.populateUnitsCombo()
            backend.setHostScene(sceneNumber)
        }
    }
    onSceneNumberChanged: refresh()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        Text {
            text: qsTr("Embedded Recall")
            color: "#e6e9ec"
            font.pixelSize: 20
        }
        ListView {
            id: recalls
            objectName: "embeddedRecallList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: -1
            model: popup.backend !== null ? popup.backend.embeddedRecalls : null
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                width: recalls.width
                height: 32
                color: ListView.isCurrentItem ? "#2f80c0" : (index % 2 === 0 ? "#1c2228" : "#20272e")
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.unitName + " - " + model.sceneName + " - " + popup.formatDelay(model.delayMS)
                    color: "#e6e9ec"
                    font.pixelSize: 16
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: recalls.currentIndex = index
                }
            }
        }
        GridLayout {
            columns: 2
            columnSpacing: 12
            Text { text: qsTr("Unit"); color: "#e6e9ec"; font.pixelSize: 16 }
            ComboBox {
                id: unitField
                objectName: "unitField"
                Layout.preferredWidth: 320
                model: popup.backend !== null ? popup.backend.units : null
                textRole: "name"
                currentIndex: popup.backend !== null ? popup.backend.currentIndex : 0
                onActivated: popup.backend.currentIndex = index
                popup.onClosed: if (popup.backend !== null) popup.backend.newUnitSelected()
            }
            Text { text: qsTr("Scene Number"); color: "#e6e9ec"; font.pixelSize: 16 }
            ColumnLayout {
                SpinBox {
                    id: sceneField
                    objectName: "sceneField"
                    from: popup.backend !== null ? popup.backend.minSceneNumber + 1 : 1
                    to: popup.backend !== null ? popup.backend.maxSceneNumber + 1 : 500
                    editable: true
                    onValueChanged: if (popup.backend !== null) popup.backend.setTargetScene(value - 1)
                }
                Text {
                    objectName: "selectedSceneName"
                    text: popup.backend !== null ? popup.backend.selectedSceneName : ""
                    color: "#b8c0c8"
                    font.pixelSize: 14
                }
            }
            Text { text: qsTr("Delay"); color: "#e6e9ec"; font.pixelSize: 16 }
            SpinBox {
                id: delayField
                objectName: "delayField"
                from: 0
                to: 61440
                stepSize: 128
                editable: false
                textFromValue: function(value) { return popup.formatDelay(value) }
            }
        }
        RowLayout {
            spacing: 10
            Button {
                objectName: "addButton"
                text: qsTr("Add")
                enabled: popup.backend !== null && popup.sceneNumber >= 0 && !popup.sceneLocked && popup.mayEdit
                onClicked: popup.add()
            }
            Button {
                objectName: "removeButton"
                text: qsTr("Remove")
                enabled: popup.backend !== null && recalls.count > 0 && !popup.sceneLocked && popup.mayEdit
                onClicked: popup.backend.deleteEmbeddedRecall(popup.sceneNumber, recalls.currentIndex)
            }
            Item { Layout.fillWidth: true }
            Button {
                text: qsTr("Close")
                onClicked: popup.closeRequested()
            }
        }
    }

    Popup {
        id: message
        objectName: "embeddedRecallMessage"
        anchors.centerIn: parent
        width: 420
        height: 180
        modal: true
        background: Rectangle { color: "#2a3138"; border.color: "#8a949e" }
        ColumnLayout {
            anchors.fill: parent
            Text { text: popup.messageTitle; color: "#e6e9ec"; font.pixelSize: 18 }
            Text { text: popup.messageText; color: "#e6e9ec"; font.pixelSize: 15 }
            Button { text: qsTr("OK"); onClicked: message.close() }
        }
    }
}
