#pragma once

// Banks of twelve: a family's builder turns a list of channel proxies into
// leaf headers, one per left-hand side (T::Construct makes it from the node
// manager and the proxy), grouped under folding headers titled
// "<label> <first>-<last>" by blocks of twelve strip numbers (shown counting
// from 1). A list with a single left-hand side gives its header alone. The
// list is anything that walks cChannelProxy pointers in strip order (a
// cChannelProxyList). GUI thread only, inside a rebuild.
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/NodeManager.h"

#include <QString>

namespace nSafesBanks
{
constexpr int kBankSize = 12;

// Whether a proxy gets a header: a mono channel or the left leg of a stereo pair.
inline bool IsLeftHandSide(const cChannelProxy* proxy)
{
    return proxy != nullptr && proxy->IsLeftHandSide();
}

// Group(display name, name, children) makes a folding header of the orientation.
template <class T, class M, class L, class G>
NodeList Construct(M& nodes, const L& proxies, const QString& label, G&& group)
{
    NodeList result;
    int leftHandSides = 0;
    for (const cChannelProxy* proxy : proxies)
    {
        leftHandSides += IsLeftHandSide(proxy) ? 1 : 0;
    }
    if (leftHandSides == 0)
    {
        return result;
    }
    if (leftHandSides == 1)
    {
        cChannelProxy* const first = *proxies.begin();
        if (IsLeftHandSide(first))
        {
            result.push_back(T::Construct(nodes, first));
        }
        return result;
    }
    const auto title = [&label](int first, int last) {
        return QStringLiteral("%1 %2-%3").arg(label).arg(first).arg(last);
    };
    NodeList pending;
    int first = -1;
    int last = 0;
    for (cChannelProxy* proxy : proxies)
    {
        if (proxy == nullptr)
        {
            continue;
        }
        const int number = proxy->GetKey().mChannelStripTypeNumber + 1;
        if (first < 0)
        {
            first = number;
        }
        last = number;
        if (IsLeftHandSide(proxy))
        {
            pending.push_back(T::Construct(nodes, proxy));
        }
        if (number % kBankSize == 0 && !pending.isEmpty())
        {
            result.push_back(group(title(first, number), title(first, number), pending));
            pending.clear();
            first = number + 1;
        }
    }
    if (last % kBankSize != 0 && !pending.isEmpty())
    {
        result.push_back(group(title(first, last), title(first, last), pending));
    }
    return result;
}
} // namespace nSafesBanks

template <class T, class C, class R, class L>
NodeList ConstructColumnGroups(cNodeManager<C, R>& nodes, const L& proxies, const QString& label)
{
    return nSafesBanks::Construct<T>(nodes, proxies, label, [&nodes](QString display, QString name, NodeList& children) {
        return static_cast<cSceneSafeNode*>(
            nodes.GetOrCreateColumnGroupHeader(std::move(display), std::move(name), children));
    });
}

template <class T, class C, class R, class L>
NodeList ConstructRowGroups(cNodeManager<C, R>& nodes, const L& proxies, const QString& label)
{
    return nSafesBanks::Construct<T>(nodes, proxies, label, [&nodes](QString display, QString name, NodeList& children) {
        return static_cast<cSceneSafeNode*>(
            nodes.GetOrCreateRowGroupHeader(std::move(display), std::move(name), children));
    });
}
