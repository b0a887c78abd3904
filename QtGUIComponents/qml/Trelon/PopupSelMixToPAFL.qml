import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// The pop-up that picks a PAFL bus's target mix: a mix type, and for all but the mains a mix
// number with the chosen mix's name ("Unavailable" beyond the configured mixes). Apply hands the
// number to the back end, Cancel puts the list back to the target; both close.
Popup {
    id: popup

    property var backend: null
    property string title: "Set Mix To PAFL"
    readonly property int mixType: backend !== null ? backend.mixTypes.value : 0
    readonly property bool isMain: mixType === SelMixToPAFLBackend.MONO_MAIN
    property int number: 0
    readonly property var chosenChannel: {
        if (backend === null)
            return null
        var list = backend.getChannelsForType(mixType)
        return list !== null ? list.get(number) : null
    }

    modal: true
    width: 420
    height: 320
    onOpened: number = backend !== null ? backend.selectedMixNumber : 0
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a626b" }

    Column {
        anchors.fill: parent
        spacing: 12
        Label { objectName: "paflPopupTitle"; text: popup.title; color: "#ffffff"; font.pixelSize: 18 }
        Label { text: "Mix Type"; color: "#d0d8e0"; font.pixelSize: 15 }
        ComboBox {
            objectName: "paflMixTypeList"
            width: 300
            model: popup.backend !== null ? popup.backend.mixTypes.descriptions.list() : []
            currentIndex: popup.backend !== null ? popup.backend.mixTypes.currentIndex : -1
            onActivated: popup.backend.mixTypes.currentIndex = index
        }
        SpinBox {
            id: numberBox
            objectName: "paflMixNumber"
            visible: !popup.isMain
            from: 0
            to: popup.backend !== null ? Math.max(0, popup.backend.maximumMixesCount - 1) : 0
            value: popup.number
            textFromValue: function (v) { return String(v + 1) }
            onValueModified: popup.number = value
        }
        Label {
            objectName: "paflMixName"
            visible: !popup.isMain
            text: popup.backend === null || popup.number >= popup.backend.configuredMixesCount
                  || popup.chosenChannel === null ? "Unavailable" : popup.chosenChannel.name
            color: "#ffffff"
            font.pixelSize: 15
        }
        Row {
            spacing: 12
            Button {
                objectName: "paflApplyButton"
                text: "Apply"
                onClicked: { popup.backend.apply(popup.number); popup.close() }
            }
            Button {
                objectName: "paflCancelButton"
                text: "Cancel"
                onClicked: { popup.backend.reset(); popup.close() }
            }
        }
    }
}
