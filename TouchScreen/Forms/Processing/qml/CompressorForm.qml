import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"
import "PageParts"

// The compressor page: the current model's panel (the main panel, or a rack panel for the four
// rack models), the side-chain panel, the parallel path, the "Comp" or "Ducker" label, the in
// button, the library button and the histogram (enabled while the compressor is in).
Rectangle {
    id: page
    objectName: "CompressorForm"
    property var backend: null
    color: "#101418"
    // The models: manual peak 0, manual RMS 1, opto 2, 16T 3, 16 VU 4, ducker 5, 76 6, dyna-comp 7,
    // level amp 8, bus 9.
    readonly property int model: backend !== null ? backend.typeDriver.integerValue : 0
    readonly property bool rack: model === 3 || model === 4 || model === 6 || model === 8
    readonly property bool compIn: backend !== null && backend.bypassDriver.value
    readonly property bool stereo: backend !== null && backend.channel !== null && backend.channel.Stereo

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 16
        RowLayout {
            Label {
                objectName: "Comp Kind Label"
                color: "white"
                font.bold: true
                text: page.model === 5 ? "Ducker" : "Comp"
            }
            Button {
                objectName: "Comp In Button"
                // The compressor's in switch: true is in.
                text: page.compIn ? "In" : "Out"
                onClicked: page.backend.bypassDriver.value = !page.compIn
            }
            Button { objectName: "Comp Library Button"; text: "Library"; onClicked: library.open() }
        }
        Loader {
            objectName: page.rack ? "Comp Rack Panel" : "Comp Main Panel"
            sourceComponent: [manual, manual, opto, comp16T, comp16VU, ducker, amplifier76, dynaComp, levelAmp,
                              bus][page.model] || manual
        }
        // The side chain, parallel path and histogram wrap to the page's width, so that no text is cut.
        Flow {
            Layout.fillWidth: true
            spacing: 24
            SideChainPanel {
                objectName: "Comp Side Chain"
                backend: page.backend !== null ? page.backend.sideChainBackend : null
            }
            ParallelPath { backend: page.backend }
            Column {
                spacing: 6
                Label { text: "Gain Reduction"; color: "white"; font.bold: true }
                Histogram {
                    objectName: "Comp Histogram"
                    enabled: page.compIn
                    width: 300
                    height: 140
                    backend: page.backend !== null ? page.backend.histogramBackend : null
                }
            }
        }
    }
    Component { id: manual; ManualCompressorPanel { backend: page.backend.compManualBackend; stereo: page.stereo; availableWidth: column.width } }
    Component { id: ducker; DuckerPanel { backend: page.backend.compManualBackend; compressorMode: true; availableWidth: column.width } }
    Component { id: opto; Opto { backend: page.backend.compOptoBackend; stereo: page.stereo; availableWidth: column.width } }
    Component { id: dynaComp; DynaComp { backend: page.backend.compDynaCompBackend; stereo: page.stereo; availableWidth: column.width } }
    Component { id: bus; BUS { backend: page.backend.compBUSBackend; stereo: page.stereo; availableWidth: column.width } }
    Component { id: comp16T; Comp16T { backend: page.backend.comp16TBackend; availableWidth: column.width } }
    Component { id: comp16VU; Comp16VU { backend: page.backend.comp16VUBackend; availableWidth: column.width } }
    Component { id: amplifier76; Amplifier76 { backend: page.backend.compAmplifier76Backend; availableWidth: column.width } }
    Component { id: levelAmp; LevelAmp { backend: page.backend.compLevelAmpBackend; availableWidth: column.width } }
    LibraryPopup {
        id: library
        namePrefix: "Comp Library"
        libraryBackend: page.backend !== null ? page.backend.libraryPopupBackend : null
    }
}
