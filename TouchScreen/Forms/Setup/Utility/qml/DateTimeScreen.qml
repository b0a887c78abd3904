import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The "Date/Time" page: hour, minute and second beside a month calendar, with "Apply" and
// "Cancel" enabled while the choice differs from the console's clock as loaded. Every control
// needs the utility permission but "Cancel".
Rectangle {
    id: page
    objectName: "dateTimeScreen"
    readonly property string helpTag: "DateTime"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var backend: null
    readonly property bool allowed: backend !== null && backend.utilityAllowed
    property string failure: ""
    readonly property color mainColour: "#f0a000"
    color: "#1c2228"

    Connections {
        target: page.backend
        function onApplyFailed(reason) { page.failure = "Date and time not set: " + reason }
        function onApplyEnabledChanged(enabled) { if (!enabled) page.failure = "" }
    }

    // A time field: its driver's value, stepped by the buttons or typed; the page hears each change.
    component TimeField: Column {
        id: field
        property var driver: null
        property string label
        property var changed: function() {}
        spacing: 6
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: field.label
            color: "#d0d8e0"
            font.pixelSize: 18
        }
        SpinBox {
            id: spin
            objectName: "DateTime " + field.label
            width: 150
            enabled: page.allowed && field.driver !== null
            from: field.driver !== null ? field.driver.min : 0
            to: field.driver !== null ? field.driver.max : 0
            value: field.driver !== null ? field.driver.networkValue : 0
            editable: true
            textFromValue: function(value) { return (value < 10 ? "0" : "") + value }
            onValueModified: {
                field.driver.networkValue = value
                value = Qt.binding(function() { return field.driver !== null ? field.driver.networkValue : 0 })
                field.changed()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        color: "#242c34"
        border.color: "#3a4450"
        radius: 4

        Row {
            anchors.centerIn: parent
            spacing: 60

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 20
                TimeField {
                    label: "Hour"
                    driver: page.backend !== null ? page.backend.selectedHourDriver : null
                    changed: function() { page.backend.hourChanged() }
                }
                TimeField {
                    label: "Minute"
                    driver: page.backend !== null ? page.backend.selectedMinuteDriver : null
                    changed: function() { page.backend.minuteChanged() }
                }
                TimeField {
                    label: "Second"
                    driver: page.backend !== null ? page.backend.selectedSecondDriver : null
                    changed: function() { page.backend.secondChanged() }
                }
            }

            Column {
                spacing: 12
                Label {
                    objectName: "DateTime Description"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.backend !== null ? page.backend.dateDescription : ""
                    color: "white"
                    font.pixelSize: 22
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20
                    Button {
                        objectName: "DateTime Previous Button"
                        text: "<<"
                        enabled: page.allowed
                        onClicked: page.backend.displayPreviousMonth()
                    }
                    Label {
                        width: 160
                        horizontalAlignment: Text.AlignHCenter
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.backend !== null
                              ? Qt.locale().standaloneMonthName(page.backend.selectedMonth - 1) + " " + page.backend.selectedYear
                              : ""
                        color: "#d0d8e0"
                        font.pixelSize: 18
                    }
                    Button {
                        objectName: "DateTime Next Month Button"
                        text: ">>"
                        enabled: page.allowed
                        onClicked: page.backend.displayNextMonth()
                    }
                }
                Grid {
                    id: calendar
                    columns: 7
                    spacing: 4
                    readonly property int blanks: page.backend !== null ? Math.max(0, page.backend.positionOfFirstDayOfMonth - 1) : 0
                    readonly property int days: page.backend !== null ? page.backend.daysInMonth : 0
                    Repeater {
                        model: ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
                        delegate: Label {
                            width: 56; height: 30
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: modelData
                            color: "#d0d8e0"
                            font.pixelSize: 16
                        }
                    }
                    Repeater {
                        model: calendar.blanks
                        delegate: Item { width: 56; height: 44 }
                    }
                    Repeater {
                        model: calendar.days
                        delegate: Rectangle {
                            readonly property int day: index + 1
                            readonly property bool selected: page.backend !== null && page.backend.selectedDay === day
                            objectName: "DateTime Day " + day
                            width: 56; height: 44
                            color: selected ? page.mainColour : "#1f1f1f"
                            border.color: "white"
                            border.width: selected ? 0 : 1
                            Label {
                                anchors.centerIn: parent
                                text: parent.day
                                color: parent.selected ? "black" : "white"
                                font.pixelSize: 18
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: page.allowed
                                onClicked: page.backend.selectedDay = parent.day
                            }
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 30
                    Button {
                        objectName: "DateTime Apply Button"
                        property string styleName: "MOMENTARY_GREEN"
                        text: "Apply"
                        width: 140
                        enabled: page.allowed && page.backend !== null && page.backend.applyEnabled
                        palette.button: "#2e7d32"
                        onClicked: page.backend.applyDateTimeSelection()
                    }
                    Button {
                        objectName: "DateTime Cancel Button"
                        property string styleName: "MOMENTARY_RED"
                        text: "Cancel"
                        width: 140
                        enabled: page.backend !== null && page.backend.cancelEnabled
                        palette.button: "#b71c1c"
                        onClicked: page.backend.cancelDateTimeSelection()
                    }
                }
                Label {
                    objectName: "DateTime Failure"
                    visible: page.failure !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.failure
                    color: "#ff4000"
                    font.pixelSize: 18
                }
            }
        }
    }
}
