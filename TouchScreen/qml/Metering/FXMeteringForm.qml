// The "FX" tab of the metering page.
import QtQuick 2.15

MeterStripGrid {
    objectName: "fxMeteringForm"
    family: "fx"
    strips: backend !== null ? backend.fxMeters : null
}
