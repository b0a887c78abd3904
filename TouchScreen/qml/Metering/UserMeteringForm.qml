// One of the four user views: two centred rows of the strips the view names, spacers as gaps;
// an empty view asks for its options.
import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import UIManager 1.0

Item {
    id: form
    property var backend: null
    // 0 to 3.
    property int userTab: 0
    objectName: "userMeteringForm" + userTab
    readonly property var row1: backend === null ? null : [backend.userMetersTab1Row1, backend.userMetersTab2Row1,
                                                           backend.userMetersTab3Row1, backend.userMetersTab4Row1][userTab]
    readonly property var row2: backend === null ? null : [backend.userMetersTab1Row2, backend.userMetersTab2Row2,
                                                           backend.userMetersTab3Row2, backend.userMetersTab4Row2][userTab]
    readonly property bool empty: (row1 === null || row1.count === 0) && (row2 === null || row2.count === 0)

    Column {
        anchors.centerIn: parent
        spacing: 16
        visible: !form.empty
        Repeater {
            model: [form.row1, form.row2]
            Row {
                objectName: "userRow" + index
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 5
                readonly property var strips: modelData
                Repeater {
                    model: parent.strips
                    ChannelMeterStrip { backend: qtObject }
                }
            }
        }
    }
    Column {
        anchors.centerIn: parent
        visible: form.empty
        spacing: 8
        Label {
            objectName: "emptyViewText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Enter Options to add meters"
            color: "#d0d8e0"
            font.pixelSize: 20 * Theme.scaleFactor
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "image://graphicsfactory/ICON_OPTIONS"
        }
    }
    Button {
        objectName: "meteringOptions"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        text: "Metering Options"
        onClicked: customPopup.open()
    }
    // The view's options, read and made at their first opening, not with the tab.
    Loader {
        id: customPopup
        function open() {
            if (item === null)
                setSource("qrc:/Forms/Metering/CustomMeteringOptionsPopup.qml",
                          { objectName: "customMeteringOptionsPopup", parent: form, view: form.userTab })
            item.open()
        }
        onLoaded: item.view = Qt.binding(function () { return form.userTab })
    }
}
