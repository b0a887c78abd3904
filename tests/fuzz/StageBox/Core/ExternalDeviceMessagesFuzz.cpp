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
#include "tests/fuzz/Support/SlotRegistryFuzzSupport.h"

#include <QTemporaryDir>

namespace
{
const char* const kTarget = "ExternalDeviceMessagesFuzz";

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
    nFuzz::CheckSlotLists(kTarget, registry.RegisteredSlots(), registry.FreeSlots(),
                          cExternalDeviceManager::kNumberOfSlots,
                          {"a registered record is doubled", "a free record is doubled", "a slot is in neither list"});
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
    cExternalDeviceManager registry(storage);
    AnswerAsWorker(registry);
    nFuzz::DeliverAll();

    nFuzz::SendRecords(data, size, registry, screen, [&registry] { CheckLists(registry); });
    // The record count is a byte: no bound of its own beyond what the length check asks.
    const cJVNetMessage& status = nFuzz::CheckStatus(kTarget, registry, screen, 24, 255, 9, "name");
    nFuzz::TakeBackStatus(kTarget, registry, status);
    CheckLists(registry);
    return 0;
}
