import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "qrc:/Forms/Processing/Preamp"
import "PageParts"

// The PEQ page of a channel or of an FX return: the graph of its bands (and the channel's
// filters), each band's controls, the in button, the library and the options.
Rectangle {
    id: page
    objectName: "PEQForm"
    property var backend: null
    color: "#101418"
    readonly property bool fill: backend !== null && backend.fillCurvesDriver.value
    readonly property bool fxUnit: backend !== null && backend.objectName === "FXParametricForm"
    // The band list always holds six; an FX return has no filters, so only its four EQ bands show.
    readonly property int shownBands: fxUnit ? 4 : 6
    readonly property var bandNames: ["LF", "LM", "HM", "HF", "HPF", "LPF"]
    // The types the outer bands offer; the middle bands are bells, the filters have no gain or width.
    readonly property var typeNames: [["Shelf", "Bell", "High Pass"], [], [], ["Shelf", "Bell", "Low Pass"]]
    readonly property var typeValues: [[PEQTypes.LFSHELF, PEQTypes.BELL, PEQTypes.HPASS], [], [],
                                       [PEQTypes.HFSHELF, PEQTypes.BELL, PEQTypes.LPASS]]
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
            bandList: page.fxUnit ? page.fxBands : page.channelBands
            driver: page.backend !== null ? page.backend.peqGraphDriver : null
        }
        RowLayout {
            objectName: "PEQ Bands"
            Repeater {
                objectName: "Bands"
                model: page.backend !== null ? page.backend.bands : null
                ColumnLayout {
                    id: band
                    objectName: "Band " + index
                    readonly property bool eqBand: index < 4
                    readonly property var typeDriver: qtObject.bandTypeSwitchDriver
                    visible: index < page.shownBands
                    Layout.alignment: Qt.AlignTop
                    Label { text: page.bandNames[index]; color: "#d0d8e0"; font.bold: true }
                    ChoiceButtons {
                        objectName: "Band " + index + " Type"
                        visible: band.eqBand && page.typeNames[index].length > 0 && band.typeDriver !== null
                        Layout.preferredWidth: 150
                        names: page.typeNames[index]
                        values: page.typeValues[index]
                        current: band.typeDriver !== null ? band.typeDriver.value : -1
                        onChosen: band.typeDriver.value = value
                    }
                    ValueControl {
                        label: "Freq"
                        driver: qtObject.frequencyDriver
                        sliderWidth: 120
                        format: JVCCFormat.FREQ_HZ
                    }
                    ValueControl {
                        label: "Gain"
                        visible: band.eqBand
                        driver: qtObject.gainDriver
                        sliderWidth: 120
                        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                    }
                    ValueControl {
                        label: "Width"
                        visible: band.eqBand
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
        namePrefix: page.fxUnit ? "FX PEQ Library" : "PEQ Library"
        libraryBackend: page.backend !== null ? page.backend.libraryPopupBackend : null
    }
}
