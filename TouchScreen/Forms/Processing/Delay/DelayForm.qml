import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// The delay page: the family tabs (while a mix output is selected), the grid of the current
// family's cells and the options that choose how a delay reads.
Rectangle {
    id: page
    objectName: "DelayForm"
    property var backend: null
    property var channel: null
    color: "#101418"
    readonly property bool mixSelected: channel !== null && channel !== undefined && channel.isMixOutput
    readonly property var currentTab: backend !== null ? backend.tabs.currentTab : null
    readonly property int tabId: currentTab !== null ? currentTab.tabId : -1
    readonly property var family: {
        if (backend === null)
            return null
        switch (tabId) {
        case 0: return backend.inputDelayFormBackend
        case 1: return backend.groupDelayFormBackend
        case 2: return backend.auxDelayFormBackend
        case 3: return backend.mainDelayFormBackend
        case 4: return backend.matrixDelayFormBackend
        }
        return null
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Row {
                objectName: "Delay Family Tabs"
                spacing: 4
                visible: page.mixSelected
                Repeater {
                    model: page.backend !== null ? page.backend.tabs.tabs : null
                    TabBarButton {
                        objectName: "delayTab" + qtObject.tabId
                        text: qtObject.name
                        visible: qtObject.visible
                        enabled: qtObject.enabled
                        chosen: page.tabId === qtObject.tabId
                        onClicked: page.backend.tabs.currentIndex = index
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: optionsButton
                objectName: "Delay Options Button"
                text: (page.mixSelected ? "Mix" : "Input") + " Delay Options"
                // The style's label cut the name at a fractional screen scale.
                contentItem: ControlName {
                    control: optionsButton
                    horizontalAlignment: Text.AlignHCenter
                    color: optionsButton.palette.buttonText
                }
                onClicked: options.open()
            }
        }
        DelayChannelGrid {
            id: grid
            Layout.fillWidth: true
            Layout.fillHeight: true
            family: page.family
            unitsBackend: page.backend !== null ? page.backend.unitsBackend : null
            mixUnits: page.tabId > 0
            covered: options.visible
        }
    }

    DelayOptionsPopup {
        id: options
        unitsBackend: page.backend !== null ? page.backend.unitsBackend : null
        mixSelected: page.mixSelected
    }
}
