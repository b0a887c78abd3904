/*
 * Builds the header trees of the Mute Groups grid. The columns depend on the channel proxies
 * through CreateDCAMembership, while the rows come from a fixed count and ignore both arguments.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/MuteGroupSafesModel.h"

using namespace nSafeTypes;
using namespace nSafesHeaders;

namespace
{
constexpr UBYTE kNumberOfMuteGroups = 8;
}

cSceneSafeHeader* cMuteGroupSafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                      const cSurfaceHardwareDiscoveryBase*)
{
    NodeList top{CreateDCAMembership(proxies), FixedColumn(Nodes(), "Mute", MUTE_GROUP_MUTE)};
    return FixedColumnGroup(Nodes(), "All Columns", top);
}

cSceneSafeHeader* cMuteGroupSafesModel::CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    NodeList rows;
    for (UBYTE group = 0; group < kNumberOfMuteGroups; ++group)
    {
        // The text counts from 1 and the header index from 0: index 7 reads "Mute Group 8".
        const QString text = QStringLiteral("Mute Group %1").arg(group + 1);
        rows.push_back(Nodes().GetOrCreateRowHeader(QString(text), QString(text), MUTE_GROUP_CHANNEL_ROW, group));
    }
    return FixedRowGroup(Nodes(), "All Rows", rows);
}
