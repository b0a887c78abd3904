import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The filters page: both filters on one graph, the high-pass frequency, slope and in button, the
// low-pass in button and frequency.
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

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 16
        PEQ {
            objectName: "Filters Form Graph"
            Layout.preferredWidth: 600
            Layout.fillHeight: true
            bandList: page.filterBands
            // A filter cuts: the scale reaches further down than up.
            gainRangeMin: -25
            gainRangeMax: 6
            driver: page.backend !== null ? page.backend.filtersGraphDriver : null
        }
        ColumnLayout {
            ValueControl {
                objectName: "HPF Frequency"
                label: "HPF"
                driver: page.backend !== null ? page.backend.hpfFreqDriver : null
                format: JVCCFormat.FREQ_HZ
            }
            Label { text: "Slope"; color: "#d0d8e0" }
            ComboBox {
                objectName: "Filters Form HPF Slope Selection"
                Layout.preferredWidth: 220
                model: page.backend !== null ? page.backend.hpfTypeDriver.descriptions : null
                textRole: "qtVariant"
                currentIndex: page.backend !== null ? page.backend.hpfTypeDriver.currentIndex : -1
                onActivated: page.backend.hpfTypeDriver.setCurrentIndex(index)
            }
            InButton { objectName: "HPF In Button"; driver: page.backend !== null ? page.backend.hpfBypassDriver : null }
            InButton { objectName: "LPF In Button"; driver: page.backend !== null ? page.backend.lpfBypassDriver : null }
            ValueControl {
                objectName: "LPF Frequency"
                label: "LPF"
                driver: page.backend !== null ? page.backend.lpfFreqDriver : null
                format: JVCCFormat.FREQ_HZ
            }
        }
    }
}
