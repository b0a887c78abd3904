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

    Row {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        SourceSelectPanel { backend: form.backend; height: parent.height; width: 360 }
        Column {
            spacing: 8
            PreampPanel { backend: form.backend; width: 300 }
            TrimPanel { backend: form.backend; width: 300 }
        }
        Column {
            spacing: 8
            StereoImagePanel {
                backend: form.backend
                width: 300
                visible: form.channel !== null && form.channel.stereo
            }
            Loader {
                objectName: "valvePanel"
                width: 300
                sourceComponent: form.modelMode === 1 ? dualStage : form.modelMode === 2 ? tubeStage : null
            }
            RFInfoPanel {
                backend: form.backend !== null ? form.backend.rfInfoPanelBackend : null
                width: 300
                visible: form.backend !== null && form.backend.displayExternalDeviceStatus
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
    ExternalDevicePreampPopup { id: externalDevice }
    SennheiserMediaControlDevicePreampPopup { id: mediaControlDevice }
}
