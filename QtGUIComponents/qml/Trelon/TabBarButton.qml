import QtQuick 2.15
import QtQuick.Controls 2.15

// A tab bar's button: shown checked exactly while the page shows its tab. A button given a check
// turns itself checkable, so a press would let go of the check on the tab already chosen (the page
// keeps it, nothing binds the check again) or take one its owner has not granted yet; after each
// such toggle the check is bound back to the page's choice.
Button {
    id: button
    // True while the page's current tab is this button's.
    property bool chosen: false
    checked: chosen
    onToggled: checked = Qt.binding(function() { return button.chosen })
}
