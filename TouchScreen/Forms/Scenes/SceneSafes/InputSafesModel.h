#pragma once

// The Inputs grid: a row per input strip (a stereo pair once, on its left
// leg) in banks of twelve, and a column per part of an input a scene can
// keep safe: the preamp and processing, level, mute, pan, the routing to
// every group, aux, FX send and matrix, main and IEM / wedge, direct out,
// DCA and mute-group membership, name and colour. Channel headers show the
// channel's name and follow its renames. GUI thread only; owned by the
// safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesChannelHeaders.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cInputSafesModel : public cSafesModelImpl<nSafeTypes::eInputColumn, nSafeTypes::eInputRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    typedef cNodeManager<nSafeTypes::eInputColumn, nSafeTypes::eInputRow> tNodes;

    // One channel's header in the routing, DCA and mute-group columns and in the rows.
    struct cGroupColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cStereoGroupColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cAuxColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cStereoAuxColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cFXSendColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cStereoFXSendColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cMatrixColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cStereoMatrixColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cDCAColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };
    struct cMuteGroupColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, UBYTE group);
    };
    struct cInputRow
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy);
    };

    // The top nodes of the routing columns, in the order groups, stereo groups, auxes, stereo auxes,
    // FX sends, stereo FX sends, matrices, stereo matrices; empty without any of those.
    NodeList CreateRouting(const cChannelProxyManager* proxies);

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
