// Arbitrary bytes as a message to the touch screen's library client, as its library file manager
// or an engine object it asked would send it: the first byte picks the method (the server's
// library messages and requests, and the status replies), the second the sender (nobody, the
// engine object under way, the registry), the rest is the payload; every fourth input a tick
// follows. A store is kept under way so that the replies meet the command machine. The client
// keeps each list free of equal keys and of keys of another location, every library with exactly
// its type's objects, every name at most 18 bytes without a NUL, and its queue moving.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace nLibrary;

namespace
{
constexpr const char* kTarget = "CommonTouchScreenLibraryClientMessagesFuzz";
constexpr UWORD kMethods[] = {2, 3, 259, 4096, 4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4106};

class cAnsweringObject : public cNetObject
{
public:
    explicit cAnsweringObject(const char* name) : cNetObject(name, 0) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod > 21)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
};

cLibraryManagerClient* gClient = nullptr;
cAnsweringObject* gGate = nullptr;
unsigned gInputs = 0;
const sLibraryKey kStored(QStringLiteral("Fuzz Store"), LOCAL_LIBRARIES, TYPE_GATE);

void KeepAStoreUnderWay()
{
    if (gClient->GetState() != cLibraryManagerClient::IDLE)
    {
        return;
    }
    if (gClient->GetLibraryData(kStored) == nullptr)
    {
        gClient->CreateLibrary(kStored, {QStringLiteral("Fuzz Gate"), QStringLiteral("Fuzz Gate")});
    }
    else
    {
        gClient->UpdateLibrary(kStored, {QStringLiteral("Fuzz Gate"), QString()});
    }
}

void Check()
{
    for (eLocation location : {FACTORY_LIBRARIES, LOCAL_LIBRARIES, USB_LIBRARIES})
    {
        QList<sLibraryKey> keys;
        gClient->GetLibraries(keys, location);
        for (int i = 0; i < keys.size(); ++i)
        {
            if (keys[i].mLocation != location)
            {
                nFuzz::Fail(kTarget, "a library is in another location's list");
            }
            for (int j = i + 1; j < keys.size(); ++j)
            {
                if (keys[i] == keys[j])
                {
                    nFuzz::Fail(kTarget, "two libraries of one list have equal keys");
                }
            }
            if (keys[i].mName.contains(QChar(0)) || (keys[i].mName.size() > 18 && keys[i] != kStored))
            {
                nFuzz::Fail(kTarget, "a received name holds a NUL or is longer than its field");
            }
            if (gClient->GetCopyOfLibraryDataList(keys[i]).size() != keys[i].GetLibraryObjects().size())
            {
                nFuzz::Fail(kTarget, "a library holds another number of objects than its type");
            }
        }
    }
    if (gClient->GetQueuedCommandCount() > 2)
    {
        nFuzz::Fail(kTarget, "the command queue grows");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gGate = new cAnsweringObject("Fuzz Gate");
    gClient = new cLibraryManagerClient(cLibraryManagerClient::kEditorLocalName, true, nullptr);
    nFuzz::SettleLinks(100);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    KeepAStoreUnderWay();
    nFuzz::DeliverAll();
    const UWORD sources[] = {kNoHandle, gGate->GetHandle(), kRegistryHandle};
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = gClient->GetHandle();
    message.mSource = sources[data[1] % 3];
    message.mMethod = kMethods[data[0] % (sizeof(kMethods) / sizeof(kMethods[0]))];
    message.SetLength(0);
    message.AppendDataBufferUBYTES(data + 2, UWORD(size - 2));
    {
        cSyscallMessagesPollLocker pollLock;
        gClient->EntrypointMessage(message);
        if (++gInputs % 4 == 0)
        {
            gClient->ActionTick();
        }
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    Check();
    return 0;
}
