import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// A strip's Sel and the screens it selects on; the half-size unit has one screen, so one button.
SettingsPage {
    id: p
    objectName: "Sel Settings"
    readonly property bool halfSize: UI.isTarquelHalf
    property bool leftSel: true
    property bool rightSel: false
    valuesDiffer: ownFunction && (!chooser.matches(setting.channelStripKey) || leftSel !== setting.leftSel
                                  || rightSel !== setting.rightSel)
    function colour() { return 2 }
    function values() { return chooser.addValues({ leftSel: leftSel, rightSel: halfSize ? false : rightSel }) }
    function load() {
        if (ownFunction) chooser.setKey(setting.channelStripKey)
        leftSel = ownFunction ? setting.leftSel : true
        rightSel = ownFunction ? setting.rightSel : false
    }
    ChannelChooser { id: chooser; listName: "channelStripTypes"; enabled: p.editable }
    Label { visible: !p.halfSize; text: "Screen(s)"; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        visible: !p.halfSize
        spacing: 6
        ToggleButton { text: "Left Sel"; enabled: p.editable; on: p.leftSel; onClicked: p.leftSel = !p.leftSel }
        ToggleButton { text: "Right Sel"; enabled: p.editable; on: p.rightSel; onClicked: p.rightSel = !p.rightSel }
    }
    ToggleButton {
        objectName: "Sel Enabled"
        visible: p.halfSize
        text: p.leftSel ? "Enabled" : "Disabled"
        enabled: p.editable; on: p.leftSel; onClicked: p.leftSel = !p.leftSel
    }
}
