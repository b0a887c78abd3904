import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon.Editor 1.0
import UIManager 1.0
import ThemeColours 1.0
import Trelon 1.0 as Trelon

// The root page: the connection page until the interface may be built, then the editor's
// surface interface; the pop-ups of the connection's questions and failures; the menu's actions.
// The window's background (#202428) is its clear colour (cMainWidget), not painted here.
Item {
    id: root
    objectName: "root"

    property var launcher: _applicationLauncher
    property var application: launcher ? launcher.application : null
    property bool quitAfterDisconnect: false
    readonly property bool connectedAndReady: application !== null && application.connected
                                              && UI.initialEnquiryComplete
    readonly property bool interfaceReady: !_inhibit && connectedAndReady

    onConnectedAndReadyChanged: if (launcher) launcher.setConnected(connectedAndReady)

    // The factor the program draws at in its own scaling mode, else 1 (Qt scales).
    readonly property real drawScale: Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1
    // The menu bar lies over the page's top: in the own mode its height in the window's pixels.
    readonly property real menuBarMargin: drawScale !== 1 ? _menuBarHeight / drawScale
                                                          : _menuBarHeight * (launcher ? launcher.scaleFactor : 1)
    // The pop-ups lie on the window's overlay, beside the pages: in the own mode it is drawn at the
    // same scale over the whole window, and Qt gives it the window's size again at each resize.
    readonly property Item overlay: Overlay.overlay
    function fitOverlay() {
        if (overlay === null || drawScale === 1)
            return
        overlay.transformOrigin = Item.TopLeft
        overlay.scale = drawScale
        if (overlay.width !== scaled.width)
            overlay.width = scaled.width
        if (overlay.height !== scaled.height)
            overlay.height = scaled.height
    }
    onOverlayChanged: fitOverlay()
    Connections {
        target: root.drawScale !== 1 ? root.overlay : null
        function onWidthChanged() { root.fitOverlay() }
        function onHeightChanged() { root.fitOverlay() }
        function onScaleChanged() { root.fitOverlay() }
    }

    Connections {
        target: launcher
        function onActionQuitTriggered() {
            if (root.connectedAndReady) {
                root.quitAfterDisconnect = true
                disconnectDialog.open()
            } else {
                Qt.quit()
            }
        }
        function onActionDisconnectTriggered() {
            root.quitAfterDisconnect = false
            disconnectDialog.open()
        }
        function onSafeShutdownTriggered() { launcher.connectionFormBackend.disconnectFromUnit() }
        function onLostComms() { lostCommsPopup.open() }
        function onActionCSVImportTriggered() { csvPopup.open() }
        function onActionManageShowsToggled(checked) { checked ? showManagerPopup.open() : showManagerPopup.close() }
        function onActionLibraryManagerToggled(checked) {
            checked ? libraryManagerPopup.open() : libraryManagerPopup.close()
        }
        function onActionSelectUSBDriveTriggered() {
            if (usbDriveSelector.item)
                usbDriveSelector.item.selector.chooseDrive()
        }
    }

    // The USB drive selector, there only while an application object is.
    Loader {
        id: usbDriveSelector
        objectName: "usbDriveSelector"
        active: root.application !== null
        sourceComponent: Item {
            property alias selector: selector
            USBDriveSelector { id: selector }
        }
    }

    // In the program's own scaling mode (a display too small for Qt to scale, below a factor of 1)
    // the window's pixels are the screen's: the pages, their pop-ups and the window's overlay are
    // laid out at the size the window has at a factor of 1 and drawn at the factor, as the painters
    // and the hosted forms draw. In Qt's mode Qt scales and this scale is 1.
    Item {
        id: scaled
        objectName: "scaledRoot"
        width: root.width / root.drawScale
        height: root.height / root.drawScale
        scale: root.drawScale
        transformOrigin: Item.TopLeft
        onWidthChanged: root.fitOverlay()
        onHeightChanged: root.fitOverlay()
        Item {
            anchors.fill: parent
            anchors.topMargin: root.menuBarMargin

            // The connection page.
            ConnectionTab {
                id: connectionPage
                objectName: "connectionPage"
                anchors.fill: parent
                visible: !root.interfaceReady
                backend: launcher ? launcher.connectionFormBackend : null
                application: root.application
                showRecallOpen: launcher !== null && launcher.connectionFormBackend.showRecallPromptOpen
            }

            // The editor's surface interface, built once the interface is released.
            Loader {
                id: surfaceInterface
                objectName: "surfaceInterface"
                anchors.fill: parent
                active: root.interfaceReady
                // One screen page per dialog: the half-size console has only the left one.
                sourceComponent: Item {
                    // Each kind of meter and picture drawn once in the interface's first frame (see
                    // DrawingWarmUp), under the screens, into a picture of the kind the screens draw
                    // their pages into, rather than first in the first frame of a page; let go once
                    // drawn.
                    Loader {
                        id: drawingWarmUp
                        objectName: "drawingWarmUp"
                        property bool warmed: false
                        active: !warmed
                        width: 9
                        height: 27
                        sourceComponent: Item {
                            layer.enabled: !(Theme.editorScaleFactor > 0 && Theme.editorScaleFactor !== 1)
                            layer.smooth: false
                            layer.format: ShaderEffectSource.RGB
                            Trelon.DrawingWarmUp {
                                objectName: "drawingWarmUpItem"
                                anchors.fill: parent
                                onDrawnChanged: if (drawn) Qt.callLater(function() { drawingWarmUp.warmed = true })
                            }
                            // The printable characters of the pages' font and its ligatures, plain and
                            // bold, at the sizes the pages draw it: the scene graph keeps a letter
                            // picture per font and range of sizes, filled once here rather than made
                            // anew, copied whole, for each page's first new letter.
                            Repeater {
                                model: 24
                                Text {
                                    y: index * 30
                                    text: " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                          + "abcdefghijklmnopqrstuvwxyz{|}~°±µ–—…↔ ff fi fl ffi ffl ‘’"
                                    font.bold: index % 2 === 1
                                    font.pixelSize: [9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 25, 32][Math.floor(index / 2)]
                                }
                            }
                        }
                    }
                    RowLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: embeddedSurface.top
                        spacing: 2
                        ScreenPage {
                            objectName: "leftScreenPage"
                            dialog: UI.leftScreen
                            visible: UI.leftScreen !== null
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                        }
                        ScreenPage {
                            objectName: "rightScreenPage"
                            dialog: UI.rightScreen
                            visible: UI.rightScreen !== null
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                        }
                    }
                    // The console's surface on screen, driving the surface's own objects.
                    EmbeddedSurface {
                        id: embeddedSurface
                        objectName: "embeddedSurface"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 240
                    }
                    Label {
                        objectName: "surfaceStateLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: embeddedSurface.top
                        text: (root.application && root.application.runningOffline ? "Offline" : "Online")
                              + " - " + (root.application ? root.application.statusText : "")
                        color: "#c0c8d0"
                        font.pixelSize: 14
                    }
                }
            }

            // Without its system, the window shows the unconnected form in place of both screens:
            // the left screen's own once the screens are built, before that the application's.
            UnconnectedRootForm {
                id: unconnectedForm
                anchors.fill: parent
                backend: UI.leftScreen !== null && UI.leftScreen.connectionFailed
                         ? UI.leftScreen.unconnectedRootFormBackend
                         : (root.application !== null && root.application.connectionFailed
                            ? root.application.unconnectedRootFormBackend : null)
                visible: backend !== null
                onBackRequested: launcher.connectionFormBackend.disconnectFromUnit()
            }
        }

        // The login, unless the administrator without a password is the only user.
        LoginPopup {
            id: loginPopup
            objectName: "loginPopup"
            backend: launcher ? launcher.connectionFormBackend : null
            users: launcher ? launcher.connectionFormBackend.loginUsers : null
        }

        // The show-recall question after the login.
        ConnectionPopup {
            id: showRecallPopup
            objectName: "showRecallPopup"
            backend: launcher ? launcher.connectionFormBackend : null
            application: root.application
        }

        // The CSV import and export page over a blocking layer.
        Popup {
            id: csvPopup
            objectName: "csvPopup"
            anchors.centerIn: parent
            modal: true
            closePolicy: Popup.NoAutoClose
            CSVImport {
                objectName: "csvPage"
                backend: root.application ? root.application.csvImportBackend : null
                onHideRequested: csvPopup.close()
            }
        }

        // The Manage windows over a blocking layer; the menu's check marks follow whether they show.
        Popup {
            id: showManagerPopup
            objectName: "showManagerPopup"
            anchors.centerIn: parent
            width: parent.width * 0.85
            height: parent.height * 0.7
            modal: true
            closePolicy: Popup.NoAutoClose
            padding: 0
            onVisibleChanged: if (launcher) launcher.showLocalShowManager(visible)
            contentItem: OstrandShowManager {
                localBackend: root.application ? root.application.localShowManager : null
                remoteBackend: root.application ? root.application.remoteShowManager : null
                online: root.application !== null && !root.application.runningOffline
                onCloseRequested: showManagerPopup.close()
                onSelectUSBDriveRequested: launcher.actionSelectUSBDriveTriggered()
            }
        }
        Popup {
            id: libraryManagerPopup
            objectName: "libraryManagerPopup"
            anchors.centerIn: parent
            width: parent.width * 0.85
            height: parent.height * 0.7
            modal: true
            closePolicy: Popup.NoAutoClose
            padding: 0
            onVisibleChanged: if (launcher) launcher.showLocalLibraryManager(visible)
            contentItem: OstrandLibraryManager {
                localBackend: root.application ? root.application.localLibraryManager : null
                remoteBackend: root.application ? root.application.remoteLibraryManager : null
                online: root.application !== null && !root.application.runningOffline
                onCloseRequested: libraryManagerPopup.close()
            }
        }

        Popup {
            id: lostCommsPopup
            objectName: "lostCommsPopup"
            anchors.centerIn: parent
            modal: true
            closePolicy: Popup.NoAutoClose
            ColumnLayout {
                Label { text: "Connection Lost"; font.pixelSize: 24 }
                Label { text: "Connection to the unit was lost" }
                Button {
                    text: "OK"
                    // The back end's disconnect closes the show-recall question too.
                    onClicked: { lostCommsPopup.close(); launcher.connectionFormBackend.disconnectFromUnit() }
                }
            }
        }

        Popup {
            id: disconnectDialog
            objectName: "disconnectDialog"
            anchors.centerIn: parent
            modal: true
            ColumnLayout {
                Label { text: "Disconnecting"; font.pixelSize: 24 }
                Label {
                    text: root.application && root.application.runningOffline
                          ? "Do you want to store a show, to allow you to continue working online?"
                          : "Do you want to store a show, to allow you to continue working offline?"
                }
                RowLayout {
                    // Storing a show comes with the show manager; "Yes" is offered once it exists.
                    Button {
                        text: "No"
                        onClicked: {
                            disconnectDialog.close()
                            launcher.connectionFormBackend.disconnectFromUnit()
                            if (root.quitAfterDisconnect)
                                Qt.quit()
                        }
                    }
                    Button { text: "Cancel"; onClicked: disconnectDialog.close() }
                }
            }
        }
    }
}
