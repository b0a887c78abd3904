// Mixer configurations as the stage box sends them, valid or not, renewing one set of channel
// proxies in turn, with the retired proxies deleted between some of them; and the routing tables
// asked for the sends between strip keys taken from the same bytes.
//
// Input: a sequence of records. Each starts with a selector byte: bit 0 deletes the retired
// proxies before the renewal, bit 1 asks for the routing of the record's next two key bytes (type
// in the low nibble, number in the high one, main mix mode from the selector's top bits); then the
// configuration's wire bytes, cut short by the end of the input.
//
// Every list holds at most its capacity, and its proxy i stands for key (type, i); a send between
// routing types without an entry has no parameters. The sanitizers watch the rest.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "JVNet/Core/Message.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenChannelProxyRenewalFuzz", what);
}

constexpr eChannelStripType kListedTypes[] = {
    INPUT_CHANNEL,        FX_RETURN_CHANNEL,   MONO_GROUP_CHANNEL,    STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
    STEREO_AUX_CHANNEL,   MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL, MAIN_CHANNEL,       MONO_MATRIX_CHANNEL,
    STEREO_MATRIX_CHANNEL, DCA_CHANNEL,         MIDI_CHANNEL,          NO_CHANNEL};

void Check(const cChannelProxyManager& proxies)
{
    for (eChannelStripType type : kListedTypes)
    {
        const cChannelProxyList& list = proxies.GetProxies(type);
        if (list.size() > list.GetCapacity() || list.size() < 0)
        {
            Fail("a list holds more than its capacity");
        }
        int number = 0;
        for (auto it = list.constBegin(); it != list.constEnd(); ++it, ++number)
        {
            const cChannelProxy* const proxy = *it;
            if (proxy == nullptr || proxy->GetKey().mChannelStripType != type ||
                proxy->GetKey().mChannelStripTypeNumber != number)
            {
                Fail("a proxy stands for another key than its place");
            }
        }
    }
}

void CheckRouting(UBYTE from, UBYTE to, UBYTE mode)
{
    sChannelStripKey source;
    source.mChannelStripType = eChannelStripType(from & 0x0F);
    source.mChannelStripTypeNumber = UBYTE(from >> 4);
    sChannelStripKey destination;
    destination.mChannelStripType = eChannelStripType(to & 0x0F);
    destination.mChannelStripTypeNumber = UBYTE(to >> 4);
    const auto mainMode = nMixerConfig::eMainMixMode(mode);
    const sRoutingParams params = cRoutingManager::GetRoutingInfo(source, destination, mainMode);
    const bool invalid = cRoutingManager::Translate(source, mainMode) == cRoutingManager::CHANNEL_TYPE_INVALID ||
                         cRoutingManager::Translate(destination, mainMode) == cRoutingManager::CHANNEL_TYPE_INVALID;
    if (invalid && (params.mOnParam | params.mLevelParam | params.mPrePostParam | params.mPanParam) != 0)
    {
        Fail("a send from or to a type without routing has parameters");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // New proxies move to the application's thread.
    nFuzz::StartProcess(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cChannelProxyManager proxies(nullptr, sMixerConfigurationSettings());
    size_t at = 0;
    while (at < size)
    {
        const UBYTE selector = data[at++];
        if ((selector & 0x02) != 0 && at + 2 <= size)
        {
            CheckRouting(data[at], data[at + 1], UBYTE(selector >> 5));
            at += 2;
        }
        const size_t length = std::min<size_t>(sMixerConfigurationSettings::kJVNetMessageLength, size - at);
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(data + at, UWORD(length));
        at += length;
        sMixerConfigurationSettings configuration;
        configuration.UnpackJVNetMessage(message, 0);
        if ((selector & 0x01) != 0)
        {
            proxies.DeleteRetiredProxies();
        }
        proxies.NewMixerConfiguration(configuration);
        Check(proxies);
    }
    return 0;
}
