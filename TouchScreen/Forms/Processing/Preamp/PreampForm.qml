// The preamp page ("Preamp" for inputs, "Ext In" for mixes): the source, the preamp and trim
// controls, the stereo image, the valve panel the model mode selects, the RF panel and the
// options pop-up. Placeholder skins over the back end's drivers.
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/Forms/Processing/Preamp"

Rectangle {
    id: form
    objectName: "preampForm"
    property var backend: null
    readonly property var channel: backend !== null ? backend.channel : null
    readonly property int modelMode: backend !== null ? backend.preampModelTypeDriver.value : 0
    color: "#181d22"
    // The three columns' share of their design widths (360, 300, 300): a narrow screen narrows
    // them rather than run the last past its edge.
    readonly property real share: width > 0 ? Math.min(1, (width - 2 * 8 - 2 * 8) / 960) : 1

    Row {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        SourceSelectPanel { backend: form.backend; height: parent.height; width: 360 * form.share }
        Column {
            spacing: 8
            PreampPanel { backend: form.backend; width: 300 * form.share }
            TrimPanel { backend: form.backend; width: 300 * form.share }
        }
        Column {
            spacing: 8
            StereoImagePanel {
                backend: form.backend
                width: 300 * form.share
                visible: form.channel !== null && form.channel.stereo
            }
            Loader {
                objectName: "valvePanel"
                width: 300 * form.share
                sourceComponent: form.modelMode === 1 ? dualStage : form.modelMode === 2 ? tubeStage : null
            }
            RFInfoPanel {
                id: rfInfo
                backend: form.backend !== null ? form.backend.rfInfoPanelBackend : null
                displayStatus: form.backend !== null && form.backend.displayExternalDeviceStatus
                width: 300 * form.share
                onOpenShurePopup: { mediaControlDevice.close(); externalDevice.open() }
                onOpenSennheiserPopup: { externalDevice.close(); mediaControlDevice.open() }
            }
            Button {
                objectName: "preampOptionsButton"
                text: "Preamp Options"
                visible: form.channel !== null && form.channel.isInput
                onClicked: options.open()
            }
        }
    }
    Component { id: dualStage; DualStageValve { backend: form.backend.dualStageBackend } }
    Component { id: tubeStage; TubeStageValve { backend: form.backend.tubeStageBackend } }
    PreampOptionsPopup {
        id: options
        backend: form.backend !== null ? form.backend.preampOptionsBackend : null
    }
    ExternalDevicePreampPopup { id: externalDevice; backend: rfInfo.shure }
    SennheiserMediaControlDevicePreampPopup { id: mediaControlDevice; backend: rfInfo.sennheiser }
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
