// The Scenes page's "Cue List Editor" tab: all scenes beside the cue list. A scene's grip dragged onto
// the cue list copies it there; a cue's grip dragged within the list moves it, dragged off the list
// removes it; the buttons between do the same for the chosen rows. The saved cue lists are opened,
// saved and deleted by the name typed on the keyboard or chosen from their list. The back end decides
// and refuses; this page lays out and shows why.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets
import "qrc:/Forms/Scenes"

Rectangle {
    id: editor
    objectName: "scenesCueListPage"
    property var backend: null
    readonly property var allScenes: backend !== null ? backend.allScenes : null
    readonly property var cues: backend !== null ? backend.cueList : null
    readonly property var names: backend !== null ? backend.cueListNames : null
    property int chosenScene: 0
    property int chosenCue: -1
    // The name the list buttons act on: typed on the keyboard or chosen from the saved lists.
    property string cueListName: ""
    color: "#1c2228"

    readonly property real rowHeight: 34
    readonly property real gripWidth: 40
    readonly property real buttonsWidth: 150
    // What the four columns share once the buttons and the spaces between have theirs.
    readonly property real listsWidth: width - 12 - 3 * 10 - buttonsWidth

    // A delegate leaving with its row may still ask, its scene gone.
    function cueText(row, scene) {
        return scene ? (row + 1) + ".  " + scene.number + ") " + scene.name : ""
    }
    function rowAt(view, item, x, y) {
        var point = item.mapToItem(view, x, y)
        if (point.x < 0 || point.y < 0 || point.x > view.width || point.y > view.height)
            return -2
        return view.indexAt(point.x + view.contentX, point.y + view.contentY)
    }
    // A drag's end: onto the cue list, a scene is copied and a cue moved; a cue off it is removed.
    function dropped(fromCue, row, item, x, y) {
        var at = rowAt(cueView, item, x, y)
        if (fromCue) {
            if (at === -2)
                editor.backend.removeCue(row)
            else
                editor.backend.moveCue(row, at < 0 ? editor.cues.count - 1 : at)
        } else if (at !== -2) {
            if (editor.backend.addScene(row, at < 0 ? -1 : at))
                editor.chosenCue = at < 0 ? editor.cues.count - 1 : at
        }
    }
    function typeName(title, callback) {
        keys.openKeyboard(title, editor.cueListName, editor.backend.maximumNameLength,
                          CharSets.restrictedCharacters, function(text) {
                              editor.cueListName = text
                              callback(text)
                          })
    }

    // The moving row's picture under the finger.
    Rectangle {
        id: ghost
        objectName: "cueListDragGhost"
        z: 10
        visible: false
        width: 260
        height: editor.rowHeight
        color: "#2e5f8a"
        opacity: 0.85
        property alias text: ghostText.text
        Text {
            id: ghostText
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            color: "#e6e9ec"
            font.pixelSize: 16
            elide: Text.ElideRight
        }
    }

    component Grip: MouseArea {
        id: grip
        property bool fromCue: false
        property int row: -1
        // The row's scene: the moving row's text is made when it is picked up, not each time the
        // rows above it move.
        property var scene: null
        width: editor.gripWidth
        height: editor.rowHeight
        preventStealing: true
        function follow(mouse) {
            var point = grip.mapToItem(editor, mouse.x, mouse.y)
            ghost.x = point.x - ghost.width / 2
            ghost.y = point.y - ghost.height / 2
        }
        onPressed: function(mouse) {
            ghost.text = grip.fromCue ? editor.cueText(grip.row, grip.scene)
                                      : grip.scene ? grip.scene.number + ") " + grip.scene.name : ""
            follow(mouse)
        }
        onPositionChanged: function(mouse) {
            ghost.visible = true
            follow(mouse)
        }
        onReleased: function(mouse) {
            var moved = ghost.visible
            ghost.visible = false
            if (moved)
                editor.dropped(grip.fromCue, grip.row, grip, mouse.x, mouse.y)
        }
        onCanceled: ghost.visible = false
        Text {
            anchors.centerIn: parent
            text: "\u2261"
            color: "#8a96a3"
            font.pixelSize: 22
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 10

        // All scenes.
        ColumnLayout {
            Layout.fillHeight: true
            Layout.preferredWidth: editor.listsWidth * 0.36
            spacing: 4
            Text { objectName: "allScenesTitle"; text: qsTr("All Scenes"); color: "#c8ced4"; font.pixelSize: 18 }
            ListView {
                id: sceneView
                objectName: "cueEditorScenes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: editor.allScenes
                currentIndex: editor.chosenScene
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    objectName: "cueEditorScene" + index
                    width: sceneView.width
                    height: editor.rowHeight
                    SceneListDelegate {
                        anchors.left: parent.left
                        anchors.right: sceneGrip.left
                        scene: qtObject
                        rowIndex: index
                        selected: index === editor.chosenScene
                        onClicked: editor.chosenScene = index
                    }
                    Grip {
                        id: sceneGrip
                        objectName: "sceneGrip" + index
                        anchors.right: parent.right
                        row: index
                        scene: qtObject
                    }
                }
            }
        }

        // What the chosen rows can be given.
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: editor.buttonsWidth
            spacing: 8
            Button {
                objectName: "cueAddButton"
                text: qsTr("Add") + " \u25B6"
                Layout.fillWidth: true
                enabled: editor.backend !== null
                onClicked: {
                    var at = editor.chosenCue >= 0 ? editor.chosenCue + 1 : -1
                    if (editor.backend.addScene(editor.chosenScene, at))
                        editor.chosenCue = at >= 0 ? at : editor.cues.count - 1
                }
            }
            Button {
                objectName: "cueRemoveButton"
                text: qsTr("Remove")
                Layout.fillWidth: true
                enabled: editor.chosenCue >= 0
                onClicked: {
                    editor.backend.removeCue(editor.chosenCue)
                    editor.chosenCue = Math.min(editor.chosenCue, editor.cues.count - 1)
                }
            }
            Button {
                objectName: "cueUpButton"
                text: qsTr("Up")
                Layout.fillWidth: true
                enabled: editor.chosenCue > 0
                onClicked: if (editor.backend.moveCue(editor.chosenCue, editor.chosenCue - 1)) editor.chosenCue -= 1
            }
            Button {
                objectName: "cueDownButton"
                text: qsTr("Down")
                Layout.fillWidth: true
                enabled: editor.chosenCue >= 0 && editor.cues !== null && editor.chosenCue < editor.cues.count - 1
                onClicked: if (editor.backend.moveCue(editor.chosenCue, editor.chosenCue + 1)) editor.chosenCue += 1
            }
            Button {
                objectName: "cueClearButton"
                text: qsTr("Clear")
                Layout.fillWidth: true
                enabled: editor.cues !== null && editor.cues.count > 0
                onClicked: {
                    editor.backend.clearCues()
                    editor.chosenCue = -1
                }
            }
        }

        // The cue list.
        ColumnLayout {
            Layout.fillHeight: true
            Layout.preferredWidth: editor.listsWidth * 0.36
            spacing: 4
            Text {
                objectName: "cueListTitle"
                Layout.fillWidth: true
                text: (editor.backend !== null && editor.backend.loadedName !== ""
                       ? qsTr("Cue List \"%1\"").arg(editor.backend.loadedName) : qsTr("Cue List"))
                      + (editor.cues !== null ? "  (" + editor.cues.count + ")" : "")
                color: "#c8ced4"
                font.pixelSize: 18
                elide: Text.ElideNone
                wrapMode: Text.Wrap
            }
            ListView {
                id: cueView
                objectName: "cueEditorCues"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: editor.cues
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    width: cueView.width
                    height: editor.rowHeight
                    color: index === editor.chosenCue ? "#2e5f8a" : (index % 2 === 0 ? "#20272e" : "#242c34")
                    Text {
                        objectName: "cueText"
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: cueGrip.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.cueText(index, qtObject)
                        color: "#e6e9ec"
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        anchors.left: parent.left
                        anchors.right: cueGrip.left
                        height: parent.height
                        onClicked: editor.chosenCue = index
                    }
                    Grip {
                        id: cueGrip
                        objectName: "cueGrip" + index
                        anchors.right: parent.right
                        fromCue: true
                        row: index
                        scene: qtObject
                    }
                }
                Text {
                    anchors.centerIn: parent
                    visible: editor.cues !== null && editor.cues.count === 0
                    text: qsTr("Drag scenes here")
                    color: "#8a96a3"
                    font.pixelSize: 16
                }
            }
        }

        // The saved cue lists.
        ColumnLayout {
            Layout.fillHeight: true
            Layout.preferredWidth: editor.listsWidth * 0.28
            spacing: 6
            Text { text: qsTr("Saved Cue Lists"); color: "#c8ced4"; font.pixelSize: 18 }
            ListView {
                id: nameView
                objectName: "cueListNamesList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: editor.names
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    objectName: "cueListName_" + name
                    width: nameView.width
                    height: editor.rowHeight
                    color: name === editor.cueListName ? "#2e5f8a" : (index % 2 === 0 ? "#20272e" : "#242c34")
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        verticalAlignment: Text.AlignVCenter
                        text: name
                        color: "#e6e9ec"
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    MouseArea { anchors.fill: parent; onClicked: editor.cueListName = name }
                }
            }
            Button {
                objectName: "cueListNameField"
                Layout.fillWidth: true
                text: editor.cueListName !== "" ? editor.cueListName : qsTr("Name...")
                onClicked: editor.typeName(qsTr("Cue List Name"), function(text) {})
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                Button {
                    objectName: "cueListOpenButton"
                    text: qsTr("Open")
                    Layout.fillWidth: true
                    onClicked: editor.backend.open(editor.cueListName)
                }
                Button {
                    objectName: "cueListSaveButton"
                    text: qsTr("Save")
                    Layout.fillWidth: true
                    onClicked: editor.backend.save()
                }
                Button {
                    objectName: "cueListSaveAsButton"
                    text: qsTr("Save As")
                    Layout.fillWidth: true
                    onClicked: editor.typeName(qsTr("Save Cue List As"), function(text) { editor.backend.saveAs(text) })
                }
                Button {
                    objectName: "cueListDeleteButton"
                    text: qsTr("Delete")
                    Layout.fillWidth: true
                    onClicked: editor.backend.deleteList(editor.cueListName)
                }
            }
            Text {
                objectName: "cueListChanged"
                Layout.fillWidth: true
                visible: editor.backend !== null && editor.backend.dirty
                text: qsTr("Changed since it was opened or saved")
                color: "#d68a1e"
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "cueListRefusal"
                Layout.fillWidth: true
                visible: text !== ""
                text: editor.backend !== null ? editor.backend.refusal : ""
                color: "#e0574a"
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }
    }

    PopupKeyboard { id: keys; objectName: "cueListKeyboard" }
    PopupMessage { id: question; objectName: "cueListQuestion" }
    Connections {
        target: editor.backend
        function onQuestionChanged() {
            if (editor.backend.question !== "")
                question.showMessage(qsTr("Open Cue List"), editor.backend.question, "QUESTION", true,
                                     function() { editor.backend.answerQuestion(true) },
                                     function() { editor.backend.answerQuestion(false) }, qsTr("Yes"), qsTr("No"),
                                     false)
        }
    }
}
