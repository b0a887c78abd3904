/*
 * Ties one key to the client's switch and LED settings at the same index; reads keep a copy here,
 * writes go straight to the client.
 */
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SurfaceSoftKey.h"

#include "Common/SoftSettings/SoftSetting.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"

cSurfaceSoftKey::cSurfaceSoftKey(UWORD index, cUISoftControlManager& manager, QObject* parent)
    : cSoftKey(QStringLiteral("Soft %1").arg(int(index) + 1), parent), mIndex(index), mManager(manager)
{
    // Read here and not in the base constructor, where this class's override and mManager are not
    // yet available.
    SetSetting(ReadSoftSetting());
}

cSurfaceSoftKey::~cSurfaceSoftKey() = default;

const cSoftSetting* cSurfaceSoftKey::ReadSoftSetting()
{
    // Frees the copy read before, so a pointer from an earlier call must not be used after this.
    mRead = mManager.GetSoftSwitchSetting(mIndex);
    return mRead.get();
}

void cSurfaceSoftKey::WriteSoftSwitchSetting(cSoftSetting* setting)
{
    mManager.SetSoftSwitchSetting(mIndex, setting);
}

void cSurfaceSoftKey::WriteSoftLEDSetting(cSoftSetting* setting)
{
    mManager.SetSoftLEDSetting(mIndex, setting);
}

void cSurfaceSoftKey::WriteSoftSwitchAndLEDSetting(cSoftSetting* setting)
{
    mManager.SetSoftSwitchSetting(mIndex, setting);
    mManager.SetSoftLEDSetting(mIndex, setting);
}
