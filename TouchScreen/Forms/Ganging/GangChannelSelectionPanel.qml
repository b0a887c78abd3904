import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// "Members": the channel-type tabs "Ip" and "Mix", the page tabs of the kind and a button per
// channel, selected while the channel is in the edited gang. Only the gang's own type shows (every
// channel while the gang is unused).
Rectangle {
    id: panel
    objectName: "GangChannelSelectionPanel"
    property var backend: null
    property bool showingMix: backend !== null && !backend.showInputTabs
    property int page: 0
    readonly property var gang: backend !== null ? backend.currentGangSettings : null
    readonly property var strips: backend === null ? null : (showingMix ? backend.mixStrips : backend.inputStrips)
    readonly property var pageTabs: backend === null ? null
                                                     : (showingMix ? backend.mixMemberSelectionTabs
                                                                   : backend.inputMemberSelectionTabs)
    readonly property var proxy: strips !== null && page < strips.count ? strips.get(page) : null
    signal rivalFound(int gang)
    color: "#182028"

    Connections {
        target: panel.backend
        function onShowInputTabsChanged() { if (!panel.backend.showInputTabs) panel.showingMix = true }
        function onShowMixTabsChanged() { if (!panel.backend.showMixTabs) panel.showingMix = false }
    }

    function permittedFor(channel) {
        if (backend === null || channel === null)
            return false
        var type = gang !== null && !gang.isTypeUnused ? gang.gangChannelType : channel.channelType
        return type >= 1 && type <= 3 ? backend.inputPermission : backend.mixPermission
    }
    function toggle(channel, marked) {
        if (!permittedFor(channel))
            return
        if (marked) {
            backend.channelRemovedFromGang(channel)
            return
        }
        if (backend.gangIsFull)
            return
        var rival = backend.channelIsNotInRivalGang(channel)
        if (rival === backend.numberOfChannelGangs)
            backend.channelAddedtoGang(channel)
        else
            panel.rivalFound(rival)
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Label { text: "Members"; color: "#d0d8e0"; font.pixelSize: 18 }
            TabBarButton {
                objectName: "Gang Input Channels Tab"
                text: "Ip"
                visible: panel.backend !== null && panel.backend.showInputTabs
                chosen: !panel.showingMix
                onClicked: { panel.showingMix = false; panel.page = 0 }
            }
            TabBarButton {
                objectName: "Gang Mix Channels Tab"
                text: "Mix"
                visible: panel.backend !== null && panel.backend.showMixTabs
                chosen: panel.showingMix
                onClicked: { panel.showingMix = true; panel.page = 0 }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Row {
                spacing: 4
                Repeater {
                    model: panel.pageTabs !== null ? panel.pageTabs.tabs : null
                    TabBarButton {
                        objectName: "Gang Page Tab " + index
                        text: qtObject.name
                        chosen: panel.page === index
                        onClicked: panel.page = index
                    }
                }
            }
            GridView {
                id: grid
                objectName: "Gang Channel Grid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                cellWidth: width / 8
                cellHeight: 56
                model: panel.proxy
                delegate: Button {
                    id: member
                    readonly property var channel: qtObject
                    readonly property bool shown: channel !== null && (panel.gang === null || panel.gang.isTypeUnused
                                                                       || panel.gang.isTypeInput
                                                                       || Number(channel.channelType) === panel.gang.gangChannelType)
                    objectName: "Gang Channel " + (channel !== null ? channel.shortName : index)
                    width: grid.cellWidth - 4
                    height: grid.cellHeight - 4
                    opacity: shown ? 1 : 0.25
                    enabled: shown && panel.permittedFor(channel)
                    checkable: true
                    checked: model.channelIsInGang === true
                    text: channel !== null ? channel.shortName : ""
                    // Eight to a row leave a narrow page's cells too narrow for "Aux10" in the style's
                    // font, which elided it: the name takes a smaller size instead.
                    leftPadding: 2; rightPadding: 2
                    contentItem: ControlName {
                        control: member
                        horizontalAlignment: Text.AlignHCenter
                        color: member.palette.buttonText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                    }
                    onClicked: {
                        // The back end owns the marks: the button follows them.
                        checked = Qt.binding(function () { return model.channelIsInGang === true })
                        panel.toggle(channel, model.channelIsInGang === true)
                    }
                }
            }
        }
    }
}
