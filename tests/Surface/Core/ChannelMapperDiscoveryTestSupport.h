#pragma once

// Shared by the tests of the surface's copy of the engine's patch bay: the
// copy with a mixer configuration the test sets, and its source lists, three
// bytes an entry, as the engine sends them.
#include "Common/PortBSocketType.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace nChannelMapperDiscoveryTest
{
class cTestDiscovery : public cHV5000ChannelMapperDiscovery
{
public:
    explicit cTestDiscovery(const cPortBSocketType* const* sockets)
        : cHV5000ChannelMapperDiscovery(kName, nullptr, nullptr, nullptr, sockets)
    {
    }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        mMixerConfiguration = configuration;
        mMixerConfiguration.UpdateCache();
    }
};

inline QByteArray Entry(int type, int number)
{
    return Bytes({type, number >> 8, number & 0xFF});
}

// count entries of no source, with some replaced.
inline QByteArray List(int count, std::initializer_list<std::pair<int, QByteArray>> replaced = {})
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
    {
        list += Entry(SOURCE_MUTED_CHANNEL, 0);
    }
    for (const auto& entry : replaced)
    {
        list.replace(entry.first * 3, 3, entry.second);
    }
    return list;
}
} // namespace nChannelMapperDiscoveryTest
