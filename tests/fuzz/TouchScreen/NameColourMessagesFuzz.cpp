// Arbitrary bytes as a message that a name and colour server (or any peer)
// sends the touch screen's name and colour manager: the first two bytes pick
// the method (the 904 parameters and a few beyond them), the rest is the
// payload. Every held strip keeps a name of no more characters than the bytes it came in,
// never holding a NUL, and a name it sends is at most 8 bytes; its colour is one of the eight.
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenNameColourMessagesFuzz";
cUINameColourManager* gManager = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUINameColourManager(cUINameColourManager::kName, "", "", nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD parameter = UWORD((data[0] << 8 | data[1]) % (cUINameColourManager::kNumberOfParameters + 8));
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = gManager->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = UWORD(PARAMETER_BASE + parameter);
    message.AppendDataBufferUBYTES(data + 2, UWORD(size - 2));
    {
        cSyscallMessagesPollLocker pollLock;
        gManager->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();

    for (int type = cUINameColourManager::kFirstHeldType; type <= cUINameColourManager::kLastHeldType; ++type)
    {
        const cUINameColourManager::sStripType& row = cUINameColourManager::kStripTypes[size_t(type)];
        const QVector<QString> names = gManager->GetNames(eChannelStripType(type));
        if (names.size() != row.mCount || gManager->GetColours(eChannelStripType(type)).size() != row.mCount)
        {
            nFuzz::Fail(kTarget, "a strip type lost or gained strips");
        }
        for (const eRGBLEDColours colour : gManager->GetColours(eChannelStripType(type)))
        {
            if (colour > RGB_LED_WHITE)
            {
                nFuzz::Fail(kTarget, "a strip holds a colour that is none of the LED colours");
            }
        }
        for (int n = 0; n < names.size(); ++n)
        {
            if (names[n].contains(QChar(0)) || cUINameColourManager::WireName(names[n]).size() > 8)
            {
                nFuzz::Fail(kTarget, "a name holds a NUL or would go out longer than 8 bytes");
            }
            // An empty message is dropped and changes nothing; a byte never gives more than one character.
            if (size > 2 && message.mMethod == row.mOwnName + n && names[n].size() > int(size - 2))
            {
                nFuzz::Fail(kTarget, "a name is longer than the message it came in");
            }
        }
    }
    return 0;
}
