#pragma once

// The numbers every safes grid is addressed by: for each of the fourteen
// families a column and a row enumeration (a leaf cell is found by column
// type, column index, row type and row index), the families themselves and
// the tabs of the safes pages. The scene-safe manager, the grids, the twin
// table and the record mappings all use these values, which also enter the
// header keys, so none may change. The namespace is known to the meta-object
// system: QML reads the enumerators as "Safes" and traces print their names.
// Plain values; any thread.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nSafeTypes
{
Q_NAMESPACE

// The families, in the order of the models' list and of the scene-safe manager's cell stores.
enum eSafeFamily : int
{
    INPUT_SAFES = 0,
    MIX_SAFES,
    FX_UNIT_SAFES,
    FX_SEND_SAFES,
    FX_RETURN_SAFES,
    DCA_SAFES,
    MUTE_GROUP_SAFES,
    SOFT_KEY_SAFES,
    MIDI_SAFES,
    IP_CONTROLLER_SAFES,
    DYNAMICS_SAFES,
    SOCKET_SAFES,
    OTHER_SAFES,
    MISC_SAFES,
    NUMBER_OF_SAFE_FAMILIES
};
Q_ENUM_NS(eSafeFamily)

// The tabs of the safes pages; a strip section's safe overlay names its cells by tab. Dynamics,
// preamps and Misc have no tab.
enum eSceneSafeTab : int
{
    Inputs = 0,
    Mix = 1,
    FX = 2,
    FXSend = 3,
    FXRet = 4,
    DCA = 5,
    MuteGroup = 6,
    SoftKeys = 7,
    MIDIStrips = 8,
    IPControllers = 9,
    Others = 10
};
Q_ENUM_NS(eSceneSafeTab)

// Column and row enumerations by family, each held as a 32-bit integer (a type in a key or lookup is
// converted to one byte). MAX_INPUT_CHANNEL_ROW, NUMBER_OF_MIX_ROW_TYPES and
// SOCKET_SAFE_NUMBER_OF_ROWS are bounds (the last two the manager's "no row" answers), and the
// dummy rows 0 of the Mix and FX send grids hold no existing cell.
// Inputs
enum eInputColumn : int
{
    INPUT_PREAMP_LEFT = 0,
    INPUT_PREAMP_RIGHT = 1,
    INPUT_TRIM = 2,
    INPUT_STEREO_IMAGE = 3,
    INPUT_PREAMP_MODEL = 4,
    INPUT_HPF = 5,
    INPUT_INSERT = 6,
    INPUT_PEQ = 7,
    INPUT_GATE = 8,
    INPUT_COMP = 9,
    INPUT_GAIN = 10,
    INPUT_MUTE = 11,
    INPUT_IMAGE_CONTROLS = 12,
    INPUT_GROUP_ONS = 13,
    INPUT_STEREO_GROUP_ONS = 14,
    INPUT_AUX_ONS = 15,
    INPUT_AUX_SENDS = 16,
    INPUT_STEREO_AUX_ONS = 17,
    INPUT_STEREO_AUX_SENDS = 18,
    INPUT_STEREO_AUX_PANS = 19,
    INPUT_FX_ONS = 20,
    INPUT_FX_SENDS = 21,
    INPUT_STEREO_FX_ONS = 22,
    INPUT_STEREO_FX_SENDS = 23,
    INPUT_STEREO_FX_PANS = 24,
    INPUT_MATRIX_ONS = 25,
    INPUT_MATRIX_SENDS = 26,
    INPUT_STEREO_MATRIX_ONS = 27,
    INPUT_STEREO_MATRIX_SENDS = 28,
    INPUT_STEREO_MATRIX_PANS = 29,
    INPUT_MAIN = 30,
    INPUT_ENGINEER_ONS = 31,
    INPUT_DCA = 32,
    INPUT_MUTE_GROUP = 33,
    INPUT_DELAY = 34,
    INPUT_DIRECT_OUT = 35,
    INPUT_NAME_COLOUR = 36,
};
Q_ENUM_NS(eInputColumn)

// Inputs
enum eInputRow : int
{
    INPUT_CHANNEL_ROW = 0,
    MAX_INPUT_CHANNEL_ROW = 8,
};
Q_ENUM_NS(eInputRow)

// Mixes
enum eMixColumn : int
{
    MIX_EXTERNAL_INPUT_PREAMP_LEFT = 0,
    MIX_EXTERNAL_INPUT_PREAMP_RIGHT = 1,
    MIX_EXTERNAL_INPUT_TRIM = 2,
    MIX_INSERT = 3,
    MIX_PEQ = 4,
    MIX_COMP = 5,
    MIX_GEQ = 6,
    MIX_GAIN = 7,
    MIX_MUTE = 8,
    MIX_IMAGE_CONTROL = 9,
    MIX_INPUT_ONS = 10,
    MIX_INPUT_SENDS = 11,
    MIX_INPUT_PANS = 12,
    MIX_FX_RETURN_ONS = 13,
    MIX_FX_RETURN_SENDS = 14,
    MIX_FX_RETURN_PANS = 15,
    MIX_GROUP_ONS = 16,
    MIX_GROUP_SENDS = 17,
    MIX_GROUP_PANS = 18,
    MIX_STEREO_GROUP_ONS = 19,
    MIX_STEREO_GROUP_SENDS = 20,
    MIX_STEREO_GROUP_PANS = 21,
    MIX_AUX_ONS = 22,
    MIX_AUX_SENDS = 23,
    MIX_AUX_PANS = 24,
    MIX_STEREO_AUX_ONS = 25,
    MIX_STEREO_AUX_SENDS = 26,
    MIX_STEREO_AUX_PANS = 27,
    MIX_FX_ONS = 28,
    MIX_FX_SENDS = 29,
    MIX_STEREO_FX_ONS = 30,
    MIX_STEREO_FX_SENDS = 31,
    MIX_STEREO_FX_PANS = 32,
    MIX_MATRIX_ONS = 33,
    MIX_MATRIX_SENDS = 34,
    MIX_STEREO_MATRIX_ONS = 35,
    MIX_STEREO_MATRIX_SENDS = 36,
    MIX_STEREO_MATRIX_PANS = 37,
    MIX_MAIN = 38,
    MIX_ENGINEER_ONS = 39,
    MIX_DCA = 40,
    MIX_MUTE_GROUP = 41,
    MIX_DELAY = 42,
    MIX_NAME_COLOUR = 43,
    MIX_SOURCE_SELECT = 44,
};
Q_ENUM_NS(eMixColumn)

// Mixes
enum eMixRow : int
{
    MIX_NO_MIXES_DUMMY_ROW = 0,
    MIX_GROUP_CHANNEL = 1,
    MIX_STEREO_GROUP_CHANNEL = 2,
    MIX_AUX_CHANNEL = 3,
    MIX_STEREO_AUX_CHANNEL = 4,
    MIX_MATRIX_CHANNEL = 5,
    MIX_STEREO_MATRIX_CHANNEL = 6,
    MIX_MAIN_CHANNEL = 7,
    NUMBER_OF_MIX_ROW_TYPES = 8,
};
Q_ENUM_NS(eMixRow)

// FX units
enum eFXUnitColumn : int
{
    FX_UNIT = 0,
    FX_UNIT_PEQ = 1,
};
Q_ENUM_NS(eFXUnitColumn)

// FX units
enum eFXUnitRow : int
{
    FX_RACK_SLOT = 0,
};
Q_ENUM_NS(eFXUnitRow)

// FX sends
enum eFXSendColumn : int
{
    FX_SEND_GAIN = 0,
    FX_SEND_MUTE = 1,
    FX_SEND_INPUT_ONS = 2,
    FX_SEND_INPUT_SENDS = 3,
    FX_SEND_INPUT_PANS = 4,
    FX_SEND_FX_RETURN_ONS = 5,
    FX_SEND_FX_RETURN_SENDS = 6,
    FX_SEND_FX_RETURN_PANS = 7,
    FX_SEND_GROUP_ONS = 8,
    FX_SEND_GROUP_SENDS = 9,
    FX_SEND_GROUP_PANS = 10,
    FX_SEND_STEREO_GROUP_ONS = 11,
    FX_SEND_STEREO_GROUP_SENDS = 12,
    FX_SEND_STEREO_GROUP_PANS = 13,
    FX_SEND_ENGINEER_ONS = 14,
    FX_SEND_DCA = 15,
    FX_SEND_MUTE_GROUP = 16,
    FX_SEND_NAME_AND_COLOUR = 17,
    FX_SEND_SOURCE_SELECT = 18,
};
Q_ENUM_NS(eFXSendColumn)

// FX sends
enum eFXSendRow : int
{
    FX_SEND_NO_FX_DUMMY_ROW = 0,
    FX_SEND_CHANNEL = 1,
    FX_SEND_STEREO_CHANNEL = 2,
};
Q_ENUM_NS(eFXSendRow)

// FX returns
enum eFXReturnColumn : int
{
    FX_RETURN_GAIN = 0,
    FX_RETURN_MUTE = 1,
    FX_RETURN_IMAGE_CONTROLS = 2,
    FX_RETURN_GROUP_ONS = 3,
    FX_RETURN_STEREO_GROUP_ONS = 4,
    FX_RETURN_AUX_ONS = 5,
    FX_RETURN_AUX_SENDS = 6,
    FX_RETURN_STEREO_AUX_ONS = 7,
    FX_RETURN_STEREO_AUX_SENDS = 8,
    FX_RETURN_STEREO_AUX_PANS = 9,
    FX_RETURN_FX_ONS = 10,
    FX_RETURN_FX_SENDS = 11,
    FX_RETURN_STEREO_FX_ONS = 12,
    FX_RETURN_STEREO_FX_SENDS = 13,
    FX_RETURN_STEREO_FX_PANS = 14,
    FX_RETURN_MATRIX_ONS = 15,
    FX_RETURN_MATRIX_SENDS = 16,
    FX_RETURN_STEREO_MATRIX_ONS = 17,
    FX_RETURN_STEREO_MATRIX_SENDS = 18,
    FX_RETURN_STEREO_MATRIX_PANS = 19,
    FX_RETURN_MAIN = 20,
    FX_RETURN_ENGINEER_ONS = 21,
    FX_RETURN_DCA = 22,
    FX_RETURN_MUTE_GROUP = 23,
    FX_RETURN_NAME_AND_COLOUR = 24,
};
Q_ENUM_NS(eFXReturnColumn)

// FX returns
enum eFXReturnRow : int
{
    FX_RETURN_CHANNEL_ROW = 0,
};
Q_ENUM_NS(eFXReturnRow)

// DCAs
enum eDCAColumn : int
{
    DCA_MEMBER_INPUT = 0,
    DCA_MEMBER_FX_RETURN = 1,
    DCA_MEMBER_GROUP = 2,
    DCA_MEMBER_STEREO_GROUP = 3,
    DCA_MEMBER_AUX = 4,
    DCA_MEMBER_STEREO_AUX = 5,
    DCA_MEMBER_FX_SEND = 6,
    DCA_MEMBER_STEREO_FX_SEND = 7,
    DCA_MEMBER_MAIN = 8,
    DCA_MEMBER_MATRIX = 9,
    DCA_MEMBER_STEREO_MATRIX = 10,
    DCA_GAIN = 11,
    DCA_MUTE = 12,
    DCA_NAME_AND_COLOUR = 13,
};
Q_ENUM_NS(eDCAColumn)

// DCAs
enum eDCARow : int
{
    DCA_CHANNEL_ROW = 0,
};
Q_ENUM_NS(eDCARow)

// Mute groups
enum eMuteGroupColumn : int
{
    MUTE_GROUP_MEMBER_INPUT = 0,
    MUTE_GROUP_MEMBER_FX_RETURN = 1,
    MUTE_GROUP_MEMBER_GROUP = 2,
    MUTE_GROUP_MEMBER_STEREO_GROUP = 3,
    MUTE_GROUP_MEMBER_AUX = 4,
    MUTE_GROUP_MEMBER_STEREO_AUX = 5,
    MUTE_GROUP_MEMBER_FX_SEND = 6,
    MUTE_GROUP_MEMBER_STEREO_FX_SEND = 7,
    MUTE_GROUP_MEMBER_MAIN = 8,
    MUTE_GROUP_MEMBER_MATRIX = 9,
    MUTE_GROUP_MEMBER_STEREO_MATRIX = 10,
    MUTE_GROUP_MUTE = 11,
};
Q_ENUM_NS(eMuteGroupColumn)

// Mute groups
enum eMuteGroupRow : int
{
    MUTE_GROUP_CHANNEL_ROW = 0,
};
Q_ENUM_NS(eMuteGroupRow)

// Soft keys
enum eSoftKeyColumn : int
{
    SOFTKEY_SAFE = 0,
};
Q_ENUM_NS(eSoftKeyColumn)

// Soft keys
enum eSoftKeyRow : int
{
    SOFTKEY_ROW = 0,
};
Q_ENUM_NS(eSoftKeyRow)

// MIDI strips
enum eMIDIColumn : int
{
    MIDI_MIDI = 0,
    MIDI_NAME_AND_COLOUR = 1,
};
Q_ENUM_NS(eMIDIColumn)

// MIDI strips
enum eMIDIRow : int
{
    MIDI_CHANNEL_ROW = 0,
};
Q_ENUM_NS(eMIDIRow)

// Controllers
enum eIPControllerColumn : int
{
    IPC_SURFACE_CY1 = 0,
    IPC_SURFACE_CY6 = 1,
    IPC_SURFACE_CY8 = 2,
    IPC_SURFACE_GPIO_IN = 3,
    IPC_SURFACE_GPIO_OUT = 4,
};
Q_ENUM_NS(eIPControllerColumn)

// Controllers
enum eIPControllerRow : int
{
    IPC_IP_CONTROLLER = 0,
};
Q_ENUM_NS(eIPControllerRow)

// Dynamics units
enum eDynamicsColumn : int
{
    DYNAMICS_COLUMN = 0,
};
Q_ENUM_NS(eDynamicsColumn)

// Dynamics units
enum eDynamicsRow : int
{
    DYNAMICS_UNIT = 0,
};
Q_ENUM_NS(eDynamicsRow)

// Preamps
enum eSocketColumn : int
{
    SOCKET_PREAMP = 0,
};
Q_ENUM_NS(eSocketColumn)

// Preamps
enum eSocketRow : int
{
    SOCKET_ANALOGUE = 0,
    SOCKET_IO_PORT_1 = 1,
    SOCKET_IO_PORT_2 = 2,
    SOCKET_PZ = 3,
    SOCKET_SAFE_NUMBER_OF_ROWS = 4,
};
Q_ENUM_NS(eSocketRow)

// Other
enum eOtherColumn : int
{
    OTHER_PLACEHOLDER_COLUMN = 0,
};
Q_ENUM_NS(eOtherColumn)

// Other
enum eOtherRow : int
{
    OTHER_INPUT_PATCHBAY = 0,
    OTHER_INSERT_PATCHBAY = 1,
    OTHER_OUTPUT_PATCHBAY = 2,
    OTHER_VIRTUAL_SOUNDCHECK = 3,
    OTHER_PENDRIX_IO_PORT_CARD_1 = 4,
    OTHER_PENDRIX_IO_PORT_CARD_2 = 5,
    OTHER_BANK_SWITCHER_LEFT = 6,
    OTHER_BANK_SWITCHER_RIGHT = 7,
    OTHER_SURFACE_ILLUMINATION = 8,
    OTHER_OUTPUT_POLARITY_PENDRIX = 9,
    OTHER_SOURCE_SELECTORS = 10,
    OTHER_TALKBACK_HPF = 11,
    OTHER_GANGING = 12,
    OTHER_KESSRIN_MONITOR = 13,
    OTHER_GLOBAL_DIRECT_OUT = 14,
    OTHER_FX_GLOBAL_TAP = 15,
    OTHER_DIGITAL_OUTPUT_SAMPLE_RATE_PENDRIX = 16,
    OTHER_PENDRIX_MIC_PRE = 17,
    OTHER_PENDRIX_KESSRIN_MIC_PRE = 18,
    OTHER_SURFACE_MIC_PRE = 19,
    OTHER_SURFACE_KESSRIN_MIC_PRE = 20,
    OTHER_SOFT_ROTARY_PROCESSING = 21,
    OTHER_SOFT_ROTARY_SETTINGS = 22,
    OTHER_PENDRIX_AMM = 23,
    OTHER_STAGEBOX_RTA_CONTROL = 24,
};
Q_ENUM_NS(eOtherRow)

// Misc
enum eMiscColumn : int
{
    MISC_COLUMN = 0,
};
Q_ENUM_NS(eMiscColumn)

// Misc
enum eMiscRow : int
{
    MISC_RTA_CONTROL = 0,
};
Q_ENUM_NS(eMiscRow)
} // namespace nSafeTypes
