import QtQuick 2.15
import "LabelColour.js" as LabelColour

// The picture of one controller model on the advanced page: the channel strips of the layer shown
// side by side, and the utility strip (layer and view keys) where the model has one. A model page
// gives the controls of a channel strip and of the utility strip as functions of the strip index.
Item {
    id: page
    property var widget: null
    property int currentLayer: 0
    property var channelControls: function(strip) { return [] }
    property var utilityControls: []
    property string utilityTitle: "Layers"
    property bool utilityBelow: false
    property int expandedStrip: -1
    readonly property var shownLayer: widget !== null && currentLayer < widget.layers.count
                                 ? widget.layers.get(currentLayer) : null
    implicitWidth: strips.width
    implicitHeight: strips.height + (page.utilityBelow ? utility.height : 0)

    Row {
        id: strips
        spacing: 8
        Repeater {
            model: page.shownLayer !== null ? page.shownLayer.channelStrips : null
            delegate: AdvancedStrip {
                backend: qtObject
                widget: page.widget
                namePrefix: "advStrip" + index
                title: "Strip " + (index + 1)
                controls: page.channelControls(index)
                expanded: page.expandedStrip === index
                onHeaderTouched: page.expandedStrip = page.expandedStrip === index ? -1 : index
            }
        }
        AdvancedStrip {
            id: utilityRight
            visible: !page.utilityBelow && page.shownLayer !== null && page.shownLayer.utilityStrip !== null
            backend: page.shownLayer !== null ? page.shownLayer.utilityStrip : null
            widget: page.widget
            namePrefix: "advUtility"
            title: page.utilityTitle
            controls: page.utilityControls
            expanded: page.expandedStrip === 100
            onHeaderTouched: page.expandedStrip = page.expandedStrip === 100 ? -1 : 100
        }
    }
    Row {
        id: utility
        visible: page.utilityBelow && page.shownLayer !== null && page.shownLayer.utilityStrip !== null
        anchors.top: strips.bottom
        anchors.topMargin: 10
        spacing: 6
        Repeater {
            model: page.utilityBelow ? page.utilityControls.length : 0
            delegate: Rectangle {
                readonly property var control: page.utilityControls[index]
                readonly property var item: page.shownLayer !== null && page.shownLayer.utilityStrip !== null
                                            ? page.shownLayer.utilityStrip.colourAndTextObjects.get(index) : null
                objectName: "advUtilityControl" + index
                width: 90; height: 40; radius: 4
                color: item !== null ? item.colour : "transparent"
                border.color: "#8895a0"
                Text {
                    objectName: "advUtilityControl" + index + "Label"
                    anchors.centerIn: parent; text: control.label; font.pixelSize: 12
                    color: LabelColour.over(parent.color, "#f0f0f0", "#101418")
                }
                MouseArea { anchors.fill: parent; onClicked: if (page.widget !== null) page.widget.requestKeySetup(control.index) }
            }
        }
    }
}
