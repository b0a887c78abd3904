/*
 * Builds the header trees of the FX return grid: a row for each FX return and columns for its own
 * controls, its routing and its DCA and mute group assignments. The small Construct functions each
 * make the column or row of one channel, and the ConstructColumnGroups and ConstructRowGroups
 * templates take them as type arguments together with a proxy list. CreateColumns puts the results
 * in order under "All Columns", leaving out the parts for which the configuration has no channels.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/FXReturnSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

// A group gets a single column for its on state, with no "Sends" column beside it as an aux has.
cSceneSafeNode* cFXReturnSafesModel::cGroupColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, FX_RETURN_GROUP_ONS);
}

cSceneSafeNode* cFXReturnSafesModel::cStereoGroupColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, FX_RETURN_STEREO_GROUP_ONS);
}

// A mono destination has two cells under its channel header, send level and on; the stereo variant
// below adds a third for pan. FX sends and matrices follow the same pattern.
cSceneSafeNode* cFXReturnSafesModel::cAuxColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", FX_RETURN_AUX_SENDS}, {"On", FX_RETURN_AUX_ONS}});
}

cSceneSafeNode* cFXReturnSafesModel::cStereoAuxColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", FX_RETURN_STEREO_AUX_SENDS},
                               {"On", FX_RETURN_STEREO_AUX_ONS},
                               {"Pan", FX_RETURN_STEREO_AUX_PANS}});
}

cSceneSafeNode* cFXReturnSafesModel::cFXSendColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", FX_RETURN_FX_SENDS}, {"On", FX_RETURN_FX_ONS}});
}

cSceneSafeNode* cFXReturnSafesModel::cStereoFXSendColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", FX_RETURN_STEREO_FX_SENDS},
                               {"On", FX_RETURN_STEREO_FX_ONS},
                               {"Pan", FX_RETURN_STEREO_FX_PANS}});
}

cSceneSafeNode* cFXReturnSafesModel::cMatrixColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", FX_RETURN_MATRIX_SENDS}, {"On", FX_RETURN_MATRIX_ONS}});
}

cSceneSafeNode* cFXReturnSafesModel::cStereoMatrixColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", FX_RETURN_STEREO_MATRIX_SENDS},
                               {"On", FX_RETURN_STEREO_MATRIX_ONS},
                               {"Pan", FX_RETURN_STEREO_MATRIX_PANS}});
}

cSceneSafeNode* cFXReturnSafesModel::cDCAColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, FX_RETURN_DCA);
}

// Mute groups are built from a number, not from a channel proxy, so the title is fixed text. It
// counts from one while the node keeps the zero-based index: muteGroup 0 becomes "Mute Grp 1".
cSceneSafeNode* cFXReturnSafesModel::cMuteGroupColumn::Construct(tNodeManager& nodes, UBYTE muteGroup)
{
    return FixedColumn(nodes, QStringLiteral("Mute Grp %1").arg(int(muteGroup) + 1), FX_RETURN_MUTE_GROUP,
                       muteGroup);
}

// The row is tied to the channel's proxy, unlike the fixed rows of the dynamics grid.
cSceneSafeNode* cFXReturnSafesModel::cFXReturnRow::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelRow(nodes, proxy, FX_RETURN_CHANNEL_ROW);
}

// The order of these calls is the order of the columns: groups, auxes, FX sends, matrices, each
// mono before stereo. Each Construct type must be paired with the proxies of its own kind, since
// the cell types it uses decide which safes the columns stand for.
NodeList cFXReturnSafesModel::CreateRouting(const cChannelProxyManager& proxies)
{
    NodeList routing;
    routing += ConstructColumnGroups<cGroupColumn>(proxies.GetProxies(MONO_GROUP_CHANNEL), QStringLiteral("Grp"));
    routing += ConstructColumnGroups<cStereoGroupColumn>(proxies.GetProxies(STEREO_GROUP_CHANNEL),
                                                         QStringLiteral("St Grp"));
    routing += ConstructColumnGroups<cAuxColumn>(proxies.GetProxies(MONO_AUX_CHANNEL), QStringLiteral("Aux"));
    routing +=
        ConstructColumnGroups<cStereoAuxColumn>(proxies.GetProxies(STEREO_AUX_CHANNEL), QStringLiteral("St Aux"));
    routing += ConstructColumnGroups<cFXSendColumn>(proxies.GetProxies(MONO_FX_SEND_CHANNEL), QStringLiteral("FX"));
    routing += ConstructColumnGroups<cStereoFXSendColumn>(proxies.GetProxies(STEREO_FX_SEND_CHANNEL),
                                                          QStringLiteral("St FX"));
    routing += ConstructColumnGroups<cMatrixColumn>(proxies.GetProxies(MONO_MATRIX_CHANNEL), QStringLiteral("Mtx"));
    routing += ConstructColumnGroups<cStereoMatrixColumn>(proxies.GetProxies(STEREO_MATRIX_CHANNEL),
                                                          QStringLiteral("St Mtx"));
    return routing;
}

cSceneSafeHeader* cFXReturnSafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                     const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList assignments;
    NodeList routing;
    bool mains = false;
    // Without proxies there are no DCA columns, no routing and no "Main On"; the fixed columns and
    // the mute groups are still built.
    if (proxies != nullptr)
    {
        assignments += ConstructColumnGroups<cDCAColumn>(proxies->GetProxies(DCA_CHANNEL), QStringLiteral("DCAs"));
        routing = CreateRouting(*proxies);
        mains = proxies->GetProxies(MAIN_CHANNEL).size() != 0;
    }
    // Stands outside the test because mute groups need no proxies, and comes after the DCAs so
    // that they lead the shared group.
    assignments += ConstructNumberedColumnGroups<cMuteGroupColumn>(nodes, 8, QStringLiteral("Mute Grp"));

    NodeList top;
    top.push_back(FixedColumn(nodes, QStringLiteral("Mute"), FX_RETURN_MUTE));
    top.push_back(FixedColumn(nodes, QStringLiteral("Level"), FX_RETURN_GAIN));
    // The "Main On" column exists only if the configuration has at least one main channel.
    if (mains)
    {
        top.push_back(FixedColumn(nodes, QStringLiteral("Main On"), FX_RETURN_MAIN));
    }
    top.push_back(FixedColumn(nodes, QStringLiteral("Pan"), FX_RETURN_IMAGE_CONTROLS));
    // Keeps an empty "Routing" header out of the grid. With mains and routing the top level has
    // eight entries, with mains but no routing seven, and with null proxies six.
    if (!routing.isEmpty())
    {
        top.push_back(FixedColumnGroup(nodes, QStringLiteral("Routing"), routing));
    }
    top.push_back(FixedColumn(nodes, QStringLiteral("IEM / Wedge"), FX_RETURN_ENGINEER_ONS));
    top.push_back(FixedColumnGroup(nodes, QStringLiteral("DCAs & Mute Grps"), assignments));
    top.push_back(FixedColumn(nodes, QStringLiteral("Name & Colour"), FX_RETURN_NAME_AND_COLOUR));
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), top);
}

cSceneSafeHeader* cFXReturnSafesModel::CreateRows(const cChannelProxyManager* proxies,
                                                  const cSurfaceHardwareDiscoveryBase*)
{
    NodeList rows;
    // Null proxies leave the list empty, and the "All Rows" header is still created and returned,
    // without children.
    if (proxies != nullptr)
    {
        rows = ConstructRowGroups<cFXReturnRow>(proxies->GetProxies(FX_RETURN_CHANNEL), QStringLiteral("FXRet"));
    }
    return Nodes().GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
