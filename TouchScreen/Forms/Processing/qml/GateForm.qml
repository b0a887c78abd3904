import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"
import "PageParts"

// The gate page: the panel of the gate's kind, the side-chain panel, the kind's label, the in
// button, the library button and the histogram (enabled while the gate is in).
Rectangle {
    id: page
    objectName: "GateForm"
    property var backend: null
    property var channel: null
    color: "#101418"
    // The gate kinds: gate 0, ducker 1, dual-threshold expander 2, source expander 3.
    readonly property int kind: backend !== null ? backend.graphBackend.typeDriver.integerValue : 0
    readonly property bool gateIn: backend !== null && backend.graphBackend.bypassDriver.value

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 16
        RowLayout {
            Label {
                objectName: "Gate Kind Label"
                color: "white"
                font.bold: true
                text: page.kind === 0 ? "Gate" : (page.kind === 1 ? "Ducker" : "Expander")
            }
            Button {
                objectName: "Gate In Button"
                // The gate's in switch: true is in.
                text: page.gateIn ? "In" : "Out"
                onClicked: page.backend.graphBackend.bypassDriver.value = !page.gateIn
            }
            Button {
                objectName: "Gate Library Button"
                text: "Library"
                onClicked: library.open()
            }
        }
        Loader {
            objectName: "Gate Kind Panel"
            sourceComponent: page.kind === 0 ? gatePanel : (page.kind === 1 ? duckerPanel
                             : (page.kind === 2 ? dualPanel : sourcePanel))
        }
        // The side chain and histogram wrap to the page's width, so that no text is cut.
        Flow {
            Layout.fillWidth: true
            spacing: 24
            SideChainPanel {
                objectName: "Gate Side Chain"
                backend: page.backend !== null ? page.backend.sideChainBackend : null
            }
            Column {
                spacing: 6
                Label { text: "Gain Reduction"; color: "white"; font.bold: true }
                Histogram {
                    objectName: "Gate Histogram"
                    enabled: page.gateIn
                    width: 300
                    height: 140
                    backend: page.backend !== null ? page.backend.histogramBackend : null
                }
            }
        }
    }
    Component { id: gatePanel; GatePanel { backend: page.backend; availableWidth: column.width } }
    Component { id: duckerPanel; DuckerPanel { backend: page.backend; availableWidth: column.width } }
    Component { id: dualPanel; DualThresholdExpander { backend: page.backend !== null ? page.backend.dualExpanderBackend : null; availableWidth: column.width } }
    Component {
        id: sourcePanel
        SourceExpander {
            backend: page.backend !== null ? page.backend.sourceExpanderBackend : null
            bypassDriver: page.backend !== null ? page.backend.graphBackend.bypassDriver : null
            availableWidth: column.width
        }
    }
    LibraryPopup {
        id: library
        namePrefix: "Gate Library"
        libraryBackend: page.backend !== null ? page.backend.libraryPopupBackend : null
    }
}
