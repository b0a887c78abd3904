// The "Mix" tab of the metering page.
import QtQuick 2.15

MeterStripGrid {
    objectName: "mixMeteringForm"
    family: "mix"
    strips: backend !== null ? backend.mixMeters : null
}
