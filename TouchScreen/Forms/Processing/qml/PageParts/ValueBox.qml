import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A labelled placeholder control over a continuous driver: the caption, the network value, and a
// slider over the driver's range that writes it back.
ColumnLayout {
    property alias label: caption.text
    property var driver: null
    spacing: 2
    Label { id: caption; color: "#d0d8e0" }
    Slider {
        objectName: "slider"
        Layout.preferredWidth: 160
        from: driver !== null ? driver.min : 0
        to: driver !== null ? driver.max : 1
        value: driver !== null ? driver.networkValue : 0
        onMoved: if (driver !== null) driver.networkValue = Math.round(value)
    }
    Label { objectName: "value"; color: "white"; text: driver !== null ? driver.networkValue : "" }
}
