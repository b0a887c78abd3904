import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0
import ValueInterpreter 1.0

// A graphic EQ's fader bank: one fader per band driver of the back end (a GEQBackend), in a row on
// a panel whose look follows the EQ type. The drivers decide; the faders show their values and
// write a drag back as a position from 0 (bottom) to 1 (top). Over each fader, in the panel's top
// margin, its band's frequency (when the page names the bands) and its gain as the interpreter
// writes it; the units stand once at the row's left.
Item {
    id: geq

    // The fader bank back end; its faderDrivers drive the faders in band order.
    property var backend: null
    property int geqType: GEQDefines.GEQ_CONST_Q
    property bool havePermission: true
    // The band frequencies' names in fader order ("31" ... "16k"); none by default.
    property var bandLabels: []
    readonly property real scaleFactor: Theme.scaleFactor
    readonly property var faderRow: faders

    // Per type: the panel colour (none for an external PEQ, which has no panel of its own) and the
    // knob images, normal and touched.
    readonly property var looks: [
        { panel: "#2b2b30", knob: "qrc:/Faders/Fader_GEQ_dbx2231_21x40.png",
          touched: "qrc:/Faders/Fader_GEQ_dbx2231_21x40.png", track: "#0c0c0c" },
        { panel: "#30302b", knob: "qrc:/Faders/Fader_GEQ_DN360_21x40.png",
          touched: "qrc:/Faders/Fader_GEQ_DN360_21x40.png", track: "#101010" },
        { panel: "#1f2a33", knob: "qrc:/Faders/Fader_GEQ_MinorityReport_21x30.png",
          touched: "qrc:/Faders/Fader_GEQ_MinorityReport_21x30.png", track: "#0a1218" },
        { panel: "#332b1f", knob: "qrc:/Faders/Fader_GEQ_BadScience_21x40.png",
          touched: "qrc:/Faders/Fader_GEQ_BadScience_21x40.png", track: "#18120a" },
        { panel: "", knob: "qrc:/Faders/Fader_GEQ_FCS960_21x33.png",
          touched: "qrc:/Faders/Fader_GEQ_FCS960_21x33.png", track: "#101010" }
    ]
    readonly property var look: geqType >= 0 && geqType < looks.length ? looks[geqType] : looks[0]

    component Fader: Item {
        id: fader

        property var driver: null
        property bool enableMouseControl: true
        property bool havePermission: true
        property real sideMargin: 0
        property color trackColour: "#101010"
        property url knobSource
        property url knobTouchedSource
        property string bandLabel: ""
        readonly property real position: driver !== null ? driver.value : 0.5
        // The gain as a number: the unit stands at the row's start.
        readonly property string valueText: driver !== null
                                            ? Interpreter.interpretValue(driver.networkValue, JVCCFormat.GAIN_OFFSET_DB,
                                                                         JVCCFormat.ONE_DECIMAL_PLACE)
                                            : ""
        readonly property alias touched: area.pressed

        function moveTo(y) {
            var travel = height - knob.height
            if (driver === null || travel <= 0)
                return
            driver.value = Math.max(0, Math.min(1, 1 - (y - knob.height / 2) / travel))
        }

        width: 21 * geq.scaleFactor

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 4 * geq.scaleFactor
            height: parent.height
            radius: width / 2
            color: fader.trackColour
        }
        Rectangle {
            id: knob
            objectName: "knob"
            width: parent.width
            height: 40 * geq.scaleFactor
            y: (1 - fader.position) * (fader.height - height)
            color: fader.touched ? "#d0d0d0" : "#a0a0a0"
            radius: 2 * geq.scaleFactor
            Image {
                anchors.fill: parent
                source: fader.touched ? fader.knobTouchedSource : fader.knobSource
                fillMode: Image.PreserveAspectFit
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            anchors.leftMargin: -fader.sideMargin
            anchors.rightMargin: -fader.sideMargin
            enabled: fader.enableMouseControl && fader.havePermission && fader.driver !== null
            onPressed: fader.moveTo(mouse.y)
            onPositionChanged: fader.moveTo(mouse.y)
        }
        Text {
            objectName: "bandLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: geq.bandLabelY
            text: fader.bandLabel
            color: "#a0a8b0"
            font.pixelSize: geq.labelPixelSize
        }
        Text {
            objectName: "gainText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: geq.gainTextY
            text: fader.valueText
            color: fader.touched ? "#ffffff" : "#d0d8e0"
            font.pixelSize: geq.labelPixelSize
        }
    }

    // The two rows of texts in the top margin, above the faders' tops.
    readonly property real labelPixelSize: 10 * scaleFactor
    readonly property real bandLabelY: -50 * scaleFactor
    readonly property real gainTextY: -30 * scaleFactor

    // Its own size unless a layout gives it less room: then the faders close up (never nearer than
    // 2 pixels at scale 1), as 28 of them 10 apart ran past a narrow page under the panel beside it.
    readonly property int faderCount: faderRepeater.count
    readonly property real naturalWidth: (35 + 24 + 21 * faderCount + 10 * Math.max(0, faderCount - 1)) * scaleFactor
    readonly property real naturalHeight: (55 + 24 + 300) * scaleFactor
    implicitWidth: naturalWidth
    implicitHeight: naturalHeight

    Rectangle {
        id: panel
        objectName: "panel"
        width: (35 + 24) * geq.scaleFactor + faders.width
        // Its own height, or all a layout gives it: the faders' travel grows with it.
        height: Math.max(geq.naturalHeight, geq.height)
        color: geq.look.panel !== "" ? geq.look.panel : "transparent"
        radius: 4 * geq.scaleFactor
    }
    // The rows' units, in the left margin.
    Text {
        objectName: "bandUnit"
        visible: geq.bandLabels.length > 0
        x: 6 * geq.scaleFactor
        y: faders.y + geq.bandLabelY
        text: "Hz"
        color: "#a0a8b0"
        font.pixelSize: geq.labelPixelSize
    }
    Text {
        objectName: "gainUnit"
        visible: geq.faderCount > 0
        x: 6 * geq.scaleFactor
        y: faders.y + geq.gainTextY
        text: "dB"
        color: "#a0a8b0"
        font.pixelSize: geq.labelPixelSize
    }

    Row {
        id: faders
        x: 35 * geq.scaleFactor
        y: 55 * geq.scaleFactor
        height: panel.height - (55 + 24) * geq.scaleFactor
        spacing: geq.faderCount > 1 && geq.width < geq.naturalWidth
                 ? Math.max(2 * geq.scaleFactor,
                            (geq.width - (35 + 24 + 21 * geq.faderCount) * geq.scaleFactor) / (geq.faderCount - 1))
                 : 10 * geq.scaleFactor
        Repeater {
            id: faderRepeater
            model: geq.backend !== null ? geq.backend.faderDrivers : null
            Fader {
                objectName: "GEQ Fader " + (index + 1)
                height: faders.height
                driver: model.qtObject
                enableMouseControl: true
                havePermission: geq.havePermission
                sideMargin: 5 * geq.scaleFactor
                trackColour: geq.look.track
                knobSource: geq.look.knob
                knobTouchedSource: geq.look.touched
                bandLabel: index < geq.bandLabels.length ? geq.bandLabels[index] : ""
            }
        }
    }
}
