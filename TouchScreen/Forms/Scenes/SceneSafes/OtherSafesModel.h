#pragma once

// The Other grid ("Other"): the console-wide settings that belong to no
// channel, one row each under the one column "Column 1" (patchbays, I/O port
// set-up, polarity, source selectors, strip assigns, illumination, soft
// rotaries and the like). The strip assigns follow the surface's bank count
// and the soft rotaries its size. GUI thread only; owned by the safes-model
// manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cOtherSafesModel : public cSafesModelImpl<nSafeTypes::eOtherColumn, nSafeTypes::eOtherRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
    static constexpr UBYTE kNumberOfSourceSelectors = 20;
    static constexpr UBYTE kNumberOfSoftRotaries = 3;

protected:
    // The row tree for a surface of banks fader banks, full size or not. Without a hardware
    // description the grid counts as a full-size surface, as a new description does.
    cSceneSafeHeader* CreateRowsFor(UBYTE banks, bool fullSize);
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
