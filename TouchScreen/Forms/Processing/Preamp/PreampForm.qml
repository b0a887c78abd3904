// The preamp page ("Preamp" for inputs, "Ext In" for mixes): the source, the preamp and trim
// panels, the stereo image of a stereo channel, the preamp model with the valve panel its mode
// selects with the model's library, the RF panel and the options pop-up.
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"
import "qrc:/Forms/Processing/Preamp"

Rectangle {
    id: form
    objectName: "preampForm"
    property var backend: null
    readonly property var channel: backend !== null ? backend.channel : null
    readonly property int modelMode: backend !== null ? backend.preampModelTypeDriver.value : 0
    color: "#181d22"
    // Three columns of the design width (300 each) over the preamp model's row: a narrow screen
    // narrows them rather than run the last past its edge.
    readonly property real columnWidth: width > 0 ? Math.min(300, (width - 2 * 8 - 2 * 8) / 3) : 300

    Column {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Row {
            spacing: 8
            Column {
                spacing: 8
                SourceSelectPanel { backend: form.backend; width: form.columnWidth }
                // Only a stereo channel has one: read and made for such a channel alone.
                Loader {
                    width: form.columnWidth
                    active: form.channel !== null && form.channel.stereo
                    visible: active
                    source: "qrc:/Forms/Processing/Preamp/StereoImagePanel.qml"
                    onLoaded: item.backend = Qt.binding(function () { return form.backend })
                }
                Button {
                    id: optionsButton
                    objectName: "preampOptionsButton"
                    text: "Preamp Options"
                    visible: form.channel !== null && form.channel.isInput
                    implicitWidth: Math.max(implicitBackgroundWidth, Math.ceil(contentItem.contentWidth) + leftPadding + rightPadding)
                    contentItem: ControlName { control: optionsButton; horizontalAlignment: Text.AlignHCenter; color: optionsButton.palette.buttonText }
                    onClicked: options.open()
                }
            }
            PreampPanel { backend: form.backend; width: form.columnWidth }
            Column {
                spacing: 8
                TrimPanel { backend: form.backend; width: form.columnWidth }
                RFInfoPanel {
                    id: rfInfo
                    backend: form.backend !== null ? form.backend.rfInfoPanelBackend : null
                    displayStatus: form.backend !== null && form.backend.displayExternalDeviceStatus
                    width: form.columnWidth
                    onOpenShurePopup: { mediaControlDevice.close(); externalDevice.open() }
                    onOpenSennheiserPopup: { externalDevice.close(); mediaControlDevice.open() }
                }
            }
        }
        // The preamp model of an input (mixes have none): its mode and in switch, then the valve
        // panel the mode selects.
        Rectangle {
            objectName: "preampModelPanel"
            visible: form.channel !== null && form.channel.isInput
            width: 2 * form.columnWidth + 8
            height: model.height + 12
            color: "#20262d"
            border.color: "#3a4450"
            Column {
                id: model
                x: 6
                y: 6
                width: parent.width - 12
                spacing: 6
                Row {
                    spacing: 12
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Preamp Model"
                        color: "#d0d8e0"
                        font.bold: true
                    }
                    Button {
                        objectName: "Preamp Model Library Button"
                        text: "Library"
                        onClicked: library.open()
                    }
                }
                Row {
                    spacing: 12
                    ChoiceButtons {
                        objectName: "preampModelMode"
                        width: model.width - modelIn.width - 12
                        names: ["Off", "Dual Stage", "Tube Stage"]
                        current: form.modelMode
                        onChosen: form.backend.preampModelTypeDriver.value = value
                    }
                    PreampSwitch {
                        id: modelIn
                        objectName: "preampModelInSwitch"
                        text: "Model In"
                        driver: form.backend !== null ? form.backend.preampModelInDriver : null
                    }

                }
                Loader {
                    objectName: "valvePanel"
                    width: model.width
                    readonly property string wanted: form.modelMode === 1 ? "DualStageValve" : form.modelMode === 2 ? "TubeStageValve" : ""
                    onWantedChanged: load()
                    Component.onCompleted: load()
                    // Asked both as the page completes and as the mode first reads.
                    function load() {
                        const url = wanted === "" ? "" : "qrc:/Forms/Processing/Preamp/" + wanted + ".qml"
                        if (url === "")
                            source = ""
                        else if (item === null || String(source) !== url)
                            setSource(url, { backend: valveBackend() })
                    }
                    function valveBackend() {
                        return form.backend === null ? null : wanted === "DualStageValve" ? form.backend.dualStageBackend
                                                                                          : form.backend.tubeStageBackend
                    }
                    onLoaded: item.backend = Qt.binding(valveBackend)
                }
            }
        }
    }
    // The valve panels and the pop-ups by their files' names: a file is read when its item is first
    // wanted, not with the page, whose model is mostly off and whose pop-ups mostly stay shut.
    LazyPopup {
        id: library
        source: "qrc:/qml/Trelon/LibraryPopup.qml"
        onLoaded: {
            item.parent = form
            item.namePrefix = "Preamp Model Library"
            item.libraryBackend = Qt.binding(function () { return form.backend !== null ? form.backend.libraryPopupBackend : null })
        }
    }
    LazyPopup {
        id: options
        source: "qrc:/Forms/Processing/Preamp/PreampOptionsPopup.qml"
        onLoaded: {
            item.parent = form
            item.backend = Qt.binding(function () { return form.backend !== null ? form.backend.preampOptionsBackend : null })
        }
    }
    LazyPopup {
        id: externalDevice
        source: "qrc:/Forms/Processing/Preamp/ExternalDevicePreampPopup.qml"
        onLoaded: {
            item.parent = form
            item.backend = Qt.binding(function () { return rfInfo.shure })
        }
    }
    LazyPopup {
        id: mediaControlDevice
        source: "qrc:/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPopup.qml"
        onLoaded: {
            item.parent = form
            item.backend = Qt.binding(function () { return rfInfo.sennheiser })
        }
    }
    // The association moved: close the pop-ups, or swap to the family now associated.
    Connections {
        target: rfInfo.backend
        function onSocketAssociationChanged() {
            if (!rfInfo.displayStatus || (!rfInfo.shureAssociated && !rfInfo.sennheiserAssociated)) {
                externalDevice.close()
                mediaControlDevice.close()
            } else if (rfInfo.shureAssociated && mediaControlDevice.opened) {
                mediaControlDevice.close()
                externalDevice.open()
            } else if (rfInfo.sennheiserAssociated && externalDevice.opened) {
                externalDevice.close()
                mediaControlDevice.open()
            }
        }
    }
}
