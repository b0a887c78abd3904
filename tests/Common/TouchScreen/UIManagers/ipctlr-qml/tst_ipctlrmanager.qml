import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0
import Forms.Setup.Controllers 1.0

// The controller pages' view of the controller UI manager and the status manager, through the
// registered types: each type's layers, keys and items with their labels, the unit's network
// settings and name before any answer, and the slot status lists while statuses flood in.
TestCase {
    name: "IPCtlrManager"

    function test_layersKeysAndItems_data() {
        return [
            {tag: "CY6", type: IPCtlrManager.CY_6, layers: 6, keys: 19, items: 12, layer: 1,
                firstKey: "Layer 2 - Upper Strip Key 1", lowerKey: 6, lowerName: "Layer 2 - Lower Strip Key 1",
                lastKey: "Layer 2 - View Key", firstItem: "Layer 2 - Rotary 1", shiftItem: 6,
                shiftName: "Layer 2 - Rotary (Shift) 1", lastItem: "Layer 2 - Rotary (Shift) 6"},
            {tag: "CY8", type: IPCtlrManager.CY_8, layers: 6, keys: 23, items: 8, layer: 5,
                firstKey: "Layer 6 - Upper Strip Key 1", lowerKey: 16, lowerName: "Layer 6 - Layer Key 1",
                lastKey: "Layer 6 - View Key", firstItem: "Layer 6 - Fader 1", shiftItem: 7,
                shiftName: "Layer 6 - Fader 8", lastItem: "Layer 6 - Fader 8"},
            {tag: "CY1", type: IPCtlrManager.CY_1, layers: 1, keys: 0, items: 2, layer: 0,
                firstItem: "Rotary 1", shiftItem: 1, shiftName: "Rotary (Shift) 1", lastItem: "Rotary (Shift) 1"},
            {tag: "GPIO", type: IPCtlrManager.GPIO, layers: 1, keys: 16, items: 0, layer: 0,
                firstKey: "GPI In 1", lowerKey: 8, lowerName: "GPO Out 1", lastKey: "GPO Out 8"},
        ]
    }

    function test_layersKeysAndItems(row) {
        var settings = probe.settingsOf(row.type)
        verify(settings !== null)
        compare(settings.maxNumberOfLayers, row.layers)
        compare(settings.layers.count, row.layers)
        var layer = settings.layers.get(row.layer)
        compare(layer.softSwitchSettings.count, row.keys)
        compare(layer.ccSettings.count, row.items)
        if (row.keys > 0) {
            compare(layer.softSwitchSettings.get(0).name, row.firstKey)
            compare(layer.softSwitchSettings.get(row.lowerKey).name, row.lowerName)
            compare(layer.softSwitchSettings.get(row.keys - 1).name, row.lastKey)
            compare(layer.softSwitchSettings.get(row.keys - 1).layer, row.layer)
            compare(layer.softSwitchSettings.get(row.keys - 1).switchIndex,
                    row.type === IPCtlrManager.GPIO ? 7 : row.keys - 1)
        }
        if (row.items > 0) {
            compare(layer.ccSettings.get(0).name, row.firstItem)
            compare(layer.ccSettings.get(row.shiftItem).name, row.shiftName)
            compare(layer.ccSettings.get(row.items - 1).name, row.lastItem)
            // An item starts blank: no function, the whole range.
            var blank = layer.ccSettings.get(0).ccSetting
            compare(blank.ccFunction, 0)
            compare(blank.maxGain, 65535)
            compare(blank.levelType, false)
        }
    }

    function test_theUnitShownBeforeAnyAnswer() {
        verify(manager.networkSettingsManager !== null)
        verify(manager.unitNameNetObject !== null)
        compare(manager.networkSettingsManager.ipAddress, "0.0.0.0")
        compare(manager.networkSettingsManager.dhcpState, false)
        compare(manager.networkSettingsManager.httpState, false)
        compare(manager.unitNameNetObject.unitName, "")
        // The settings shown are the manager's to switch: QML cannot replace them.
        var shown = manager.settings
        try {
            manager.settings = probe.settingsOf(IPCtlrManager.GPIO)
        } catch (error) {
        }
        verify(manager.settings === shown)
    }

    function test_statusListsWhileStatusesFlood_data() {
        return [
            {tag: "CY6", list: "cy6Status", count: 16, first: 0},
            {tag: "CY8", list: "cy8Status", count: 16, first: 16},
            {tag: "CY1", list: "cy1Status", count: 16, first: 32},
            {tag: "GPIO", list: "cyG8Status", count: 8, first: 48},
        ]
    }

    function test_statusListsWhileStatusesFlood(row) {
        tryVerify(function() { return probe.holderFound() }, 5000)
        var list = status[row.list]
        compare(list.count, row.count)
        probe.startFlood()
        // The pages' reads, on the GUI thread, while the statuses arrive.
        for (var pass = 0; pass < 100; ++pass) {
            for (var slot = 0; slot < list.count; ++slot) {
                var item = list.get(slot)
                verify(item.connectionState >= 0 && item.connectionState <= 3)
                verify(item.targetHostName === "" || item.targetHostName === "host-" + (row.first + slot))
            }
            wait(1)
        }
        var rounds = probe.stopFlood()
        verify(rounds > 0)
        var last = list.get(row.count - 1)
        tryCompare(last, "unitName", "unit " + (rounds - 1), 10000)
        compare(last.targetHostName, "host-" + (row.first + row.count - 1))
        compare(last.connectionState, (rounds - 1) % 4)
        compare(status.getIndexOfIPControllerName(row.first / 16, "host-" + (row.first + 2)), 2)
        verify(status.isIPControllerNameCurrentlyInUse("host-" + row.first))
    }
}
