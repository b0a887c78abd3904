#pragma once

// The FX send grid ("FX Sends"): a row per mono and per stereo FX send (or
// the one row "No FX Sends" without any), and columns for the send's own
// level, mute, source point, IEM / wedge, DCA and mute-group assignments and
// name and colour, and for the routing into it from every input, FX return,
// mono group and stereo group ("Sends", "On", "Pan" per channel). The
// routing cells carry no flag of their own: each is the twin of the cell of
// the same send in the sender's grid. GUI thread only; owned by the
// safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

template <>
bool cSafesModelImpl<nSafeTypes::eFXSendColumn, nSafeTypes::eFXSendRow>::StaticExists(
    nSafeTypes::eFXSendColumn column, nSafeTypes::eFXSendRow row);

class cFXSendSafesModel : public cSafesModelImpl<nSafeTypes::eFXSendColumn, nSafeTypes::eFXSendRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    // The leaf and group headers of one proxy or number, each of its enumerators.
    struct cInputColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cFXRetColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cGroupColumn
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoGroupColumn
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
    struct cFXSendRow
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };
    struct cStereoFXSendRow
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
