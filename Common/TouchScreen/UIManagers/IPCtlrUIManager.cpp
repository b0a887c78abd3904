#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

namespace
{
bool BuilderIdle()
{
    return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy();
}
} // namespace

cIPCtlrUIManager::cIPCtlrUIManager(bool, const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData),
      cNetObject(ApplyPrefix(controlData.GetPosition(), kName).Text(), kNumberOfParameters, true)
{
    setObjectName(QStringLiteral("IPCtlrUIManager"));
}

cIPCtlrUIManager::~cIPCtlrUIManager()
{
    DestroyDrivers();
}

void cIPCtlrUIManager::DestroyDrivers()
{
    if (!IsRegistered())
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cIPCtlrUIManager::selectTarget(eIPControllerManagerTypeCopy type, UWORD index)
{
    SelectedSlotChanged(eIPControllerManagerType(type), index);
}

void cIPCtlrUIManager::SelectedSlotChanged(eIPControllerManagerType type, UWORD index)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Invalid Manager type");
        return;
    }
    // The tick reads the pair; a tick between the two stores sees a half-made target and corrects
    // itself on the next tick, since any difference restarts the countdown.
    mTargetType.store(type);
    mTargetIndex.store(UBYTE(index));
}

void cIPCtlrUIManager::UILayerChange(UBYTE layer)
{
    mCurrentLayer.store(layer);
    emit UILayerChanged(layer);
}

void cIPCtlrUIManager::ActionTick()
{
    if (mCountdown != 0 && BuilderIdle())
    {
        if (--mCountdown == 0)
        {
            SwitchOver();
        }
        return;
    }
    const eIPControllerManagerType type = mTargetType.load();
    const UBYTE index = mTargetIndex.load();
    if (type != mCurrentType.load() || index != mCurrentIndex.load())
    {
        mCurrentType.store(type);
        mCurrentIndex.store(index);
        mCountdown = kSwitchOverTicks;
    }
}

void cIPCtlrUIManager::SwitchOver()
{
    UILayerChange(0);
    emit SelectedUnitChanged();
}
