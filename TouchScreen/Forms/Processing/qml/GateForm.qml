import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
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
        anchors.fill: parent
        anchors.margins: 12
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
            }
        }
        // The panel, side chain and histogram wrap to the page's width, so that no text is cut.
        Flow {
            Layout.fillWidth: true
            spacing: 16
            Loader {
                objectName: "Gate Kind Panel"
                sourceComponent: page.kind === 0 ? gatePanel : (page.kind === 1 ? duckerPanel
                                 : (page.kind === 2 ? dualPanel : sourcePanel))
            }
            SideChainPanel {
                objectName: "Gate Side Chain"
                backend: page.backend !== null ? page.backend.sideChainBackend : null
            }
            Rectangle {
                objectName: "Gate Histogram"
                enabled: page.gateIn
                width: 200
                height: 120
                color: enabled ? "#203040" : "#202020"
            }
        }
    }
    Component { id: gatePanel; GatePanel { backend: page.backend } }
    Component { id: duckerPanel; DuckerPanel { backend: page.backend } }
    Component { id: dualPanel; DualThresholdExpander { backend: page.backend !== null ? page.backend.dualExpanderBackend : null } }
    Component { id: sourcePanel; SourceExpander { backend: page.backend !== null ? page.backend.sourceExpanderBackend : null } }
}
