import QtQuick 2.15
import QtQuick.Controls 2.15

// The Controllers tab's "Simulator" page: the simulated controller of the unit the controller
// manager shows, acting on the surface as that unit would. Without the simulator permission its
// controls are blocked.
Rectangle {
    id: form
    objectName: "ipCtlrSimulatorForm"
    property var backend: null
    readonly property int model: backend !== null ? backend.linkedModel : -1
    readonly property bool allowed: backend !== null && backend.simulatorAllowed
    readonly property var pages: ["CY6Sim.qml", "CY8Sim.qml", "CY1Sim.qml", "GPIO8Sim.qml"]
    color: "#1c2228"
    clip: true

    Label {
        id: title
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        text: form.model >= 0 ? ["CY 6", "CY 8", "CY 1", "GPIO"][form.model] + " Simulator" : "No unit selected"
        color: "#d0d8e0"
        font.pixelSize: 20
    }
    Loader {
        id: simulator
        objectName: "ipCtlrSimulatorPage"
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        function show() {
            if (form.backend === null || form.model < 0) {
                source = ""
                return
            }
            var simulators = [form.backend.cy6Simulator, form.backend.cy8Simulator, form.backend.cy1Simulator,
                              form.backend.cyG8Simulator]
            setSource("qrc:/Forms/Setup/IPController/Sim/" + form.pages[form.model],
                      { simulator: simulators[form.model], allowed: Qt.binding(function() { return form.allowed }) })
        }
        Connections {
            target: form
            function onModelChanged() { simulator.show() }
            function onBackendChanged() { simulator.show() }
        }
        Component.onCompleted: show()
    }
}
