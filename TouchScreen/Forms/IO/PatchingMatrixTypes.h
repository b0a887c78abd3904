#pragma once

// The kinds of patch matrix and the row groups of their grids, shared by the matrices, their
// regions, cells and rows. Plain constants; any thread.
#include <QMetaType>

enum ePatchingMatrixType : int
{
    INPUT_PATCHING_MATRIX = 0,
    OUTPUT_PATCHING_MATRIX = 1,
    TIE_LINE_PATCHING_MATRIX = 2,
    VIRTUAL_SOUNDCHECK_PATCHING_MATRIX = 3,
};

enum ePatchScreenGroupings : int
{
    PATCH_GROUP_INPUT_CHANNELS = 0,
    PATCH_GROUP_MIX_EXT_IN = 1,
    PATCH_GROUP_PAFL_EXT_IN = 2,
    PATCH_GROUP_INPUT_NONE = 3,
    PATCH_GROUP_MIX_OUT = 4,
    PATCH_GROUP_RACK_FX = 5,
    PATCH_GROUP_PAFL_OUT = 6,
    PATCH_GROUP_INPUT_DIRECT_OUT = 7,
    PATCH_GROUP_SOCKET_SOURCE = 8,
    PATCH_GROUP_NONE = 9,
};

Q_DECLARE_METATYPE(ePatchingMatrixType)
Q_DECLARE_METATYPE(ePatchScreenGroupings)
