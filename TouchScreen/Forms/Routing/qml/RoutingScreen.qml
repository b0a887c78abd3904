import QtQuick 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The routing page of one screen: one loader per routing type, the one of the
// back end's type shown. The back end decides; this binds and lays out.
Rectangle {
    id: routingScreen
    objectName: "routingScreen"
    property var backend: null
    readonly property int type: backend !== null ? backend.type : RoutingFormBackend.None
    property string helpTag: "Routing"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    color: "#16191d"

    Text {
        objectName: "noChannelSelected"
        anchors.centerIn: parent
        visible: routingScreen.type === RoutingFormBackend.None
        text: "No Channel Selected"
        color: "#c8c8c8"
        font.pixelSize: 28
    }
    Loader {
        objectName: "mixLoader"
        anchors.fill: parent
        active: routingScreen.type === RoutingFormBackend.Mix || routingScreen.type === RoutingFormBackend.Main
        sourceComponent: RoutesIn {
            backend: routingScreen.backend
            mainPage: routingScreen.type === RoutingFormBackend.Main
        }
    }
    Loader {
        objectName: "matrixLoader"
        anchors.fill: parent
        active: routingScreen.type === RoutingFormBackend.Matrix
        sourceComponent: RoutesInToMatrix { backend: routingScreen.backend }
    }
    Loader {
        objectName: "inputLoader"
        anchors.fill: parent
        active: routingScreen.type === RoutingFormBackend.Input
        sourceComponent: RoutesOut { backend: routingScreen.backend }
    }
    Loader {
        objectName: "groupLoader"
        anchors.fill: parent
        active: routingScreen.type === RoutingFormBackend.Group
        sourceComponent: GroupMembers { backend: routingScreen.backend }
    }
    Loader {
        objectName: "dcaLoader"
        anchors.fill: parent
        active: routingScreen.type === RoutingFormBackend.DCA || routingScreen.type === RoutingFormBackend.Monitor
        sourceComponent: DCAs {
            backend: routingScreen.backend
            tabModel: routingScreen.type === RoutingFormBackend.DCA ? routingScreen.backend.dcaTabs
                                                                     : routingScreen.backend.monTabs
        }
    }
}
