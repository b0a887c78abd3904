#pragma once

// Model object of a channel's compressor ("Compressor, Input Channel %02d",
// "Compressor, %s Channel %02d %s"): keeps its settings in non-volatile
// storage, runs one of ten models (CompressorModel.h) that turn them into
// the compressor core's words, offers parallel wet/dry operation and owns a
// two-band side-chain filter whose values it publishes among its own 61
// parameters. Registered for ticks, which drive the filter's band-pass
// transition. An audio object, so its informing can be switched off.
// Syscall thread only, no lock; created and deleted by its
// cCompressorDriver, and it unregisters itself when deleted.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/SideChainPEQUnit.h"

#include <memory>
#include <vector>

class cCompressorDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;
struct sCompressorStatus;

namespace nCompressor
{
enum eCompressType : ULONG
{
    MANUAL_PEAK = 0,
    MANUAL_RMS = 1,
    OPTO = 2,
    SIXTEEN_T = 3,
    SIXTEEN_VU = 4,
    DUCKER = 5,
    AMP76 = 6,
    MIGHTY = 7,
    LEVEL_AMP = 8,
    BUS = 9,
    NUMBER_OF_COMPRESS_TYPES = 10,
};

// The stored items, in allocation order.
enum eItem : UBYTE
{
    ITEM_SENTINEL_BEGINNING = 0,
    ITEM_ENABLE,
    ITEM_THRESHOLD,
    ITEM_RELEASE,
    ITEM_ATTACK,
    ITEM_RATIO,
    ITEM_MAKEUP,
    ITEM_KNEE,
    ITEM_TYPE,
    ITEM_WET,
    ITEM_DRY,
    ITEM_PARALLEL,
    ITEM_OPTO_ATTACK,
    ITEM_OPTO_RECOVERY,
    ITEM_OPTO_BURN,
    ITEM_OPTO_TRANSIENT,
    ITEM_DEPTH,
    ITEM_HOLD,
    ITEM_AMP76_RATIO,
    ITEM_AMP76_ATTACK,
    ITEM_AMP76_RELEASE,
    ITEM_AB_STATE,
    ITEM_AMP76_INPUT,
    ITEM_AMP76_OUTPUT,
    ITEM_MIGHTY_DETECTOR,
    ITEM_MIGHTY_INPUT,
    ITEM_MIGHTY_RELEASE,
    ITEM_LEVELAMP_R37,
    ITEM_LEVELAMP_LIMIT,
    ITEM_LEVELAMP_PEAK,
    ITEM_LEVELAMP_GAIN,
    ITEM_BUS_THRESHOLD,
    ITEM_BUS_ATTACK,
    ITEM_BUS_RELEASE,
    ITEM_BUS_RATIO,
    ITEM_RESERVED_FIRST,
    ITEM_SENTINEL_END = ITEM_RESERVED_FIRST + 8,
    NUMBER_OF_ITEMS,
};
} // namespace nCompressor

class cCompressor : public cAudioObject
{
public:
    static constexpr UWORD kNumberOfParameters = 61;
    static constexpr UWORD SENTINEL_BEGINNING = 33633;
    static constexpr UWORD SENTINEL_END = 38003;
    static constexpr UBYTE CURRENT_VERSION = 6;
    static constexpr UBYTE kSideChainBands = 2;
    static constexpr SWORD kGainOff = -32767;
    // Parameters outside the per-model table.
    static constexpr UWORD kMakeupRange = 0x1005;
    static constexpr UWORD kType = 0x1010;
    static constexpr UWORD kLastModelParameter = 0x102A;
    static constexpr UWORD kSideChainBypassed = 0x102B;
    static constexpr UWORD kSideChainBandPass = 0x102C;
    static constexpr UWORD kSideChainBandPassFrequency = 0x102D;
    static constexpr UWORD kSideChainFullData = 0x102E;
    static constexpr UWORD kSideChainBandFullData = 0x102F; // + band
    static constexpr UWORD kSideChainBandGain = 0x1031;     // + band, then frequency, width, type, Q type, bypass
    static constexpr UWORD kLastParameter = 0x103C;

    cCompressor(const char* name, cCompressorDriver* driver, cNonVolatileStorageManager& storage,
                bool forceDefaults);
    ~cCompressor() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Model 1 with its defaults, told to every subscriber.
    void Reset(bool informed);
    void LoadDefaults(bool informed) { Reset(informed); }
    // The current model's defaults; the model stays.
    void LoadDefaultsByCurrentType();

    // A stored item, raw (a gain as its 16-bit pattern); Gain() reads a gain item as signed.
    ULONG Get(nCompressor::eItem item) const;
    SWORD Gain(nCompressor::eItem item) const { return SWORD(UWORD(Get(item))); }
    bool Flag(nCompressor::eItem item) const { return Get(item) != 0; }
    void Set(nCompressor::eItem item, ULONG value);
    ULONG GetCompressType() const { return Get(nCompressor::ITEM_TYPE); }

    static SWORD GetMinMakeupGain(ULONG type);
    static SWORD GetMaxMakeupGain(ULONG type);
    static SWORD BoundsCheckMakeupGain(ULONG type, SWORD gain);

    cCompressorDriver* GetDriver() const { return mDriver; }
    cSideChainPEQUnit& GetSideChainUnit() const { return *mSideChain; }
    bool IsSideChainHeld() const { return mSideChainHold; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }

    // Set: scene recalls (method 14) leave the compressor alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void TakeStorage(cNonVolatileStorageManager& storage);
    void UpdateCompressorDriver();
    void SetWetDry();
    void LoadModelDefaults(ULONG type);
    void UpdateFrontEnd();

    void HandleModelParameter(cJVNetMessage& message);
    void SetCompressType(const cJVNetMessage& message);
    void HandleSideChain(cJVNetMessage& message);
    void HandleSideChainFlag(const cJVNetMessage& message);
    void SetSideChainParametric(const cJVNetMessage& message);
    void SetSideChainBandFullData(const cJVNetMessage& message, UBYTE band);
    void SetSideChainBandValue(const cJVNetMessage& message, UWORD group, UBYTE band);

    // A parameter's present value in its message form, into message (whose length is reset).
    void PackageParameter(UWORD parameter, cJVNetMessage& message) const;
    void InformParameter(UWORD parameter);
    void InformObjectsOfNewSideChainSettings();
    void SideChainBandFullDataInformObjects(UBYTE band);

    void SendStatus(UWORD connectionId, UWORD handle);
    void SetStatus(const cJVNetMessage& message);
    void ApplyStatus(const sCompressorStatus& status);
    void ApplyStatusSideChain(const sCompressorStatus& status);

    cCompressorDriver* mDriver;
    std::unique_ptr<cSideChainPEQUnit> mSideChain;
    UBYTE* mItems[nCompressor::NUMBER_OF_ITEMS] = {};
    std::vector<UBYTE> mUnkept;
    bool mSideChainHold = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
};
