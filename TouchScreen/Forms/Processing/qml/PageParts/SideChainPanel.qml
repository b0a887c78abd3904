import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"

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
    ValueControl {
        label: "HPF"
        driver: backend !== null ? backend.highPassFrequencyDriver : null
        format: JVCCFormat.FREQ_HZ
    }
    ValueControl {
        label: "LPF"
        driver: backend !== null ? backend.lowPassFrequencyDriver : null
        format: JVCCFormat.FREQ_HZ
    }
}
