#pragma once

// The Mixes grid: a row per mix of the configuration (groups, stereo
// groups, auxes, stereo auxes, the mains, matrices, stereo matrices; a
// stereo mix once), or the single dummy row "No Mixes", and a column per
// part of a mix a scene can keep safe: external-input preamp and trim, the
// processing, mute, level, main and pan, the routing between the mix and
// every input, FX return and mix, source point, IEM / wedge, DCA and
// mute-group membership, name and colour. Which column meets which row type
// in an existing cell is a fixed table (StaticExists). Channel headers show
// the channel's name and follow its renames. GUI thread only; owned by the
// safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesChannelHeaders.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

template <>
bool cSafesModelImpl<nSafeTypes::eMixColumn, nSafeTypes::eMixRow>::StaticExists(nSafeTypes::eMixColumn column,
                                                                               nSafeTypes::eMixRow row);

class cMixSafesModel : public cSafesModelImpl<nSafeTypes::eMixColumn, nSafeTypes::eMixRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    typedef cNodeManager<nSafeTypes::eMixColumn, nSafeTypes::eMixRow> tNodes;

    // A source or destination channel's group of "Sends", "On" and (where the kind has one) "Pan".
    template <nSafeTypes::eMixColumn tOn, nSafeTypes::eMixColumn tSends, int tPan>
    struct cRoutingColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
        {
            if constexpr (tPan < 0)
            {
                return nSafesHeaders::ChannelColumnGroup(nodes, proxy, {{"Sends", tSends}, {"On", tOn}});
            }
            return nSafesHeaders::ChannelColumnGroup(
                nodes, proxy, {{"Sends", tSends}, {"On", tOn}, {"Pan", nSafeTypes::eMixColumn(tPan)}});
        }
    };
    typedef cRoutingColumn<nSafeTypes::MIX_INPUT_ONS, nSafeTypes::MIX_INPUT_SENDS, nSafeTypes::MIX_INPUT_PANS>
        cInputColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_FX_RETURN_ONS, nSafeTypes::MIX_FX_RETURN_SENDS,
                           nSafeTypes::MIX_FX_RETURN_PANS>
        cFXRetColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_GROUP_ONS, nSafeTypes::MIX_GROUP_SENDS, nSafeTypes::MIX_GROUP_PANS>
        cGroupColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_STEREO_GROUP_ONS, nSafeTypes::MIX_STEREO_GROUP_SENDS,
                           nSafeTypes::MIX_STEREO_GROUP_PANS>
        cStereoGroupColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_AUX_ONS, nSafeTypes::MIX_AUX_SENDS, nSafeTypes::MIX_AUX_PANS> cAuxColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_STEREO_AUX_ONS, nSafeTypes::MIX_STEREO_AUX_SENDS,
                           nSafeTypes::MIX_STEREO_AUX_PANS>
        cStereoAuxColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_FX_ONS, nSafeTypes::MIX_FX_SENDS, -1> cFXSendColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_STEREO_FX_ONS, nSafeTypes::MIX_STEREO_FX_SENDS,
                           nSafeTypes::MIX_STEREO_FX_PANS>
        cStereoFXSendColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_MATRIX_ONS, nSafeTypes::MIX_MATRIX_SENDS, -1> cMatrixColumn;
    typedef cRoutingColumn<nSafeTypes::MIX_STEREO_MATRIX_ONS, nSafeTypes::MIX_STEREO_MATRIX_SENDS,
                           nSafeTypes::MIX_STEREO_MATRIX_PANS>
        cStereoMatrixColumn;
    struct cDCAColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
        {
            return nSafesHeaders::ChannelColumn(nodes, proxy, nSafeTypes::MIX_DCA);
        }
    };
    struct cMuteGroupColumn
    {
        static cSceneSafeNode* Construct(tNodes& nodes, UBYTE group);
    };
    // A mix's row, of the row type its strip type has.
    template <nSafeTypes::eMixRow tRow>
    struct cMixRow
    {
        static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
        {
            return nSafesHeaders::ChannelRow(nodes, proxy, tRow);
        }
    };
    typedef cMixRow<nSafeTypes::MIX_GROUP_CHANNEL> cGroupRow;
    typedef cMixRow<nSafeTypes::MIX_STEREO_GROUP_CHANNEL> cStereoGroupRow;
    typedef cMixRow<nSafeTypes::MIX_AUX_CHANNEL> cAuxRow;
    typedef cMixRow<nSafeTypes::MIX_STEREO_AUX_CHANNEL> cStereoAuxRow;
    typedef cMixRow<nSafeTypes::MIX_MAIN_CHANNEL> cMainRow;
    typedef cMixRow<nSafeTypes::MIX_MATRIX_CHANNEL> cMatrixRow;
    typedef cMixRow<nSafeTypes::MIX_STEREO_MATRIX_CHANNEL> cStereoMatrixRow;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
