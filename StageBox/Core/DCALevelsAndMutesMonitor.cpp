#include "StageBox/Core/DCALevelsAndMutes.h"

// What the DCA object asks of the monitor mixer.

void cDCALevelsAndMutes::ControlMonitorChannels(bool, bool) {}

bool cDCALevelsAndMutes::IsPFLTrimActive(UBYTE) const
{
    return false;
}

void cDCALevelsAndMutes::RefreshMonitorPFLTrim(UBYTE) {}
