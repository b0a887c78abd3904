import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The filters page: both filters on one graph, and a panel for each: the high-pass filter's in
// button, frequency and slope, the low-pass filter's in button and frequency.
Rectangle {
    id: page
    objectName: "FiltersForm"
    property var backend: null
    property var channel: null
    color: "#101418"
    // In the graph driver's band order: the high-pass, then the low-pass.
    property list<QtObject> filterBands: [
        HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" },
        PEQQmlBand { type: PEQTypes.LPASS; addToCombined: false; bandColour: "#e6e619" }
    ]

    component FilterPanel: Rectangle {
        default property alias content: column.data
        property alias title: caption.text
        property color bandColour: "white"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitWidth: column.implicitWidth + 24
        implicitHeight: column.implicitHeight + 24
        color: "#1a2028"
        border.color: "#30383f"
        radius: 4
        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            RowLayout {
                Rectangle { width: 14; height: 14; radius: 7; color: bandColour }
                Label { id: caption; color: "#d0d8e0"; font.pixelSize: 18; font.bold: true }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 16
        PEQ {
            objectName: "Filters Form Graph"
            Layout.fillWidth: true
            // Half as high as wide, as the other EQ graphs, unless the panels would then leave a
            // wide screen's page.
            Layout.preferredHeight: Math.min(width / 2, parent.height - panels.implicitHeight - parent.spacing)
            bandList: page.filterBands
            // A filter cuts: the scale reaches further down than up.
            gainRangeMin: -25
            gainRangeMax: 6
            driver: page.backend !== null ? page.backend.filtersGraphDriver : null
        }
        RowLayout {
            id: panels
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 16
            FilterPanel {
                objectName: "HPF Panel"
                title: "High Pass"
                bandColour: page.filterBands[0].bandColour
                InButton { objectName: "HPF In Button"; driver: page.backend !== null ? page.backend.hpfBypassDriver : null }
                ValueControl {
                    objectName: "HPF Frequency"
                    label: "Frequency"
                    Layout.alignment: Qt.AlignHCenter
                    driver: page.backend !== null ? page.backend.hpfFreqDriver : null
                    format: JVCCFormat.FREQ_HZ
                }
                Label { text: "Slope"; color: "#d0d8e0" }
                ComboBox {
                    objectName: "Filters Form HPF Slope Selection"
                    Layout.fillWidth: true
                    model: page.backend !== null ? page.backend.hpfTypeDriver.descriptions : null
                    textRole: "qtVariant"
                    currentIndex: page.backend !== null ? page.backend.hpfTypeDriver.currentIndex : -1
                    onActivated: page.backend.hpfTypeDriver.setCurrentIndex(index)
                }
            }
            FilterPanel {
                objectName: "LPF Panel"
                title: "Low Pass"
                bandColour: page.filterBands[1].bandColour
                InButton { objectName: "LPF In Button"; driver: page.backend !== null ? page.backend.lpfBypassDriver : null }
                ValueControl {
                    objectName: "LPF Frequency"
                    label: "Frequency"
                    Layout.alignment: Qt.AlignHCenter
                    driver: page.backend !== null ? page.backend.lpfFreqDriver : null
                    format: JVCCFormat.FREQ_HZ
                }
            }
        }
        // The room below the panels.
        Item { Layout.fillHeight: true }
    }
}
