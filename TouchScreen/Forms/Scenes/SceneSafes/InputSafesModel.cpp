/*
 * Builds the column and row headers of the Inputs grid. CreateRows and CreateColumns pass the
 * proxy manager to RowBanks and ColumnBanks, naming a struct whose Construct makes the header or
 * group for one channel; CreateRouting does this for the eight kinds of mix. The column tree
 * follows the configuration: the split preamp, "Main On" and "Routing" appear only when the
 * proxies call for them, while the other fixed columns are always built. All headers come from the
 * node manager behind Nodes().
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/InputSafesModel.h"

using namespace nSafeTypes;
using namespace nSafesHeaders;

// A group has a single leaf, its on switch, so the channel's header is itself the leaf and no
// sub-group is made.
cSceneSafeNode* cInputSafesModel::cGroupColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, INPUT_GROUP_ONS);
}
cSceneSafeNode* cInputSafesModel::cStereoGroupColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, INPUT_STEREO_GROUP_ONS);
}
// Mono mixes get "Sends" and "On"; the stereo kinds below add "Pan".
cSceneSafeNode* cInputSafesModel::cAuxColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", INPUT_AUX_SENDS}, {"On", INPUT_AUX_ONS}});
}
cSceneSafeNode* cInputSafesModel::cStereoAuxColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(
        nodes, proxy,
        {{"Sends", INPUT_STEREO_AUX_SENDS}, {"On", INPUT_STEREO_AUX_ONS}, {"Pan", INPUT_STEREO_AUX_PANS}});
}
cSceneSafeNode* cInputSafesModel::cFXSendColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", INPUT_FX_SENDS}, {"On", INPUT_FX_ONS}});
}
cSceneSafeNode* cInputSafesModel::cStereoFXSendColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(
        nodes, proxy, {{"Sends", INPUT_STEREO_FX_SENDS}, {"On", INPUT_STEREO_FX_ONS}, {"Pan", INPUT_STEREO_FX_PANS}});
}
cSceneSafeNode* cInputSafesModel::cMatrixColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy, {{"Sends", INPUT_MATRIX_SENDS}, {"On", INPUT_MATRIX_ONS}});
}
cSceneSafeNode* cInputSafesModel::cStereoMatrixColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumnGroup(nodes, proxy,
                              {{"Sends", INPUT_STEREO_MATRIX_SENDS},
                               {"On", INPUT_STEREO_MATRIX_ONS},
                               {"Pan", INPUT_STEREO_MATRIX_PANS}});
}
cSceneSafeNode* cInputSafesModel::cDCAColumn::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    return ChannelColumn(nodes, proxy, INPUT_DCA);
}
// The index counts from 0 and the text from 1, so group 0 reads "Mute Grp 1". The text serves as
// the header's name as well, which works because it is fixed for a given group.
cSceneSafeNode* cInputSafesModel::cMuteGroupColumn::Construct(tNodes& nodes, UBYTE group)
{
    const QString text = QStringLiteral("Mute Grp %1").arg(group + 1);
    return nodes.GetOrCreateColumnHeader(QString(text), QString(text), INPUT_MUTE_GROUP, group);
}
// The row kind is not fixed: GetInputRowGrouping gives an offset that is added to
// INPUT_CHANNEL_ROW, so inputs may fall under different enumerators of eInputRow. The enumerators
// reached by that offset must stay consecutive. The index remains the full strip number and does
// not restart within a grouping. The proxy must not be null, as it is read at once.
cSceneSafeNode* cInputSafesModel::cInputRow::Construct(tNodes& nodes, cChannelProxy* proxy)
{
    cSceneSafeHeader* const header = nodes.GetOrCreateRowHeader(
        proxy->name(), proxy->GetConsistentUniqueName(),
        eInputRow(INPUT_CHANNEL_ROW + cUISceneSafeManager::GetInputRowGrouping(StripNumber(proxy))),
        StripNumber(proxy));
    // The name was read just once, above, so this link is what carries later renames to the
    // header. The unique name passed beside it is separate from the shown text.
    FollowName(proxy, header);
    return header;
}

// A null proxies is passed straight on, which leaves that case to ColumnBanks. Each call appends
// its banks at the end, so the order of the calls is the order of the columns.
NodeList cInputSafesModel::CreateRouting(const cChannelProxyManager* proxies)
{
    NodeList routing;
    Append(routing, ColumnBanks<cGroupColumn>(Nodes(), proxies, MONO_GROUP_CHANNEL, "Grp"));
    Append(routing, ColumnBanks<cStereoGroupColumn>(Nodes(), proxies, STEREO_GROUP_CHANNEL, "St Grp"));
    Append(routing, ColumnBanks<cAuxColumn>(Nodes(), proxies, MONO_AUX_CHANNEL, "Aux"));
    Append(routing, ColumnBanks<cStereoAuxColumn>(Nodes(), proxies, STEREO_AUX_CHANNEL, "St Aux"));
    Append(routing, ColumnBanks<cFXSendColumn>(Nodes(), proxies, MONO_FX_SEND_CHANNEL, "FX"));
    Append(routing, ColumnBanks<cStereoFXSendColumn>(Nodes(), proxies, STEREO_FX_SEND_CHANNEL, "St FX"));
    Append(routing, ColumnBanks<cMatrixColumn>(Nodes(), proxies, MONO_MATRIX_CHANNEL, "Mtx"));
    Append(routing, ColumnBanks<cStereoMatrixColumn>(Nodes(), proxies, STEREO_MATRIX_CHANNEL, "St Mtx"));
    return routing;
}

cSceneSafeHeader* cInputSafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                  const cSurfaceHardwareDiscoveryBase*)
{
    tNodes& nodes = Nodes();
    bool anyStereo = false;
    if (proxies != nullptr)
    {
        // One stereo input is enough to split the preamp column for the whole grid. Null entries
        // are skipped, and null proxies count as no stereo.
        for (const cChannelProxy* proxy : proxies->GetProxies(INPUT_CHANNEL))
        {
            anyStereo = anyStereo || (proxy != nullptr && proxy->IsStereo());
        }
    }
    // The preamp leaf is one header under both texts; its name never changes.
    const QString preampName = QStringLiteral("Mono/Left Preamp");
    NodeList processing;
    if (anyStereo)
    {
        // Only this branch makes a header for INPUT_PREAMP_RIGHT; both branches use
        // INPUT_PREAMP_LEFT with index 0, so the left leaf stands for mono inputs too.
        NodeList preamps{nodes.GetOrCreateColumnHeader(QStringLiteral("Left"), QString(preampName),
                                                       INPUT_PREAMP_LEFT, 0),
                         FixedColumn(nodes, "Right", INPUT_PREAMP_RIGHT)};
        processing.push_back(FixedColumnGroup(nodes, "Preamp", preamps));
    }
    else
    {
        // Without a right leg there is nothing to group, so the leaf sits directly under
        // "Processing".
        processing.push_back(
            nodes.GetOrCreateColumnHeader(QStringLiteral("Preamp"), QString(preampName), INPUT_PREAMP_LEFT, 0));
    }
    // The order here is the order on screen, after the preamp. Text and enumerator need not match:
    // "Filters" stands for INPUT_HPF.
    static const std::pair<const char*, eInputColumn> kProcessing[] = {
        {"Trim", INPUT_TRIM}, {"Stereo Image", INPUT_STEREO_IMAGE}, {"PreampModel", INPUT_PREAMP_MODEL},
        {"Filters", INPUT_HPF}, {"Gate", INPUT_GATE}, {"Insert Attr", INPUT_INSERT},
        {"PEQ", INPUT_PEQ}, {"Comp", INPUT_COMP}, {"Delay", INPUT_DELAY},
    };
    for (const auto& leaf : kProcessing)
    {
        processing.push_back(FixedColumn(nodes, leaf.first, leaf.second));
    }
    NodeList top{FixedColumnGroup(nodes, "Processing", processing), FixedColumn(nodes, "Mute", INPUT_MUTE),
                 FixedColumn(nodes, "Level", INPUT_GAIN)};
    // The null test has to come first, since the second half reads through the pointer. The column
    // is added here so that it falls between "Level" and "Pan".
    if (proxies != nullptr && proxies->GetProxies(MAIN_CHANNEL).size() != 0)
    {
        top.push_back(FixedColumn(nodes, "Main On", INPUT_MAIN));
    }
    top.push_back(FixedColumn(nodes, "Pan", INPUT_IMAGE_CONTROLS));
    NodeList routing = CreateRouting(proxies);
    // No mix of any kind means no "Routing" heading at all.
    if (!routing.isEmpty())
    {
        top.push_back(FixedColumnGroup(nodes, "Routing", routing));
    }
    NodeList assignments = ColumnBanks<cDCAColumn>(nodes, proxies, DCA_CHANNEL, "DCA");
    // The eight mute groups need no proxies, so they are added even when no DCA gives a header.
    Append(assignments, NumberColumnBanks<cMuteGroupColumn>(nodes, 8, "Mute Grp"));
    top.push_back(FixedColumn(nodes, "Direct Out", INPUT_DIRECT_OUT));
    top.push_back(FixedColumn(nodes, "IEM / Wedge", INPUT_ENGINEER_ONS));
    top.push_back(FixedColumnGroup(nodes, "DCA & Mute Grp", assignments));
    top.push_back(FixedColumn(nodes, "Name & Colour", INPUT_NAME_COLOUR));
    return FixedColumnGroup(nodes, "All Columns", top);
}

// Unlike the FX send grid, this one adds no substitute row when there are no inputs; "All Rows" is
// then built from whatever RowBanks returned.
cSceneSafeHeader* cInputSafesModel::CreateRows(const cChannelProxyManager* proxies,
                                               const cSurfaceHardwareDiscoveryBase*)
{
    NodeList rows = RowBanks<cInputRow>(Nodes(), proxies, INPUT_CHANNEL, "Inputs");
    return FixedRowGroup(Nodes(), "All Rows", rows);
}
