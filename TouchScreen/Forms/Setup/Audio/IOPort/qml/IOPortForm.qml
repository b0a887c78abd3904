import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import Trelon 1.0
import "qrc:/qml/Trelon"

// The Audio tab's "I/O Port" page: a tab per I/O port slot and, under it, the panel of the current
// slot, titled with the card's name and version and holding the card's own page, chosen by the
// card's type once the panel is made. A hidden panel's page loads in the background.
Rectangle {
    id: form
    objectName: "ioPortForm"
    property var backend: null
    readonly property string helpTag: "IOPort"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property int currentTabId: tabModel !== null && tabModel.currentTab !== null ? tabModel.currentTab.tabId : -1
    readonly property var cards: UI.optionCardManager !== null ? UI.optionCardManager.optionCards : null
    color: "#1c2228"

    // The card page of each type: its file and the property that takes the slot's page back end.
    readonly property var cardPages: ({
        0: { url: "NoOptionCardForm.qml" },
        2: { url: "RUVOptionCardForm.qml", prop: "ruvOptionCardFormBackend" },
        3: { url: "MADIOptionCardForm.qml", prop: "madiOptionCardFormBackend" },
        8: { url: "WavesOptionCardForm.qml" },
        10: { url: "AESXLROptionCardForm.qml", prop: "aesXLROptionCardFormBackend" },
        11: { url: "AESXLROptionCardForm.qml", prop: "aesXLROptionCardFormBackend" },
        12: { url: "AESXLROptionCardForm.qml", prop: "aesXLROptionCardFormBackend" },
        13: { url: "AESXLROptionCardForm.qml", prop: "aesXLROptionCardFormBackend" },
        14: { url: "MADIMk2OptionCardForm.qml", prop: "madiMk2OptionCardFormBackend" },
        15: { url: "KQOptionCardForm.qml", prop: "kqOptionCardFormBackend" }
    })

    function cardAt(index) {
        return cards !== null && index < cards.count ? cards.get(index) : null
    }

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        color: "#000000"
        Row {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            Repeater {
                model: form.tabModel !== null ? form.tabModel.tabs : 0
                TabBarButton {
                    objectName: "ioPortTab" + qtObject.tabId
                    height: bar.height - 4
                    text: qtObject.name
                    visible: qtObject.visible
                    enabled: qtObject.enabled
                    chosen: form.currentTabId === qtObject.tabId
                    onClicked: form.tabModel.currentIndex = index
                }
            }
        }
    }

    Repeater {
        model: form.backend !== null ? form.backend.ioPortBackends : 0
        Rectangle {
            id: panel
            objectName: "ioPortPanel" + index
            readonly property var slotBackend: qtObject
            readonly property var card: form.cardAt(index)
            visible: form.currentTabId === index
            anchors.top: bar.bottom
            anchors.left: form.left
            anchors.right: form.right
            anchors.bottom: form.bottom
            anchors.margins: 8
            color: "#242c34"
            border.color: "#3a4450"
            radius: 4
            Label {
                id: title
                objectName: "ioPortTitle" + index
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 8
                text: panel.card === null ? ""
                      : panel.card.name + (panel.card.version !== "" ? " " + panel.card.version : "")
                color: "#d0d8e0"
                font.pixelSize: 24
            }
            Loader {
                id: loader
                objectName: "ioPortLoader" + index
                anchors.top: title.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                asynchronous: !panel.visible
                Component.onCompleted: {
                    var entry = panel.card !== null ? form.cardPages[panel.card.type] : undefined
                    if (entry === undefined)
                        return
                    var properties = {}
                    if (entry.prop !== undefined)
                        properties[entry.prop] = panel.slotBackend.backend
                    setSource(entry.url, properties)
                }
            }
        }
    }
}
