// One scene of a scene list: "number) name" and one badge each for the last recalled scene, embedded
// recalls, cross-fade, recall filters, lock and stored data; a recall with a cross-fade runs a bar.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: row
    property var scene: null
    property bool selected: false
    property int rowIndex: 0
    signal clicked()
    height: 34
    color: selected ? "#2e5f8a" : (rowIndex % 2 === 0 ? "#1c2228" : "#20272e")
    opacity: scene !== null && scene.allowed ? 1.0 : 0.5

    Rectangle {
        id: fadeBar
        objectName: "crossFadeBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: "#3a6b3a"
        width: 0
        NumberAnimation on width {
            id: fadeAnimation
            running: false
            from: 0
            to: row.width
        }
    }
    Connections {
        target: row.scene
        function onBeingRecalledChanged(beingRecalled) {
            if (beingRecalled && row.scene.crossFade) {
                fadeAnimation.duration = Math.max(1, row.scene.getCrossFadeTimeInMS())
                fadeAnimation.restart()
            } else if (!beingRecalled && fadeAnimation.running) {
                fadeAnimation.stop()
                fadeBar.width = row.width
            }
        }
        function onRecallCancelled() {
            fadeAnimation.stop()
            fadeBar.width = 0
        }
    }

    Text {
        objectName: "sceneText"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: badges.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.scene !== null ? row.scene.number + ") " + row.scene.name : ""
        color: "#e6e9ec"
        elide: Text.ElideRight
        font.pixelSize: 16
    }
    Row {
        id: badges
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Repeater {
            model: [
                { name: "lastRecalled", label: "L", tint: "#3fa34d" },
                { name: "embeddedRecall", label: "E", tint: "#9b59b6" },
                { name: "crossFade", label: "X", tint: "#d68a1e" },
                { name: "filter", label: "F", tint: "#2f80c0" },
                { name: "locked", label: "K", tint: "#c0392b" },
                { name: "exists", label: "D", tint: "#7f8c8d" }
            ]
            Rectangle {
                objectName: "badge_" + modelData.name
                width: 22
                height: 22
                radius: 3
                visible: row.scene !== null && row.scene[modelData.name] === true
                color: modelData.tint
                Text {
                    anchors.centerIn: parent
                    text: modelData.label
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }
}
