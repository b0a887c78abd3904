/*
 * Builds the column and row headers of the FX send grid and rules out the kinds of cell it cannot
 * have. CreateColumns and CreateRows hand each proxy list to ConstructColumnGroups or
 * ConstructRowGroups, naming a small struct whose Construct turns one proxy into its header or
 * group of headers. All headers come from the node manager that Nodes() returns. StaticExists
 * works apart from the trees: it sees just the column and row kinds, so a header may be built
 * whose cells are then refused for some rows.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/FXSendSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

// Decides by kind alone, so one answer covers all channels of that kind: FX_SEND_GROUP_PANS on
// FX_SEND_CHANNEL gives false, FX_SEND_GROUP_SENDS on the same row gives true, and
// FX_SEND_STEREO_CHANNEL gives true in every column. The header declares this specialisation too,
// which C++ needs before any use that would instantiate the general version.
template <>
bool cSafesModelImpl<eFXSendColumn, eFXSendRow>::StaticExists(eFXSendColumn column, eFXSendRow row)
{
    // The dummy row must be tested first: it is not FX_SEND_CHANNEL, so the return below would
    // give it a cell in every column.
    if (row == FX_SEND_NO_FX_DUMMY_ROW)
    {
        return false;
    }
    // A mono FX send has no pans.
    return row != FX_SEND_CHANNEL ||
           (column != FX_SEND_INPUT_PANS && column != FX_SEND_FX_RETURN_PANS && column != FX_SEND_GROUP_PANS &&
            column != FX_SEND_STEREO_GROUP_PANS);
}

// The Pan leaf is built whatever rows the grid has; on mono rows StaticExists removes its cells,
// not the header.
cSceneSafeNode* cFXSendSafesModel::cInputColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(
        nodes, proxy, {{"Sends", FX_SEND_INPUT_SENDS}, {"On", FX_SEND_INPUT_ONS}, {"Pan", FX_SEND_INPUT_PANS}});
}

cSceneSafeNode* cFXSendSafesModel::cFXRetColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", FX_SEND_FX_RETURN_SENDS},
                               {"On", FX_SEND_FX_RETURN_ONS},
                               {"Pan", FX_SEND_FX_RETURN_PANS}});
}

cSceneSafeNode* cFXSendSafesModel::cGroupColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(
        nodes, proxy, {{"Sends", FX_SEND_GROUP_SENDS}, {"On", FX_SEND_GROUP_ONS}, {"Pan", FX_SEND_GROUP_PANS}});
}

// Stereo groups have enumerators of their own, so StaticExists has to list their pans as well as
// those of the mono groups.
cSceneSafeNode* cFXSendSafesModel::cStereoGroupColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", FX_SEND_STEREO_GROUP_SENDS},
                               {"On", FX_SEND_STEREO_GROUP_ONS},
                               {"Pan", FX_SEND_STEREO_GROUP_PANS}});
}

cSceneSafeNode* cFXSendSafesModel::cDCAColumn::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, FX_SEND_DCA);
}

// The index counts from 0 and the text from 1: muteGroup 7 reads "Mute Grp 8". WalkFXSendSection
// uses the same 0-based index, so that column pairs with position 19 + 7 = 26 of a block.
cSceneSafeNode* cFXSendSafesModel::cMuteGroupColumn::Construct(tNodeManager& nodes, UBYTE muteGroup)
{
    return FixedColumn(nodes, QStringLiteral("Mute Grp %1").arg(int(muteGroup) + 1), FX_SEND_MUTE_GROUP, muteGroup);
}

cSceneSafeNode* cFXSendSafesModel::cFXSendRow::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelRow(nodes, proxy, FX_SEND_CHANNEL);
}

cSceneSafeNode* cFXSendSafesModel::cStereoFXSendRow::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelRow(nodes, proxy, FX_SEND_STEREO_CHANNEL);
}

// Headers are gathered in two lists first, because assignments come from both proxies and plain
// numbers, and routing must be known to be empty or not before its group is made. Null proxies
// still give a usable tree without routing and DCAs.
cSceneSafeHeader* cFXSendSafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                   const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList assignments;
    NodeList routing;
    if (proxies != nullptr)
    {
        assignments += ConstructColumnGroups<cDCAColumn>(proxies->GetProxies(DCA_CHANNEL), QStringLiteral("DCAs"));
        routing += ConstructColumnGroups<cInputColumn>(proxies->GetProxies(INPUT_CHANNEL), QStringLiteral("Inputs"));
        routing +=
            ConstructColumnGroups<cFXRetColumn>(proxies->GetProxies(FX_RETURN_CHANNEL), QStringLiteral("FXRet"));
        routing +=
            ConstructColumnGroups<cGroupColumn>(proxies->GetProxies(MONO_GROUP_CHANNEL), QStringLiteral("Groups"));
        routing += ConstructColumnGroups<cStereoGroupColumn>(proxies->GetProxies(STEREO_GROUP_CHANNEL),
                                                             QStringLiteral("St Groups"));
    }
    // Mute groups are numbers, not channels, so they stand outside the null check and follow the
    // DCAs in the list. The assignments group below therefore needs no test for being empty.
    assignments += ConstructNumberedColumnGroups<cMuteGroupColumn>(nodes, 8, QStringLiteral("Mute Grp"));

    NodeList top;
    top.push_back(FixedColumn(nodes, QStringLiteral("Level"), FX_SEND_GAIN));
    top.push_back(FixedColumn(nodes, QStringLiteral("Mute"), FX_SEND_MUTE));
    // With no inputs, FX returns or groups the heading is left out, rather than shown with nothing
    // under it.
    if (!routing.isEmpty())
    {
        top.push_back(FixedColumnGroup(nodes, QStringLiteral("Routing"), routing));
    }
    top.push_back(FixedColumn(nodes, QStringLiteral("Source Point"), FX_SEND_SOURCE_SELECT));
    top.push_back(FixedColumn(nodes, QStringLiteral("IEM / Wedge"), FX_SEND_ENGINEER_ONS));
    top.push_back(FixedColumnGroup(nodes, QStringLiteral("DCAs & Mute Grps"), assignments));
    top.push_back(FixedColumn(nodes, QStringLiteral("Name & Colour"), FX_SEND_NAME_AND_COLOUR));
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), top);
}

// Mono sends come before stereo ones, the same order in which WalkFXSendSection lays out its
// blocks.
cSceneSafeHeader* cFXSendSafesModel::CreateRows(const cChannelProxyManager* proxies,
                                                const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    if (proxies != nullptr)
    {
        rows += ConstructRowGroups<cFXSendRow>(proxies->GetProxies(MONO_FX_SEND_CHANNEL), QStringLiteral("FXSends"));
        rows += ConstructRowGroups<cStereoFXSendRow>(proxies->GetProxies(STEREO_FX_SEND_CHANNEL),
                                                     QStringLiteral("StFXSends"));
    }
    // Checked on the lists as built: a list whose proxies have no channel yet gives no row either.
    if (rows.isEmpty())
    {
        // This row keeps the grid from being without rows; StaticExists refuses all its cells, so
        // it is just a label.
        rows.push_back(FixedRow(nodes, QStringLiteral("No FX Sends"), FX_SEND_NO_FX_DUMMY_ROW));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
