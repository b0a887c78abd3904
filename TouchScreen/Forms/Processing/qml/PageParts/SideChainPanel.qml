import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The side-chain filter panel of the gate and compressor pages.
ColumnLayout {
    property var backend: null
    // The listen point and copy target of the page (Monitor and CopyPasteReset values).
    property int listenPoint: 0
    property int copyTarget: 0
    spacing: 6
    Label { text: "Side Chain"; color: "white"; font.bold: true }
    InButton {
        objectName: "Side Chain In Button"
        driver: backend !== null ? backend.bypassDriver : null
    }
    ValueBox { label: "HPF"; driver: backend !== null ? backend.highPassFrequencyDriver : null }
    ValueBox { label: "LPF"; driver: backend !== null ? backend.lowPassFrequencyDriver : null }
}
