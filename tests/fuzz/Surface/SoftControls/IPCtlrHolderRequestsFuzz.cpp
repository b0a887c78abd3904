// What the touch screen and other objects send the surface's IP-controller
// holder: unit requests by type and index (host name, network settings, unit
// name, both ways), the inhibit flag, and new subscribers to any parameter,
// with the statuses sent at a tick. The holder is the surface's real one with
// its 56 managers over a storage file in a temporary folder.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes; a record cut short by the end of the input is sent with what there
// is. Selector bits 0-2 pick the method from the table below; bit 3 asks for
// the parameter of the payload's first byte as a new subscriber would; bit 4
// runs the holder's tick after the record.
//
// The managers' own ticks never run, so no host name from the input is ever
// looked for on the network. The sanitizers watch for reads past a message.
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
typedef cIPCtlrManagerHolderBase H;

constexpr UWORD kMethods[] = {
    H::M_SET_TARGET_HOST_NAME, H::M_GET_TARGET_HOST_NAME, H::M_SET_NETWORK_SETTINGS, H::M_GET_NETWORK_SETTINGS,
    H::M_SET_UNIT_NAME,        H::M_GET_UNIT_NAME,        H::M_INHIBIT_CONNECTIONS,  M_ALL_GET_CURRENT_STORE,
};
constexpr size_t kNumberOfMethods = sizeof(kMethods) / sizeof(kMethods[0]);

// What the helpers link their short FX flags from; without it the links would be sought at every poll.
class cChannelMapper : public cNetObject
{
public:
    cChannelMapper() : cNetObject("Channel Mapper", 0x200) {}
    ~cChannelMapper() override { Unregister(); }
    // Every FX unit shown.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, 0);
    }
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cChannelMapper> gChannelMapper;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
cSurfaceSceneSafesOrRecallFilter gFilter;
sMixerConfigurationSettings gMixer;
sInputConfigurationSettings gInput;
std::unique_ptr<cIPCtlrSurfaceManagerHolder> gHolder;
std::unique_ptr<nFuzz::cAsker> gAsker;

void Send(UWORD method, const UBYTE* payload, size_t length)
{
    nFuzz::CallEntrypoint(*gHolder, gAsker->GetHandle(), method, payload, length);
}

void SendRecord(const uint8_t* header, const uint8_t* payload, size_t length)
{
    const UBYTE selector = header[0];
    Send(kMethods[(selector & 0x07) % kNumberOfMethods], payload, length);
    if ((selector & 0x08) != 0 && length > 0)
    {
        cSyscallMessagesPollLocker pollLock;
        const UWORD method = UWORD(PARAMETER_BASE + payload[0]);
        gHolder->UpdateNewObject(kLocalConnection, gAsker->GetHandle(), method, method);
    }
    if ((selector & 0x10) != 0)
    {
        cSyscallMessagesPollLocker pollLock;
        gHolder->ActionTick();
    }
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // No system builder: the managers' controls would queue links to engine objects that are not
    // here, and each would be sought for its full retry time on every input. The requests need none.
    nFuzz::StartProcess(argc, argv, false);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("SRAM"),
                                                            nSmallFiles::kSurfaceStorageSize, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gChannelMapper = std::make_unique<cChannelMapper>();
        gHolder = std::make_unique<cIPCtlrSurfaceManagerHolder>(H::kName, "", *gStorage, gFilter, gFilter,
                                                                TRELON_FULL, "", gMixer, gInput);
        gAsker = std::make_unique<nFuzz::cAsker>("Fuzz Holder Asker");
        // A subscriber on every parameter, so that every status inform runs.
        for (UWORD parameter = 0; parameter < H::kNumberOfParameters; ++parameter)
        {
            const UWORD method = UWORD(PARAMETER_BASE + parameter);
            gHolder->AddObjectToInformList(kLocalConnection, gAsker->GetHandle(), method, method, 0, 0, false);
        }
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::ForEachRecord<2>(data, size, 0, SendRecord);
    return 0;
}
