import QtQuick 2.15

// CY 1: one rotary with its shift function.
AdvancedControllerPage {
    channelControls: function(strip) {
        return [{ kind: "rotary", index: 0, paired: 1, label: "Rotary" },
                { kind: "rotary", index: 1, paired: 0, label: "Shift" }]
    }
}
