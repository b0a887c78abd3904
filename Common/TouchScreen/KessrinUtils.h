#pragma once

// Display names of the expander world for the touch screen and the editor:
// unit types, attachment points, positions and cards. Pure functions; any
// thread.
#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/Types.h"

#include <QString>

class KessrinUtils
{
public:
    static QString GetKQUnitTypeString(cKessrinStatusManager::eAudioRackProductType type);
    // "Unknown", traced, for a location other than 0..2.
    static QString GetKessrinLocationString(cKessrinStatusManager::eKessrinLocation location);
    // "Unknown", traced, for a position other than 0..9.
    static QString GetKessrinDeviceString(cKessrinStatusManager::eKessrinDevice device);
    // The location's name, one space, the position's name.
    static QString GetKessrinPortDescription(cKessrinStatusManager::eKessrinLocation location,
                                             cKessrinStatusManager::eKessrinDevice device);
    static QString GetKessrinCardDescription(UBYTE cardID);
    // 0 for I/O port 1, 1 for I/O port 2; 0, traced, for any other location.
    static UBYTE GetIOPortNumberForKessrinLocation(cKessrinStatusManager::eKessrinLocation location);
};
