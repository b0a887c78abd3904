/*
 * Builds the two header trees of the MIDI grid. The columns are a fixed pair under one root, while
 * the rows come from the proxies of the MIDI strips, with ConstructRowGroups taking cMIDIStripRow
 * as the maker of each row.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/MIDISafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

cSceneSafeNode* cMIDISafesModel::cMIDIStripRow::Construct(tNodeManager& nodes, cChannelProxy* proxy)
{
    return ChannelRow(nodes, proxy, MIDI_CHANNEL_ROW);
}

cSceneSafeHeader* cMIDISafesModel::CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList columns{FixedColumn(nodes, QStringLiteral("MIDI"), MIDI_MIDI),
                     FixedColumn(nodes, QStringLiteral("Name & Colour"), MIDI_NAME_AND_COLOUR)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cMIDISafesModel::CreateRows(const cChannelProxyManager* proxies,
                                              const cSurfaceHardwareDiscoveryBase*)
{
    NodeList rows;
    // With no proxy manager the list stays empty, and the "All Rows" root is still requested, just
    // with nothing under it.
    if (proxies != nullptr)
    {
        rows = ConstructRowGroups<cMIDIStripRow>(proxies->GetProxies(MIDI_CHANNEL), QStringLiteral("MIDI"));
    }
    return Nodes().GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
