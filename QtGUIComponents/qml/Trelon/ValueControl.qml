import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import ValueInterpreter 1.0
import "ValueControlTraces.js" as Traces

// The one value control of the pages: a caption, the driver's value as the interpreter writes it
// in the format the page gives (a JVCCFormat or ProjectCCFormat type and the decimal places), and
// a slider, a rotary or steps that write the driver back. The driver decides what shows: a move
// it refuses snaps back to its value. A page that gives no format, or one the interpreter does not
// know, gets the bare number, as DONT_INTERPRET writes it, and one trace per page and format naming
// the page, so the gap is found rather than hidden.
ColumnLayout {
    id: control
    objectName: label
    property alias label: caption.text
    property var driver: null
    // -1: no format given. One beyond the project's last format is unknown too.
    property int format: -1
    property int decimalPlaces: JVCCFormat.NO_DECIMAL_PLACES
    // Handed to the formatter (the speed of sound for a distance); NaN hands none.
    property real exponent: NaN
    // "slider", "rotary" or "steps".
    property string adjuster: "slider"
    // What one press of a step changes, in driver words.
    property int step: 1
    // A row of many controls (the EQ bands) gives a narrower slider; still a finger's height.
    property int sliderWidth: 140
    // The rotary's width and height: a strip of controls above a page gives a smaller one.
    property int rotarySize: 110
    // The value's room: a grid's narrow cell gives less.
    property int valueMinimumWidth: 110
    // A unit no format type reaches through the interpreter (a share of the driver's top): the
    // page's object whose valueText(word, driver) writes the text, given instead of a format.
    property var formatter: null
    readonly property bool formatKnown: formatter !== null
                                        || (format >= 0 && format <= ProjectCCFormat.GAIN_OFFSET_DB_NON_LEVEL_TYPE)
    // The word the text is made of: the driver's own, unless the page shows another (a non-linear
    // driver's gain word beside its position).
    property int word: driver !== null ? driver.networkValue : 0
    readonly property string valueText: driver !== null ? textOf(word) : ""
    property bool traced: false
    // Bindings settle in no fixed order while the page is made: the format is judged once it is.
    property bool completed: false
    spacing: 4

    // Value and units with one blank between, none after a value without units.
    function textOf(word) {
        if (formatter !== null)
            return formatter.valueText(word, driver)
        var type = formatKnown ? format : JVCCFormat.DONT_INTERPRET
        var text = isNaN(exponent)
                ? Interpreter.interpretValueAndUnits(word, type, decimalPlaces, " ")
                : Interpreter.interpretValueAndUnitsWithExponent(word, exponent, type, decimalPlaces, " ")
        return text.replace(/ +$/, "")
    }
    // The named items around the control, outermost first: the page and its parts.
    function pagePath() {
        var names = []
        for (var item = control.parent; item; item = item.parent) {
            if (item.objectName !== "")
                names.unshift(item.objectName)
        }
        return names.length > 0 ? names.join("/") : "an unnamed page"
    }
    function traceMissingFormat() {
        if (!completed || traced || formatKnown || driver === null)
            return
        traced = true
        var page = pagePath()
        if (!Traces.firstOf(page, format))
            return
        console.warn("ValueControl \"" + label + "\" on " + page
                     + (format < 0 ? " has no format" : " has the unknown format " + format)
                     + ": its values are shown uninterpreted")
    }
    function write(word) {
        if (driver === null)
            return
        driver.networkValue = Math.max(driver.min, Math.min(driver.max, Math.round(word)))
    }
    onDriverChanged: traceMissingFormat()
    onFormatChanged: traceMissingFormat()
    Component.onCompleted: {
        completed = true
        traceMissingFormat()
    }

    Label {
        id: caption
        Layout.alignment: Qt.AlignHCenter
        color: control.enabled ? "#d0d8e0" : "#707880"
        font.pixelSize: 16
    }
    // Only the adjuster the page asked for is made: a page holds many of these controls.
    Loader {
        Layout.alignment: Qt.AlignHCenter
        sourceComponent: control.adjuster === "rotary" ? rotary : control.adjuster === "steps" ? steps : slider
    }
    Component {
        id: slider
        Slider {
            objectName: control.label + " Slider"
            implicitWidth: control.sliderWidth
            implicitHeight: 40
            enabled: control.driver !== null
            from: control.driver !== null ? control.driver.min : 0
            to: control.driver !== null ? control.driver.max : 1
            value: control.driver !== null ? control.driver.networkValue : 0
            onMoved: {
                control.write(value)
                value = Qt.binding(function() { return control.driver !== null ? control.driver.networkValue : 0 })
            }
        }
    }
    Component {
        id: rotary
        Dial {
            objectName: control.label + " Rotary"
            implicitWidth: control.rotarySize
            implicitHeight: control.rotarySize
            enabled: control.driver !== null
            from: control.driver !== null ? control.driver.min : 0
            to: control.driver !== null ? control.driver.max : 1
            stepSize: control.step
            value: control.driver !== null ? control.driver.networkValue : 0
            onMoved: {
                control.write(value)
                value = Qt.binding(function() { return control.driver !== null ? control.driver.networkValue : 0 })
            }
        }
    }
    Component {
        id: steps
        Row {
            spacing: 4
            Button {
                objectName: control.objectName + " Down"
                width: 44; height: 40; text: "-"
                enabled: control.driver !== null
                onClicked: control.write(control.driver.networkValue - control.step)
            }
            Button {
                objectName: control.objectName + " Up"
                width: 44; height: 40; text: "+"
                enabled: control.driver !== null
                onClicked: control.write(control.driver.networkValue + control.step)
            }
        }
    }
    Label {
        objectName: control.objectName + " Value"
        Layout.alignment: Qt.AlignHCenter
        Layout.minimumWidth: control.valueMinimumWidth
        horizontalAlignment: Text.AlignHCenter
        text: control.valueText
        color: control.enabled ? "white" : "#707880"
        font.pixelSize: 18
    }
}
