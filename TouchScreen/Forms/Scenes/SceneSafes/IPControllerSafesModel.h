#pragma once

// The remote-controller grid ("Controllers"): a row per controller number,
// "1" to "16", and the columns of the three controller models and the eight
// GPIO inputs and outputs ("Surface GPIO", "In", "Out"). It depends on
// nothing; the scene-safe manager hides the GPIO cells of rows 9 to 16 after
// every rebuild. GUI thread only; owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cIPControllerSafesModel
    : public cSafesModelImpl<nSafeTypes::eIPControllerColumn, nSafeTypes::eIPControllerRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
    static constexpr UBYTE kNumberOfControllers = 16;
    static constexpr UBYTE kNumberOfGPIOPorts = 8;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
