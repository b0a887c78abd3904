import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The show-recall question after the login. No show can be recalled before the show files exist,
// so the switch stays off and the list empty; "Continue" goes on without a recall. It closes
// itself when the interface is released.
Popup {
    id: popup
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose

    property var backend: null
    property var application: null
    visible: popup.backend !== null && popup.backend.showRecallPromptOpen && _inhibit
    ColumnLayout {
        spacing: 12
        RowLayout {
            Label { text: "Recall A Show"; font.pixelSize: 24 }
            Switch {
                id: recallSwitch
                objectName: "recallShowSwitch"
                text: checked ? "On" : "Off"
                checked: false
                enabled: false
            }
        }
        TabBar {
            objectName: "showLocationTabs"
            Repeater {
                // The console's own shows only online.
                model: popup.application !== null && !popup.application.runningOffline
                       ? ["Ostrand", "Ostrand USB", "Tarquel"] : ["Ostrand", "Ostrand USB"]
                TabButton { text: modelData; width: implicitWidth + 24 }
            }
        }
        ListView {
            objectName: "showList"
            Layout.preferredWidth: 480
            Layout.preferredHeight: 160
            model: 0
        }
        RowLayout {
            Button {
                objectName: "showRecallBack"
                text: "Back"
                onClicked: popup.backend.backFromShowRecall()
            }
            Button {
                objectName: "showRecallContinue"
                text: "Continue"
                enabled: !recallSwitch.checked
                onClicked: popup.backend.continueConnection(recallSwitch.checked)
            }
        }
    }
}
