#pragma once

// The Mute Groups grid: the eight rows "Mute Group 1" to "Mute Group 8",
// whatever the configuration, and the columns of their members (a column
// per left-hand channel of every kind) then "Mute". The membership cells are
// twins of the mute-group cells of the channels' own grids. GUI thread only;
// owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesMembership.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cMuteGroupSafesModel : public cSafesModelImpl<nSafeTypes::eMuteGroupColumn, nSafeTypes::eMuteGroupRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    typedef cNodeManager<nSafeTypes::eMuteGroupColumn, nSafeTypes::eMuteGroupRow> tNodes;

    // The "Members" column group.
    cSceneSafeHeader* CreateDCAMembership(const cChannelProxyManager* proxies)
    {
        return nSafesMembership::CreateMembership(Nodes(), proxies);
    }

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
