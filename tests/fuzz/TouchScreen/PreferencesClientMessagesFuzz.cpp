// Arbitrary bytes as a message the surface's preferences manager (or any
// peer) sends the touch screen's preferences client: the first byte picks the
// method (the 23 parameters and a few beyond), the rest is the payload. Once
// the GUI thread's loop has run, a preference holds what its byte said, and a
// message without its byte changes nothing.
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "JVNet/Core/Convert.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenPreferencesClientMessagesFuzz";
cPreferencesManagerClient* gClient = nullptr;

QByteArray State()
{
    QByteArray state;
    for (int index = 0; index < cPreferencesManagerClient::kNumberOfBooleans; ++index)
    {
        state += char(gClient->metaObject()->property(gClient->metaObject()->propertyOffset() + index).read(gClient).toBool());
    }
    return state + char(gClient->rfDeviceListSortMode());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gClient = new cPreferencesManagerClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(cPreferencesManagerClient::kFirstMethod + data[0] % 26);
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = gClient->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    const QByteArray before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        gClient->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const QByteArray after = State();
    const int index = method - cPreferencesManagerClient::kFirstMethod;
    if (size == 1 || index > 22 || method == cPreferencesManagerClient::kControlBlocked)
    {
        if (after != before)
        {
            nFuzz::Fail(kTarget, "a message without a value changed a preference");
        }
        return 0;
    }
    const UBYTE expected = method == cPreferencesManagerClient::kRFDeviceListSortMode ? data[1]
                                                                                      : UBYTE(UBYTEToBool(data[1]));
    const int slot = method == cPreferencesManagerClient::kRFDeviceListSortMode ? 21 : index;
    if (UBYTE(after[slot]) != expected)
    {
        nFuzz::Fail(kTarget, "a preference does not hold the value it was sent");
    }
    return 0;
}
