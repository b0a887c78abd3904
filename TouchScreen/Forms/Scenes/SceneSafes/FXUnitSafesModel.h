#pragma once

// The FX unit grid ("FX Units"): a row per FX rack slot, "FX 1" to "FX 12",
// and the two columns "Unit" and "FX PEQ". It depends on nothing, so every
// rebuild gives the same 24 cells. GUI thread only; owned by the safes-model
// manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cFXUnitSafesModel : public cSafesModelImpl<nSafeTypes::eFXUnitColumn, nSafeTypes::eFXUnitRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
    static constexpr UBYTE kNumberOfRackSlots = 12;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
