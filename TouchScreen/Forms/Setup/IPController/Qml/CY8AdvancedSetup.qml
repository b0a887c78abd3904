import QtQuick 2.15

// CY 8: eight strips of an upper and a lower key and a fader; the layer and view keys at the right.
AdvancedControllerPage {
    channelControls: function(strip) {
        return [{ kind: "key", index: strip, label: "Upper" },
                { kind: "key", index: strip + 8, label: "Lower" },
                { kind: "fader", index: strip, paired: -1, label: "Fader" }]
    }
    utilityControls: [{ kind: "key", index: 16, label: "Layer 1" }, { kind: "key", index: 17, label: "Layer 2" },
                      { kind: "key", index: 18, label: "Layer 3" }, { kind: "key", index: 19, label: "Layer 4" },
                      { kind: "key", index: 20, label: "Layer 5" }, { kind: "key", index: 21, label: "Layer 6" },
                      { kind: "key", index: 22, label: "View" }]
}
