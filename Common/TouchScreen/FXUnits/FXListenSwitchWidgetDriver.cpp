#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <string>

cFXListenSwitchWidgetDriver::cFXListenSwitchWidgetDriver(const char* name, cSwitchControl* control,
                                                         nMonitor::eSourcePoint point, UBYTE unitNumber)
    : cNetObject(name, kNumberOfParameters, true), mSwitchControl(control), mSourcePoint(point),
      mUnitNumber(unitNumber), mPAFLNumber(cSurfaceDiscovery::CurrentPAFLNumber())
{
    if (!nMonitor::IsFXPoint(point))
    {
        DEBUG_ERR_TRACE("%s: listen point %d is no FX point", GetName(), int(point));
    }
    if (mSwitchControl != nullptr)
    {
        mSwitchControl->SetName(name);
    }
    ShowState(0);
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
    if (on == mSwitchOn.load())
    {
        return;
    }
    mSwitchOn.store(on);
    ShowState(on ? 1 : 0);
}

void cFXListenSwitchWidgetDriver::ShowState(UBYTE state)
{
    if (mSwitchControl == nullptr)
    {
        return;
    }
    QObject* const widget = dynamic_cast<QObject*>(mSwitchControl);
    if (widget == nullptr || QThread::currentThread() == widget->thread())
    {
        mSwitchControl->SetState(state);
        return;
    }
    // Counted before it is queued, so a tick between now and its arrival waits for it. A widget
    // gone by then takes the call with it; the count is shared, so nothing dangles.
    mPendingShows->fetch_add(1);
    cSwitchControl* const control = mSwitchControl;
    std::shared_ptr<std::atomic<int>> pending = mPendingShows;
    const bool queued = QMetaObject::invokeMethod(
        widget,
        [control, pending, state] {
            control->SetState(state);
            pending->fetch_sub(1);
        },
        Qt::QueuedConnection);
    if (!queued)
    {
        pending->fetch_sub(1);
    }
}

void cFXListenSwitchWidgetDriver::ActionTick()
{
    if (mSwitchControl == nullptr)
    {
        return;
    }
    // A state on its way to the control is no press; the user's change is read once it has arrived.
    if (mPendingShows->load() != 0)
    {
        return;
    }
    const bool on = mSwitchControl->GetCurrentState() != 0;
    // Without a bus the press waits for the next tick that has one; without the link to the
    // engine's bus, too: sent now it would reach nobody, and the link's first answer would then
    // turn the switch off again.
    if (on == mSwitchOn.load() || !IsBus(mPAFLNumber) ||
        GetNumberOfInformListItems(UWORD(PAFL_BUS_0_SOURCE_PARAMETER + mPAFLNumber)) == 0)
    {
        return;
    }
    mSwitchOn.store(on);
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
