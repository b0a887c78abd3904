#pragma once

// The dynamics-unit grid ("Wistro"), not a page of its own: a row per
// dynamics unit, 16 whatever the configuration, under the one column
// "Dynamics". GUI thread only; owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cDynamicsSafesModel : public cSafesModelImpl<nSafeTypes::eDynamicsColumn, nSafeTypes::eDynamicsRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
    static constexpr UBYTE kNumberOfUnits = 16;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
