// The "Inputs" tab of the metering page.
import QtQuick 2.15

MeterStripGrid {
    objectName: "inputMeteringForm"
    family: "input"
    strips: backend !== null ? backend.inputMeters : null
}
