import QtQuick 2.15
import QtQuick.Controls 2.15

// PAFL clear or the surface's PAFL number: the PAFL number, shown one higher.
SettingsPage {
    id: p
    objectName: "PAFLClear Settings"
    property int paflNumber: 0
    valuesDiffer: ownFunction && paflNumber !== setting.paflNumber
    function colour() { return 3 }
    function values() { return { paflNumber: paflNumber, followSurface: false } }
    function load() { paflNumber = ownFunction ? setting.paflNumber : 0 }
    Label { text: "PAFL Number"; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        spacing: 6
        Button { objectName: "PAFL Number Previous"; text: "-"; width: 44; height: 40; enabled: p.editable
                 onClicked: p.paflNumber = Math.max(0, p.paflNumber - 1) }
        Label { objectName: "PAFL Number"; text: p.paflNumber + 1; width: 60; color: "white"; font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter }
        Button { objectName: "PAFL Number Next"; text: "+"; width: 44; height: 40; enabled: p.editable
                 onClicked: p.paflNumber = Math.min(1, p.paflNumber + 1) }
    }
}
