import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/Forms"

// An insert tab: the screen's hosted insert form (A or B) laid over this page, scrolled where the
// page is smaller than the form, and, while a dynamics unit is inserted, the button of the unit's
// options pop-up above it.
Rectangle {
    id: page
    objectName: "InsertForm"
    property var dialog: null
    // The insert point's model; the hosted form draws.
    property var backend: null
    // 2 insert A, 3 insert B, as the legacy widget manager numbers its forms.
    property int widgetID: 2
    readonly property var insertForm: backend !== null ? backend.insertForm : null
    readonly property var dynamicsInsertForm: insertForm !== null ? insertForm.dynamicsInsertForm : null
    property bool dynamicsShown: false
    color: "#101418"

    // The form's own flag shares its name with its signal: follow the signal.
    Connections {
        target: page.insertForm
        ignoreUnknownSignals: true
        function onDynamicsLibraryPanelCanShow() { page.dynamicsShown = page.insertForm.GetDynamicsShown() }
    }
    onInsertFormChanged: dynamicsShown = insertForm !== null && insertForm.GetDynamicsShown()

    Row {
        id: strip
        objectName: "insertPageStrip"
        height: 44
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 6
        Button {
            objectName: "dynamicsOptionsButton"
            text: "Wistro Options"
            visible: page.dynamicsShown && page.dynamicsInsertForm !== null
            onClicked: options.open()
        }
    }
    // Where the page is smaller than the form, the form is drawn smaller.
    ScaledFormView {
        id: placeholder
        placeholderName: "insertFormPlaceHolder"
        anchors.top: strip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
        // Below the form its holder's rest, the page's own.
        background: page.color
        // The form is a widget above the scene: the pop-up shows over its picture.
        suppress: options.visible
    }
    DynamicsSetupOptionsPopup {
        id: options
        objectName: "dynamicsSetupOptionsPopup"
        // Its layout is wider than a page beside the screen's side panels: where the page is smaller,
        // it is drawn smaller from its top left, as the form is, so that it lies inside the page.
        readonly property real fit: width > 0 && height > 0
                                    ? Math.min(1, page.width / width, (page.height - strip.height) / height) : 1
        x: 0
        y: strip.height
        transformOrigin: Item.TopLeft
        scale: fit
        dynamicsSetupOptionsPopupBackend: page.dynamicsInsertForm !== null
                                          ? page.dynamicsInsertForm.dynamicsOptionsPopup : null
    }
}
