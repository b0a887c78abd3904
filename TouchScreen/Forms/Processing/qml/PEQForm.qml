import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The PEQ page of a channel or of an FX return: the graph of its bands (and the channel's
// filters), each band's controls, the in button, the library and the options.
Rectangle {
    id: page
    objectName: "PEQForm"
    property var backend: null
    color: "#101418"
    readonly property bool fill: backend !== null && backend.fillCurvesDriver.value
    // In the graph driver's band order: LF, LM, HM, HF, then the channel's high- and low-pass.
    property list<QtObject> channelBands: [
        PEQQmlBand { type: PEQTypes.LFSHELF; bandColour: "#ff46ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
        PEQQmlBand { type: PEQTypes.HFSHELF; bandColour: "#fa3c3c" },
        HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" },
        PEQQmlBand { type: PEQTypes.LPASS; addToCombined: false; bandColour: "#e6e619" }
    ]
    property list<QtObject> fxBands: [
        PEQQmlBand { type: PEQTypes.LFSHELF; bandColour: "#ff46ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
        PEQQmlBand { type: PEQTypes.HFSHELF; bandColour: "#fa3c3c" }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        RowLayout {
            Button {
                id: inButton
                objectName: "PEQ In Button"
                // The switch is the bypass: false is in.
                text: page.backend !== null && !page.backend.bypassDriver.value ? "In" : "Out"
                // The style's label elided the short word to nothing at a fractional screen scale.
                contentItem: ControlName {
                    control: inButton
                    horizontalAlignment: Text.AlignHCenter
                    color: inButton.palette.buttonText
                }
                onClicked: page.backend.bypassDriver.value = !page.backend.bypassDriver.value
            }
            Button { objectName: "PEQ Library Button"; text: "Library"; onClicked: library.open() }
            Button { objectName: "PEQ Options Button"; text: "Options"; onClicked: options.open() }
        }
        PEQ {
            objectName: "PEQ Graph"
            Layout.fillWidth: true
            Layout.preferredHeight: 300
            individualFills: page.fill
            // The FX-unit page has no filters: four bands on its graph.
            bandList: page.backend !== null && page.backend.objectName === "FXParametricForm" ? page.fxBands
                                                                                             : page.channelBands
            driver: page.backend !== null ? page.backend.peqGraphDriver : null
        }
        RowLayout {
            objectName: "PEQ Bands"
            Repeater {
                objectName: "Bands"
                model: page.backend !== null ? page.backend.bands : null
                ColumnLayout {
                    objectName: "Band " + index
                    ValueControl {
                        label: "Freq"
                        driver: qtObject.frequencyDriver
                        sliderWidth: 120
                        format: JVCCFormat.FREQ_HZ
                    }
                    ValueControl {
                        label: "Gain"
                        driver: qtObject.gainDriver
                        sliderWidth: 120
                        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                    }
                    ValueControl {
                        label: "Width"
                        driver: qtObject.widthDriver
                        sliderWidth: 120
                        format: ProjectCCFormat.FILTER_WIDTH
                    }
                }
            }
        }
    }
    PEQOptionsPopup { id: options; backend: page.backend }
    LibraryPopup {
        id: library
        // The channel's and the FX return's pages both stand in the form: their pop-ups apart.
        namePrefix: page.backend !== null && page.backend.objectName === "FXParametricForm" ? "FX PEQ Library"
                                                                                            : "PEQ Library"
        libraryBackend: page.backend !== null ? page.backend.libraryPopupBackend : null
    }
}
