import QtQuick 2.15

// "Follow Main Pan Settings": the back end's editable copy as tiles of 8 columns by 4 rows, with the
// states closed, clean, dirty, save-changes, apply-confirmation and apply-confirmation-close over
// the back end's dirty and destructive flags. Opening it disconnects the screen's external control.
Rectangle {
    id: dialog
    objectName: "followPanSetupDialog"
    property var backend: null
    property real scaling: 1.0
    // closed, clean, dirty, saveChanges, applyConfirmation, applyConfirmationClose
    property string phase: "closed"
    readonly property bool dirtyFlag: backend !== null && backend.followPanSettingsDirty
    readonly property bool destructive: backend !== null && backend.followPanSettingsDestructiveChange
    visible: phase !== "closed"
    // The tiles are made when it first opens.
    property bool opened: false
    onVisibleChanged: if (visible) opened = true
    anchors.centerIn: parent
    width: 8 * 128 * scaling + 40
    height: 4 * 148 * scaling + 170
    color: "#1e2227"
    border.color: "#5a626b"
    z: 10

    function open() {
        if (backend !== null)
            backend.disconnectExternalController()
        phase = dirtyFlag ? "dirty" : "clean"
    }
    // From any open state: the edit goes, the dialog closes (the page asks it on losing the permission).
    function forceClose() {
        if (phase !== "closed" && backend !== null)
            backend.followPanSettingsDiscard()
        phase = "closed"
    }
    function apply(next) {
        backend.followPanSettingsApply()
        phase = next
    }
    function discard(next) {
        backend.followPanSettingsDiscard()
        phase = next
    }
    Connections {
        target: dialog.backend
        ignoreUnknownSignals: true
        function onAssignmentPermissionLost() { dialog.forceClose() }
    }
    onDirtyFlagChanged: {
        if (dirtyFlag && phase === "clean")
            phase = "dirty"
        else if (!dirtyFlag && phase === "dirty")
            phase = "clean"
    }

    Text { x: 16; y: 10; text: "Follow Main Pan Settings"; color: "#f0f0f0"; font.pixelSize: 20 }
    Grid {
        objectName: "followPanTiles"
        x: 20; y: 46
        columns: 8
        rows: 4
        spacing: 0
        Repeater {
            model: dialog.opened && dialog.backend !== null ? dialog.backend.followPanSettings : null
            Rectangle {
                objectName: "followPanTile" + index
                readonly property var setting: model.qtObject
                width: 128 * dialog.scaling
                height: 148 * dialog.scaling
                color: "#272c32"
                border.color: setting.channelColor
                border.width: 3
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: setting.channelTypeName; color: "#f0f0f0"; font.pixelSize: 13; anchors.horizontalCenter: parent.horizontalCenter }
                    Text { text: setting.channelName; color: "#c0c0c0"; font.pixelSize: 12; anchors.horizontalCenter: parent.horizontalCenter }
                    RoutingPageButton {
                        objectName: "follow"
                        width: 100; height: 36
                        text: "Follow"
                        checked: setting.follow
                        onClicked: setting.follow = !setting.follow
                    }
                    RoutingPageButton {
                        objectName: "invert"
                        width: 100; height: 36
                        text: "Invert"
                        checked: setting.invert
                        onClicked: setting.invert = !setting.invert
                    }
                }
            }
        }
    }
    Row {
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        spacing: 10
        Text { text: "Toggle All:"; color: "#f0f0f0"; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
        RoutingPageButton {
            objectName: "toggleAllFollow"
            text: "Follow "
            checked: dialog.backend !== null && !dialog.backend.followPanSettingsAllFollowOnState
            onClicked: dialog.backend.followPanSettingsToggleAllFollow()
        }
        RoutingPageButton {
            objectName: "toggleAllInvert"
            text: "Invert "
            checked: dialog.backend !== null && !dialog.backend.followPanSettingsAllInvertOnState
            onClicked: dialog.backend.followPanSettingsToggleAllInvert()
        }
        Item { width: 120; height: 1 }
        RoutingPageButton {
            objectName: "applyButton"
            text: "Apply"
            enabled: dialog.phase === "dirty"
            onClicked: if (enabled) {
                if (dialog.destructive)
                    dialog.phase = "applyConfirmation"
                else
                    dialog.apply("clean")
            }
        }
        RoutingPageButton {
            objectName: "discardButton"
            text: "Discard"
            enabled: dialog.phase === "dirty"
            onClicked: if (enabled) dialog.discard("clean")
        }
        RoutingPageButton {
            objectName: "closeButton"
            text: "Close"
            onClicked: {
                if (dialog.phase === "dirty")
                    dialog.phase = "saveChanges"
                else if (dialog.phase === "clean")
                    dialog.phase = "closed"
            }
        }
    }
    // The confirmations over the dialog.
    Rectangle {
        id: confirm
        objectName: "followPanConfirmation"
        visible: dialog.phase === "saveChanges" || dialog.phase === "applyConfirmation"
                 || dialog.phase === "applyConfirmationClose"
        anchors.centerIn: parent
        width: 520; height: 200
        color: "#2b3138"
        border.color: "#9fa6ad"
        readonly property bool saving: dialog.phase === "saveChanges"
        Column {
            anchors.centerIn: parent
            spacing: 10
            Text {
                objectName: "confirmTitle"
                text: confirm.saving ? "Unsaved Changes" : "Confirm apply"
                color: "#f0f0f0"; font.pixelSize: 18
            }
            Text {
                objectName: "confirmText"
                text: confirm.saving ? "Apply/Discard alterations or press Cancel to return."
                                     : "Applying changes will change existing pan values.\nConfirm Apply?"
                color: "#d0d0d0"; font.pixelSize: 14
            }
            Row {
                spacing: 10
                RoutingPageButton {
                    objectName: "confirmApply"
                    text: "Apply"
                    onClicked: {
                        if (dialog.phase === "saveChanges") {
                            if (dialog.destructive)
                                dialog.phase = "applyConfirmationClose"
                            else
                                dialog.apply("closed")
                        } else if (dialog.phase === "applyConfirmation") {
                            dialog.apply("clean")
                        } else {
                            dialog.apply("closed")
                        }
                    }
                }
                RoutingPageButton {
                    objectName: "confirmDiscard"
                    text: "Discard"
                    visible: confirm.saving
                    onClicked: dialog.discard("closed")
                }
                RoutingPageButton {
                    objectName: "confirmCancel"
                    text: "Cancel"
                    onClicked: {
                        if (dialog.phase === "applyConfirmationClose")
                            dialog.discard("closed")
                        else
                            dialog.phase = "dirty"
                    }
                }
            }
        }
    }
}
