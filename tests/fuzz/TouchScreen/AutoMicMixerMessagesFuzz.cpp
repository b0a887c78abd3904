// Arbitrary bytes as a message the engine's automatic mic mixer (or any peer)
// sends the touch screen's automatic mic mixer manager: the first two bytes
// pick the method (the manager's parameters and a few beyond), the third the
// sender (this process or an unlinked peer), the rest is the payload; a tick
// follows. A message from an unlinked peer changes nothing; the count stays 1,
// 2 or 4; short assignments change nothing.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char* kTarget = "TouchScreenAutoMicMixerMessagesFuzz";
constexpr UWORD kForeignConnection = 5;
cUIAutoMicMixerManager* gManager = nullptr;

std::vector<int> State()
{
    std::vector<int> state{gManager->GetNumberOfAMMs(), int(gManager->GetAMMMeterSourcePoint()),
                           int(gManager->GetAMMInputPAFLSourcePoint()), gManager->GetIsNOMMode() ? 1 : 0,
                           int(gManager->GetHoldTime()), int(gManager->GetChairThreshold())};
    for (UBYTE index = 0; index < 64; ++index)
    {
        const sChannelStripKey key = gManager->GetChannelStripKeyFromIndex(index);
        state.push_back(int(key.mChannelStripType) * 256 + key.mChannelStripTypeNumber);
    }
    for (int input = 0; input < 96; ++input)
    {
        state.push_back(gManager->GetOutputGain(input));
    }
    for (int amm = 0; amm < 4; ++amm)
    {
        state.push_back(gManager->GetBypass(amm) ? 1 : 0);
    }
    return state;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUIAutoMicMixerManager(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + ((data[0] << 8) | data[1]) % 0x260);
    const bool foreign = (data[2] & 1) != 0;
    const std::vector<int> before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gManager->GetHandle(), 0x40, method, data + 3, size - 3,
                                                   foreign ? kForeignConnection : kLocalConnection);
        gManager->EntrypointMessage(message);
        gManager->ActionTick();
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const std::vector<int> after = State();
    if (foreign && after != before)
    {
        nFuzz::Fail(kTarget, "a message from an unlinked peer changed the copy");
    }
    if (!cUIAutoMicMixerManager::NumberOfAMMsIsValid(gManager->GetNumberOfAMMs()))
    {
        nFuzz::Fail(kTarget, "a count other than 1, 2 or 4 was stored");
    }
    if (method == cUIAutoMicMixerManager::ASSIGNMENTS && size - 3 < 128 && after != before)
    {
        nFuzz::Fail(kTarget, "short assignments changed the copy");
    }
    return 0;
}
