#include "StageBox/Core/DCALevelsAndMutes.h"

#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MonitorMixer.h"

// What the DCA object asks of the monitor mixer.

void cDCALevelsAndMutes::ControlMonitorChannels(bool wedgeOn, bool iemOn)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->ControlMonitorChannels(wedgeOn, iemOn);
    }
}

bool cDCALevelsAndMutes::IsPFLTrimActive(UBYTE paflBus) const
{
    // In PFL use: something is listened to on the bus and the AFL mode has not taken it over.
    if (paflBus >= kNumberOfPAFLBuses || !mInputSideActive[paflBus])
    {
        return false;
    }
    return mInputMixer == nullptr || !mInputMixer->GetAFLMode(paflBus);
}

void cDCALevelsAndMutes::RefreshMonitorPFLTrim(UBYTE paflBus)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->SetPFLTrim(paflBus);
    }
}
