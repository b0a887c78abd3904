#pragma once

// The families of the safes grids, by which a cell is found: each family's
// grid has columns and rows numbered as its model shows them, and a cell is
// addressed by column, column index, row and row index within its family.
#include "JVNet/Core/Types.h"

namespace nSafeTypes
{
enum eSafeFamily : UBYTE
{
    INPUT_SAFES = 0,
    MIX_SAFES,
    FX_UNIT_SAFES,
    FX_SEND_SAFES,
    FX_RETURN_SAFES,
    DCA_SAFES,
    MUTE_GROUP_SAFES,
    OTHER_SAFES,
    SOCKET_SAFES,
    DYNAMICS_SAFES,
    MISC_SAFES,
    SOFT_KEY_SAFES,
    MIDI_SAFES,
    IP_CONTROLLER_SAFES,
    NUMBER_OF_SAFE_FAMILIES
};

// The Mix grid's rows, as GetMixTypeAndOffset gives them.
enum eMixRow : UBYTE
{
    MIX_GROUP_ROW = 1,
    MIX_STEREO_GROUP_ROW = 2,
    MIX_AUX_ROW = 3,
    MIX_STEREO_AUX_ROW = 4,
    MIX_MATRIX_ROW = 5,
    MIX_STEREO_MATRIX_ROW = 6,
    MIX_MAIN_ROW = 7,
    MIX_NO_ROW = 8
};

// The tabs of the safes pages; a strip section's safe overlay names its cells by tab. Each tab's
// grid is a family above (Inputs the input family and so on; SoftKeys, MIDIStrips, IPControllers
// and Others those of their names).
enum eSceneSafeTab : UBYTE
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

// The FX Send grid's rows.
enum eFXSendRow : UBYTE
{
    FX_SEND_MONO_ROW = 1,
    FX_SEND_STEREO_ROW = 2
};
// The column and row enumerations the fourteen safes models are built over, one pair per
// family; the enumerators belong to each family's builders, which add them as the grids grow.
enum eInputColumn : UBYTE {};
enum eInputRow : UBYTE {};
enum eMixColumn : UBYTE {};
enum eFXUnitColumn : UBYTE {};
enum eFXUnitRow : UBYTE {};
enum eFXSendColumn : UBYTE {};
enum eFXReturnColumn : UBYTE {};
enum eFXReturnRow : UBYTE {};
enum eDCAColumn : UBYTE {};
enum eDCARow : UBYTE {};
enum eMuteGroupColumn : UBYTE {};
enum eMuteGroupRow : UBYTE {};
enum eSoftKeyColumn : UBYTE {};
enum eSoftKeyRow : UBYTE {};
enum eMIDIColumn : UBYTE {};
enum eMIDIRow : UBYTE {};
enum eIPControllerColumn : UBYTE {};
enum eIPControllerRow : UBYTE {};
enum eDynamicsColumn : UBYTE {};
enum eDynamicsRow : UBYTE {};
enum eSocketColumn : UBYTE {};
enum eSocketRow : UBYTE {};
enum eOtherColumn : UBYTE {};
enum eOtherRow : UBYTE {};
enum eMiscColumn : UBYTE {};
enum eMiscRow : UBYTE {};
} // namespace nSafeTypes
