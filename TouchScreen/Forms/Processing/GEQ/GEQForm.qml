import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"
import "../PageParts"

// The graphic EQ page of a mix: the 28 faders with their graph, or, for the "12 Band Mix PEQ" type,
// the twelve bands of the mix EQ with theirs. The type list, the in button and the library are on
// both views.
Rectangle {
    id: page
    objectName: "GEQForm"
    property var backend: null
    color: "#101418"
    readonly property int geqType: backend !== null ? backend.geqTypeDriver.value : GEQDefines.GEQ_CONST_Q
    readonly property bool neq12: geqType === GEQDefines.GEQ_EXT_PEQ
    readonly property var flipManager: UI.geqFaderFlipManager
    readonly property var channel: backend !== null ? backend.channel : null
    // The surface's faders show another channel's graphic EQ.
    readonly property bool flipElsewhere: flipManager !== null && flipManager !== undefined
                                          && flipManager.geqChannel !== null && flipManager.geqChannel !== channel

    // The 12 bands' names, in the back end's order.
    readonly property var bandNames: ["HPF", "LF1", "LF2", "LF3", "LM1", "LM2", "MD1", "MD2", "HM1", "HM2", "HGH", "LPF"]
    // The 12 bands in the graph driver's order: the high-pass band, ten bells, the low-pass band.
    // The outer bands are drawn as the type and slope their drivers give (a shelf, a bell or a
    // filter of 12, 24 or 48 dB) and belong to the EQ's combined curve like the others.
    property list<QtObject> neqBands: [
        PEQQmlBand { type: PEQTypes.HPASS; bandColour: "#3ce63c" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#ff46ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#e646c8" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#c846ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32a0be" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3282be" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#fa783c" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#fa5a3c" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#fa3c3c" },
        PEQQmlBand { type: PEQTypes.LPASS; bandColour: "#e6e619" }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        RowLayout {
            ComboBox {
                objectName: "GEQ Form Type Selection"
                Layout.preferredWidth: 240
                model: page.backend !== null ? page.backend.geqTypeDriver.descriptions : null
                textRole: "qtVariant"
                currentIndex: page.backend !== null ? page.backend.geqTypeDriver.currentIndex : -1
                onActivated: page.backend.geqTypeDriver.setCurrentIndex(index)
            }
            InButton {
                objectName: "GEQ In Button"
                driver: page.backend !== null ? page.backend.inOutSwitchDriver : null
            }
            Button {
                objectName: page.neq12 ? "NEQ Library Button" : "GEQ Library Button"
                text: "Library"
                onClicked: library.open()
            }
            Button {
                objectName: "GEQ Flat Button"
                visible: !page.neq12
                text: "Flat"
                // Every fader to 0 dB; the engine redraws the curve from the new gains.
                onClicked: {
                    var drivers = page.backend.geqBackend.faderDrivers
                    for (var i = 0; i < drivers.count; ++i)
                        drivers.get(i).networkValue = 0x8000
                }
            }
            Button {
                objectName: "NEQ Options Button"
                visible: page.neq12
                text: "Options"
                onClicked: options.open()
            }
        }
        // The surface's fader flip, on a row of its own: the page is too narrow for one row.
        RowLayout {
            objectName: "GEQ Fader Flip Row"
            visible: !page.neq12
            Repeater {
                model: page.neq12 ? 0 : 3
                Button {
                    objectName: "GEQ Fader Flip " + (index + 1)
                    text: "Fader Flip " + (index + 1)
                    enabled: page.flipManager !== null && page.flipManager !== undefined && page.channel !== null
                    onClicked: page.flipManager.geqChannel = page.channel
                }
            }
            Label {
                objectName: "GEQ Fader Flip Note"
                visible: !page.neq12 && page.flipElsewhere
                text: "Note: Current GEQ Fader Flip on different channel!"
                color: "#f0c040"
            }
        }
        // The 28-fader view.
        ColumnLayout {
            objectName: "GEQ Fader View"
            visible: !page.neq12
            Layout.fillWidth: true
            Layout.fillHeight: true
            GEQGraph {
                id: geqGraph
                objectName: "GEQ Graph"
                Layout.fillWidth: true
                Layout.preferredHeight: 150 * Theme.scaleFactor
                graphMinFreq: 22.9
                graphMaxFreq: 28000
                driver: page.backend !== null ? page.backend.geqGraphDriver : null
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                GEQ {
                    id: geqFaders
                    objectName: "GEQ Faders"
                    // Narrower than its own size, the faders close up; the meters keep theirs.
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: naturalWidth
                    Layout.fillHeight: true
                    backend: page.backend !== null ? page.backend.geqBackend : null
                    geqType: page.geqType
                    bandLabels: geqGraph.bandLabels
                }
                Repeater {
                    model: [{ name: "GEQ Left Out Meter", label: "L" }, { name: "GEQ Right Out Meter", label: "R" }]
                    MeterBar {
                        objectName: modelData.name
                        label: modelData.label
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 55 * Theme.scaleFactor
                        Layout.minimumWidth: implicitWidth
                        // As tall as the faders' travel.
                        meterHeight: Math.max(60, geqFaders.height - (55 + 24) * Theme.scaleFactor - 24)
                        driver: page.backend === null ? null : index === 0 ? page.backend.leftOutputMeterDriver
                                                                           : page.backend.rightOutputMeterDriver
                    }
                }
            }
        }
        // The 12-band view.
        ColumnLayout {
            objectName: "NEQ12 View"
            visible: page.neq12
            Layout.fillWidth: true
            Layout.fillHeight: true
            PEQ {
                objectName: "NEQ Graph"
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                neq12Graph: true
                individualFills: page.backend !== null && page.backend.fillCurvesDriver.value
                bandList: page.neqBands
                driver: page.backend !== null ? page.backend.peqGraphDriver : null
            }
            RowLayout {
                objectName: "HPF Types"
                readonly property var typeDriver: page.backend !== null ? page.backend.bands.get(0).bandTypeSwitchDriver : null
                readonly property var slopeDriver: page.backend !== null ? page.backend.bands.get(0).filterCurveTypeSwitchDriver : null
                Button {
                    objectName: "HPF LFSHELF Button"
                    text: "Shelf"
                    checked: parent.typeDriver !== null && parent.typeDriver.value === PEQTypes.LFSHELF
                    onClicked: parent.typeDriver.value = PEQTypes.LFSHELF
                }
                Button {
                    objectName: "HPF BELL Button"
                    text: "Bell"
                    checked: parent.typeDriver !== null && parent.typeDriver.value === PEQTypes.BELL
                    onClicked: parent.typeDriver.value = PEQTypes.BELL
                }
                Button {
                    objectName: "HPF HPASS Button"
                    readonly property var slopes: [PEQTypes.HPF_BUTTERWORTH_12_DB, PEQTypes.HPF_BUTTERWORTH_24_DB,
                        PEQTypes.HPF_BUTTERWORTH_48_DB]
                    text: "High Pass"
                    checked: parent.typeDriver !== null && parent.typeDriver.value === PEQTypes.HPASS
                    // Pressed again, it steps the slope: 12, 24, 48 dB, and round.
                    onClicked: {
                        if (parent.typeDriver.value !== PEQTypes.HPASS) {
                            parent.typeDriver.value = PEQTypes.HPASS
                            return
                        }
                        var at = slopes.indexOf(parent.slopeDriver.value)
                        parent.slopeDriver.value = slopes[(at + 1) % slopes.length]
                    }
                }
            }
            GridLayout {
                columns: 6
                Repeater {
                    objectName: "Bands"
                    model: page.backend !== null ? page.backend.bands : null
                    ColumnLayout {
                        objectName: "Band " + index
                        Label {
                            objectName: "Band Name"
                            Layout.alignment: Qt.AlignHCenter
                            text: index < page.bandNames.length ? page.bandNames[index] : ""
                            color: "#d0d8e0"
                            font.bold: true
                        }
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
    }
    NEQ12OptionsPopup { id: options; geqFormBackend: page.backend }
    LibraryPopup {
        id: library
        namePrefix: "GEQ Library"
        libraryBackend: page.backend !== null ? page.backend.libraryPopupBackend : null
    }
}
