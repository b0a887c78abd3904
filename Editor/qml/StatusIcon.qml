import QtQuick 2.15

// One status icon of the home page, by device status: a green tick for OK, an
// information or a warning sign, a red cross for unknown, not yet synced and
// error, a blue arrow turning once a second while updating, a question mark
// for anything else.
Item {
    id: icon
    objectName: "statusIcon"
    property int status: 0
    readonly property string kind: status === 1 ? "ok"
                                 : status === 2 ? "information"
                                 : status === 3 ? "warning"
                                 : (status === 0 || status === 4 || status === 5) ? "cross"
                                 : status === 6 ? "updating" : "unknown"
    width: 24
    height: 24

    Canvas {
        id: drawing
        anchors.fill: parent
        property string kind: icon.kind
        onKindChanged: requestPaint()
        onPaint: {
            var g = getContext("2d")
            g.reset()
            var w = width, h = height
            g.lineWidth = 3
            g.lineCap = "round"
            if (kind === "ok") {
                g.strokeStyle = "#2fbf4a"
                g.beginPath(); g.moveTo(w * 0.18, h * 0.55); g.lineTo(w * 0.42, h * 0.8); g.lineTo(w * 0.85, h * 0.22); g.stroke()
            } else if (kind === "cross") {
                g.strokeStyle = "#e03030"
                g.beginPath(); g.moveTo(w * 0.2, h * 0.2); g.lineTo(w * 0.8, h * 0.8)
                g.moveTo(w * 0.8, h * 0.2); g.lineTo(w * 0.2, h * 0.8); g.stroke()
            } else if (kind === "warning") {
                g.fillStyle = "#f0c020"
                g.beginPath(); g.moveTo(w / 2, h * 0.08); g.lineTo(w * 0.95, h * 0.9); g.lineTo(w * 0.05, h * 0.9); g.closePath(); g.fill()
                g.strokeStyle = "#202020"
                g.beginPath(); g.moveTo(w / 2, h * 0.38); g.lineTo(w / 2, h * 0.62); g.moveTo(w / 2, h * 0.76); g.lineTo(w / 2, h * 0.78); g.stroke()
            } else if (kind === "information") {
                g.fillStyle = "#3080e0"
                g.beginPath(); g.arc(w / 2, h / 2, w * 0.45, 0, 2 * Math.PI); g.fill()
                g.strokeStyle = "white"
                g.beginPath(); g.moveTo(w / 2, h * 0.45); g.lineTo(w / 2, h * 0.75); g.moveTo(w / 2, h * 0.27); g.lineTo(w / 2, h * 0.29); g.stroke()
            } else if (kind === "updating") {
                g.strokeStyle = "#3080e0"
                g.beginPath(); g.arc(w / 2, h / 2, w * 0.35, 0.3, 1.8 * Math.PI); g.stroke()
                g.fillStyle = "#3080e0"
                g.beginPath(); g.moveTo(w * 0.85, h * 0.5); g.lineTo(w * 0.62, h * 0.42); g.lineTo(w * 0.95, h * 0.25); g.closePath(); g.fill()
            } else {
                g.fillStyle = "#c0c8d0"
                g.font = "bold " + Math.round(h * 0.8) + "px sans-serif"
                g.textAlign = "center"
                g.fillText("?", w / 2, h * 0.82)
            }
        }
        RotationAnimation on rotation {
            running: icon.kind === "updating"
            from: 0; to: 360; duration: 1000
            loops: Animation.Infinite
        }
    }
}
