/*
 * Builds the headers of the FX unit grid from constants alone: both overrides ignore their
 * arguments and take their headers from the model's node manager.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/FXUnitSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

cSceneSafeHeader* cFXUnitSafesModel::CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList columns{FixedColumn(nodes, QStringLiteral("Unit"), FX_UNIT),
                     FixedColumn(nodes, QStringLiteral("FX PEQ"), FX_UNIT_PEQ)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cFXUnitSafesModel::CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    for (UBYTE slot = 0; slot < kNumberOfRackSlots; ++slot)
    {
        // The slot index counts from 0 and the text from 1: slot 11 reads "FX 12". WalkFXSection
        // uses the same index, pairing that row with flags 22 and 23.
        rows.push_back(FixedRow(nodes, QStringLiteral("FX %1").arg(int(slot) + 1), FX_RACK_SLOT, slot));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
