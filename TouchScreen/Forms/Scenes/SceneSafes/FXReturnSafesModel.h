#pragma once

// The FX return grid ("FX Returns"): a row per FX return, the twelve under
// "FXRet 1-12", and columns for the return's mute, level, main on, pan, IEM /
// wedge and name and colour, its routing to every mix of the configuration
// (a group's on as a leaf named after the group; an aux's, FX send's or
// matrix's "Sends", "On" and, stereo, "Pan" under the mix's name) and its
// DCA and mute-group assignments. Every cell exists. GUI thread only; owned
// by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cFXReturnSafesModel : public cSafesModelImpl<nSafeTypes::eFXReturnColumn, nSafeTypes::eFXReturnRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    struct cGroupColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoGroupColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cAuxColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoAuxColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cFXSendColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoFXSendColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cMatrixColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoMatrixColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cDCAColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cMuteGroupColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, UBYTE muteGroup);
    };
    struct cFXReturnRow
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
    // The top nodes of the routing sub-tree; empty without a routed mix.
    NodeList CreateRouting(const cChannelProxyManager& proxies);
};
