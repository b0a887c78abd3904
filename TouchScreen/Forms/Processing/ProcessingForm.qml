// The processing screen of one screen: the tab bar of the selected channel's kind, the "↔" mark
// while an input runs its compressor before its PEQ, the "Channel Options" of an input's order,
// and the page of the current tab. Each page is loaded by name; a page still loading (or
// missing) shows its tab's name meanwhile. A page back end is read (and so built) only while its tab is shown.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0 as Trelon
import "qrc:/qml/Trelon"

Rectangle {
    id: form
    objectName: "processingForm"
    property var dialog: null
    property var backend: null
    // The insert pages' hosted forms, from the dialog, for the items that hold them.
    property var insertAForm: null
    property var insertBForm: null
    readonly property var channel: backend !== null ? backend.channel : null
    readonly property bool channelShown: channel !== null && channel !== undefined && channel.isVisible
    readonly property var tabModel: {
        if (backend === null || channel === null || channel === undefined)
            return emptyTabs
        if (channel.isInput)
            return backend.inputTabModel
        if (channel.isFXSend)
            return backend.fxSendTabModel
        if (channel.isMixOutput)
            return backend.mixTabModel
        if (channel.isFXReturn)
            return backend.fxReturnTabModel
        if (channel.isMIDI)
            return backend.midiStripTabModel
        return emptyTabs
    }
    readonly property int tabId: backend !== null ? backend.tab : 0
    readonly property bool compFirst: channel !== null && channel !== undefined && channel.isInput
                                      && backend !== null && !backend.peqCompSwapDriver.channelPEQComp
    color: "#14181c"

    // Kinds without tabs of their own (DCA, monitor, mute group) show an empty tab bar.
    QtObject {
        id: emptyTabs
        readonly property var tabs: 0
        readonly property var currentTab: null
    }

    Row {
        id: tabBar
        objectName: "processingTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: optionsButton.visible ? optionsButton.left : closeButton.left
        anchors.margins: 6
        spacing: 4
        visible: form.channelShown
        // The tabs share the room left of the buttons, the swap mark's included, 110 wide at most.
        readonly property real tabWidth: tabRepeater.count > 0
                                         ? Math.min(110, (width - 40 - spacing * tabRepeater.count) / tabRepeater.count)
                                         : 110
        Repeater {
            id: tabRepeater
            model: form.tabModel.tabs
            TabBarButton {
                objectName: "processingTab" + qtObject.tabId
                width: tabBar.tabWidth
                text: qtObject.name
                visible: qtObject.visible
                enabled: qtObject.enabled
                chosen: form.tabId === qtObject.tabId
                onClicked: form.tabModel.currentIndex = index
            }
        }
        Label {
            objectName: "peqCompSwapMark"
            visible: form.compFirst
            text: "↔"
            color: "#f0c040"
            font.pixelSize: 28
        }
    }
    Button {
        id: optionsButton
        objectName: "channelOptionsButton"
        anchors.top: parent.top
        anchors.right: closeButton.left
        anchors.margins: 6
        visible: form.channelShown && form.channel.isInput
        text: "Channel Options"
        onClicked: channelOptions.open()
    }
    Button {
        id: closeButton
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        text: "Close"
        onClicked: if (form.dialog !== null) form.dialog.mainTabModel.currentIndex = 0
    }

    Label {
        objectName: "noChannelSelected"
        anchors.centerIn: parent
        visible: !form.channelShown
        text: "No Channel Selected"
        color: "#d0d8e0"
        font.pixelSize: 24
    }

    Loader {
        id: page
        objectName: "processingTabPage"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        active: form.channelShown && form.tabModel.currentTab !== null
        readonly property string pageName: {
            switch (form.tabId) {
            case 0: return "Preamp/PreampForm"
            case 1: return "FiltersForm"
            case 2: return "Insert/InsertForm"
            case 3: return "GateForm"
            case 4: return "PEQForm"
            case 5: return "GEQ/GEQForm"
            case 6: return "CompressorForm"
            case 7: return "Insert/InsertForm"
            case 9: return "MIDI/MIDIStripForm"
            case 8: return "Delay/DelayForm"
            // An FX send's or return's unit: the screen's hosted FX unit form.
            case 10: return "qrc:/FX/FXUnitPage.qml"
            }
            return ""
        }
        source: active && pageName !== "" ? (pageName.startsWith("qrc:") ? pageName
                                                                           : "qrc:/Forms/Processing/" + pageName + ".qml")
                                          : ""
        onLoaded: {
            switch (form.tabId) {
            case 0: item.backend = Qt.binding(function () { return form.backend.preampFormBackend }); break
            case 1:
                item.backend = Qt.binding(function () { return form.backend.filtersFormBackend })
                item.channel = Qt.binding(function () { return form.channel })
                break
            case 3:
                item.backend = Qt.binding(function () { return form.backend.gateFormBackend })
                item.channel = Qt.binding(function () { return form.channel })
                break
            case 4:
                item.backend = Qt.binding(function () {
                    return form.channel !== null && form.channel.isFXReturn ? form.backend.fxUnitPEQFormBackend
                                                                            : form.backend.peqFormBackend
                })
                break
            case 6: item.backend = Qt.binding(function () { return form.backend.compressorFormBackend }); break
            case 2:
            case 7:
                item.dialog = Qt.binding(function () { return form.dialog })
                // One page for both points: the Loader keeps it from tab to tab, the bindings follow.
                item.widgetID = Qt.binding(function () { return form.tabId === 7 ? 3 : 2 })
                item.backend = Qt.binding(function () {
                    return form.tabId === 7 ? form.backend.insertBFormBackend : form.backend.insertAFormBackend
                })
                break
            case 5: item.backend = Qt.binding(function () { return form.backend.geqFormBackend }); break
            case 9: item.backend = Qt.binding(function () { return form.backend.midiFormBackend }); break
            case 10: item.dialog = Qt.binding(function () { return form.dialog }); break
            case 8:
                item.backend = Qt.binding(function () { return form.backend.delayFormBackend })
                item.channel = Qt.binding(function () { return form.channel })
                break
            }
        }
    }
    // Over the page: its copy/paste/reset target, listen point and safes, as on the channel's
    // overview strip. The insert and FX pages host forms that lay their own. Made once one may
    // show, and kept from then: most visits show none.
    property bool overlaysMade: false
    readonly property bool overlaysPossible: backend !== null && backend.overlaysPossible
    onOverlaysPossibleChanged: if (overlaysPossible) overlaysMade = true
    Component.onCompleted: if (overlaysPossible) overlaysMade = true
    Loader {
        anchors.fill: page
        active: form.overlaysMade
        visible: page.active && page.status === Loader.Ready
        sourceComponent: SectionHighlights {
            objectName: "processingPageHighlights"
            channel: form.channel
            drawScale: 1.5
            readonly property bool mixOutput: form.channel !== null && form.channel.channelType >= 2
                                              && form.channel.channelType <= 10
            // By tab: the overview section the page stands for.
            sectionNumber: {
                switch (form.tabId) {
                case 0: return 0
                case 1: return 4
                case 3: return 2
                case 4: return 5
                case 5: return 6
                case 6: return mixOutput ? 8 : 7
                }
                return -1
            }
            // The preamp page holds the trim too; a MIDI strip's page is all it processes.
            targetOverride: form.tabId === 0 ? Trelon.CopyPasteReset.PREAMP_AND_DIGITAL_ATTENUATOR_TARGET
                                             : (form.tabId === 9 ? Trelon.CopyPasteReset.MIDI_STRIP_PROCESSING_TARGET : 0)
        }
    }
    // A page that has not come yet, or whose file is missing: its tab's name meanwhile.
    Rectangle {
        objectName: "processingPageNotLoaded"
        anchors.fill: page
        visible: page.active && (page.source == "" || page.status === Loader.Error)
        color: "#1c2228"
        border.color: "#3a4450"
        Label {
            anchors.centerIn: parent
            text: (form.tabModel.currentTab !== null ? form.tabModel.currentTab.name : "") + " (no back end)"
            color: "#d0d8e0"
            font.pixelSize: 24
        }
    }

    Popup {
        id: channelOptions
        objectName: "channelOptionsPopup"
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
        anchors.centerIn: parent
        modal: true
        // The buttons are made at the first opening: most visits open neither pop-up.
        onAboutToShow: channelOptionsContent.active = true
        Loader {
            id: channelOptionsContent
            active: false
            sourceComponent: Column {
                spacing: 6
                Label { text: "Channel Options"; color: "#d0d8e0" }
                Button {
                    objectName: "channelPEQCompButton"
                    text: "PEQ / Comp"
                    onClicked: { form.backend.peqCompSwapDriver.channelPEQComp = true; channelOptions.close() }
                }
                Button {
                    objectName: "channelCompPEQButton"
                    text: "Comp / PEQ"
                    onClicked: { form.backend.peqCompSwapDriver.channelPEQComp = false; channelOptions.close() }
                }
                Button {
                    objectName: "globalPEQCompButton"
                    text: "All PEQ / Comp"
                    onClicked: { globalQuestion.peqFirst = true; globalQuestion.open() }
                }
                Button {
                    objectName: "globalCompPEQButton"
                    text: "All Comp / PEQ"
                    onClicked: { globalQuestion.peqFirst = false; globalQuestion.open() }
                }
            }
        }
    }
    Popup {
        id: globalQuestion
        objectName: "globalOrderQuestion"
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
        property bool peqFirst: true
        anchors.centerIn: parent
        modal: true
        onAboutToShow: globalQuestionContent.active = true
        Loader {
            id: globalQuestionContent
            active: false
            sourceComponent: Column {
                spacing: 6
                Label { objectName: "globalOrderQuestionText"; text: "All Ip Channels will be affected.\nContinue?"; color: "#d0d8e0" }
                Row {
                    spacing: 6
                    Button {
                        objectName: "globalOrderYes"
                        text: "Yes"
                        onClicked: {
                            form.backend.peqCompSwapDriver.setGlobalPEQComp(globalQuestion.peqFirst)
                            globalQuestion.close()
                            channelOptions.close()
                        }
                    }
                    Button { objectName: "globalOrderNo"; text: "No"; onClicked: globalQuestion.close() }
                }
            }
        }
    }
}
