#pragma once

// The processing blocks of one mix bus (group, aux, main, PAFL or matrix):
// it creates one driver per block over the bus's part of the mix processor
// and the delay unit, names each block's net object after the bus, and passes
// resets, recall filters, insert assignment and external-input mutes on to
// the blocks. The audio core creates one per bus, in bus order, under the
// message-poll lock once the mixer configuration is known, and owns it for
// the engine's life; every later call comes from engine objects on the
// syscall thread. No lock. The bundle owns its drivers (each owns its
// block's net object); processor, delay unit, storage, channel mapper and
// name and colour manager are not owned.
#include "JVNet/Core/Types.h"

#include <memory>

class cChannelMapper;
class cCompressorDriver;
class cDigitalAttenuatorDriver;
class cFPGADelayUnit;
class cFPGAMixProc;
class cGraphicEQDriver;
class cInsertDriver;
class cMixDelayDriver;
class cNameColourManager;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cSideChainSelectDriver;
struct sMixSceneSafeRecallFilter;

class cMixChannel
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;

    // The blocks of a mix bus, in the order they are created.
    enum eBlock : UBYTE
    {
        BLOCK_DIGITAL_ATTENUATOR = 0,
        BLOCK_PARAMETRIC_EQ,
        BLOCK_GRAPHIC_EQ,
        BLOCK_COMPRESSOR,
        BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE,
        BLOCK_INSERT,
        BLOCK_DELAY,
        NUMBER_OF_BLOCKS,
    };
    // Each block's net-object name, by eBlock: the bus kind, the bus's number within its kind
    // counted from 1, and the side ("" for a mono bus, which leaves the name ending in a space).
    static constexpr const char* kBlockNames[NUMBER_OF_BLOCKS] = {
        "Digital Attenuator, %s Channel %02d %s",
        "Parametric EQ, %s Channel %02d %s",
        "Graphic EQ, %s Channel %02d %s",
        "Compressor, %s Channel %02d %s",
        "Compressor side chain source, %s Channel %02d %s",
        "Insert, %s Channel %02d %s",
        "Mix Delay, %s Channel %02d %s",
    };
    static constexpr const char* kParametricEQAttributesName = "Mix Type PEQ Attributes";

    // fpgaMix is the bus's mix number in the mix processor, number the bus's number within its kind
    // (from 0), kindName the bus kind ("Mono Group" ... "Stereo Matrix") and side "", "Left" or
    // "Right". Every block is built with force-defaults when fpgaMix is at least threshold.
    // nameColourManager is null for the right bus of a stereo pair. A mix at or above 56 is traced
    // and gets no blocks; every operation then does nothing. Without a mix processor the blocks are
    // built but write nothing. delayUnit may be null.
    cMixChannel(UBYTE fpgaMix, cNameColourManager* nameColourManager, cNonVolatileStorageManager& storage,
                UBYTE number, const char* kindName, cFPGAMixProc* mixProcessor, cFPGADelayUnit* delayUnit,
                cChannelMapper* channelMapper, UBYTE threshold, const char* side);
    virtual ~cMixChannel();

    cMixChannel(const cMixChannel&) = delete;
    cMixChannel& operator=(const cMixChannel&) = delete;

    // Every block back to its defaults, the side-chain source included.
    void Reset();
    // The side-chain source rewrites its source.
    void NewInputStereoConfiguration();
    // The bus's flags for its blocks and, with a name and colour manager, for its name and colour.
    void RecallFilterChanged(const sMixSceneSafeRecallFilter& filter);
    // From the channel mapper: whether something is patched into the insert and whether it is an FX insert.
    void AssignInsert(bool patched, bool fxInsert);
    // The bus's external input through its attenuator: muted at gain, held at 0 dB, or back to its trim.
    void MuteExternalInput(SWORD gain);
    void TemporarilySetToZerodBExternalInput();
    void UnMuteExternalInput();

    // False for a bus that got no blocks.
    bool HasBlocks() const { return mDigitalAttenuator != nullptr; }
    UBYTE GetNumber() const { return mNumber; }
    cNameColourManager* GetNameColourManager() const { return mNameColourManager; }

private:
    std::unique_ptr<cDigitalAttenuatorDriver> mDigitalAttenuator;
    std::unique_ptr<cParametricEQDriver> mParametricEQ;
    std::unique_ptr<cGraphicEQDriver> mGraphicEQ;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::unique_ptr<cSideChainSelectDriver> mSideChainSelect;
    std::unique_ptr<cInsertDriver> mInsert;
    std::unique_ptr<cMixDelayDriver> mDelay;
    UBYTE mNumber;
    cNameColourManager* mNameColourManager;
};
