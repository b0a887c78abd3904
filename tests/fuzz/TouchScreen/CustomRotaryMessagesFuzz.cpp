// Arbitrary bytes as a message the surface's bank switcher manager (or any
// peer) sends the touch screen's custom rotary manager: the first byte picks
// the method (the 6 parameters and a few beyond), the second the sender (this
// process or an unlinked peer), the rest is the payload; a tick follows. A
// message from an unlinked peer or a short one changes nothing.
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char* kTarget = "TouchScreenCustomRotaryMessagesFuzz";
constexpr UWORD kForeignConnection = 5;
cUICustomRotaryManager* gManager = nullptr;

std::vector<SLONG> State()
{
    std::vector<SLONG> state;
    for (RotaryId id = 0; id < 6; ++id)
    {
        const sRotaryDefinition definition = gManager->GetCustomRotarySetting(id);
        state.push_back(SLONG(definition.mRotaryMode));
        state.push_back(SLONG(definition.mSendChannel.mChannelStripType));
        state.push_back(SLONG(definition.mSendChannel.mChannelStripTypeNumber));
        state.push_back(definition.mValue);
    }
    return state;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUICustomRotaryManager(cUICustomRotaryManager::kName, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 10);
    const bool foreign = (data[1] & 1) != 0;
    const std::vector<SLONG> before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gManager->GetHandle(), 0x40, method, data + 2, size - 2,
                                                   foreign ? kForeignConnection : kLocalConnection);
        gManager->EntrypointMessage(message);
        gManager->ActionTick();
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const std::vector<SLONG> after = State();
    if ((foreign || size - 2 < 4) && after != before)
    {
        nFuzz::Fail(kTarget, "a foreign or short definition changed the copy");
    }
    for (RotaryId id = 0; id < 6; ++id)
    {
        (void)gManager->GetItem(id)->description();
    }
    return 0;
}
