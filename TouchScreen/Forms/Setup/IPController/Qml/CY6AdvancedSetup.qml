import QtQuick 2.15

// CY 6: six strips of an upper and a lower key and a rotary with its shift function; the view key
// at the right and the six layer keys below.
AdvancedControllerPage {
    channelControls: function(strip) {
        return [{ kind: "key", index: strip, label: "Upper" },
                { kind: "key", index: strip + 6, label: "Lower" },
                { kind: "rotary", index: strip, paired: strip + 6, label: "Rotary" },
                { kind: "rotary", index: strip + 6, paired: strip, label: "Shift" }]
    }
    utilityBelow: true
    utilityControls: [{ kind: "key", index: 12, label: "Layer 1" }, { kind: "key", index: 13, label: "Layer 2" },
                      { kind: "key", index: 14, label: "Layer 3" }, { kind: "key", index: 15, label: "Layer 4" },
                      { kind: "key", index: 16, label: "Layer 5" }, { kind: "key", index: 17, label: "Layer 6" },
                      { kind: "key", index: 18, label: "View" }]
}
