#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <string>

namespace
{
UBYTE PAFLNumberOfSurface()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetPAFLNumber() : 0;
}
} // namespace

cFXListenSwitchWidgetDriver::cFXListenSwitchWidgetDriver(const char* name, cSwitchControl* control,
                                                         nMonitor::eSourcePoint point, UBYTE unitNumber)
    : cNetObject(name, kNumberOfParameters, true), mSwitchControl(control), mSourcePoint(point),
      mUnitNumber(unitNumber), mPAFLNumber(PAFLNumberOfSurface())
{
    if (!nMonitor::IsFXPoint(point))
    {
        DEBUG_ERR_TRACE("%s: listen point %d is no FX point", GetName(), int(point));
    }
    if (mSwitchControl != nullptr)
    {
        mSwitchControl->SetName(name);
        mSwitchControl->SetState(0);
    }
    CreateAssignments();
}

cFXListenSwitchWidgetDriver::~cFXListenSwitchWidgetDriver()
{
    Unregister();
}

void cFXListenSwitchWidgetDriver::CreateAssignments()
{
    const std::string surface = nDiscoveryPrefixes::Surface();
    const std::string stageBox = nDiscoveryPrefixes::StageBox();
    nTouchScreenLinks::QueueLink(
        surface.c_str(), {kBankSwitcherName, kBankSwitcherPAFLNumberParameter, PAFL_NUMBER_PARAMETER, false, true},
        GetName());
    for (UBYTE bus = 0; bus < kNumberOfBuses; ++bus)
    {
        nTouchScreenLinks::QueueLink(stageBox.c_str(),
                                     {kMonitorManagerName, UWORD(cMonitorManager::LISTEN_SOURCE + bus),
                                      UWORD(PAFL_BUS_0_SOURCE_PARAMETER + bus), true, true},
                                     GetName());
    }
}

void cFXListenSwitchWidgetDriver::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PAFL_NUMBER_PARAMETER:
        StorePAFLNumber(message);
        return;
    case PAFL_BUS_0_SOURCE_PARAMETER:
    case PAFL_BUS_1_SOURCE_PARAMETER:
        ExtractMonitorSourceInfoFromMessage(message, UBYTE(message.mMethod - PAFL_BUS_0_SOURCE_PARAMETER));
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cFXListenSwitchWidgetDriver::StorePAFLNumber(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty PAFL number from handle %d", GetName(), int(message.mSource));
        return;
    }
    const UBYTE number = message.GetDataBufferUBYTE(0);
    if (number == mPAFLNumber)
    {
        return;
    }
    mPAFLNumber = number;
    SetSwitchState();
}

void cFXListenSwitchWidgetDriver::ExtractMonitorSourceInfoFromMessage(const cJVNetMessage& message, UBYTE bus)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty source of PAFL bus %d from handle %d", GetName(), int(bus), int(message.mSource));
        return;
    }
    const UBYTE point = message.GetDataBufferUBYTE(0);
    const bool fxPoint = nMonitor::IsFXPoint(point);
    // An FX point without its unit would light or clear the switch of some unit at random.
    if (fxPoint && message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: FX source of PAFL bus %d without its unit", GetName(), int(bus));
        return;
    }
    mPAFLSourcePoints[bus] = point;
    mPAFLUnitNumbers[bus] = fxPoint ? message.GetDataBufferUBYTE(1) : 0;
    SetSwitchState();
}

void cFXListenSwitchWidgetDriver::SetSwitchState()
{
    const bool on = IsBus(mPAFLNumber) && mPAFLSourcePoints[mPAFLNumber] == UBYTE(mSourcePoint) &&
                    mPAFLUnitNumbers[mPAFLNumber] == mUnitNumber;
    if (on == mSwitchOn)
    {
        return;
    }
    mSwitchOn = on;
    if (mSwitchControl != nullptr)
    {
        mSwitchControl->SetState(on ? 1 : 0);
    }
}

void cFXListenSwitchWidgetDriver::ActionTick()
{
    if (mSwitchControl == nullptr)
    {
        return;
    }
    const bool on = mSwitchControl->GetCurrentState() != 0;
    // Without a bus the press waits for the next tick that has one.
    if (on == mSwitchOn || !IsBus(mPAFLNumber))
    {
        return;
    }
    mSwitchOn = on;
    mMessage.SetLength(0);
    if (on)
    {
        mMessage.AppendDataBufferUBYTE(UBYTE(mSourcePoint));
        mMessage.AppendDataBufferUBYTE(mUnitNumber);
    }
    else
    {
        mMessage.AppendDataBufferUBYTE(UBYTE(nMonitor::SOURCE_POINT_NONE));
    }
    mMessage.mConnectionId = 0xFFFF;
    mMessage.mDestination = 0xFFFF;
    mMessage.mSource = 0xFFFF;
    mMessage.mMethod = UWORD(PAFL_BUS_0_SOURCE_PARAMETER + mPAFLNumber);
    InformOtherObjects(mMessage);
}
