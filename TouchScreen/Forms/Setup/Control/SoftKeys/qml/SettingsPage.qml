import QtQuick 2.15
import QtQuick.Controls 2.15

// What every settings page shares: the key shown, the function the list shows, whether the user may
// edit. A page gives appliedFunction(), colour() and values() (what apply sends), load() (takes the
// key's values when the key has one of the page's functions) and valuesDiffer. It is dirty when the
// key's function is not the one apply would send, or a value differs.
Column {
    id: settings
    property var softKey: null
    property int shownFunction: 0
    property bool editable: true
    readonly property var setting: softKey !== null ? softKey.softSetting : null
    readonly property int keyFunction: setting !== null ? setting.softFunction : -1
    property var ownFunctions: [shownFunction]
    readonly property bool ownFunction: ownFunctions.indexOf(keyFunction) >= 0
    property bool valuesDiffer: false
    readonly property bool dirty: keyFunction !== appliedFunction() || valuesDiffer
    spacing: 12

    function appliedFunction() { return shownFunction }
    function colour() { return 0 }
    function values() { return ({}) }
    function load() {}
    function apply() { softKey.apply(appliedFunction(), colour(), values()); load() }
    function reset() { softKey.reset(); load() }
}
