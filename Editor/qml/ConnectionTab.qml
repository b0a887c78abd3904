import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon.Editor 1.0

// The editor's first page: the consoles found on the network, an address typed in, or an offline
// run as either console size. While a connection is being made only the title and the busy
// animation show.
Rectangle {
    id: page
    color: "#2b3036"

    property var backend: null
    property var application: null
    // Set while the show-recall question is open.
    property bool showRecallOpen: false
    property bool addressMode: false
    property int selectedRow: -1
    readonly property bool busy: application !== null && _inhibit && !application.connectionFailed

    function title() {
        if (backend !== null && backend.loginPromptOpen)
            return "Log In"
        if (showRecallOpen || application !== null)
            return busyAnimation.opacity > 0 ? "Connecting..." : "Log In"
        return addressMode ? "Enter IP Address" : "Units"
    }
    function connectByAddress() {
        backend.connectToUnit(addressField.text, false)
    }

    // The list is rebuilt from the finder whenever the page comes back, so the unit that was
    // connected reappears.
    onVisibleChanged: if (visible && backend) backend.populateUnitsCombo()
    onApplicationChanged: if (application === null && backend) backend.populateUnitsCombo()
    Component.onCompleted: if (backend) backend.populateUnitsCombo()

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 18
        width: 560

        Label {
            text: "Tarquel Ostrand"
            color: "white"
            font.pixelSize: 40
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            id: connectionTitle
            objectName: "connectionTitle"
            text: page.title()
            color: "white"
            font.pixelSize: 28
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "stateLabel"
            text: page.application ? page.application.statusText : ""
            // Not twice: while connecting the title says so already.
            visible: text !== "" && text !== connectionTitle.text
            color: "#c0c8d0"
            font.pixelSize: 18
            Layout.alignment: Qt.AlignHCenter
        }
        AnimatedImage {
            id: busyAnimation
            objectName: "busyAnimation"
            source: "qrc:/Images/BusyAnim.webp"
            playing: opacity > 0
            opacity: page.busy ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 400 } }
            Layout.alignment: Qt.AlignHCenter
        }

        // The units, the address entry and the offline run only while nothing runs.
        ColumnLayout {
            objectName: "unitChoice"
            visible: page.application === null
            spacing: 12
            Layout.fillWidth: true

            // List mode.
            ColumnLayout {
                visible: !page.addressMode
                spacing: 8
                Layout.fillWidth: true
                ListView {
                    id: unitList
                    objectName: "unitList"
                    clip: true
                    model: page.backend ? page.backend.units : null
                    Layout.fillWidth: true
                    Layout.preferredHeight: 200
                    onCountChanged: if (page.selectedRow >= count) page.selectedRow = -1
                    delegate: Rectangle {
                        objectName: "unitRow" + index
                        width: unitList.width
                        height: 40
                        color: index === page.selectedRow ? "#3c6e96" : (index % 2 ? "#343a41" : "#30353b")
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            spacing: 10
                            Image { source: "qrc:/Images/Tarquel_T_24px.png" }
                            Label { text: model.qtObject.name; color: "white"; font.pixelSize: 18; Layout.fillWidth: true }
                            Label { text: model.qtObject.address; color: "#c0c8d0"; font.pixelSize: 16 }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.selectedRow = index
                        }
                    }
                }
                RowLayout {
                    spacing: 12
                    Button {
                        objectName: "connectButton"
                        text: "Connect"
                        enabled: page.selectedRow >= 0 && page.selectedRow < unitList.count
                        // A listed unit is reached by its name, not its address.
                        onClicked: page.backend.connectToUnit(page.backend.units.get(page.selectedRow).name, false)
                    }
                    Button {
                        objectName: "connectByAddressButton"
                        text: "Connect by IP Address"
                        onClicked: {
                            page.addressMode = true
                            addressField.forceActiveFocus()
                        }
                    }
                }
            }

            // Address mode.
            ColumnLayout {
                visible: page.addressMode
                spacing: 8
                TextField {
                    id: addressField
                    objectName: "addressField"
                    placeholderText: "192.168.1.20"
                    Layout.preferredWidth: 320
                    // Return or Enter goes on without the check, as the console's page does.
                    Keys.onReturnPressed: page.connectByAddress()
                    Keys.onEnterPressed: page.connectByAddress()
                }
                RowLayout {
                    spacing: 12
                    Button {
                        objectName: "addressBack"
                        text: "Back"
                        onClicked: page.addressMode = false
                    }
                    Button {
                        objectName: "addressContinue"
                        text: "Continue"
                        enabled: page.backend !== null && page.backend.isIPAddressValid(addressField.text)
                        onClicked: page.connectByAddress()
                    }
                }
            }

            RowLayout {
                objectName: "runOfflinePanel"
                spacing: 12
                Label { text: "Run Offline"; color: "white"; font.pixelSize: 18 }
                Button {
                    objectName: "runOfflineButton"
                    text: "Tarquel"
                    onClicked: page.backend.runOffline()
                }
                Button {
                    objectName: "runOfflineSoloButton"
                    text: "Tarquel Pocra"
                    onClicked: page.backend.runOfflineSolo()
                }
            }
        }
    }
}
