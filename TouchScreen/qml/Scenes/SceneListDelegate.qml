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
        // Each badge named and tinted in place: a list's worth of rows reads no model for them.
        Rectangle {
            objectName: "badge_lastRecalled"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.lastRecalled === true
            color: "#3fa34d"
            Text { anchors.centerIn: parent; text: "L"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle {
            objectName: "badge_embeddedRecall"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.embeddedRecall === true
            color: "#9b59b6"
            Text { anchors.centerIn: parent; text: "E"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle {
            objectName: "badge_crossFade"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.crossFade === true
            color: "#d68a1e"
            Text { anchors.centerIn: parent; text: "X"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle {
            objectName: "badge_filter"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.filter === true
            color: "#2f80c0"
            Text { anchors.centerIn: parent; text: "F"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle {
            objectName: "badge_locked"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.locked === true
            color: "#c0392b"
            Text { anchors.centerIn: parent; text: "K"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle {
            objectName: "badge_exists"
            width: 22
            height: 22
            radius: 3
            visible: row.scene !== null && row.scene.exists === true
            color: "#7f8c8d"
            Text { anchors.centerIn: parent; text: "D"; color: "white"; font.pixelSize: 13; font.bold: true }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }
}
