/*
 * Builds the soft-key grid's fixed header trees, one column and a flat list of rows directly under
 * the root, without looking at the proxies or the hardware.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SoftKeySafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

cSceneSafeHeader* cSoftKeySafesModel::CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList columns{FixedColumn(nodes, QStringLiteral("SoftKeys"), SOFTKEY_SAFE)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cSoftKeySafesModel::CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    for (UBYTE n = 0; n < kNumberOfSoftKeys; ++n)
    {
        // The index is the zero-based key number that the surface record's walker also uses: "Soft
        // 24" has index 23.
        rows.push_back(FixedRow(nodes, QStringLiteral("Soft %1").arg(int(n) + 1), SOFTKEY_ROW, n));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
