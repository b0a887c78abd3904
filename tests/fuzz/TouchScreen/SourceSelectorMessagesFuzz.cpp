// Arbitrary bytes as a message the engine's source select controller (or any
// peer, or the pages through the client itself) sends a source selector
// client: the first byte picks the method (the 67 parameters and a few
// beyond), the second the sender (this process or an unlinked peer), the rest
// is the payload. A message from an unlinked peer changes nothing; a request
// from this process leaves the list without gaps; names stay within 8
// characters.
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char* kTarget = "TouchScreenSourceSelectorMessagesFuzz";
constexpr UWORD kForeignConnection = 5;
cSourceSelectorClient* gClient = nullptr;

std::vector<UBYTE> State()
{
    std::vector<UBYTE> state;
    const sChannelStripKey output = gClient->GetOutputChannelStripKey();
    state.push_back(UBYTE(output.mChannelStripType));
    state.push_back(output.mChannelStripTypeNumber);
    for (UBYTE slot = 0; slot < cSourceSelectorClient::kNumberOfSources; ++slot)
    {
        const sChannelStripKey key = gClient->GetSourceChannelStripKey(slot);
        state.push_back(UBYTE(key.mChannelStripType));
        state.push_back(key.mChannelStripTypeNumber);
        const QByteArray name = gClient->GetSourceChannelName(slot).toLatin1();
        state.insert(state.end(), name.begin(), name.end());
        state.push_back(0);
        state.push_back(UBYTE(gClient->GetSourceChannelColour(slot)));
        const UWORD level = UWORD(gClient->GetOnLevel(slot));
        state.push_back(UBYTE(level >> 8));
        state.push_back(UBYTE(level));
    }
    state.push_back(UBYTE(gClient->GetFadeInTime()));
    state.push_back(UBYTE(gClient->GetFadeOutTime()));
    return state;
}

bool HasGap()
{
    bool unused = false;
    for (UBYTE slot = 0; slot < cSourceSelectorClient::kNumberOfSources; ++slot)
    {
        const bool used = gClient->GetSourceChannelStripKey(slot).mChannelStripType != NO_CHANNEL;
        if (used && unused)
        {
            return true;
        }
        unused = unused || !used;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gClient = new cSourceSelectorClient(0, "Source Selector Client 1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 72);
    const bool foreign = (data[1] & 1) != 0;
    const bool hadGap = HasGap();
    const std::vector<UBYTE> before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gClient->GetHandle(), foreign ? 0x40 : gClient->GetHandle(),
                                                   method, data + 2, size - 2,
                                                   foreign ? kForeignConnection : kLocalConnection);
        gClient->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    if (foreign && State() != before)
    {
        nFuzz::Fail(kTarget, "a message from an unlinked peer changed the copy");
    }
    const bool request = method == 0x1041 || method == 0x1042;
    if (!foreign && request && !hadGap && HasGap())
    {
        nFuzz::Fail(kTarget, "a request left a gap in the source list");
    }
    for (UBYTE slot = 0; slot < cSourceSelectorClient::kNumberOfSources; ++slot)
    {
        if (gClient->GetSourceChannelName(slot).size() > cSourceSelectorClient::kNameLength)
        {
            nFuzz::Fail(kTarget, "a name longer than 8 characters was stored");
        }
    }
    return 0;
}
