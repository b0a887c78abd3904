// Arbitrary bytes as a message that the surface's quick-name manager (or any
// peer) sends the touch screen's quick-name client: the first byte picks the
// method (the 15 name parameters and a few beyond them), the rest is the
// payload. The client keeps 15 names, each no longer than the text it came
// in, never holding a NUL; a name without its NUL changes nothing; and a name
// it sends is at most 8 bytes of whole UTF-8 characters.
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kTarget = "TouchScreenQuickNameClientMessagesFuzz";
cQuickNameManagerClient* gClient = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gClient = new cQuickNameManagerClient(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const int picked = data[0] % 20;
    const QString before =
        picked < cQuickNameManagerClient::kNumberOfNames ? gClient->GetQuickNames(CHANNEL_QUICK_NAMES)[picked] : QString();
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = gClient->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = UWORD(cQuickNameManagerClient::kFirstNameMethod + data[0] % 20);
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    {
        cSyscallMessagesPollLocker pollLock;
        gClient->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();

    const QStringList names = gClient->GetQuickNames(CHANNEL_QUICK_NAMES);
    if (names.size() != cQuickNameManagerClient::kNumberOfNames)
    {
        nFuzz::Fail(kTarget, "the client no longer holds 15 names");
    }
    const int index = data[0] % 20;
    const bool ended = std::memchr(data + 1, 0, size - 1) != nullptr;
    if (index < cQuickNameManagerClient::kNumberOfNames && ended && names[index].size() > int(size - 1))
    {
        nFuzz::Fail(kTarget, "a name is longer than the message it came in");
    }
    if (index < cQuickNameManagerClient::kNumberOfNames && !ended && names[index] != before)
    {
        nFuzz::Fail(kTarget, "a name without its end changed the stored one");
    }
    for (const QString& name : names)
    {
        if (name.contains(QChar(0)))
        {
            nFuzz::Fail(kTarget, "a name holds a NUL");
        }
        const QByteArray wire = cQuickNameManagerClient::WireName(name);
        if (wire.size() > cQuickNameManagerClient::kWireNameBytes || QString::fromUtf8(wire).toUtf8() != wire ||
            !name.toUtf8().startsWith(wire))
        {
            nFuzz::Fail(kTarget, "a sent name is longer than 8 bytes or ends inside a character");
        }
    }
    return 0;
}
