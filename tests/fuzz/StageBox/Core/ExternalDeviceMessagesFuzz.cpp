// Arbitrary messages into the wireless-receiver registry and its 50 device
// slots, as the touch screen, a show recall or another unit sends them, over
// a real storage file; the registry's signals are answered at once as its
// worker does when no receiver side runs.
//
// Input: a sequence of records, each a target byte (0: the registry, 1 to 50:
// that slot, modulo 51), a method (two bytes, high first), a payload length n
// (one byte) and n payload bytes; a record cut short by the end of the input
// is sent with what there is. A method byte pair of 00 0A or 00 0B reaches the
// status reader and builder.
//
// After every message every slot is in exactly one list (a slot's own
// parameters may be written by anyone, so its name need not follow its
// record); at the end the status the registry gives is 3 + 24 N bytes of
// whole records and reads back through its own reader. A difference aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/ExternalDevice.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QTemporaryDir>

#include <cstring>
#include <set>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("ExternalDeviceMessagesFuzz", what);
}

class cScreen : public cNetObject
{
public:
    cScreen() : cNetObject("Fuzz Screen", 0, false, false) {}
    ~cScreen() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK)
        {
            mLastStatus = message;
            mHaveStatus = true;
        }
    }
    cJVNetMessage mLastStatus;
    bool mHaveStatus = false;
};

QTemporaryDir* gFolder = nullptr;

void AnswerAsWorker(cExternalDeviceManager& registry)
{
    cExternalDeviceManager* r = &registry;
    QObject::connect(r, &cExternalDeviceManager::DeviceSetAudioSourceRequested,
                     [r](QString name, UBYTE channel, sAudioSource source) { r->DeviceAudioSourceSet(name, source, channel); });
    QObject::connect(r, &cExternalDeviceManager::DeviceSetAllAudioSourceRequested,
                     [r](QString name, UBYTE category, UBYTE count, UBYTE mode, sAudioSource s0, sAudioSource s1,
                         sAudioSource s2, sAudioSource s3) {
                         r->DeviceAllAudioSourceSet(name, category, count, mode, s0, s1, s2, s3);
                     });
    QObject::connect(r, &cExternalDeviceManager::ClearAllUnconnectedAndMutedDevices,
                     [r] { r->ClearingAllUnconnectedAndMutedDevices(); });
    QObject::connect(r, &cExternalDeviceManager::UnassignAllUnconnectedChannels,
                     [r] { r->UnassigningAllUnconnectedChannels(); });
    QObject::connect(r, &cExternalDeviceManager::UnassignAllChannels, [r] { r->UnassigningAllChannels(); });
}

void CheckLists(cExternalDeviceManager& registry)
{
    std::set<int> seen;
    for (int index : registry.RegisteredSlots())
    {
        if (!seen.insert(index).second)
        {
            Fail("a registered record is doubled");
        }
    }
    for (int index : registry.FreeSlots())
    {
        if (!seen.insert(index).second)
        {
            Fail("a free record is doubled");
        }
    }
    if (seen.size() != size_t(cExternalDeviceManager::kNumberOfSlots))
    {
        Fail("a slot is in neither list");
    }
}

void CheckStatus(cExternalDeviceManager& registry, cScreen& screen)
{
    screen.mHaveStatus = false;
    cJVNetMessage request;
    request.mConnectionId = 0;
    request.mSource = screen.GetHandle();
    request.mDestination = registry.GetHandle();
    request.mMethod = M_ALL_GET_CURRENT_STORE;
    gRegistryRouter->AddMessageToMessageBuffer(request);
    nFuzz::DeliverAll();
    if (!screen.mHaveStatus)
    {
        Fail("no status reply");
    }
    const cJVNetMessage& status = screen.mLastStatus;
    const UWORD length = status.GetLength();
    if (length < 3 || length != 3 + 24 * status.GetDataBuffer()[2] || status.GetDataBuffer()[0] != 1)
    {
        Fail("the status is not 3 + 24 N bytes of version 1");
    }
    for (int k = 0; k < status.GetDataBuffer()[2]; ++k)
    {
        if (memchr(status.GetDataBuffer() + 3 + 24 * k, '\0', 9) == nullptr)
        {
            Fail("a status record's name has no end");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cNonVolatileStorageManager storage(gFolder->filePath("SRAM"), 16384, true, true);
    cScreen screen;
    cExternalDeviceManager registry(storage);
    AnswerAsWorker(registry);
    nFuzz::DeliverAll();

    nFuzz::ForEachRecord<4>(data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
        const int target = header[0] % (cExternalDeviceManager::kNumberOfSlots + 1);
        cJVNetMessage message;
        message.mConnectionId = 0;
        message.mSource = screen.GetHandle();
        message.mDestination = target == 0 ? registry.GetHandle() : registry.GetSlot(target - 1).GetHandle();
        message.mMethod = UWORD(header[1] << 8 | header[2]);
        message.AppendDataBufferUBYTES(payload, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        nFuzz::DeliverAll();
        CheckLists(registry);
    });
    CheckStatus(registry, screen);
    // The registry's own status must be taken back whole.
    cJVNetMessage again = screen.mLastStatus;
    again.mMethod = M_ALL_SET_CURRENT_STORE;
    again.mConnectionId = 0;
    again.mDestination = registry.GetHandle();
    if (!registry.SetStatus(again))
    {
        Fail("the registry refused its own status");
    }
    nFuzz::DeliverAll();
    CheckLists(registry);
    return 0;
}
