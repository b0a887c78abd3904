import QtQuick 2.15
import QtQuick.Controls 2.15

// Tap tempo: global, or one FX unit's left or right side (left by default).
SettingsPage {
    id: p
    objectName: "TapTempo Settings"
    property bool globalMode: true
    property int fxUnit: 0
    property bool leftSide: true
    valuesDiffer: ownFunction && (globalMode !== setting.globalMode
                                  || (!globalMode && (fxUnit !== setting.fxUnit || leftSide !== setting.leftSide)))
    function colour() { return 3 }
    function values() { return { globalMode: globalMode, fxUnit: fxUnit, leftSide: leftSide } }
    function load() {
        globalMode = ownFunction ? setting.globalMode : true
        fxUnit = ownFunction ? setting.fxUnit : 0
        leftSide = ownFunction ? setting.leftSide : true
    }
    Row {
        spacing: 6
        Button { objectName: "Global"; text: "Global"; width: 120; height: 40; enabled: p.editable
                 checked: p.globalMode; onClicked: p.globalMode = true }
        Button { objectName: "Local"; text: "Local"; width: 120; height: 40; enabled: p.editable
                 checked: !p.globalMode; onClicked: p.globalMode = false }
    }
    Row {
        visible: !p.globalMode
        spacing: 6
        Label { text: "FX Unit"; color: "#d0d8e0"; font.pixelSize: 16 }
        Button { text: "-"; width: 44; height: 40; onClicked: p.fxUnit = Math.max(0, p.fxUnit - 1) }
        Label { objectName: "FX Unit"; text: p.fxUnit + 1; width: 40; color: "white"; font.pixelSize: 16 }
        Button { text: "+"; width: 44; height: 40; onClicked: p.fxUnit = Math.min(7, p.fxUnit + 1) }
        Button { objectName: "Left"; text: "Left"; width: 80; height: 40; checked: p.leftSide
                 onClicked: p.leftSide = true }
        Button { objectName: "Right"; text: "Right"; width: 80; height: 40; checked: !p.leftSide
                 onClicked: p.leftSide = false }
    }
}
