/*
 * Joins a key to one PAFL bus by two one-way links: the bus's in-use flag comes in on 0x1001 and
 * drives the LED, and a press goes out as a clear. No state is kept between the two.
 */
#include "Common/SoftControls/PAFLClearSoftControl.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cPAFLClearSoftControl::cPAFLClearSoftControl(const char* name, const cPAFLClearSoftSetting* setting, UWORD index,
                                             bool isLED, cSoftLEDCallback* callback,
                                             cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 2, setting, index, isLED, callback), mHelpers(helpers),
      mPAFLNumber(setting->GetPAFLNumber()), mFollowSurface(setting->GetFollowSurface())
{
    if (mFollowSurface)
    {
        DEBUG_ERR_TRACE("mFollowSurface NYI!");
    }
    if (mHelpers == nullptr)
    {
        return;
    }
    char dca[cSoftControlAssignmentHelpersBase::kNameLength];
    snprintf(dca, sizeof(dca), "%sDCA Levels and Mutes", mHelpers->GetEnginePrefix());
    // The bus number is added to both base methods, so bus 1 uses 0x1093 for in-use and 0x1095 for
    // clear. The bases lie two apart, which keeps the methods distinct for buses 0 and 1 only.
    Link(dca, UWORD(kInUseMethod + mPAFLNumber), GetName(), 0x1001, false, true);
    Link(GetName(), 0x1000, dca, UWORD(kClearMethod + mPAFLNumber), false, false);
}

void cPAFLClearSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1001)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    bool inUse = false;
    if (ReadBool(message, inUse))
    {
        SetLEDState(inUse);
    }
}

void cPAFLClearSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        // The clear carries no data, and the LED waits for the in-use flag to change.
        SendBytes(0, nullptr, 0);
    }
}
