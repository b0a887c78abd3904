import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/Forms"

// The screen's source-select form (its hosted widget 5) over this item's rectangle; where the page is
// smaller than the form, the whole form is drawn at the scale that fits it, and its presses, drags
// and drops land where they are drawn.
Item {
    id: host
    objectName: "sourceSelectHost"
    // The screen of the form: given by the top row's button, else the screen page above the host.
    property int position: screenPosition()
    function screenPosition() {
        for (var up = parent; up !== null && up !== undefined; up = up.parent)
            if (up.dialog !== undefined && up.dialog !== null)
                return up.dialog.position
        return 0
    }
    // The legacy widget id of the source-select form; bound, as the id is an enumeration there.
    readonly property int formID: 5
    // The window's pop-ups lie on its overlay, which shows while one of them is open.
    readonly property bool popupShown: Overlay.overlay !== null && Overlay.overlay.visible
    ScaledFormView {
        anchors.fill: parent
        placeholderName: "sourceSelectPlaceholder"
        position: host.position
        widgetID: host.formID
        // A global overlay (listen, copy/paste/reset, safes) lights the pages' strips; the form has
        // none of them and gives way while one is on. The form is a widget drawn over the window, so
        // it gives way too while the window shows a pop-up (the name-and-colour pop-up, the surface
        // lock's question, a recall's confirmation), which it would otherwise cover.
        suppress: (UI.overlayManager !== null && UI.overlayManager.activeOverlay !== 0) || host.popupShown
    }
}
