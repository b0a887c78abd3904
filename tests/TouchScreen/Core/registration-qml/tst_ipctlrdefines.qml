import QtQuick 2.15
import QtTest 1.15
import Forms.Setup.Controllers 1.0

// The controllers' vocabulary as the controller pages read it: the singleton IPCtlr, its lists of
// codes and names index for index, and each model's layout constants.
TestCase {
    name: "IPCtlrDefines"

    function test_listsAndNamesGoIndexForIndex_data() {
        return [
            {tag: "strip keys", codes: IPCtlr.channelStripFunctions, names: IPCtlr.channelStripFunctionNames,
                count: 10, third: 6, thirdName: "Level Up"},
            {tag: "all keys", codes: IPCtlr.allSoftKeyFunctions, names: IPCtlr.allSoftKeyFunctionNames,
                count: 26, third: 28, thirdName: "Assign On/Off"},
            {tag: "inputs", codes: IPCtlr.allGPIFunctions, names: IPCtlr.allGPIFunctionNames,
                count: 22, third: 28, thirdName: "Assign On/Off"},
            {tag: "outputs", codes: IPCtlr.allGPOFunctions, names: IPCtlr.allGPOFunctionNames,
                count: 10, third: 25, thirdName: "Fader Start"},
            {tag: "faders", codes: IPCtlr.faderFunctions, names: IPCtlr.faderFunctionNames,
                count: 11, third: 2, thirdName: "Mix Level"},
            {tag: "rotary main", codes: IPCtlr.rotaryMainFunctions, names: IPCtlr.rotaryMainFunctionNames,
                count: 8, third: 2, thirdName: "Mix Level"},
            {tag: "rotary shift", codes: IPCtlr.rotaryShiftFunctions, names: IPCtlr.rotaryShiftFunctionNames,
                count: 7, third: 8, thirdName: "Aux Send Pan"},
        ]
    }

    function test_listsAndNamesGoIndexForIndex(row) {
        compare(row.codes.length, row.count)
        compare(row.names.length, row.count)
        compare(row.codes[0], 0)
        compare(row.names[0], "Unused")
        compare(row.codes[2], row.third)
        compare(row.names[2], row.thirdName)
    }

    function test_inputsOfferNoFaderOrLayerFunctions() {
        for (var code of [24, 25, 18, 19])
            compare(IPCtlr.allGPIFunctions.indexOf(code), -1, "code " + code)
        compare(IPCtlr.allGPIFunctionNames.indexOf("LCD View"), -1)
        compare(IPCtlr.rotaryShiftFunctionNames[6], "Scene Select")
        compare(IPCtlr.rotaryMainFunctions[7], 12)
    }

    function test_layoutConstants() {
        compare(IPCtlr.cy1NumChannelStrips, 1)
        compare(IPCtlr.cy6NumChannelStrips, 6)
        compare(IPCtlr.cy8NumChannelStrips, 8)
        compare(IPCtlr.gpioNumChannelStrips, 8)
        compare(IPCtlr.cy1LayerKeyStartIndex, -1)
        compare(IPCtlr.cy6LayerKeyStartIndex, 12)
        compare(IPCtlr.cy8LayerKeyStartIndex, 16)
        compare(IPCtlr.gpioLayerKeyStartIndex, -1)
        compare(IPCtlr.cy1ViewKeyIndex, -1)
        compare(IPCtlr.cy6ViewKeyIndex, 18)
        compare(IPCtlr.cy8ViewKeyIndex, 22)
        compare(IPCtlr.gpioViewKeyIndex, -1)
        compare(IPCtlr.ipCtlrUnitNameLength, 16)
        compare(IPCtlr.ipCtlrCCMin, 0x4500)
        compare(IPCtlr.ipCtlrCCMax, 0x8A00)
        compare(IPCtlr.sceneSelectFactor, 100)
        compare(IPCtlr.sceneSelectMaxRange, 19)
    }
}
