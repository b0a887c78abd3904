import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The USB player's transport: stop, play / pause of a picked track (from the tracks, the
// recordings or the USB key), stop recording, record. The offline editor has no player, so there
// the mode cannot be changed and only another function counts as a change.
SettingsPage {
    id: p
    objectName: "USBMediaTransport Settings"
    readonly property bool offline: UI.isOfflineEditor
    readonly property var playback: UI.audioPlaybackBackend
    readonly property var folders: ["Tracks", "Recordings", "USB"]
    readonly property var tracks: playback ? playback.trackList : null
    readonly property int trackCount: tracks && tracks.count !== undefined ? tracks.count : 0
    property int dir: 0
    property string trackName: ""
    valuesDiffer: ownFunction && !offline && (control.value !== setting.control
                                             || (control.value === 1 && (dir !== setting.dir
                                                                         || trackName !== setting.name)))
    function colour() { return 2 }
    function values() {
        return control.value === 1 ? { control: 1, dir: dir, name: trackName } : { control: control.value, dir: 0, name: "" }
    }
    function load() {
        control.value = ownFunction ? setting.control : 0
        dir = ownFunction && control.value === 1 ? setting.dir : 0
        trackName = ownFunction && control.value === 1 ? setting.name : ""
    }
    function pickFolder(index) {
        dir = index
        trackName = ""
        if (playback) playback.currentDirectory = index
    }
    ChoiceList {
        id: control; label: "USB Media Transport Mode"; buttonWidth: 120
        names: ["Stop Playback", "Play / Pause", "Stop Record", "Record"]; editable: p.editable && !p.offline
    }
    Label {
        objectName: "Current Track"
        visible: control.value === 1
        text: "Current Track: " + p.folders[p.dir] + ":  " + p.trackName
        color: "white"; font.pixelSize: 16
    }
    Label { visible: control.value === 1; text: "Track Select"; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        visible: control.value === 1
        spacing: 4
        Repeater {
            model: p.folders
            ToggleButton { text: modelData; width: 120; enabled: p.editable; on: p.dir === index
                           onClicked: p.pickFolder(index) }
        }
    }
    ListView {
        objectName: "Track List"
        visible: control.value === 1
        width: 372; height: 120; clip: true
        model: p.trackCount
        delegate: Button {
            readonly property var track: p.tracks.get(index)
            width: 372; height: 34
            text: track ? track.name : ""
            objectName: "Track " + text
            enabled: p.editable
            checked: track !== null && track.name === p.trackName
            onClicked: p.trackName = text
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white"
        }
    }
}
