#pragma once

// The texts of the page shown while the touch screen is not connected: the
// title and the detail of a connection failure, by the failure's sub type.
// The page itself comes with the touch-screen core. Pure functions; any thread.
#include "JVNet/Core/Types.h"

#include <QString>

class cUnconnectedRootFormBackend
{
public:
    // %1 in every text is the product family's name.
    static QString GetTitleForFailedSubType(int subType, const QString& familyName);
    // "Connected" for a value that is no failure.
    static QString GetDetailForFailedSubType(int subType, UBYTE stageBoxBootStatus, UBYTE surfaceBootStatus,
                                             const char* reportedUnitType, const QString& familyName);
};
