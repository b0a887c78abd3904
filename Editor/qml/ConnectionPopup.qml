import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// The show-recall question after the login. Only a user with the show-manager permission may
// switch the recall on; it switches off when the permission goes. The show list stays empty until
// the show files exist, so "Continue" goes on only without a recall. It closes itself when the
// interface is released.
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
                contentItem: ControlName { control: recallSwitch }
                checked: false
                enabled: popup.backend !== null && popup.backend.showRecallPermitted
                onEnabledChanged: if (!enabled) checked = false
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
