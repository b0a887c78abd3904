#pragma once

// The blank settings of an IP controller's or GPIO unit's keys: the layer key
// (layer 0, green) and the LCD-view key (yellow) exist only there, every other
// code is the blank of the side the manager lives on. Stateless; used on the
// owning manager's thread; the manager holder owns the factory and the caller
// owns every setting returned, never null.
#include "Common/SoftSettings/SoftSettingFactory.h"

// The managers the engine keeps.
class cIPCtlrStageBoxSoftSettingFactory : public cSoftSettingFactoryBase
{
public:
    cSoftSetting* CreateBlankSoftSetting(nSoftKey::eFunction function) const override;
};

// The managers the surface keeps: the surface-only keys come from the surface factory.
class cIPCtlrSurfaceSoftSettingFactory : public cSurfaceSoftSettingFactory
{
public:
    cSoftSetting* CreateBlankSoftSetting(nSoftKey::eFunction function) const override;
};
