// Arbitrary messages into the media-control registry and its 50 device
// slots, as the touch screen, a show recall or another unit sends them, over
// a real storage file; the registry's signals are answered at once as its
// worker and the interface manager would: an add registers the device, a
// removal frees it, assignments go to the keys.
//
// Input: a sequence of records, each a target byte (0: the registry, 1 to 50:
// that slot, modulo 51), a method (two bytes, high first), a payload length n
// (one byte) and n payload bytes; a record cut short by the end of the input
// is sent with what there is. A method byte pair of 00 0A or 00 0B reaches the
// status reader and builder.
//
// After every message every slot's key is in exactly one list; at the end the
// status the registry gives is 3 + 74 N bytes of whole records and reads back
// through its own reader. A difference aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/SennheiserMediaControlDevice.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QTemporaryDir>

#include <cstring>
#include <set>

namespace
{
typedef cSennheiserMediaControlManager tRegistry;

void Fail(const char* what)
{
    nFuzz::Fail("SennheiserMediaControlMessagesFuzz", what);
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

void AnswerAsWorker(tRegistry& registry)
{
    tRegistry* r = &registry;
    QObject::connect(r, &tRegistry::AddNewDeviceRequestedSignal, [r](QString id) {
        r->HandleDeviceAssignedUpdate(id.toStdString(), SENNHEISER_MC_EM_MIC_RECEIVER, false, true);
    });
    QObject::connect(r, &tRegistry::RemoveDeviceRequestedSignal,
                     [r](QString id) { r->HandleDeviceRemovedUpdate(id.toStdString(), true); });
    QObject::connect(r, &tRegistry::RemoveAllDevicesRequestedSignal, [r] { r->ResetAllDevices(); });
    QObject::connect(r, &tRegistry::DeviceSetAudioSourceRequestedSignal,
                     [r](QString id, sAudioSource source) { r->SetAudioSource(id, source); });
    QObject::connect(r, &tRegistry::DeviceSetAudioTargetLeftRequestedSignal,
                     [r](QString id, sAudioTarget target) { r->SetAudioTargetLeft(id, target); });
    QObject::connect(r, &tRegistry::DeviceSetAudioTargetRightRequestedSignal,
                     [r](QString id, sAudioTarget target) { r->SetAudioTargetRight(id, target); });
    QObject::connect(r, &tRegistry::ClearAllUnconnectedAndMutedDevicesSignal,
                     [r] { r->ClearAllUnconnectedAndMutedDevices(); });
    QObject::connect(r, &tRegistry::UnassignAllUnconnectedChannelsSignal, [r] { r->UnassignAllUnconnectedChannels(); });
    QObject::connect(r, &tRegistry::UnassignAllChannelsSignal, [r] { r->UnassignAllChannels(); });
    // The worker asks the device for its state, which comes back later over the network: nothing is
    // answered at once (re-initialising the keys here would ask again, without end).
    QObject::connect(r, &tRegistry::RequestDeviceStateUpdateSignal, [](QString) {});
}

void CheckLists(tRegistry& registry)
{
    std::set<int> seen;
    for (int index : registry.AssignedSlots())
    {
        if (!seen.insert(index).second)
        {
            Fail("an assigned key is doubled");
        }
    }
    for (int index : registry.FreeSlots())
    {
        if (!seen.insert(index).second)
        {
            Fail("a free key is doubled");
        }
    }
    if (seen.size() != size_t(tRegistry::kNumberOfSlots))
    {
        Fail("a slot has no key");
    }
}

void CheckStatus(tRegistry& registry, cScreen& screen)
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
    if (length < 3 || length != 3 + 74 * status.GetDataBuffer()[2] || status.GetDataBuffer()[0] != 1 ||
        status.GetDataBuffer()[2] > tRegistry::kNumberOfSlots)
    {
        Fail("the status is not 3 + 74 N bytes of version 1");
    }
    for (int k = 0; k < status.GetDataBuffer()[2]; ++k)
    {
        if (memchr(status.GetDataBuffer() + 3 + 74 * k, '\0', 65) == nullptr)
        {
            Fail("a status record's init id has no end");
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
    tRegistry registry(storage);
    AnswerAsWorker(registry);
    nFuzz::DeliverAll();

    nFuzz::ForEachRecord<4>(data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
        const int target = header[0] % (tRegistry::kNumberOfSlots + 1);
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
