import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import UIManager 1.0

// The "RF Devices" page of Setup -> Config: the receiver systems' switches, every receiver channel
// of both makes with its node, device, channel, socket and status, the clean-ups, locate, adding a
// media-control receiver by address, the list's sort order, and the socket panel that associates
// the selected receiver channel with an input socket. Everything goes through the back end, which
// asks the receiver mirrors; the page only follows what they report.
Rectangle {
    id: form
    objectName: "externalDeviceBrowserForm"
    property var backend: null
    readonly property bool anySystem: backend !== null
                                      && (backend.shureDeviceDetectionEnabled || backend.sennheiserMediaControlEnabled)
    readonly property var rows: backend !== null ? backend.externalDeviceChannelsModel : null
    readonly property var selectedRow: rows !== null && backend.currentListIndex >= 0
                                       && backend.currentListIndex < rows.count ? rows.get(backend.currentListIndex) : null
    readonly property var locations: backend !== null ? backend.socketSourceListDriver : null
    readonly property var socketNumber: backend !== null ? backend.sourceNumberDriver : null
    color: "#1c2228"

    // One question with Yes and No; Yes runs the named action.
    Dialog {
        id: question
        objectName: "rfQuestion"
        property string action: ""
        property alias text: questionText.text
        modal: true
        anchors.centerIn: parent
        Label { id: questionText; objectName: "rfQuestionText"; color: "#d0d8e0"; font.pixelSize: 16 }
        footer: DialogButtonBox {
            Button { objectName: "rfQuestionYes"; text: "Yes"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
            Button { objectName: "rfQuestionNo"; text: "No"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        }
        onAccepted: form.run(action)
        function ask(heading, body, named) {
            title = heading
            text = body
            action = named
            open()
        }
    }
    function run(action) {
        switch (action) {
        case "enable":
            backend.enableShureDeviceDetectionButtonPressed(enableShure.checked)
            backend.enableSennheiserMediaControlButtonPressed(enableSennheiser.checked)
            break
        case "disableShure": backend.enableShureDeviceDetectionButtonPressed(false); break
        case "disableSennheiser": backend.enableSennheiserMediaControlButtonPressed(false); break
        case "unassignOffline": backend.unassignAllOfflineDevicesPressed(); break
        case "unassignAll": backend.unassignAllDevicesPressed(); break
        case "apply": backend.applyButtonTouched(); break
        }
    }

    // Both systems off: only the switches, applied together.
    Rectangle {
        id: enablePanel
        objectName: "rfEnablePanel"
        visible: !form.anySystem
        anchors.centerIn: parent
        width: 460
        height: 300
        color: "#26303a"
        border.color: "#3a4450"
        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Label { text: "Enable RF Devices"; color: "#ffffff"; font.pixelSize: 22 }
            Label { text: "Select devices to enable\n" + "and press Apply to start setup."; color: "#d0d8e0"; font.pixelSize: 16 }
            CheckBox { id: enableShure; objectName: "rfEnableShure"; text: "Shure"; palette.windowText: "#d0d8e0"
                       contentItem: ControlName { control: enableShure } }
            CheckBox { id: enableSennheiser; objectName: "rfEnableSennheiser"; text: "Sennheiser"; palette.windowText: "#d0d8e0"
                       contentItem: ControlName { control: enableSennheiser } }
            Row {
                spacing: 8
                Button {
                    objectName: "rfEnableApply"
                    text: "Apply"
                    onClicked: question.ask("Enable Device Detection",
                                            "Enable detection of\nselected RF Devices?\n\nNote, Console must be power-cycled to end detection.",
                                            "enable")
                }
                Button {
                    objectName: "rfEnableClose"
                    text: "Close"
                    onClicked: {
                        enableShure.checked = form.backend !== null && form.backend.shureDeviceDetectionEnabled
                        enableSennheiser.checked = form.backend !== null && form.backend.sennheiserMediaControlEnabled
                    }
                }
            }
        }
    }

    Item {
        id: browser
        objectName: "rfBrowser"
        visible: form.anySystem
        anchors.fill: parent
        anchors.margins: 8

        Label {
            id: listTitle
            text: "External RF Device Channels"
            color: "#ffffff"
            font.pixelSize: 20
        }
        Row {
            id: header
            anchors.top: listTitle.bottom
            anchors.topMargin: 6
            Repeater {
                model: [["Node", 0.18], ["Device", 0.22], ["Channel", 0.22], ["Assigned", 0.2], ["Status", 0.18]]
                Label { width: list.width * modelData[1]; text: modelData[0]; color: "#a0acb8"; font.pixelSize: 14 }
            }
        }
        ListView {
            id: list
            objectName: "rfDeviceChannelList"
            anchors.top: header.bottom
            anchors.topMargin: 4
            width: browser.width - 262
            height: 300
            clip: true
            spacing: 2
            model: form.rows
            currentIndex: form.backend !== null ? form.backend.currentListIndex : -1
            delegate: Rectangle {
                objectName: "rfRow" + index
                width: list.width
                height: 32
                color: index === list.currentIndex ? "#3c6e9a" : "#2a3038"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Label { objectName: "rfRowNode"; width: list.width * 0.18; elide: Text.ElideRight; text: qtObject.nodeName; color: "#ffffff" }
                    Label { objectName: "rfRowDevice"; width: list.width * 0.22; elide: Text.ElideRight; text: qtObject.deviceName; color: "#ffffff" }
                    Label { objectName: "rfRowChannel"; width: list.width * 0.22; elide: Text.ElideRight; text: qtObject.channelDescription; color: "#ffffff" }
                    Label { objectName: "rfRowAssigned"; width: list.width * 0.2; elide: Text.ElideRight; text: qtObject.audioSourceDescription; color: "#ffffff" }
                    Label {
                        objectName: "rfRowStatus"
                        width: list.width * 0.18
                        text: qtObject.statusDescription
                        color: qtObject.deviceTypeValid ? "#40c060" : "#e04040"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        form.backend.setCurrentListIndex(index)
                        form.backend.selectNewExternalDeviceChannelListItem(index)
                    }
                }
            }
        }
        Label {
            id: capacityWarning
            objectName: "rfCapacityWarning"
            anchors.top: list.bottom
            anchors.topMargin: 4
            readonly property bool shure: form.backend !== null && form.backend.shureDeviceCapacityExceeded
            readonly property bool sennheiser: form.backend !== null && form.backend.sennheiserMediaControlDeviceCapacityExceeded
            visible: shure || sennheiser
            color: "#ffb040"
            text: shure && sennheiser
                  ? "Device capacity exceeded! Try pressing \"Unassign All Offline\" and \"Clear Offline\" to free space"
                  : shure
                    ? "Shure device capacity exceeded! Try pressing \"Unassign All Offline\" and \"Clear Offline Devices\" to free space"
                    : "Sennheiser device capacity reached! Try pressing \"Unassign All Offline\" and \"Clear Offline Devices\" to free space"
        }
        Flow {
            id: buttons
            anchors.top: capacityWarning.bottom
            anchors.topMargin: 8
            width: list.width
            spacing: 6
            CheckBox {
                id: shureSwitch
                objectName: "rfShureSwitch"
                contentItem: ControlName { control: shureSwitch }
                text: "Shure"
                palette.windowText: "#d0d8e0"
                checked: form.backend !== null && form.backend.shureDeviceDetectionEnabled
                onToggled: {
                    if (checked) {
                        form.backend.enableShureDeviceDetectionButtonPressed(true)
                        return
                    }
                    checked = true
                    question.ask("Disable Shure Devices",
                                 "Disable communication with external Shure RF devices.\n\nAll associations between external device channels\nand sockets will be removed.\n\nNote: Console must be power-cycled to end device detection.",
                                 "disableShure")
                }
            }
            CheckBox {
                id: sennheiserSwitch
                objectName: "rfSennheiserSwitch"
                contentItem: ControlName { control: sennheiserSwitch }
                text: "Sennheiser"
                palette.windowText: "#d0d8e0"
                checked: form.backend !== null && form.backend.sennheiserMediaControlEnabled
                onToggled: {
                    if (checked) {
                        form.backend.enableSennheiserMediaControlButtonPressed(true)
                        return
                    }
                    checked = true
                    question.ask("Disable Sennheiser Devices",
                                 "Disable communication with external Sennheiser RF devices.\n\nAll associations between external device channels\nand sockets will be removed.",
                                 "disableSennheiser")
                }
            }
            Button {
                objectName: "rfLocate"
                text: "Locate Shure"
                enabled: form.selectedRow !== null && form.selectedRow.showLocateButton
                onClicked: form.backend.locateButtonPressed(form.selectedRow.externalDeviceIndex)
            }
            Button {
                objectName: "rfAddSennheiser"
                text: "Add Sennheiser Device"
                enabled: form.backend !== null && form.backend.sennheiserMediaControlEnabled
                onClicked: addDevice.open()
            }
            Button {
                objectName: "rfClearOffline"
                text: "Clear Offline Devices"
                onClicked: form.backend.clearOfflineDevicesPressed()
            }
            Button {
                objectName: "rfUnassignOffline"
                text: "Unassign All Offline"
                onClicked: question.ask("Unassign All Offline",
                                        "Unassign all associations between\nOffline external device channels and sockets?",
                                        "unassignOffline")
            }
            Button {
                objectName: "rfUnassignAll"
                text: "Unassign All"
                onClicked: question.ask("Unassign All",
                                        "Unassign all associations between\nexternal device channels and sockets?",
                                        "unassignAll")
            }
            Button {
                objectName: "rfOptions"
                text: "Options"
                onClicked: options.open()
            }
        }

        // The socket of the selected receiver channel.
        Rectangle {
            id: socketPanel
            objectName: "rfSocketPanel"
            anchors.left: list.right
            anchors.leftMargin: 12
            anchors.top: list.top
            width: 250
            height: 300
            clip: true
            color: "#20262d"
            border.color: "#3a4450"
            readonly property bool typeValid: form.selectedRow !== null && form.selectedRow.deviceTypeValid
            Column {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                Label { text: "Associate Device Channel"; color: "#ffffff"; font.pixelSize: 16 }
                ComboBox {
                    objectName: "rfSocketLocation"
                    width: parent.width
                    visible: socketPanel.typeValid
                    model: form.locations !== null ? form.locations.descriptions : 0
                    textRole: "qtVariant"
                    currentIndex: form.locations !== null ? form.locations.currentIndex : -1
                    onActivated: form.locations.currentIndex = index
                }
                ComboBox {
                    objectName: "rfSocketLocationUnassigned"
                    width: parent.width
                    visible: !socketPanel.typeValid
                    enabled: false
                    model: ["Unassigned"]
                }
                Row {
                    spacing: 6
                    visible: socketPanel.typeValid && form.backend !== null && form.backend.sourceNumberWidgetVisible
                    Label { text: "Socket"; color: "#d0d8e0"; anchors.verticalCenter: parent.verticalCenter }
                    SpinBox {
                        objectName: "rfSocketNumber"
                        from: form.socketNumber !== null ? form.socketNumber.min : 1
                        to: form.socketNumber !== null ? form.socketNumber.max : 1
                        value: form.socketNumber !== null ? form.socketNumber.networkValue : 1
                        onValueModified: form.socketNumber.networkValue = value
                    }
                    Label {
                        objectName: "rfSocketAES"
                        text: "AES"
                        color: "#d0d8e0"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: form.backend !== null && form.backend.sourceNumberWidgetSuffixVisible
                    }
                }
                Row {
                    spacing: 6
                    Button {
                        objectName: "rfSocketApply"
                        text: "Apply"
                        enabled: form.backend !== null && form.backend.socketSelectionDirty
                        onClicked: {
                            if (!form.backend.isAssociated)
                                form.backend.applyButtonTouched()
                            else if (form.backend.wouldMoveAssociation())
                                question.ask("Move Association?",
                                             "This external device channel is already\nassociated with another socket.\nMove to new socket?",
                                             "apply")
                        }
                    }
                    Button {
                        objectName: "rfSocketCancel"
                        text: "Cancel"
                        enabled: form.backend !== null && form.backend.socketSelectionDirty
                        onClicked: form.backend.cancelButtonTouched()
                    }
                }
            }
        }
    }

    Popup {
        id: options
        objectName: "rfOptionsPopup"
        modal: true
        anchors.centerIn: parent
        readonly property var preferences: UI.preferences
        Column {
            spacing: 8
            Label { text: "RF Devices Setup Options"; color: "#ffffff"; font.pixelSize: 18 }
            Label { text: "Sort device list by"; color: "#d0d8e0" }
            Row {
                spacing: 6
                Repeater {
                    model: ["Node", "Device", "Channel", "Assigned"]
                    Button {
                        objectName: "rfSortBy" + modelData
                        text: modelData
                        checkable: true
                        checked: options.preferences !== null && options.preferences.rfDeviceListSortMode === index
                        onClicked: options.preferences.rfDeviceListSortMode = index
                    }
                }
            }
        }
    }

    AddSennheiserDevicePopup {
        id: addDevice
        anchors.centerIn: parent
    }

    // Opens on the receiver channel of the channel being edited, or offers the first free one for
    // that channel's socket.
    function openSelection() {
        if (backend === null)
            return
        var assigned = backend.listIndexForAssignedSocket()
        var free = backend.firstUnassignedDeviceChannelListIndex()
        if (assigned > -1) {
            backend.setCurrentListIndex(assigned)
            backend.selectNewExternalDeviceChannelListItem(assigned)
        } else {
            var row = free > -1 ? free : 0
            backend.setCurrentListIndex(row)
            backend.selectNewExternalDeviceChannelListItem(row)
            backend.setSelectedSocketToCurrentChannelSocket()
        }
    }
    Component.onCompleted: {
        openSelection()
        enableShure.checked = backend !== null && backend.shureDeviceDetectionEnabled
        enableSennheiser.checked = backend !== null && backend.sennheiserMediaControlEnabled
    }
}
