#pragma once

// The DCAs grid: a row per DCA, in the banks "DCAs 1-12" and "DCAs 13-16",
// named after the DCA and following its renames, and the columns of its
// members (a column per left-hand channel of every kind) then its level,
// mute and name and colour. The membership cells are twins of the DCA cells
// of the channels' own grids. GUI thread only; owned by the safes-model
// manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesMembership.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cDCASafesModel : public cSafesModelImpl<nSafeTypes::eDCAColumn, nSafeTypes::eDCARow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    typedef cNodeManager<nSafeTypes::eDCAColumn, nSafeTypes::eDCARow> tNodes;

    struct cDCARow
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
        {
            return nSafesHeaders::ChannelRow(nodes, proxy, nSafeTypes::DCA_CHANNEL_ROW);
        }
    };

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
