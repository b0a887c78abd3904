#pragma once

// The chain of processing blocks that one of the 96 inputs passes through
// before the input mixer: it creates one driver per block over the input's
// part of the input processor and the delay unit, names each block's net
// object after the input, and passes resets, recall filters, stereo pairing,
// insert assignment and configuration changes on to the blocks. The audio
// core creates the 96 bundles under the message-poll lock while it builds the
// engine and owns them for the engine's life; every later call comes from
// engine objects on the syscall thread. No lock. The bundle owns its drivers
// (each owns its block's net object); processor, delay unit, storage and
// channel mapper are not owned.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <memory>

class cChannelMapper;
class cCompressorDriver;
class cDigitalAttenuatorDriver;
class cDirectOutputDriver;
class cFPGADelayUnit;
class cFPGAInputProc;
class cGateDriver;
class cHighPassFilterDriver;
class cInputDelayDriver;
class cInsertDriver;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cPreampModelDriver;
class cProcessingOrderingSelectDriver;
class cSideChainPEQDriver;
class cSideChainSelectDriver;
class cStereoImageDriver;

class cInputChannel
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;

    // The blocks of an input, in the order they are created.
    enum eBlock : UBYTE
    {
        BLOCK_PREAMP_MODEL = 0,
        BLOCK_STEREO_IMAGE,
        BLOCK_DIGITAL_ATTENUATOR,
        BLOCK_HIGH_PASS_FILTER,
        BLOCK_LOW_PASS_FILTER,
        BLOCK_GATE_SIDE_CHAIN_FILTER,
        BLOCK_GATE,
        BLOCK_PARAMETRIC_EQ,
        BLOCK_COMPRESSOR,
        BLOCK_DIRECT_OUTPUT,
        BLOCK_INSERT_1,
        BLOCK_INSERT_2,
        BLOCK_GATE_SIDE_CHAIN_SOURCE,
        BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE,
        BLOCK_PROCESSING_ORDER,
        BLOCK_DELAY,
        NUMBER_OF_BLOCKS,
    };
    // Each block's net-object name, by eBlock; %02d is the input number counted from 1.
    static constexpr const char* kBlockNames[NUMBER_OF_BLOCKS] = {
        "Preamp Model Input Channel %02d",
        "Stereo Image Input Channel %02d",
        "Digital Attenuator Input Channel %02d",
        "Highpass Filter Input Channel %02d",
        "Lowpass Filter Input Channel %02d",
        "SCF Gate, Input Channel %02d",
        "Gate, Input Channel %02d",
        "Parametric EQ, Input Channel %02d",
        "Compressor, Input Channel %02d",
        "Direct Output, Input Channel %02d",
        "Insert 1, Input Channel %02d",
        "Insert 2, Input Channel %02d",
        "Gate side chain source, Input Channel %02d",
        "Compressor side chain source, Input Channel %02d",
        "Processing Ordering Select, Input Channel %02d",
        "Delay, Input Channel %02d",
    };
    static constexpr const char* kParametricEQAttributesName = "Input Type PEQ Attributes";

    // The processing-block flags of an input's recall-filter record, which follow the 422 flags of its
    // mixer items (flag n here is the record's flag 422 + n); a set flag keeps the block out of scene
    // recalls.
    enum eRecallFilterFlag : UBYTE
    {
        RECALL_FILTER_DIGITAL_ATTENUATOR = 0,
        RECALL_FILTER_STEREO_IMAGE = 1,
        RECALL_FILTER_PREAMP_MODEL = 2,
        RECALL_FILTER_FILTERS = 3,       // high-pass and low-pass filter
        RECALL_FILTER_INSERTS = 4,
        RECALL_FILTER_PARAMETRIC_EQ = 5,
        RECALL_FILTER_GATE = 6,          // with its side-chain filter and source
        RECALL_FILTER_COMPRESSOR = 7,    // with its side-chain source
        RECALL_FILTER_DELAY = 8,
        RECALL_FILTER_DIRECT_OUTPUT = 9,
        NUMBER_OF_RECALL_FILTER_FLAGS = 10,
    };
    // An input at or above 96 is traced and gets no blocks; every operation then does nothing.
    // Without an input processor the blocks are built but write nothing. delayUnit may be null.
    cInputChannel(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* inputProcessor,
                  cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper);
    virtual ~cInputChannel();

    cInputChannel(const cInputChannel&) = delete;
    cInputChannel& operator=(const cInputChannel&) = delete;

    // Every block but the side-chain sources back to its defaults; the gate of a stereo pair's right
    // input keeps its settings.
    void Reset();
    // true: both side-chain sources back to the channel itself; false: both found again after a patch change.
    void UpdateSidecChainSources(bool reset);
    // The inform switch of the blocks whose changes the left input of a stereo pair already tells.
    void SetAudioObjectsAllowInformOtherObjects(bool allow);
    // processingFlags are the processing-block flags of the input's recall-filter record, by
    // eRecallFilterFlag; fewer than NUMBER_OF_RECALL_FILTER_FLAGS are traced and change nothing (false).
    bool RecallFilterChanged(const bool* processingFlags, size_t count);
    void NewInputStereoConfiguration();
    void NewMixerConfiguration();
    // From the channel mapper: whether something is patched into the insert and whether it is an FX insert.
    void AssignInsert1(bool patched, bool fxInsert);
    void AssignInsert2(bool patched, bool fxInsert);
    // Makes the partner's gate the paired unit of this input's gate, once (false, traced, otherwise).
    bool SetPairedInputChannel(cInputChannel* partner);
    // Only a change of stereo reaches the gate; copy has a left input's gate copy itself to its partner.
    void SetStereoMode(bool stereo, bool copy);
    void PushAllUnitSettings();

    // False for an input that got no blocks.
    bool HasBlocks() const { return mPreampModel != nullptr; }
    UBYTE GetInput() const { return mInput; }
    bool IsFirstOfPair() const { return mIsFirstOfPair; }
    bool GetStereoMode() const { return mStereoMode; }
    bool IsStereoMaster() const { return mStereoMaster; }

private:
    void CreatePreampModelDriver(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateStereoImageDriver(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateInputDigitalAttenuatorDriver(UBYTE input, cNonVolatileStorageManager& storage,
                                            cFPGAInputProc* processor);
    void CreateHighPassFilter(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateLowPassFilter(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateSideChainGate(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateGate(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateParametricEQ(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateCompressor(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateDirectOutput(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateInsert1(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateInsert2(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor);
    void CreateSideChainSelect(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor,
                               cChannelMapper* channelMapper);
    void CreateProcessingOrderingSelect(UBYTE input, cNonVolatileStorageManager& storage,
                                        cFPGAInputProc* processor);
    void CreateDelayDriver(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor,
                           cFPGADelayUnit* delayUnit);

    bool mIsFirstOfPair;
    bool mStereoMode = false;
    bool mStereoMaster = false;
    std::unique_ptr<cPreampModelDriver> mPreampModel;
    std::unique_ptr<cStereoImageDriver> mStereoImage;
    std::unique_ptr<cDigitalAttenuatorDriver> mDigitalAttenuator;
    std::unique_ptr<cHighPassFilterDriver> mHighPassFilter;
    std::unique_ptr<cParametricEQDriver> mLowPassFilter;
    std::unique_ptr<cSideChainPEQDriver> mGateSideChainFilter;
    std::unique_ptr<cGateDriver> mGate;
    std::unique_ptr<cParametricEQDriver> mParametricEQ;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::unique_ptr<cDirectOutputDriver> mDirectOutput;
    std::unique_ptr<cInsertDriver> mInsert1;
    std::unique_ptr<cInsertDriver> mInsert2;
    std::unique_ptr<cSideChainSelectDriver> mGateSideChainSource;
    std::unique_ptr<cSideChainSelectDriver> mCompressorSideChainSource;
    std::unique_ptr<cProcessingOrderingSelectDriver> mProcessingOrder;
    std::unique_ptr<cInputDelayDriver> mDelay;
    UBYTE mInput;
};
