// Stands in for the scene-safes grid until it comes: the plain area the grid will fill.
import QtQuick 2.15

Rectangle {
    objectName: "sceneSafesMatrix"
    property var model: null
    property int nodeType: 0
    property bool locked: false
    color: "#20262c"
    border.color: "#3a444e"
}
