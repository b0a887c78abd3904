// Arbitrary status blocks and patch messages to the channel mapper, delivered
// through the registry as another unit's would be, with its ticks between
// them, over a layout of stereo pairs and left/right mains.
//
// Input: a sequence of records. Each starts with a selector byte:
//   bits 0..2 pick the method: recall (10), filtered recall (14), store
//   update (15), tracking on or off (18), or a patch parameter;
//   bit 3 set cuts the status block to the record's length;
//   bits 4..7 are the recall filter's four flags.
// A status record goes on with a big-endian offset and a length byte n, and
// its n bytes are laid over the mapper's own block from that offset. A patch
// record goes on with a parameter byte (0x1000 + the byte + 0x100 times bit 3)
// and a length byte n, and carries the n bytes as they come. A record cut
// short by the end of the input is sent with what there is.
//
// Every reader must check the length and keep its lists to their sources:
// after each message every router entry must name a port and an element the
// router has. The sanitizers watch the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("ChannelMapperStatusFuzz", what);
}

// Takes the mapper's replies so that the store update's merged block is built and sent.
class cAsker : public cNetObject
{
public:
    cAsker() : cNetObject("Fuzz Patching Page", 0, false, false) {}
    ~cAsker() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK && message.GetLength() == cChannelMapper::kStatusLength)
        {
            mLastStatus.assign(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
        }
    }
    std::vector<UBYTE> mLastStatus;
};

void DeliverUntilQuiet()
{
    if (!nFuzz::DeliverUntilQuiet())
    {
        Fail("the mapper did not come to rest");
    }
}

struct sMapper
{
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cChannelMapperUSBDriver> mDriver;
    cChannelMapper* mMapper = nullptr;
    std::unique_ptr<cAsker> mAsker;
    std::vector<UBYTE> mBlock;
};

sMapper* gMapper = nullptr;

void Send(UWORD method, const UBYTE* data, size_t length)
{
    nFuzz::Post(gMapper->mMapper->GetHandle(), gMapper->mAsker->GetHandle(), method, data, length);
    DeliverUntilQuiet();
}

void Build()
{
    gMapper = new sMapper();
    cSyscallMessagesPollLocker pollLock;
    gMapper->mStorage = std::make_unique<cNonVolatileStorageManager>(gMapper->mFolder.filePath("NV.bin"), 0x40000,
                                                                     false, false);
    cKessrinStatusManager* portB[2] = {nullptr, nullptr};
    gMapper->mDriver = std::make_unique<cChannelMapperUSBDriver>(&gMapper->mManager, *gMapper->mStorage, nullptr,
                                                                 nullptr, portB, gMapper->mFilter);
    gMapper->mMapper = gMapper->mDriver->GetChannelMapper();
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoFXSends = 2;
    configuration.mNumberOfMonoAuxes = 4;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mNumberOfPAFLs = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    gMapper->mMapper->NewMixerConfiguration(configuration);
    sInputConfigurationSettings stereo;
    for (int pair = 0; pair < 8; ++pair)
    {
        stereo.mIsStereo[pair] = true;
    }
    gMapper->mMapper->NewInputStereoConfiguration(stereo);
    gMapper->mAsker = std::make_unique<cAsker>();
}

void Check()
{
    for (UWORD index = 0; index < cChannelMapper::kChannelMapSize; ++index)
    {
        const RouterStructures::sChannelMap& entry = gMapper->mMapper->GetChannelMapData()[index];
        if (entry.mSourcePort > PORT_SILENCE || entry.mSourceElement >= 2048)
        {
            Fail("a router entry names a port or element the router does not have");
        }
    }
}

size_t SendStatus(UBYTE selector, const uint8_t* data, size_t size)
{
    static constexpr UWORD kMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                         M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE};
    if (size < 3)
    {
        return size;
    }
    const size_t offset = (size_t(data[0]) << 8 | data[1]) % cChannelMapper::kStatusLength;
    const size_t length = std::min<size_t>(data[2], size - 3);
    std::vector<UBYTE> block = gMapper->mBlock;
    const size_t laid = std::min(length, block.size() - offset);
    std::copy(data + 3, data + 3 + laid, block.begin() + long(offset));
    if ((selector & 0x08) != 0)
    {
        block.resize(std::min(block.size(), offset + laid));
    }
    sChannelMapperSceneSafeRecallFilter filter;
    filter.mInputPatchbay = (selector & 0x10) != 0;
    filter.mInsertPatchbay = (selector & 0x20) != 0;
    filter.mOutputPatchbay = (selector & 0x40) != 0;
    filter.mVirtualSoundCheck = (selector & 0x80) != 0;
    gMapper->mMapper->SetRecallFilter(filter);
    Send(kMethods[(selector & 0x07) % 3], block.data(), block.size());
    return 3 + length;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    Build();
    DeliverUntilQuiet();
    Send(M_ALL_GET_CURRENT_STORE, nullptr, 0);
    gMapper->mBlock = gMapper->mAsker->mLastStatus;
    if (gMapper->mBlock.size() != cChannelMapper::kStatusLength)
    {
        Fail("the mapper gave no status to start from");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position < size)
    {
        const UBYTE selector = data[position++];
        const UBYTE kind = UBYTE(selector & 0x07);
        if (kind < 3)
        {
            position += SendStatus(selector, data + position, size - position);
        }
        else if (kind < 5)
        {
            const UBYTE on = kind == 3 ? 1 : 0;
            Send(M_CURRENT_STORE_TRACKING_CHANGES, &on, 1);
        }
        else
        {
            if (position + 2 > size)
            {
                break;
            }
            const UWORD method = UWORD(PARAMETER_BASE + data[position] + ((selector & 0x08) != 0 ? 0x100 : 0));
            const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
            Send(method, data + position + 2, length);
            position += 2 + length;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            gMapper->mMapper->ActionTick();
        }
        Check();
    }
    return 0;
}
