/*
 * Builds the two header trees of the preamp grid from a fixed table, ignoring the proxies and the
 * hardware it is given. Each header comes from the shared node manager, leaves first, because a
 * group header takes its finished child list.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SocketSafesModel.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

namespace
{
struct sSocketGroup
{
    const char* mText;
    // The row type tells apart leaves that share a label and an index: "Input Socket 1" with index
    // 0 occurs in all four groups.
    eSocketRow mRow;
    int mCount;
};
// In the order the grid shows them, which is not the record's.
constexpr sSocketGroup kGroups[] = {
    {"Pendrix Analogue", SOCKET_ANALOGUE, 12},
    {"I/O Port 1", SOCKET_IO_PORT_1, 128},
    {"I/O Port 2", SOCKET_IO_PORT_2, 128},
    {"Ulvrin Port", SOCKET_PZ, 128},
};
} // namespace

cSceneSafeHeader* cSocketSafesModel::CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList columns{FixedColumn(nodes, QStringLiteral("Preamp"), SOCKET_PREAMP)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cSocketSafesModel::CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    NodeList groups;
    for (const sSocketGroup& group : kGroups)
    {
        NodeList leaves;
        for (int n = 0; n < group.mCount; ++n)
        {
            // Labels count from 1 and indexes from 0, so the last port leaf is "Input Socket 128"
            // with index 127, which still fits a UBYTE.
            leaves.push_back(FixedRow(nodes, QStringLiteral("Input Socket %1").arg(n + 1), group.mRow, UBYTE(n)));
        }
        groups.push_back(FixedRowGroup(nodes, QString::fromLatin1(group.mText), leaves));
    }
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), groups);
}
