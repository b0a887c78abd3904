#pragma once

// The soft-key set-up of one controller key: here the label that names the key in the lists of a
// layer's keys ("Layer 2 - Upper Strip Key 3", "GPO Out 1"). Pure, any thread.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cIPCtlrSoftKeyAdvancedSetupForm
{
public:
    // A CY1 has no keys and an unknown model no layout: both traced, with the layer's prefix.
    static QString GetSelectedSwitchLabelString(eIPControllerManagerType model, UBYTE layer, UWORD switchIndex);
};
