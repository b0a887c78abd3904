// Arbitrary bytes as a message the engine's FX manager or channel mapper (or any peer) sends an FX
// unit of the touch screen: the first byte picks the method (the unit's five parameters and a few
// beyond), the second the sender (this process or an unlinked peer), the rest is the payload. A
// message from an unlinked peer changes nothing; a stored name is never over 19 characters nor has
// blanks at its ends; a short message changes nothing.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenFXUnitMessagesFuzz";
constexpr UWORD kForeignConnection = 5;
cFXUnit* gUnit = nullptr;

struct sState
{
    ULONG mProgram;
    QString mName;
    bool mSend;
    bool mReturn;
    bool operator!=(const sState& other) const
    {
        return mProgram != other.mProgram || mName != other.mName || mSend != other.mSend || mReturn != other.mReturn;
    }
};

sState State()
{
    return {gUnit->GetProgramType(), gUnit->GetProgramName(), gUnit->IsFXSendShort(), gUnit->IsFXReturnShort()};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gUnit = new cFXUnit(0, "FX Unit 01", nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 8);
    const bool foreign = (data[1] & 1) != 0;
    const size_t length = size - 2;
    const sState before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gUnit->GetHandle(), 0x40, method, data + 2, length,
                                                   foreign ? kForeignConnection : kLocalConnection);
        gUnit->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const sState after = State();
    if (foreign && after != before)
    {
        nFuzz::Fail(kTarget, "a message from an unlinked peer changed the unit");
    }
    if (after.mName.size() > cFXUnit::kProgramNameLength || after.mName != after.mName.trimmed())
    {
        nFuzz::Fail(kTarget, "a stored name is too long or untrimmed");
    }
    const bool shortForm = (method == cFXUnit::PROGRAM_TYPE && length < 2) || (method >= cFXUnit::RETURN_IS_SHORT &&
                                                                               method <= cFXUnit::IS_INSERTED &&
                                                                               length < 1);
    if (shortForm && after != before)
    {
        nFuzz::Fail(kTarget, "a short message changed the unit");
    }
    return 0;
}
