/*
 * Holds one key's home setting and passes copies of it outwards. A page's write goes to the
 * manager, routed by the key's kind; a replacement comes back through SetHomeCopy or
 * SetSettingFromRemote, which queue ShowHome to refresh what is shown. Readers copy the home
 * setting under the manager's mutex and use the copy after releasing it.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrSoftKey.h"

#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <utility>

cIPCtlrSoftKey::cIPCtlrSoftKey(int kind, UWORD layer, QString name, UWORD switchIndex, cIPCtlrUIManager* manager,
                               cIPCtlrUILayerData* parent)
    : cSoftKey(std::move(name), parent), mKind(kind), mLayer(layer), mSwitchIndex(switchIndex), mManager(manager),
      mHome(std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF))
{
    SetSetting(mHome.get());
}

cIPCtlrSoftKey::~cIPCtlrSoftKey() = default;

const cSoftSetting* cIPCtlrSoftKey::ReadSoftSetting()
{
    if (mManager != nullptr)
    {
        QMutexLocker lock(&mManager->GetMutex());
        // Frees the previous snapshot, so a pointer from an earlier call must not be used after
        // this.
        mSnapshot.reset(mHome->CreateNewCopy());
    }
    else
    {
        mSnapshot.reset(mHome->CreateNewCopy());
    }
    return mSnapshot.get();
}

void cIPCtlrSoftKey::WriteSoftSwitchSetting(cSoftSetting* setting)
{
    if (mKind != LED_ONLY && setting != nullptr && !IsOwnSnapshot(setting) && mManager != nullptr)
    {
        mManager->SetSoftSwitchSetting(UBYTE(mLayer), mSwitchIndex, setting);
    }
}

void cIPCtlrSoftKey::WriteSoftLEDSetting(cSoftSetting* setting)
{
    if (mKind != SWITCH_ONLY && setting != nullptr && !IsOwnSnapshot(setting) && mManager != nullptr)
    {
        mManager->SetSoftLEDSetting(UBYTE(mLayer), mSwitchIndex, setting);
    }
}

void cIPCtlrSoftKey::WriteSoftSwitchAndLEDSetting(cSoftSetting* setting)
{
    if (setting == nullptr || IsOwnSnapshot(setting) || mManager == nullptr)
    {
        return;
    }
    // One index serves each kind: a switch's, an LED's, or that of a switch and its LED together.
    switch (mKind)
    {
    case SWITCH_ONLY:
        mManager->SetSoftSwitchSetting(UBYTE(mLayer), mSwitchIndex, setting);
        break;
    case LED_ONLY:
        mManager->SetSoftLEDSetting(UBYTE(mLayer), mSwitchIndex, setting);
        break;
    default:
        mManager->SetSoftSwitchAndLEDSetting(UBYTE(mLayer), mSwitchIndex, setting);
        break;
    }
}

bool cIPCtlrSoftKey::WritePermitted() const
{
    return nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, "IP controller set-up",
                                              "a key's setting");
}

void cIPCtlrSoftKey::SetHomeCopy(const cSoftSetting& setting)
{
    // The copy is made before the old home setting is freed, so the argument may be the home
    // setting itself.
    mHome.reset(setting.CreateNewCopy());
    QueueReset();
}

void cIPCtlrSoftKey::SetSettingFromRemote(cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return;
    }
    mHome.reset(setting);
    QueueReset();
}

// ShowHome locks the manager's mutex itself, so it has to run after the caller has released it.
void cIPCtlrSoftKey::QueueReset()
{
    // Posted, not emitted: the caller holds the manager's mutex and may be on the syscall thread.
    QMetaObject::invokeMethod(this, [this] { ShowHome(); }, Qt::QueuedConnection);
}

void cIPCtlrSoftKey::ShowHome()
{
    // Declared outside the lock so that SetSetting runs with the mutex free. If two replacements
    // were queued before the first call runs, both calls show the newer one.
    std::unique_ptr<cSoftSetting> copy;
    if (mManager != nullptr)
    {
        QMutexLocker lock(&mManager->GetMutex());
        copy.reset(mHome->CreateNewCopy());
    }
    else
    {
        copy.reset(mHome->CreateNewCopy());
    }
    SetSetting(copy.get());
}
