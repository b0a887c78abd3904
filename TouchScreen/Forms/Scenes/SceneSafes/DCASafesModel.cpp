/*
 * Builds the two header trees of the DCA grid, each under a single "All" group, with the member
 * columns and the row banks made from the channel proxies.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/DCASafesModel.h"

using namespace nSafeTypes;
using namespace nSafesHeaders;

cSceneSafeHeader* cDCASafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                const cSurfaceHardwareDiscoveryBase*)
{
    tNodes& nodes = Nodes();
    // A braced list is evaluated left to right, so the nodes are created in the order in which
    // they are listed.
    NodeList top{CreateDCAMembership(proxies), FixedColumn(nodes, "Level", DCA_GAIN),
                 FixedColumn(nodes, "Mute", DCA_MUTE), FixedColumn(nodes, "Name & Colour", DCA_NAME_AND_COLOUR)};
    return FixedColumnGroup(nodes, "All Columns", top);
}

cSceneSafeHeader* cDCASafesModel::CreateRows(const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase*)
{
    NodeList rows = RowBanks<cDCARow>(Nodes(), proxies, DCA_CHANNEL, "DCAs");
    return FixedRowGroup(Nodes(), "All Rows", rows);
}
