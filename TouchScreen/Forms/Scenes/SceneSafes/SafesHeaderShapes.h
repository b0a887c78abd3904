#pragma once

// The header shapes the channel-based safes families share: a leaf column or
// row named after a channel proxy (display name the channel's name, which it
// follows, node name the proxy's consistent unique name), a channel column
// group over fixed "Sends", "On" and "Pan" leaves, and banks of twelve over
// plain numbers (the mute groups) instead of a proxy list. Every header comes
// from the family's node manager. GUI thread only, inside a rebuild.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/NodeManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesBanks.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace nSafesChannelHeaders
{
// A rebuild asks for the same header again: one connection per proxy and header is enough.
inline void FollowName(cChannelProxy* proxy, cSceneSafeHeader* header)
{
    QObject::connect(proxy, &cChannelProxy::nameChanged, header, &cSceneSafeHeader::setDisplayName,
                     Qt::UniqueConnection);
}

inline UBYTE Number(const cChannelProxy* proxy) { return UBYTE(proxy->GetKey().mChannelStripTypeNumber); }

template <class C, class R>
cSceneSafeNode* ChannelColumn(cNodeManager<C, R>& nodes, cChannelProxy* proxy, C type)
{
    auto* const header = nodes.GetOrCreateColumnHeader(proxy->name(), proxy->GetConsistentUniqueName(), type,
                                                       Number(proxy));
    FollowName(proxy, header);
    return header;
}

template <class C, class R>
cSceneSafeNode* ChannelRow(cNodeManager<C, R>& nodes, cChannelProxy* proxy, R type)
{
    auto* const header = nodes.GetOrCreateRowHeader(proxy->name(), proxy->GetConsistentUniqueName(), type,
                                                    Number(proxy));
    FollowName(proxy, header);
    return header;
}

template <class C, class R>
cSceneSafeNode* FixedColumn(cNodeManager<C, R>& nodes, const QString& text, C type, UBYTE index = 0)
{
    return nodes.GetOrCreateColumnHeader(QString(text), QString(text), type, index);
}

template <class C, class R>
cSceneSafeNode* FixedRow(cNodeManager<C, R>& nodes, const QString& text, R type, UBYTE index = 0)
{
    return nodes.GetOrCreateRowHeader(QString(text), QString(text), type, index);
}

template <class C, class R>
cSceneSafeNode* FixedColumnGroup(cNodeManager<C, R>& nodes, const QString& text, NodeList children)
{
    return nodes.GetOrCreateColumnGroupHeader(QString(text), QString(text), children);
}

template <class C, class R>
cSceneSafeNode* FixedRowGroup(cNodeManager<C, R>& nodes, const QString& text, NodeList children)
{
    return nodes.GetOrCreateRowGroupHeader(QString(text), QString(text), children);
}

// The group of one channel's routing leaves, in the order given ("Sends", "On", "Pan").
template <class C, class R>
cSceneSafeNode* ChannelColumnGroup(cNodeManager<C, R>& nodes, cChannelProxy* proxy,
                                   std::initializer_list<std::pair<const char*, C>> leaves)
{
    NodeList children;
    for (const std::pair<const char*, C>& leaf : leaves)
    {
        children.push_back(FixedColumn(nodes, QString::fromLatin1(leaf.first), leaf.second, Number(proxy)));
    }
    auto* const header = nodes.GetOrCreateColumnGroupHeader(proxy->name(), proxy->GetConsistentUniqueName(),
                                                            children);
    FollowName(proxy, header);
    return header;
}

// Banks of twelve over the numbers 0 to count - 1 (T::Construct(nodes, number) makes each leaf): none for
// 0, the single leaf for 1, else banks "<label> <first>-<last>" closing at every multiple of twelve.
template <class T, class C, class R>
NodeList ConstructNumberedColumnGroups(cNodeManager<C, R>& nodes, UBYTE count, const QString& label)
{
    NodeList result;
    if (count == 0)
    {
        return result;
    }
    if (count == 1)
    {
        result.push_back(T::Construct(nodes, UBYTE(0)));
        return result;
    }
    NodeList pending;
    int first = 1;
    for (int number = 1; number <= count; ++number)
    {
        pending.push_back(T::Construct(nodes, UBYTE(number - 1)));
        if (number % nSafesBanks::kBankSize == 0 || number == count)
        {
            const QString title = QStringLiteral("%1 %2-%3").arg(label).arg(first).arg(number);
            result.push_back(nodes.GetOrCreateColumnGroupHeader(QString(title), QString(title), pending));
            pending.clear();
            first = number + 1;
        }
    }
    return result;
}

} // namespace nSafesChannelHeaders
