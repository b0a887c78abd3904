import QtQuick 2.15

// GPIO unit: eight ports, each an input and an output.
AdvancedControllerPage {
    channelControls: function(strip) {
        return [{ kind: "key", index: strip, label: "In " + (strip + 1) },
                { kind: "key", index: strip + 8, label: "Out " + (strip + 1) }]
    }
}
