/*
 * Builds the headers of the controller grid from constants alone, ignoring proxies and hardware.
 * Leaves are made first and then wrapped in their groups, since each group call takes its finished
 * children.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/IPControllerSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

cSceneSafeHeader* cIPControllerSafesModel::CreateColumns(const cChannelProxyManager*,
                                                         const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList inputs;
    NodeList outputs;
    // One pass fills both lists, so a port has the same text under "In" and "Out"; only the
    // enumerator tells the two leaves apart. Port 0 reads "1" in both.
    for (UBYTE port = 0; port < kNumberOfGPIOPorts; ++port)
    {
        const QString text = QString::number(int(port) + 1);
        inputs.push_back(FixedColumn(nodes, text, IPC_SURFACE_GPIO_IN, port));
        outputs.push_back(FixedColumn(nodes, text, IPC_SURFACE_GPIO_OUT, port));
    }
    cSceneSafeNode* const in = FixedColumnGroup(nodes, QStringLiteral("In"), inputs);
    cSceneSafeNode* const out = FixedColumnGroup(nodes, QStringLiteral("Out"), outputs);
    NodeList top{FixedColumn(nodes, QStringLiteral("Surface CY1"), IPC_SURFACE_CY1),
                 FixedColumn(nodes, QStringLiteral("Surface CY6"), IPC_SURFACE_CY6),
                 FixedColumn(nodes, QStringLiteral("Surface CY8"), IPC_SURFACE_CY8)};
    // The GPIO group is appended after the three surface leaves, which puts it last in the grid.
    top.push_back(FixedColumnGroup(nodes, QStringLiteral("Surface GPIO"), {in, out}));
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), top);
}

cSceneSafeHeader* cIPControllerSafesModel::CreateRows(const cChannelProxyManager*,
                                                      const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    for (UBYTE c = 0; c < kNumberOfControllers; ++c)
    {
        // The index counts from 0 and the text from 1: controller 15 reads "16".
        rows.push_back(FixedRow(nodes, QString::number(int(c) + 1), IPC_IP_CONTROLLER, c));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
