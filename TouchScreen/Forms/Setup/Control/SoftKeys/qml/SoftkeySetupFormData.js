.pragma library

// The channel kinds the soft-key settings pages (and other set-up pages) offer: each list pairs a
// strip type with the channel list of the channel manager that a chooser then shows, and a list of
// shown names in the same order. initialise(UIManagerHolder) fills the channel lists; call it first.

var DCA = 12, INPUT = 1, MONO_GROUP = 2, STEREO_GROUP = 3, MONO_AUX = 4, STEREO_AUX = 5, MONO_FX_SEND = 6,
    STEREO_FX_SEND = 7, MAIN = 8, MONO_MATRIX = 9, STEREO_MATRIX = 10, FX_RETURN = 11, MONO_WEDGE = 13,
    STEREO_IEM = 14

// A kind: a type, the channel-manager list it offers and the name shown. Mute groups are DCAs over
// the mute-group channels, numbered on from the 16 DCAs (first: the strip number of the kind's
// first channel, 0 unless given).
var FIRST_MUTE_GROUP = 16
var kinds = {
    dca: { type: DCA, list: "visibleDCAChannels", name: "DCA" },
    input: { type: INPUT, list: "visibleInputChannels", name: "Input" },
    monoGroup: { type: MONO_GROUP, list: "monoGroupChannels", name: "Mono Group" },
    stereoGroup: { type: STEREO_GROUP, list: "stereoGroupChannels", name: "Stereo Group" },
    monoAux: { type: MONO_AUX, list: "monoAuxChannels", name: "Mono Aux" },
    stereoAux: { type: STEREO_AUX, list: "stereoAuxChannels", name: "Stereo Aux" },
    main: { type: MAIN, list: "allMainChannels", name: "Main" },
    monoMatrix: { type: MONO_MATRIX, list: "monoMatrixChannels", name: "Mono Matrix" },
    stereoMatrix: { type: STEREO_MATRIX, list: "stereoMatrixChannels", name: "Stereo Matrix" },
    monoFXSend: { type: MONO_FX_SEND, list: "monoFXSendChannels", name: "Mono FX Send" },
    stereoFXSend: { type: STEREO_FX_SEND, list: "stereoFXSendChannels", name: "Stereo FX Send" },
    fxReturn: { type: FX_RETURN, list: "visibleFXReturnChannels", name: "FX Return" },
    monoWedge: { type: MONO_WEDGE, list: "monoWedgeChannel", name: "Mono Wedge" },
    stereoIEM: { type: STEREO_IEM, list: "stereoIEMChannel", name: "Stereo IEM" },
    muteGroup: { type: DCA, list: "visibleMuteGroupChannels", name: "Mute Group", first: FIRST_MUTE_GROUP }
}

var order = {
    channelStripTypes: ["dca", "input", "monoGroup", "stereoGroup", "monoAux", "stereoAux", "main", "monoMatrix",
                        "stereoMatrix", "monoFXSend", "stereoFXSend", "fxReturn"],
    mixChannelStripTypes: ["monoGroup", "stereoGroup", "monoAux", "stereoAux", "main", "monoMatrix", "stereoMatrix"],
    receiveChannelStripTypes: ["monoAux", "stereoAux", "monoFXSend", "stereoFXSend", "monoMatrix", "stereoMatrix"],
    auxChannelStripTypes: ["input", "monoGroup", "stereoGroup", "fxReturn"],
    matrixSendChannelStripTypes: ["monoGroup", "stereoGroup", "monoAux", "stereoAux", "main", "input", "fxReturn"],
    auxReceiveChannelStripTypes: ["monoAux", "stereoAux"],
    fxReceiveChannelStripTypes: ["monoFXSend", "stereoFXSend"],
    matrixReceiveChannelStripTypes: ["monoMatrix", "stereoMatrix"],
    auxPanReceiveChannelStripTypes: ["stereoAux"],
    fxPanReceiveChannelStripTypes: ["stereoFXSend"],
    matrixPanReceiveChannelStripTypes: ["stereoMatrix"],
    inputLevelChannelStripTypes: ["input", "fxReturn"],
    mixLevelChannelStripTypes: ["monoGroup", "stereoGroup", "monoAux", "stereoAux", "monoFXSend", "stereoFXSend",
                                "monoMatrix", "stereoMatrix", "main", "monoWedge", "stereoIEM"],
    mixAssignChannelStripTypes: ["monoGroup", "stereoGroup", "monoAux", "stereoAux", "monoFXSend", "stereoFXSend",
                                 "main", "monoMatrix", "stereoMatrix", "dca", "monoWedge", "stereoIEM", "muteGroup"],
    dcaLevelChannelStripTypes: ["dca"],
    audioChannelStripTypes: ["input", "monoGroup", "stereoGroup", "monoAux", "stereoAux", "main", "monoMatrix",
                             "stereoMatrix", "monoFXSend", "stereoFXSend", "fxReturn"],
    audioChannelStripTypesWithProcessing: ["input", "monoGroup", "stereoGroup", "monoAux", "stereoAux", "main",
                                           "monoMatrix", "stereoMatrix", "fxReturn"]
}
order.channelStripWithMuteGroupsTypes = order.channelStripTypes.concat(["muteGroup"])

var holder = null

// Each list: { types: [...], lists: [...], names: [...], firsts: [...] }; lists are null until
// initialise.
function build(listName) {
    var keys = order[listName]
    var result = { types: [], lists: [], names: [], firsts: [] }
    var manager = holder !== null ? holder.channelManager : null
    for (var i = 0; i < keys.length; ++i) {
        var kind = kinds[keys[i]]
        result.types.push(kind.type)
        result.names.push(kind.name)
        result.firsts.push(kind.first === undefined ? 0 : kind.first)
        result.lists.push(manager !== null && manager !== undefined ? manager[kind.list] : null)
    }
    return result
}

function initialise(UIManagerHolder) {
    holder = UIManagerHolder === undefined ? null : UIManagerHolder
}

function list(listName) {
    if (order[listName] === undefined)
        return null
    return build(listName)
}

// The names every list of this file has, for its users and its test.
function listNames() {
    return Object.keys(order)
}
