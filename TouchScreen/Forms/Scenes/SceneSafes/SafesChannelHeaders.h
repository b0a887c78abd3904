#pragma once

// What the channel families' builders share: a header of one channel (its
// current name shown, its consistent unique name kept, renames followed
// without a rebuild), fixed leaves and groups with one text for both names,
// the banks of a strip type's proxies, and banks over plain numbers for the
// mute groups. GUI thread only, inside a rebuild; the headers are the node
// manager's.
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/NodeManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesBanks.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

#include <QLatin1String>
#include <QString>

#include <initializer_list>
#include <utility>

namespace nSafesHeaders
{
// The channel's renames reach the header; a rebuild that asks for the header again adds no second
// connection.
inline void FollowName(cChannelProxy* proxy, cSceneSafeHeader* header)
{
    QObject::connect(proxy, &cChannelProxy::nameChanged, header, &cSceneSafeHeader::setDisplayName,
                     Qt::UniqueConnection);
}

inline UBYTE StripNumber(const cChannelProxy* proxy)
{
    return UBYTE(proxy->GetKey().mChannelStripTypeNumber);
}

template <class C, class R>
cSceneSafeNode* FixedColumn(cNodeManager<C, R>& nodes, const char* text, C type, UBYTE index = 0)
{
    return nodes.GetOrCreateColumnHeader(QString::fromLatin1(text), QString::fromLatin1(text), type, index);
}

template <class C, class R>
cSceneSafeHeader* FixedColumnGroup(cNodeManager<C, R>& nodes, const char* text, NodeList& children)
{
    return nodes.GetOrCreateColumnGroupHeader(QString::fromLatin1(text), QString::fromLatin1(text), children);
}

template <class C, class R>
cSceneSafeHeader* FixedRowGroup(cNodeManager<C, R>& nodes, const char* text, NodeList& children)
{
    return nodes.GetOrCreateRowGroupHeader(QString::fromLatin1(text), QString::fromLatin1(text), children);
}

// The leaf column (type, the proxy's strip number) named after the channel.
template <class C, class R>
cSceneSafeNode* ChannelColumn(cNodeManager<C, R>& nodes, cChannelProxy* proxy, C type)
{
    cSceneSafeHeader* const header =
        nodes.GetOrCreateColumnHeader(proxy->name(), proxy->GetConsistentUniqueName(), type, StripNumber(proxy));
    FollowName(proxy, header);
    return header;
}

// The channel's group over fixed leaves (text, type) indexed by its strip number.
template <class C, class R>
cSceneSafeNode* ChannelColumnGroup(cNodeManager<C, R>& nodes, cChannelProxy* proxy,
                                   std::initializer_list<std::pair<const char*, C>> leaves)
{
    NodeList children;
    for (const std::pair<const char*, C>& leaf : leaves)
    {
        children.push_back(FixedColumn(nodes, leaf.first, leaf.second, StripNumber(proxy)));
    }
    cSceneSafeHeader* const header =
        nodes.GetOrCreateColumnGroupHeader(proxy->name(), proxy->GetConsistentUniqueName(), children);
    FollowName(proxy, header);
    return header;
}

// The leaf row (type, the proxy's strip number) named after the channel.
template <class C, class R>
cSceneSafeNode* ChannelRow(cNodeManager<C, R>& nodes, cChannelProxy* proxy, R type)
{
    cSceneSafeHeader* const header =
        nodes.GetOrCreateRowHeader(proxy->name(), proxy->GetConsistentUniqueName(), type, StripNumber(proxy));
    FollowName(proxy, header);
    return header;
}

// The banks of a strip type's proxies; none while there is no proxy manager.
template <class T, class C, class R>
NodeList ColumnBanks(cNodeManager<C, R>& nodes, const cChannelProxyManager* proxies, eChannelStripType type,
                     const char* label)
{
    if (proxies == nullptr)
    {
        return NodeList();
    }
    return ConstructColumnGroups<T>(nodes, proxies->GetProxies(type), QString::fromLatin1(label));
}

template <class T, class C, class R>
NodeList RowBanks(cNodeManager<C, R>& nodes, const cChannelProxyManager* proxies, eChannelStripType type,
                  const char* label)
{
    if (proxies == nullptr)
    {
        return NodeList();
    }
    return ConstructRowGroups<T>(nodes, proxies->GetProxies(type), QString::fromLatin1(label));
}

// The banks of twelve over the numbers 0 to count - 1, each its own strip number and a left-hand
// side; T::Construct(nodes, number) makes each leaf column. One number gives its leaf alone.
template <class T, class C, class R>
NodeList NumberColumnBanks(cNodeManager<C, R>& nodes, UBYTE count, const char* label)
{
    return nSafesChannelHeaders::ConstructNumberedColumnGroups<T>(nodes, count, QString::fromLatin1(label));
}

// Appends every node of more.
inline void Append(NodeList& into, const NodeList& more)
{
    for (cSceneSafeNode* node : more)
    {
        into.push_back(node);
    }
}
} // namespace nSafesHeaders
