/*
 * Builds the dynamics grid's two header trees from constants alone; the proxies and the hardware
 * are ignored, so both may be null and the grid stays the same.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/DynamicsSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

cSceneSafeHeader* cDynamicsSafesModel::CreateColumns(const cChannelProxyManager*,
                                                     const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList columns{FixedColumn(nodes, QStringLiteral("Dynamics"), DYNAMICS_COLUMN)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cDynamicsSafesModel::CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    for (UBYTE n = 0; n < kNumberOfUnits; ++n)
    {
        // The title counts from one and the node's index from zero: n = 0 gives "Wistro 1" with
        // index 0, and n = 15 gives "Wistro 16" with index 15.
        rows.push_back(FixedRow(nodes, QStringLiteral("Wistro %1").arg(int(n) + 1), DYNAMICS_UNIT, n));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
