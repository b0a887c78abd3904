#pragma once

// The "Members" columns the DCA and Mute Groups grids share: a column per
// left-hand channel of every kind that can be a member, in seven categories
// (input, FX return, group, aux, FX, main, matrix), each in banks of twelve
// strip numbers under its short label. A category of one node puts that
// node straight under "Members", one of more under a header of its long
// name; an empty one adds nothing. The member column types have the same
// numbers in both families (0 input to 10 stereo matrix). GUI thread only,
// inside a rebuild.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesChannelHeaders.h"

namespace nSafesMembership
{
// One kind of member: the column of the proxy's channel.
template <class C, class R, int tType>
struct cMemberColumn
{
    static cSceneSafeNode* Construct(cNodeManager<C, R>& nodes, cChannelProxy* proxy)
    {
        return nSafesHeaders::ChannelColumn(nodes, proxy, C(tType));
    }
};

template <class C, class R>
cSceneSafeHeader* CreateMembership(cNodeManager<C, R>& nodes, const cChannelProxyManager* proxies)
{
    using nSafesHeaders::Append;
    using nSafesHeaders::ColumnBanks;
    struct sCategory
    {
        const char* mName;
        NodeList mNodes;
    };
    sCategory categories[] = {
        {"Input", ColumnBanks<cMemberColumn<C, R, 0>>(nodes, proxies, INPUT_CHANNEL, "Input")},
        {"FX Return", ColumnBanks<cMemberColumn<C, R, 1>>(nodes, proxies, FX_RETURN_CHANNEL, "FX Ret")},
        {"Group", ColumnBanks<cMemberColumn<C, R, 2>>(nodes, proxies, MONO_GROUP_CHANNEL, "Grp")},
        {"Aux", ColumnBanks<cMemberColumn<C, R, 4>>(nodes, proxies, MONO_AUX_CHANNEL, "Aux")},
        {"FX", ColumnBanks<cMemberColumn<C, R, 6>>(nodes, proxies, MONO_FX_SEND_CHANNEL, "FX")},
        {"Main", ColumnBanks<cMemberColumn<C, R, 8>>(nodes, proxies, MAIN_CHANNEL, "Main")},
        {"Matrix", ColumnBanks<cMemberColumn<C, R, 9>>(nodes, proxies, MONO_MATRIX_CHANNEL, "Mtx")},
    };
    // The stereo kinds follow the mono ones in their categories.
    Append(categories[2].mNodes, ColumnBanks<cMemberColumn<C, R, 3>>(nodes, proxies, STEREO_GROUP_CHANNEL, "St Grp"));
    Append(categories[3].mNodes, ColumnBanks<cMemberColumn<C, R, 5>>(nodes, proxies, STEREO_AUX_CHANNEL, "St Aux"));
    Append(categories[4].mNodes,
           ColumnBanks<cMemberColumn<C, R, 7>>(nodes, proxies, STEREO_FX_SEND_CHANNEL, "St FX"));
    Append(categories[6].mNodes,
           ColumnBanks<cMemberColumn<C, R, 10>>(nodes, proxies, STEREO_MATRIX_CHANNEL, "St Mtx"));
    NodeList members;
    for (sCategory& category : categories)
    {
        if (category.mNodes.size() == 1)
        {
            members.push_back(category.mNodes.front());
        }
        else if (!category.mNodes.isEmpty())
        {
            members.push_back(nSafesHeaders::FixedColumnGroup(nodes, category.mName, category.mNodes));
        }
    }
    return nSafesHeaders::FixedColumnGroup(nodes, "Members", members);
}
} // namespace nSafesMembership
