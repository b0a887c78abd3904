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
#include "tests/fuzz/Support/SlotRegistryFuzzSupport.h"

#include <QTemporaryDir>

namespace
{
typedef cSennheiserMediaControlManager tRegistry;

const char* const kTarget = "SennheiserMediaControlMessagesFuzz";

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
    // A state request rebuilds the keys, but not one that a rebuild itself sends: the rebuild asks
    // every assigned device for its state, and answering that at once would rebuild without end.
    QObject::connect(r, &tRegistry::RequestDeviceStateUpdateSignal, [r](QString) {
        static bool rebuilding = false;
        if (!rebuilding)
        {
            rebuilding = true;
            r->ReInitDeviceKeys();
            rebuilding = false;
        }
    });
}

void CheckLists(tRegistry& registry)
{
    nFuzz::CheckSlotLists(kTarget, registry.AssignedSlots(), registry.FreeSlots(), tRegistry::kNumberOfSlots,
                          {"an assigned key is doubled", "a free key is doubled", "a slot has no key"});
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
    nFuzz::cStatusScreen screen;
    tRegistry registry(storage);
    AnswerAsWorker(registry);
    nFuzz::DeliverAll();

    nFuzz::SendRecords(data, size, registry, screen, [&registry] { CheckLists(registry); });
    const cJVNetMessage& status =
        nFuzz::CheckStatus(kTarget, registry, screen, 74, tRegistry::kNumberOfSlots, 65, "init id");
    nFuzz::TakeBackStatus(kTarget, registry, status);
    CheckLists(registry);
    return 0;
}
