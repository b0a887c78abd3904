#pragma once

// The hardware driver of the channel mapper: creates and owns "Channel Mapper",
// registers with the engine's USB manager and, on each of the manager's start
// cycles, takes the channel-map entries and input gains that changed. No
// device is open on this machine, so the writes are empty and a cycle only
// consumes the dirty flags. Created and deleted by the audio core under the
// message-poll lock; USBSetup runs on the USB manager's context, under the
// manager's lock, and takes the mapper's gain mutex and then its map mutex,
// one after the other, never both.
#include "Common/KessrinStatusManager.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>

class cAudioCoreDM;
class cChannelMapper;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
class cUSBManager;

class cChannelMapperUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kDriverOrder = 32;

    cChannelMapperUSBDriver(cUSBManager* usb, cNonVolatileStorageManager& storage, cAudioCoreDM* audioCore,
                            cKessrinStatusManager* pzStatus, cKessrinStatusManager** portBStatus,
                            const cStageBoxSceneSafesOrRecallFilter& sceneFilter);
    ~cChannelMapperUSBDriver() override;

    // One cycle: consumes every dirty gain and map entry; never starts a transaction.
    bool USBSetup() override;

    void NewMixerConfiguration();
    void NewInputStereoConfiguration();

    // Device writes: empty while no device is open.
    void UpdateSequenceRAM() {}
    void WriteCoeffRAM(UWORD) {}
    void WriteChannelMap(UWORD) {}
    static void UpdateSequenceRAMStart(UWORD& count) { count = UWORD(count + 254); }
    static void UpdateSequenceRAMMiddle(UWORD& count) { count = UWORD(count + 256); }
    static void UpdateSequenceRAMEnd(UWORD remaining, UWORD& count)
    {
        if (remaining >= 2)
        {
            count = UWORD(count + remaining / 2);
        }
    }

    cChannelMapper* GetChannelMapper() const { return mChannelMapper.get(); }
    bool GetFirstSetup() const { return mFirstSetup.load(); }
    // Entries the cycles have taken so far (gain and map entries together).
    ULONG GetTakenEntries() const { return mTaken.load(); }

private:
    std::unique_ptr<cChannelMapper> mChannelMapper;
    std::atomic<bool> mFirstSetup{false};
    std::atomic<ULONG> mTaken{0};
};
