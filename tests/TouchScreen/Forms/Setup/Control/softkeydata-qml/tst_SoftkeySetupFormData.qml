import QtQuick 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/Control/SoftKeys/SoftkeySetupFormData.js" as Data

// The soft-key pages' channel kinds as the embedded data file gives them: every list's types and
// shown names in the set-up pages' order, mute groups as DCAs over the mute-group channels, and the
// channel lists taken from the holder's channel manager once initialised.
TestCase {
    name: "SoftkeySetupFormData"

    readonly property var expected: ({
        channelStripTypes: [12, 1, 2, 3, 4, 5, 8, 9, 10, 6, 7, 11],
        channelStripWithMuteGroupsTypes: [12, 1, 2, 3, 4, 5, 8, 9, 10, 6, 7, 11, 12],
        mixChannelStripTypes: [2, 3, 4, 5, 8, 9, 10],
        receiveChannelStripTypes: [4, 5, 6, 7, 9, 10],
        auxChannelStripTypes: [1, 2, 3, 11],
        matrixSendChannelStripTypes: [2, 3, 4, 5, 8, 1, 11],
        auxReceiveChannelStripTypes: [4, 5],
        fxReceiveChannelStripTypes: [6, 7],
        matrixReceiveChannelStripTypes: [9, 10],
        auxPanReceiveChannelStripTypes: [5],
        fxPanReceiveChannelStripTypes: [7],
        matrixPanReceiveChannelStripTypes: [10],
        inputLevelChannelStripTypes: [1, 11],
        mixLevelChannelStripTypes: [2, 3, 4, 5, 6, 7, 9, 10, 8, 13, 14],
        mixAssignChannelStripTypes: [2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 12],
        dcaLevelChannelStripTypes: [12],
        audioChannelStripTypes: [1, 2, 3, 4, 5, 8, 9, 10, 6, 7, 11],
        audioChannelStripTypesWithProcessing: [1, 2, 3, 4, 5, 8, 9, 10, 11]
    })

    function test_everyListHasItsTypesInOrder_data() {
        var rows = []
        for (var name in expected)
            rows.push({ tag: name, name: name })
        return rows
    }
    function test_everyListHasItsTypesInOrder(row) {
        var list = Data.list(row.name)
        verify(list !== null)
        compare(list.types, expected[row.name])
        compare(list.names.length, list.types.length)
        compare(list.lists.length, list.types.length)
    }

    function test_theFileHasNoListsBeyondTheExpected() {
        compare(Data.listNames().sort(), Object.keys(expected).sort())
        compare(Data.list("noSuchList"), null)
    }

    function test_namesAndTheMuteGroupKind() {
        compare(Data.list("channelStripTypes").names,
                ["DCA", "Input", "Mono Group", "Stereo Group", "Mono Aux", "Stereo Aux", "Main", "Mono Matrix",
                 "Stereo Matrix", "Mono FX Send", "Stereo FX Send", "FX Return"])
        var withGroups = Data.list("channelStripWithMuteGroupsTypes")
        compare(withGroups.names[12], "Mute Group")
        compare(withGroups.types[12], 12)
        compare(Data.list("mixLevelChannelStripTypes").names.slice(-2), ["Mono Wedge", "Stereo IEM"])
    }

    // Mute groups are numbered on from the 16 DCAs; every other kind from 0.
    function test_onlyTheMuteGroupKindStartsBeyondZero() {
        var names = Data.listNames()
        for (var i = 0; i < names.length; ++i) {
            var list = Data.list(names[i])
            compare(list.firsts.length, list.types.length, names[i])
            for (var k = 0; k < list.firsts.length; ++k)
                compare(list.firsts[k], list.names[k] === "Mute Group" ? 16 : 0, names[i] + " " + list.names[k])
        }
    }

    function test_theChannelListsComeFromTheHoldersChannelManager() {
        Data.initialise(undefined)
        compare(Data.list("dcaLevelChannelStripTypes").lists, [null])
        var manager = { visibleDCAChannels: { count: 16 }, visibleMuteGroupChannels: { count: 8 },
                        allMainChannels: { count: 3 }, visibleInputChannels: { count: 64 } }
        Data.initialise({ channelManager: manager })
        var kinds = Data.list("channelStripWithMuteGroupsTypes")
        compare(kinds.lists[0], manager.visibleDCAChannels)
        compare(kinds.lists[1], manager.visibleInputChannels)
        compare(kinds.lists[6], manager.allMainChannels)
        compare(kinds.lists[12], manager.visibleMuteGroupChannels)
        Data.initialise(undefined)
    }
}
