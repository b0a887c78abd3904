#pragma once

// Constant tables of the touch screen, filled before main and never written:
// the RUV option card's three operating modes, and the display names of the
// eleven user-permission groups (whose class is in UserPermissionGroups.h).
// Any thread.
#include "Common/TouchScreen/UIManagers/UserPermissionGroups.h"

#include <QString>

#include <array>

enum eRUVMode : int
{
    RUV_MODE_REDUNDANCY_ON = 0,
    RUV_MODE_LINK_1 = 1,
    RUV_MODE_SPLIT = 2,
    NUMBER_OF_RUV_MODES = 3,
};

struct sRUVModeInfo
{
    eRUVMode mMode;
    // The two links carry the same signals as a redundant pair.
    bool mRedundancy;
    // 1 when inputs 33 to 64 come from link 2.
    int mInputSplit;
    QString mName;
    QString mDescription;
};

namespace nRUVModes
{
// Indexed by mode; a mode outside 0 to 2 has no row.
const std::array<sRUVModeInfo, NUMBER_OF_RUV_MODES>& Table();
// The mode whose redundancy and input split both match, in mode order; false when none does.
bool FindMode(bool redundancy, int inputSplit, eRUVMode& mode);
} // namespace nRUVModes
