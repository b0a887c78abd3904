import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The mixers' common settings: "Mode" (NOM or gain sharing), "Follow\nFader", the "AMM Sidechain
// Filter" graph with its two frequencies in Hz and, in NOM mode only, the NOM settings (off
// attenuation, on hold time, NOM attenuation) and the "Chair\nSettings". Every control is a driver
// of the setup back end; all of them need the AMM setup permission.
Rectangle {
    id: setup
    objectName: "ammSetup"
    property var backend: null
    property bool nomMode: true
    property bool setupAllowed: true
    width: 1140
    height: 440
    color: "#1c2228"

    component Panel: Rectangle {
        property alias title: caption.text
        default property alias content: body.data
        width: body.childrenRect.width + 20; height: body.childrenRect.height + 46
        color: "#262e36"; border.color: "#3a4450"; radius: 4
        Label { id: caption; x: 10; y: 6; color: "#ffffff"; font.pixelSize: 15 }
        Row { id: body; x: 10; y: 34; spacing: 8 }
    }
    function hz(word) {
        var frequency = 20 * Math.pow(2, (word - 10699) / 4608)
        return frequency >= 1000 ? (frequency / 1000).toFixed(2) + " kHz" : Math.round(frequency) + " Hz"
    }
    function dB(word) { return ((word - 32768) / 256).toFixed(1) + " dB" }
    function seconds(word) { return (word / 100).toFixed(2) + " s" }

    Row {
        x: 10; y: 10
        spacing: 10
        enabled: setup.setupAllowed && setup.backend !== null

        Panel {
            title: "Mode"
            Column {
                spacing: 6
                Button {
                    objectName: "ammSetup NOM"
                    width: 130; height: 40; text: "NOM"
                    checked: setup.backend !== null && setup.backend.nomModeDriver.value
                    onClicked: setup.backend.nomModeDriver.setValue(true)
                    palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                    palette.buttonText: "white"
                }
                Button {
                    objectName: "ammSetup Gain Sharing"
                    width: 130; height: 40; text: "Gain Sharing"
                    checked: setup.backend !== null && !setup.backend.nomModeDriver.value
                    onClicked: setup.backend.nomModeDriver.setValue(false)
                    palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                    palette.buttonText: "white"
                }
            }
        }
        Panel {
            title: "Follow\nFader"
            Button {
                objectName: "ammSetup Follow Fader"
                width: 80; height: 40
                text: checked ? "ON" : "OFF"
                checked: setup.backend !== null && setup.backend.followFaderDriver.value
                onClicked: setup.backend.followFaderDriver.setValue(!setup.backend.followFaderDriver.value)
                palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                palette.buttonText: "white"
            }
        }
        Panel {
            title: "AMM Sidechain Filter"
            Column {
                spacing: 6
                Item {
                    width: 420; height: 200
                    Loader {
                        id: graphLoader
                        objectName: "ammSetup Graph"
                        anchors.fill: parent
                        active: setup.backend !== null
                        sourceComponent: PEQ {
                            gainRangeMin: -25
                            gainRangeMax: 6
                            bandList: [
                                HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" },
                                PEQQmlBand { type: PEQTypes.LPASS; addToCombined: false; bandColour: "#e6e619" }
                            ]
                            driver: setup.backend.filterDriver
                        }
                    }
                }
                Row {
                    spacing: 8
                    AMMValueWidget {
                        objectName: "ammSetup HPF"
                        label: "HPF"
                        step: 48
                        driver: setup.backend !== null ? setup.backend.hpfDriver : null
                        format: setup.hz
                        onSelected: setup.backend.graphRepresentedSelected(driver, true)
                    }
                    AMMValueWidget {
                        objectName: "ammSetup LPF"
                        label: "LPF"
                        step: 48
                        driver: setup.backend !== null ? setup.backend.lpfDriver : null
                        format: setup.hz
                        onSelected: setup.backend.graphRepresentedSelected(driver, true)
                    }
                }
            }
        }
        Panel {
            title: "NOM Settings"
            visible: setup.nomMode
            AMMRotary {
                objectName: "ammSetup Off Attenuation"
                label: "Off\nAttenuation"
                driver: setup.backend !== null ? setup.backend.depthDriver : null
                format: setup.dB
            }
            AMMValueWidget {
                objectName: "ammSetup Hold"
                label: "On Hold\nTime"
                driver: setup.backend !== null ? setup.backend.holdDriver : null
                format: setup.seconds
            }
            Column {
                spacing: 4
                Label { text: "NOM Attenuation"; color: "#d0d8e0"; font.pixelSize: 12 }
                ComboBox {
                    objectName: "ammSetup NOM Attenuation"
                    width: 110
                    model: setup.backend !== null ? setup.backend.nomAttenuationDriver.descriptions.list() : []
                    currentIndex: setup.backend !== null ? setup.backend.nomAttenuationDriver.currentIndex : -1
                    onActivated: setup.backend.nomAttenuationDriver.currentIndex = index
                }
            }
        }
        Panel {
            title: "Chair\nSettings"
            visible: setup.nomMode
            AMMRotary {
                objectName: "ammSetup Chair Sensitivity"
                label: "Chair\nSensitivity"
                driver: setup.backend !== null ? setup.backend.chairThresholdDriver : null
                format: function(word) { return String((word - 32768) / 16) }
            }
            AMMRotary {
                objectName: "ammSetup Chair Duck Level"
                label: "Chair\nDuck Level"
                driver: setup.backend !== null ? setup.backend.chairOverrideDriver : null
                format: setup.dB
            }
        }
    }
}
