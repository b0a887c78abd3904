#pragma once

// Model object of a side-chain source select ("Gate side chain source, Input
// Channel %02d", "Compressor side chain source, Input Channel %02d",
// "Compressor side chain source, %s Channel %02d %s"): which signal keys one
// dynamics processor, the channel itself or another input or mix that the
// channel mapper patches in. Keeps the chosen strip in non-volatile storage,
// answers the store, recall and tracking methods and sets the processor's
// own-signal and stereo flags through its driver. A plain net object (it
// always informs). Syscall thread only, no lock; created and deleted by its
// cSideChainSelectDriver, and it unregisters itself when deleted. The channel
// mapper is not owned.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cSideChainSelectDriver;
struct sInputConfigurationSettings;

class cSideChainSelect : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kSourceParameter = 0x1000;
    static constexpr UBYTE SIDE_CHAIN_SELECT_VERSION = 1;
    static constexpr UWORD kStatusLength = 3;
    static constexpr UWORD SENTINEL_BEGINNING = 275;
    static constexpr UWORD SENTINEL_END = 5168;

    cSideChainSelect(const char* name, cSideChainSelectDriver* driver, cChannelMapper* channelMapper,
                     eAudioChannelType channelType, UBYTE number, bool compressor,
                     cNonVolatileStorageManager& storage, bool forceDefaults);
    ~cSideChainSelect() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Back to the channel's own signal, told to every subscriber.
    void LoadDefaults();
    // The own strip found again, then as LoadDefaults.
    void Reset();
    // After an input stereo change that kept the pair's setting: own strip and source found again.
    void IdentifyAndRefresh();
    // After a configuration change: the stored source patched again.
    void RefreshSource();
    // Stores and patches a source; tells nobody.
    void SetSource(eChannelStripType type, UBYTE number);

    cSideChainSelectDriver* GetDriver() const { return mDriver; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    eAudioChannelType GetChannelType() const { return mChannelType; }
    UBYTE GetNumber() const { return mNumber; }
    bool IsForCompressor() const { return mCompressor; }
    eChannelStripType GetSourceType() const { return eChannelStripType(SLONG(mStored.Get<0>().Read())); }
    UBYTE GetSourceNumber() const { return mStored.Get<1>(); }
    sChannelStripKey GetOwnStripKey() const { return mOwnKey; }
    bool IsOwnStereo() const { return mOwnStereo; }
    // Whether the last refresh keyed the processor from the channel's own signal.
    bool UsesOwnSignal() const { return mOwnSignal; }
    bool HasChanged() const { return mTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the select alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void IdentifySelf();
    bool DecideUseOwn() const;
    bool SetChannelMapperForSource();
    void StoreSource(eChannelStripType type, UBYTE number);
    void SetParameter(cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& message) const;
    void Inform();
    // The engine's present configurations (the identification's, else the mapper's copies).
    const sMixerConfigurationSettings& MixerConfiguration() const;
    bool IsInputPairStereo(UBYTE input) const;

    cSideChainSelectDriver* mDriver;
    cChannelMapper* mChannelMapper;
    eAudioChannelType mChannelType;
    UBYTE mNumber;
    bool mCompressor;
    sChannelStripKey mOwnKey;
    bool mOwnStereo = false;
    bool mFirstOrMono = true;
    bool mOwnSignal = true;
    cCurrentStoreTracking mTracking{false};
    // The source strip type (32 bits) and number.
    cGuardedStorageBlock<sUnalignedValue<ULONG>, UBYTE> mStored;
};
