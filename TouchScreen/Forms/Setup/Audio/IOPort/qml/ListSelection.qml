import QtQuick 2.15
import QtQuick.Controls 2.15

// A list selection over a list-box back end: one button per row, the driver's current row lit, a
// press choosing that row. Buttons are named after the selection's objectName and the row.
Column {
    id: selection
    property var driver: null
    property string label: ""
    property real selectionWidth: 300
    // Rows side by side; 1 stacks them.
    property int columns: 0
    property int fontSize: 18
    readonly property int shownColumns: columns > 0 ? columns : Math.max(1, rows.count)
    spacing: 6
    Label {
        visible: selection.label !== ""
        text: selection.label
        color: "#d0d8e0"
        font.pixelSize: 18
    }
    Grid {
        spacing: 4
        columns: selection.shownColumns
        Repeater {
            id: rows
            model: selection.driver !== null ? selection.driver.descriptions : 0
            LatchingButton {
                objectName: selection.objectName + "Row" + index
                width: Math.max(60, (selection.selectionWidth - 4 * (selection.shownColumns - 1)) / selection.shownColumns)
                text: qtVariant
                fontSize: selection.fontSize
                lit: selection.driver !== null && selection.driver.currentIndex === index
                onClicked: selection.driver.currentIndex = index
            }
        }
    }
}
