#pragma once

// The preamp grid ("Preamps"), not shown as a page: a row per input socket
// that can carry a preamp (the engine rack's 12 analogue inputs, the 128 of
// each I/O port and of the expander port) under the one column "Preamp".
// The tree never changes; which sockets carry a preamp the scene-safe
// manager shows through the cells' exists flags, and the channels' preamp
// cells reach these through their twins. GUI thread only; owned by the
// safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cSocketSafesModel : public cSafesModelImpl<nSafeTypes::eSocketColumn, nSafeTypes::eSocketRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
