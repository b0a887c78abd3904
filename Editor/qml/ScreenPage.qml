import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UIManager 1.0
import ThemeColours 1.0
import Trelon.Editor 1.0
import "qrc:/qml/Trelon"

// One touch screen of the editor, drawn from its user-interface dialog: the
// west panel with the main tabs and the utility tabs, the page of the current
// tab with the timed notes over its top, the south strip and the east panel
// with the notification area at its foot, the name-and-colour pop-up, the
// automatic mic mixer's input assignment over the whole screen. Every
// back end comes from the dialog's properties; reading one builds it. The
// home tab shows the system status. The dialog's help viewer, a widget over
// the window, is kept over the screen.
Rectangle {
    id: screen
    property var dialog: null
    // The shown page that must be asked before it is left (one with requestLeave(action)), or null.
    property var leaveGuard: null
    // Calls action once the guarded page, if any, lets itself be left.
    function afterLeaving(action) {
        if (leaveGuard !== null && typeof leaveGuard.requestLeave === "function")
            leaveGuard.requestLeave(action)
        else
            action()
    }
    readonly property var notificationBackend: dialog !== null ? dialog.notificationAreaBackend : null
    function placeHelp() {
        if (dialog === null || width <= 0 || height <= 0)
            return
        const topLeft = mapToItem(null, 0, 0)
        const bottomRight = mapToItem(null, width, height)
        dialog.setHelpArea(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)
    }
    onDialogChanged: placeHelp()
    onXChanged: placeHelp()
    onYChanged: placeHelp()
    onWidthChanged: placeHelp()
    onHeightChanged: placeHelp()
    Component.onCompleted: placeHelp()
    // Found by the help elements of the pages below, for this screen's help path.
    readonly property var helpItemBackend: dialog !== null ? dialog.helpItemBackend : null
    readonly property bool pagesShown: dialog !== null && dialog.ready && UI.initialUserLoginComplete
    // The tab pages' files, and those their pages load as they show, read and compiled on the
    // engine's loader thread once the pages first show, and held: a page's visit then makes its
    // objects without waiting on that thread for their types, and a page left does not take its
    // types with it, to be read again at its next visit. Only the types are made ahead: a page's back
    // end still comes at its first visit.
    readonly property var pageFiles: [
        "qrc:/Forms/Processing/Overview/MainMultiChannelWidget.qml", "qrc:/Forms/Processing/ProcessingForm.qml",
        "qrc:/Forms/Processing/Preamp/PreampForm.qml", "qrc:/Forms/Routing/RoutingScreen.qml",
        "qrc:/Forms/IO/IOScreen.qml", "qrc:/Forms/IO/InputPatchingMatrix.qml", "qrc:/Forms/IO/GroupHeader.qml",
        "qrc:/Forms/IO/ChannelGroupHeader.qml", "qrc:/Forms/IO/CellRegion.qml", "qrc:/Forms/IO/ColumnHeaderCell.qml",
        "qrc:/Forms/IO/RowHeaderCell.qml", "qrc:/Forms/Ganging/GangingForm.qml",
        "qrc:/Forms/Metering/MeteringForm.qml", "qrc:/Forms/Metering/InputMeteringForm.qml", "qrc:/FX/FXRackPage.qml",
        "qrc:/Forms/Scenes/ScenesForm.qml", "qrc:/Forms/Scenes/SceneManagerTab.qml", "qrc:/Forms/Setup/SetupForm.qml",
        "qrc:/Forms/Setup/Control/StripAssignmentsForm.qml", "qrc:/Forms/Setup/Audio/SourceSelect/SourceSelectHost.qml",
        "qrc:/Forms/Setup/UtilityForm.qml", "qrc:/Editor/SystemStatusPage.qml"]
    property var pageTypes: []
    function readPagesAhead() {
        if (pageTypes.length !== 0)
            return
        pageTypes = pageFiles.map(function (file) {
            const type = Qt.createComponent(file, Component.Asynchronous)
            const traceError = function () {
                if (type.status === Component.Error)
                    console.warn("A page file read ahead does not load: " + type.errorString())
            }
            if (type.status === Component.Loading)
                type.statusChanged.connect(traceError)
            else
                traceError()
            return type
        })
    }
    onPagesShownChanged: if (pagesShown) Qt.callLater(readPagesAhead)
    readonly property int tabId: dialog !== null && dialog.mainTabModel.currentTab !== null
                                 ? dialog.mainTabModel.currentTab.tabId : 9
    // Something of the screen lies over its page (the soft-rotary popout, a timed note): what a
    // page has the window draw over the page's picture gives way to it.
    readonly property bool pageOverlaid: eastPopout.visible || timedNotification.visible
    // The screen's colour, where nothing of it lies over it.
    readonly property color backdrop: "#101418"
    // Without a GPU every frame draws the whole window again, batch by batch. Each part of the screen
    // (the west, east and south panels and the page) is drawn into a texture of its own, again only
    // when something in it changes; a frame otherwise draws it as one picture. Each part fills its
    // texture with an opaque colour, so that a frame draws the pictures without blending and skips
    // what lies under them. The textures are at the window's pixels only at a scale of 1: in the
    // program's own scaling mode the parts are drawn straight into the window as before, or their
    // pictures would be scaled.
    readonly property bool partsCached: !(Theme.editorScaleFactor > 0 && Theme.editorScaleFactor !== 1)
    // Those pictures cover the screen whole once the pages show: its colour drawn under them too would
    // be drawn again at each frame and never seen. It is drawn under the Bank page alone, which lies
    // beside them.
    color: partsCached && pagesShown ? "transparent" : backdrop

    Item {
        id: pages
        anchors.fill: parent
        visible: screen.pagesShown

        // The west panel: the main tabs. A tab refused for the selected channel is kept inverted
        // until Bank is pressed.
        Rectangle {
            id: westPanel
            objectName: "westPanel"
            layer.enabled: screen.partsCached
            layer.smooth: false
            layer.format: ShaderEffectSource.RGB
            property var backend: screen.pagesShown ? screen.dialog.westFormBackend : null
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: southPanel.top
            width: 150
            color: "#242a31"
            Column {
                id: mainTabs
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 6
                spacing: 4
                // In a short window the buttons give up height rather than run on under the meters.
                readonly property real fitHeight: mainTabButtons.count > 0
                    ? (westForm.y - 2 * anchors.margins - spacing * (mainTabButtons.count - 1)) / mainTabButtons.count
                    : 0
                Repeater {
                    id: mainTabButtons
                    model: screen.dialog !== null ? screen.dialog.mainTabModel.tabs : 0
                    TabBarButton {
                        objectName: "tab" + qtObject.tabId
                        width: parent.width
                        height: Math.min(implicitHeight, mainTabs.fitHeight)
                        text: qtObject.name
                        chosen: screen.tabId === qtObject.tabId
                        readonly property bool cached: screen.dialog.cachedTabId === qtObject.tabId
                        palette.button: cached ? "#d0d8e0" : "#3a4450"
                        palette.buttonText: cached ? "#101418" : "white"
                        onClicked: screen.afterLeaving(function() {
                            if (index === 0)
                                screen.dialog.cancelCachedTabId()
                            screen.dialog.mainTabModel.currentIndex = index
                        })
                    }
                }
            }
            // The PAFL meters and keys, under the tabs.
            WestForm {
                id: westForm
                objectName: "westForm"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                backend: westPanel.backend
            }
        }

        // The page of the current tab. Every page but the Bank is drawn into the page area's picture.
        // The Bank page's strips are each drawn into a picture of their own, which a picture of the
        // page over them would draw whole again for one strip's change: that page lies beside the
        // picture, which is hidden (and kept, without its pixels) while the Bank page shows. The
        // picture is made once: one made again after it was let go left records of its clip nodes in
        // Qt's renderer that were never freed.
        readonly property bool bankShown: pageLoader.sourceComponent === bankPage
        Item {
            id: mainArea
            objectName: "mainArea"
            anchors.left: westPanel.right
            anchors.right: eastPanel.left
            anchors.top: parent.top
            anchors.bottom: southPanel.top
            // The screen's colour round the Bank page alone: the page covers the rest, and a fill
            // under it would be drawn again at each frame and never seen (the window has no depth
            // buffer to leave it out).
            Rectangle {
                objectName: "bankMargin"
                anchors.fill: parent
                visible: screen.partsCached && pages.bankShown
                color: "transparent"
                border.width: pageLoader.anchors.margins
                border.color: screen.backdrop
            }
            Rectangle {
                id: pagePicture
                objectName: "pagePicture"
                // While the page lies beside it the picture is let go of its pixels (a layer over an
                // item of no width holds none: 4.5 MiB a screen at 932 x 1208, and as much again for
                // its depth and stencil buffer), and is drawn anew, at the area's size, when a page
                // comes into it again. It takes its width back as the page is put in it, before the
                // page fits itself to its new parent, so that no page is laid out at another width on
                // the way; it lets it go only once the page has left, after the change that moved
                // it is through.
                property bool holdsPage: false
                function letGoIfEmpty() {
                    holdsPage = pageLoader.parent === pagePicture
                }
                // Its children change as the page comes in (the page's parent is already this) and as
                // it goes (the page's parent is still this).
                onChildrenChanged: {
                    for (let child = 0; child < children.length; ++child) {
                        if (children[child] === pageLoader) {
                            holdsPage = true
                            return
                        }
                    }
                    if (holdsPage)
                        Qt.callLater(letGoIfEmpty)
                }
                Component.onCompleted: letGoIfEmpty()
                x: 0
                y: 0
                width: holdsPage ? parent.width : 0
                height: parent.height
                visible: !pages.bankShown
                layer.enabled: screen.partsCached
                layer.smooth: false
                layer.format: ShaderEffectSource.RGB
                // The screen's colour under the page, in the page's own picture.
                color: screen.partsCached ? screen.backdrop : "transparent"
            }
            Item {
                id: bankArea
                objectName: "bankArea"
                anchors.fill: parent
            }
            // The page left goes once the one that replaces it is drawn.
            PageTeardown {
                id: pageTeardown
            }
            Loader {
                id: pageLoader
                objectName: "tabPage"
                parent: pages.bankShown ? bankArea : pagePicture
                active: screen.dialog !== null
                anchors.fill: parent
                anchors.margins: 4
                property int shownTab: screen.tabId
                onLoaded: pageTeardown.watch(item)
                sourceComponent: {
                    switch (screen.tabId) {
                    case 9: return bankPage
                    case 0: return processingPage
                    case 8: return routingPage
                    case 3: return ioPage
                    case 5: return gangingPage
                    case 1: return meteringPage
                    case 2: return fxPage
                    case 4: return scenesPage
                    case 6: return setupPage
                    case 7: return utilityPage
                    }
                    return bankPage
                }
            }
            // The timed notes the notification area's back end holds for this screen, a refused
            // tab's reason among them ("No Selected Channel"), over the top of the page for their
            // time: the newest first, the older ones under it.
            Column {
                id: timedNotes
                objectName: "timedNotifications"
                readonly property var notes: screen.pagesShown && screen.notificationBackend !== null
                                             ? screen.notificationBackend.timedNotes : []
                z: 1
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 60
                spacing: 6
                Rectangle {
                    id: timedNotification
                    objectName: "timedNotification"
                    readonly property string text: timedNotes.notes.length > 0 ? timedNotes.notes[0] : ""
                    visible: text !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(notificationText.implicitWidth + 48, mainArea.width - 16)
                    height: notificationText.implicitHeight + 24
                    radius: 6
                    color: "#2e343b"
                    border.color: "#f0c040"
                    Label {
                        id: notificationText
                        objectName: "timedNotificationText"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 24)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: timedNotification.text
                        color: "#f0f4f8"
                        font.pixelSize: 22
                    }
                }
                Repeater {
                    model: timedNotes.notes.slice(1)
                    Rectangle {
                        objectName: "olderTimedNotification" + index
                        readonly property string text: modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(olderText.implicitWidth + 36, mainArea.width - 16)
                        height: olderText.implicitHeight + 16
                        radius: 6
                        color: "#2e343b"
                        border.color: "#8a7a40"
                        Label {
                            id: olderText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 24)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: modelData
                            color: "#d0d8e0"
                            font.pixelSize: 16
                        }
                    }
                }
            }
        }

        Rectangle {
            id: eastPanel
            objectName: "eastPanel"
            layer.enabled: screen.partsCached
            layer.smooth: false
            layer.format: ShaderEffectSource.RGB
            property var backend: screen.pagesShown ? screen.dialog.eastFormBackend : null
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: southPanel.top
            width: 180
            // The east form fills the panel in the panel's colour; drawing the panel under it
            // too would only cost a hidden fill of its whole height on every frame. Its own picture
            // is filled with the screen's colour, drawn only when the panel changes.
            color: screen.partsCached ? screen.backdrop : "transparent"
            EastForm {
                objectName: "eastForm"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: notificationArea.top
                backend: eastPanel.backend
                popout: eastPopout
            }
            NotificationArea {
                id: notificationArea
                objectName: "notificationArea"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 178
                backend: screen.pagesShown ? screen.notificationBackend : null
            }
        }

        // The soft-rotary popout, beside the east panel.
        EastPopout {
            id: eastPopout
            objectName: "eastPopout"
            anchors.right: eastPanel.left
            anchors.top: eastPanel.top
            height: eastPanel.height
            backend: eastPanel.backend !== null ? eastPanel.backend.popoutBackend : null
            sceneSelection: eastPanel.backend !== null ? eastPanel.backend.sceneSelection : null
            sceneListSwitch: {
                const softControls = UI.eastSoftControlNetObject
                if (softControls === null || screen.dialog === null)
                    return null
                return screen.dialog === UI.leftScreen ? softControls.leftSceneList : softControls.rightSceneList
            }
        }

        Rectangle {
            id: southPanel
            objectName: "southPanel"
            layer.enabled: screen.partsCached
            layer.smooth: false
            layer.format: ShaderEffectSource.RGB
            property var backend: screen.pagesShown ? screen.dialog.southFormBackend : null
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 140
            color: "#2b3036"
            SouthStrip { objectName: "southStrip"; anchors.fill: parent; backend: southPanel.backend }
        }

        Popup {
            id: nameAndColourPopup
            objectName: "nameAndColourPopup"
            property var backend: screen.pagesShown ? screen.dialog.nameAndColourPopupBackend : null
            anchors.centerIn: parent
            modal: true
            // The name field takes the keys.
            focus: true
            Loader {
                source: "qrc:/Forms/NameAndColourPopup/NameAndColourPopup.qml"
                onLoaded: {
                    item.backend = Qt.binding(function() { return nameAndColourPopup.backend })
                    item.closeRequested.connect(nameAndColourPopup.close)
                }
            }
        }
    }

    Component { id: bankPage; Loader { objectName: "bankPage"; readonly property var backend: item !== null ? item.backend : null; source: "qrc:/Forms/Processing/Overview/MainMultiChannelWidget.qml"; onLoaded: { item.dialog = Qt.binding(function() { return screen.dialog }); item.backend = Qt.binding(function() { return screen.dialog.bankViewBackend }) } } }
    Component {
        id: processingPage
        Loader {
            objectName: "processingPage"
            property var backend: screen.dialog.processingFormBackend
            // The insert pages' hosted forms, which the pages' stand-in items show.
            property var insertAForm: screen.dialog.legacyInsertAForm
            property var insertBForm: screen.dialog.legacyInsertBForm
            source: "qrc:/Forms/Processing/ProcessingForm.qml"
            onLoaded: {
                item.dialog = Qt.binding(function () { return screen.dialog })
                item.backend = Qt.binding(function () { return backend })
                item.insertAForm = Qt.binding(function () { return insertAForm })
                item.insertBForm = Qt.binding(function () { return insertBForm })
            }
        }
    }
    Component { id: routingPage; Loader { objectName: "routingPage"; source: "qrc:/Forms/Routing/RoutingScreen.qml"; onLoaded: item.backend = Qt.binding(function() { return screen.dialog.routingFormBackend }) } }
    // The I/O screen with its four matrices; Shift held is patch mode.
    Component {
        id: ioPage
        Loader {
            objectName: "ioPage"
            property var backend: screen.dialog.ioFormBackend
            property bool shiftHeld: false
            focus: true
            source: "qrc:/Forms/IO/IOScreen.qml"
            onLoaded: {
                item.ioFormBackend = Qt.binding(function () { return backend })
                item.externalAssign = Qt.binding(function () { return shiftHeld })
                forceActiveFocus()
            }
            Keys.onPressed: if (event.key === Qt.Key_Shift) shiftHeld = true
            Keys.onReleased: if (event.key === Qt.Key_Shift) shiftHeld = false
            // The pointer's moves carry the modifiers too, whichever window has the keyboard.
            MouseArea {
                anchors.fill: parent
                z: 1
                acceptedButtons: Qt.NoButton
                hoverEnabled: true
                onPositionChanged: parent.shiftHeld = (mouse.modifiers & Qt.ShiftModifier) !== 0
            }
        }
    }
    Component { id: gangingPage; Loader { objectName: "gangingPage"; source: "qrc:/Forms/Ganging/GangingForm.qml"; onLoaded: item.backend = Qt.binding(function() { return screen.dialog.gangingFormBackend }) } }
    Component { id: meteringPage; Loader { objectName: "meteringPage"; source: "qrc:/Forms/Metering/MeteringForm.qml"; onLoaded: item.dialog = Qt.binding(function() { return screen.dialog }) } }
    // The FX rack: the screen's hosted widget form.
    Component { id: fxPage; Loader { objectName: "fxPage"; source: "qrc:/FX/FXRackPage.qml"; onLoaded: item.dialog = Qt.binding(function() { return screen.dialog }) } }
    Component { id: scenesPage; Loader { objectName: "scenesPage"; source: "qrc:/Forms/Scenes/ScenesForm.qml"; onLoaded: { item.dialog = Qt.binding(function() { return screen.dialog }); item.backend = Qt.binding(function() { return screen.dialog.scenesFormBackend }) } } }
    // The Setup screen: its tabs and their pages, under a row of shortcuts to the set-up pages the
    // editor opened before the tabs came; a shortcut's page covers the tabs until Close.
    Component {
        id: setupPage
        Rectangle {
            objectName: "setupPage"
            property var backend: screen.dialog.setupFormBackend
            color: "#1c2228"
            // Wraps onto a second row in a narrow window rather than run on under Close and the east panel.
            Flow {
                id: setupPages
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: setupClose.left
                anchors.margins: 8
                spacing: 8
                z: 1
                readonly property var setup: parent.backend
                Button {
                    objectName: "sourceSelectButton"
                    text: "Source Select"
                    // The screen's hosted source-select form.
                    onClicked: setupSubPage.open("qrc:/Forms/Setup/Audio/SourceSelect/SourceSelectHost.qml",
                                                      { position: screen.dialog.position })
                }
                Button {
                    objectName: "nameAndColourButton"
                    text: "Name and Colour"
                    onClicked: setupSubPage.open("qrc:/Forms/Setup/Config/NameAndColourForm.qml",
                                                      { backend: setupPages.setup !== null ? setupPages.setup.nameAndColourFormBackend : null })
                }
                Button {
                    objectName: "meteringBallisticsButton"
                    text: "Metering Ballistics"
                    onClicked: {
                        var form = setupPages.setup !== null ? setupPages.setup.meteringBallisticsFormBackend : null
                        setupSubPage.open("qrc:/Forms/Setup/Audio/MeteringBallisticsScreen.qml",
                                               { backend: form, chromaticManager: UI.chromaticMeterManager })
                    }
                }
                Button {
                    objectName: "paflTargetButton"
                    text: "PAFL"
                    // The Audio tab's PAFL page: the bus, its external input and its target mix.
                    onClicked: {
                        var audio = setupPages.setup !== null ? setupPages.setup.audioFormBackend : null
                        setupSubPage.open("qrc:/Forms/Setup/Audio/PAFLScreen.qml",
                                               { backend: audio !== null ? audio.paflFormBackend : null })
                    }
                }
                Button {
                    objectName: "userProfilesButton"
                    text: "User Profiles"
                    // As the Config tab's page: offline there are no console's profiles to show.
                    onClicked: {
                        if (UI.isOfflineEditor)
                            setupSubPage.open("qrc:/Forms/Setup/Config/NoUserProfilesForm.qml")
                        else
                            setupSubPage.open("qrc:/Forms/Setup/Config/UserProfilesForm.qml",
                                                   { backend: setupPages.setup !== null ? setupPages.setup.userProfilesBackend : null })
                    }
                }
                Button {
                    objectName: "rolesButton"
                    text: "Roles"
                    // The screen's hosted roles form, which shows the roles panel.
                    onClicked: setupSubPage.open("qrc:/Forms/RolesHost.qml",
                                                      { position: screen.dialog.position, form: screen.dialog.rolesForm })
                }
                Button {
                    objectName: "roleSafesButton"
                    text: "Role Safes"
                    // The current role's scene filter, on the screen's role filter form.
                    onClicked: {
                        var scenes = screen.dialog.scenesFormBackend
                        setupSubPage.open("qrc:/Forms/Scenes/RoleFilterForm.qml",
                                               { form: scenes !== null ? scenes.roleFilterForm : null })
                    }
                }
            }
            Button {
                id: setupClose
                objectName: "closeButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                text: "Close"
                onClicked: screen.afterLeaving(function() {
                    if (setupSubPage.source != "")
                        setupSubPage.source = ""
                    else
                        screen.dialog.mainTabModel.currentIndex = 0
                })
            }
            // The screen's tabs; the page resources come with the back end, read first.
            Loader {
                objectName: "setupFormLoader"
                anchors.fill: parent
                anchors.topMargin: Math.max(56, setupPages.y + setupPages.height + 8)
                visible: setupSubPage.source == ""
                active: parent.backend !== null
                onActiveChanged: if (active) setSource("qrc:/Forms/Setup/SetupForm.qml",
                                                       { backend: parent.backend, chromaticManager: UI.chromaticMeterManager })
                Component.onCompleted: if (active) setSource("qrc:/Forms/Setup/SetupForm.qml",
                                                             { backend: parent.backend, chromaticManager: UI.chromaticMeterManager })
            }
            Loader {
                id: setupSubPage
                objectName: "setupSubPage"
                anchors.fill: parent
                anchors.topMargin: Math.max(64, setupPages.y + setupPages.height + 16)
                // Another shortcut's page, once the shown one lets itself be left.
                function open(url, properties) {
                    screen.afterLeaving(function() {
                        if (properties !== undefined)
                            setupSubPage.setSource(url, properties)
                        else
                            setupSubPage.setSource(url)
                    })
                }
                onItemChanged: screen.leaveGuard = item !== null && typeof item.requestLeave === "function" ? item : null
                // The Setup screen's going takes its page with it.
                Component.onDestruction: screen.leaveGuard = null
                // A page that closes itself (the roles panel's Close) goes back to the tabs.
                Connections {
                    target: setupSubPage.item
                    ignoreUnknownSignals: true
                    function onCloseRequested() { setupSubPage.source = "" }
                }
            }
        }
    }
    // The Utility screen: the system status, the memory and utilities tabs with the event log
    // ("History"), and MIDI.
    Component {
        id: utilityPage
        Rectangle {
            id: utility
            objectName: "utilityPage"
            property var backend: screen.dialog.utilityFormBackend
            color: "#1c2228"
            Loader {
                objectName: "utilityFormLoader"
                anchors.fill: parent
                active: utility.backend !== null
                function load() {
                    setSource("qrc:/Forms/Setup/UtilityForm.qml",
                              { backend: utility.backend, statusPageUrl: "qrc:/Editor/SystemStatusPage.qml",
                                statusBackend: screen.dialog.systemStatusFormBackend })
                }
                onActiveChanged: if (active) load()
                Component.onCompleted: if (active) load()
            }
            Button {
                objectName: "closeButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                text: "Close"
                onClicked: screen.dialog.mainTabModel.currentIndex = 0
            }
        }
    }

    // The automatic mic mixer's input assignment covers the whole screen while it is asked for.
    Rectangle {
        objectName: "ammInputAssign"
        anchors.fill: parent
        visible: screen.pagesShown && screen.dialog.showAMMInputAssign
        color: "#1c2228"
        Loader {
            objectName: "ammInputAssignLoader"
            anchors.fill: parent
            active: parent.visible
            source: "qrc:/Forms/Setup/Audio/AMM/AMMInputAssignHost.qml"
            onLoaded: item.position = Qt.binding(function () { return screen.dialog.position })
        }
    }
}
