import QtQuick 2.15
import QtQuick.Controls 2.15

// A layer change: the layer, "1" to "6".
SettingsPage {
    id: p
    objectName: "LayerChange Settings"
    property int layer: 0
    valuesDiffer: ownFunction && layer !== setting.layerIndex
    function colour() { return 2 }
    function values() { return { layerIndex: layer } }
    function load() { layer = ownFunction ? setting.layerIndex : 0 }
    Label { text: "Layer"; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        spacing: 4
        Repeater {
            model: 6
            Button { objectName: "Layer " + (index + 1); text: index + 1; width: 48; height: 40
                     enabled: p.editable; checked: p.layer === index; onClicked: p.layer = index }
        }
    }
}
