/*
 * Builds and owns the processing blocks of one input channel and passes channel-wide operations on
 * to them. The constructor looks up each block's addresses in the input processor by input number
 * and gives them to a new driver together with the storage and a numbered name. Resets, recall
 * filters, stereo changes and insert assignments then fan out to the drivers or to the objects
 * behind them. An input number out of range leaves the channel without blocks, so the operations
 * check HasBlocks before they touch one.
 */
#include "StageBox/Core/InputChannel.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/Delay.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/DirectOutputDriver.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/HighPassFilter.h"
#include "StageBox/Core/HighPassFilterDriver.h"
#include "StageBox/Core/InputDelayDriver.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/PreampModelDriver.h"
#include "StageBox/Core/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/SideChainPEQDriver.h"
#include "StageBox/Core/SideChainPEQNetObject.h"
#include "StageBox/Core/SideChainSelectDriver.h"
#include "StageBox/Core/StereoImageDriver.h"

#include <cstdio>

namespace
{
// The filters run at the processors' 96 kHz.
constexpr double kFilterDivisor = 1.0;
constexpr double kSamplePeriod = 1.0 / 96000.0;
// Rate and period describe the same clock and are both handed to the equalizer drivers, so a
// change to one needs the matching change to the other.
constexpr double kSampleRate = 96000.0;
constexpr unsigned kCoefficientScale = 0x10000000;

// Entries of the processor's flag-address list that place each side-chain source's two flags.
constexpr size_t kCompressorSideChainFlags = 3;
// Each constant names the first of two neighbouring entries: the compressor's source uses 3 and 4,
// the gate's 5 and 6. Moving one must not make the pairs overlap.
constexpr size_t kGateSideChainFlags = 5;

// Holds a block's name while its driver is built.
class cBlockName
{
public:
    // The table entry serves as the printf format, so it must take exactly one int. Numbering
    // starts at one: input 4 is printed as 5, or 05 with %02d. Text beyond 63 characters is cut
    // off.
    cBlockName(cInputChannel::eBlock block, UBYTE input)
    {
        snprintf(mText, sizeof(mText), cInputChannel::kBlockNames[block], int(input) + 1);
    }
    // The pointer is valid only while this object lives. The callers below use a temporary, which
    // ends with the statement that builds the driver, so a name needed later has to be copied.
    operator const char*() const { return mText; }

private:
    char mText[64];
};

// Gives null when there is no processor; the high-pass driver, for one, then skips its flag write.
const sInputFlagAddressList* FlagAddresses(const cFPGAInputProc* processor)
{
    return processor != nullptr ? processor->GetInputFlagAddressList() : nullptr;
}

// Without a list the position is 0, which only fills the argument: 0 does not mark an invalid
// position. The entry must lie within the processor's list.
UWORD FlagPosition(const cFPGAInputProc* processor, size_t entry)
{
    const sInputFlagAddressList* list = FlagAddresses(processor);
    return list != nullptr ? list->mAddress[entry] : 0;
}

} // namespace

// Pairs start at even numbers: inputs 0 and 1 belong together, with 0 the first and 1 the second.
cInputChannel::cInputChannel(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* inputProcessor,
                             cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper)
    : mIsFirstOfPair(input % 2 == 0), mInput(input)
{
    // Every address below is arithmetic on the input number: beyond the 96 inputs it would name
    // another channel's, or no, memory.
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input channel %d does not exist: no processing blocks built", int(input) + 1);
        // The block pointers stay empty after this return. Input 96 is the first one refused and
        // is traced as channel 97.
        return;
    }
    if (inputProcessor == nullptr)
    {
        // Construction carries on regardless: the blocks are built with null lists and zero
        // addresses, so their settings objects exist even with no hardware behind them.
        DEBUG_ERR_TRACE("Input channel %02d has no input processor: its blocks write nothing", int(input) + 1);
    }
    CreatePreampModelDriver(input, storage, inputProcessor);
    CreateStereoImageDriver(input, storage, inputProcessor);
    CreateInputDigitalAttenuatorDriver(input, storage, inputProcessor);
    CreateHighPassFilter(input, storage, inputProcessor);
    CreateLowPassFilter(input, storage, inputProcessor);
    CreateSideChainGate(input, storage, inputProcessor);
    CreateGate(input, storage, inputProcessor);
    CreateParametricEQ(input, storage, inputProcessor);
    CreateCompressor(input, storage, inputProcessor);
    CreateDirectOutput(input, storage, inputProcessor);
    CreateInsert1(input, storage, inputProcessor);
    CreateInsert2(input, storage, inputProcessor);
    CreateSideChainSelect(input, storage, inputProcessor, channelMapper);
    CreateProcessingOrderingSelect(input, storage, inputProcessor);
    CreateDelayDriver(input, storage, inputProcessor, delayUnit);
    // Comes after the last block has been built. Each channel makes this call, so a processor that
    // serves several channels receives it several times.
    if (inputProcessor != nullptr)
    {
        inputProcessor->USBStart();
    }
}

cInputChannel::~cInputChannel()
{
    // The explicit resets fix the order of destruction whatever the order in which the members are
    // declared. For a refused input the pointers are empty and the resets do nothing.
    mPreampModel.reset();
    mStereoImage.reset();
    mHighPassFilter.reset();
    mLowPassFilter.reset();
    mGateSideChainFilter.reset();
    mGate.reset();
    mParametricEQ.reset();
    mCompressor.reset();
    mDigitalAttenuator.reset();
    mDirectOutput.reset();
    mGateSideChainSource.reset();
    mCompressorSideChainSource.reset();
    mProcessingOrder.reset();
    mInsert1.reset();
    mInsert2.reset();
    mDelay.reset();
}

// ---------------------------------------------------------------- creation, one row each

void cInputChannel::CreatePreampModelDriver(UBYTE input, cNonVolatileStorageManager& storage,
                                            cFPGAInputProc* processor)
{
    // The address lookups are calls on the processor, so this and the following methods test for
    // null first and pass null or 0 instead.
    mPreampModel.reset(new cPreampModelDriver(cBlockName(BLOCK_PREAMP_MODEL, input), processor,
                                              processor != nullptr ? processor->GetPreAmpModelParameterList(input)
                                                                   : nullptr,
                                              storage));
}

void cInputChannel::CreateStereoImageDriver(UBYTE input, cNonVolatileStorageManager& storage,
                                            cFPGAInputProc* processor)
{
    mStereoImage.reset(new cStereoImageDriver(
        cBlockName(BLOCK_STEREO_IMAGE, input), mIsFirstOfPair, storage, input, processor,
        processor != nullptr ? processor->GetStereoImageInputCoeffAddress(input) : 0,
        processor != nullptr ? processor->GetStereoImageStereoContributionCoeffAddress(input) : 0));
}

void cInputChannel::CreateInputDigitalAttenuatorDriver(UBYTE input, cNonVolatileStorageManager& storage,
                                                       cFPGAInputProc* processor)
{
    mDigitalAttenuator.reset(new cDigitalAttenuatorDriver(
        cBlockName(BLOCK_DIGITAL_ATTENUATOR, input), 0, storage, processor,
        processor != nullptr ? processor->GetInputTrimCoefficientAddress(input) : 0, false, false));
}

void cInputChannel::CreateHighPassFilter(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    // The input number doubles as the index of the channel's flag word, so each input's bypass bit
    // sits in a word of its own.
    mHighPassFilter.reset(new cHighPassFilterDriver(cBlockName(BLOCK_HIGH_PASS_FILTER, input), storage, processor,
                                                    processor != nullptr ? processor->GetHPFCoeffBase(input) : 0,
                                                    FlagAddresses(processor), input));
}

void cInputChannel::CreateLowPassFilter(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    // Its bypass is the processor's flag bit, not a flat response.
    mLowPassFilter.reset(new cParametricEQDriver(
        cBlockName(BLOCK_LOW_PASS_FILTER, input), 1, storage, kFilterDivisor, kSamplePeriod, kSampleRate,
        kCoefficientScale, processor != nullptr ? processor->GetLPFCoeffBase(input) : 0, processor, false, true,
        nullptr, FlagAddresses(processor), input, false, true));
}

void cInputChannel::CreateSideChainGate(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    mGateSideChainFilter.reset(new cSideChainPEQDriver(
        cBlockName(BLOCK_GATE_SIDE_CHAIN_FILTER, input), 2, storage, kFilterDivisor, kSamplePeriod, kSampleRate,
        kCoefficientScale, processor != nullptr ? processor->GetGateSideChainPEQAddress(input) : 0, processor,
        false));
}

void cInputChannel::CreateGate(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    mGate.reset(new cGateDriver(input, cBlockName(BLOCK_GATE, input), storage, processor,
                                processor != nullptr ? processor->GetGateParameterList(input) : nullptr));
}

void cInputChannel::CreateParametricEQ(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    // Uses the same driver class as the low-pass filter but hands over no flag-address list, and
    // names a set of attributes instead.
    mParametricEQ.reset(new cParametricEQDriver(
        cBlockName(BLOCK_PARAMETRIC_EQ, input), 4, storage, kFilterDivisor, kSamplePeriod, kSampleRate,
        kCoefficientScale, processor != nullptr ? processor->GetPEQCoeffBase(input) : 0, processor, false, false,
        kParametricEQAttributesName, nullptr, 0, false, true));
}

void cInputChannel::CreateCompressor(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    // The compressor's driver is given the address of its side-chain equalizer directly. The
    // gate's side-chain filter is a separate driver, which is why resets and recall filters handle
    // that one on its own.
    mCompressor.reset(new cCompressorDriver(
        cBlockName(BLOCK_COMPRESSOR, input), storage, processor,
        processor != nullptr ? processor->GetCompParameterList(input) : nullptr,
        processor != nullptr ? processor->GetCompSideChainPEQAddress(input) : 0, input, false));
}

void cInputChannel::CreateDirectOutput(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    mDirectOutput.reset(new cDirectOutputDriver(cBlockName(BLOCK_DIRECT_OUTPUT, input), input, storage, processor,
                                                processor != nullptr ? processor->GetDirectOutTrimAddress(input) : 0));
}

void cInputChannel::CreateInsert1(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    // The send, return and bypass addresses must all belong to insert 1; CreateInsert2 is the same
    // call with the second set.
    mInsert1.reset(new cInsertDriver(
        cBlockName(BLOCK_INSERT_1, input), storage, processor,
        processor != nullptr ? processor->GetInsertSend1ParameterAddress(input) : 0,
        processor != nullptr ? processor->GetInsertReturn1ParameterAddress(input) : 0,
        processor != nullptr ? processor->GetInsertBypass1ParameterAddress(input) : 0, false));
}

void cInputChannel::CreateInsert2(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor)
{
    mInsert2.reset(new cInsertDriver(
        cBlockName(BLOCK_INSERT_2, input), storage, processor,
        processor != nullptr ? processor->GetInsertSend2ParameterAddress(input) : 0,
        processor != nullptr ? processor->GetInsertReturn2ParameterAddress(input) : 0,
        processor != nullptr ? processor->GetInsertBypass2ParameterAddress(input) : 0, false));
}

void cInputChannel::CreateSideChainSelect(UBYTE input, cNonVolatileStorageManager& storage,
                                          cFPGAInputProc* processor, cChannelMapper* channelMapper)
{
    // The two selectors differ in their flag positions and in the boolean after the input number,
    // false for the gate and true for the compressor. Swapping either would mix up the two
    // sources.
    mGateSideChainSource.reset(new cSideChainSelectDriver(
        cBlockName(BLOCK_GATE_SIDE_CHAIN_SOURCE, input), channelMapper, AUDIO_CHANNEL_TYPE_INPUT, input, false,
        storage, processor, FlagPosition(processor, kGateSideChainFlags),
        FlagPosition(processor, kGateSideChainFlags + 1), false));
    mCompressorSideChainSource.reset(new cSideChainSelectDriver(
        cBlockName(BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE, input), channelMapper, AUDIO_CHANNEL_TYPE_INPUT, input, true,
        storage, processor, FlagPosition(processor, kCompressorSideChainFlags),
        FlagPosition(processor, kCompressorSideChainFlags + 1), false));
}

void cInputChannel::CreateProcessingOrderingSelect(UBYTE input, cNonVolatileStorageManager& storage,
                                                   cFPGAInputProc* processor)
{
    mProcessingOrder.reset(new cProcessingOrderingSelectDriver(cBlockName(BLOCK_PROCESSING_ORDER, input), storage,
                                                               processor, FlagAddresses(processor), input));
}

void cInputChannel::CreateDelayDriver(UBYTE input, cNonVolatileStorageManager& storage, cFPGAInputProc* processor,
                                      cFPGADelayUnit* delayUnit)
{
    // The delay works through the delay unit, so no address is looked up in the input processor.
    mDelay.reset(new cInputDelayDriver(cBlockName(BLOCK_DELAY, input), delayUnit, input, storage));
}

// ---------------------------------------------------------------- operations

void cInputChannel::Reset()
{
    // Covers the blocks below but not the two side-chain sources. Those go back to their defaults
    // through UpdateSidecChainSources(true), so a full reset of the channel takes both calls.
    if (!HasBlocks())
    {
        return;
    }
    mPreampModel->Reset();
    mParametricEQ->Reset();
    mDigitalAttenuator->Reset();
    mStereoImage->Reset();
    mHighPassFilter->Reset();
    mLowPassFilter->Reset();
    mGateSideChainFilter->Reset();
    mGate->Reset();
    mCompressor->Reset();
    mDirectOutput->Reset();
    mInsert1->Reset();
    mInsert2->Reset();
    mDelay->Reset();
    mProcessingOrder->Reset();
}

void cInputChannel::UpdateSidecChainSources(bool reset)
{
    if (!HasBlocks())
    {
        return;
    }
    // A reset replaces the refresh: on this path IdentifyAndRefresh is not called for either
    // source.
    if (reset)
    {
        mGateSideChainSource->Reset();
        mCompressorSideChainSource->Reset();
        return;
    }
    mCompressorSideChainSource->IdentifyAndRefresh();
    mGateSideChainSource->IdentifyAndRefresh();
}

// Only sets a flag on the eight objects below and sends nothing itself. Allowing the informing
// again therefore does not, from here, tell subscribers what changed while it was off. The other
// blocks are left as they are.
void cInputChannel::SetAudioObjectsAllowInformOtherObjects(bool allow)
{
    if (!HasBlocks())
    {
        return;
    }
    mDigitalAttenuator->GetDigitalAttenuator()->mInformOthersEnabled = allow;
    mHighPassFilter->GetHighPassFilter()->mInformOthersEnabled = allow;
    mLowPassFilter->GetParametricEQUnit()->mInformOthersEnabled = allow;
    mGateSideChainFilter->GetSideChainPEQ()->mInformOthersEnabled = allow;
    mGate->GetGate()->mInformOthersEnabled = allow;
    mParametricEQ->GetParametricEQUnit()->mInformOthersEnabled = allow;
    mCompressor->GetCompressor()->mInformOthersEnabled = allow;
    mDelay->GetDelay()->mInformOthersEnabled = allow;
}

bool cInputChannel::RecallFilterChanged(const bool* processingFlags, size_t count)
{
    // Checked before the first flag is used, so a refused call leaves every block's recall filter
    // as it was. A null array is traced as 0 flags whatever count says.
    if (processingFlags == nullptr || count < NUMBER_OF_RECALL_FILTER_FLAGS)
    {
        DEBUG_ERR_TRACE("Recall filter of input channel %02d refused: %d processing flags, %d needed",
                        int(mInput) + 1, processingFlags != nullptr ? int(count) : 0,
                        int(NUMBER_OF_RECALL_FILTER_FLAGS));
        return false;
    }
    if (!HasBlocks())
    {
        return false;
    }
    mDigitalAttenuator->SetRecallFilter(processingFlags[RECALL_FILTER_DIGITAL_ATTENUATOR]);
    mStereoImage->SetRecallFilter(processingFlags[RECALL_FILTER_STEREO_IMAGE]);
    mPreampModel->SetRecallFilter(processingFlags[RECALL_FILTER_PREAMP_MODEL]);
    // One flag can cover several blocks. This one serves both the high-pass and the low-pass
    // filter, the gate's flag also covers its side-chain filter and source, and the compressor's
    // flag covers its source as well.
    const bool filters = processingFlags[RECALL_FILTER_FILTERS];
    mHighPassFilter->SetRecallFilter(filters);
    mLowPassFilter->SetRecallFilter(filters);
    const bool inserts = processingFlags[RECALL_FILTER_INSERTS];
    // Written straight into the insert object, as is the gate's flag below; the other blocks take
    // theirs through their driver.
    mInsert1->GetInsert()->mRecallFilter = inserts;
    mInsert2->GetInsert()->mRecallFilter = inserts;
    mParametricEQ->SetRecallFilter(processingFlags[RECALL_FILTER_PARAMETRIC_EQ]);
    const bool gate = processingFlags[RECALL_FILTER_GATE];
    mGateSideChainFilter->SetRecallFilter(gate);
    mGate->GetGate()->mRecallFilter = gate;
    mGateSideChainSource->SetRecallFilter(gate);
    const bool compressor = processingFlags[RECALL_FILTER_COMPRESSOR];
    mCompressor->SetRecallFilter(compressor);
    mCompressorSideChainSource->SetRecallFilter(compressor);
    mDelay->SetRecallFilter(processingFlags[RECALL_FILTER_DELAY]);
    mDirectOutput->SetRecallFilter(processingFlags[RECALL_FILTER_DIRECT_OUTPUT]);
    return true;
}

void cInputChannel::NewInputStereoConfiguration()
{
    if (!HasBlocks())
    {
        return;
    }
    // Of the channel's blocks only the direct output and the stereo image are told here. The gate
    // learns of stereo operation through SetStereoMode.
    mDirectOutput->NewInputStereoConfiguration();
    mStereoImage->NewInputStereoConfiguration();
}

void cInputChannel::NewMixerConfiguration()
{
    if (!HasBlocks())
    {
        return;
    }
    // Calls RefreshSource, not the IdentifyAndRefresh used by UpdateSidecChainSources. Both
    // sources are refreshed, since either can be affected by the new configuration.
    mCompressorSideChainSource->RefreshSource();
    mGateSideChainSource->RefreshSource();
}

void cInputChannel::AssignInsert1(bool patched, bool fxInsert)
{
    // An assignment to a channel without blocks is dropped without a trace, and it is not kept for
    // later.
    if (HasBlocks())
    {
        mInsert1->AssignInsert(patched, fxInsert);
    }
}

void cInputChannel::AssignInsert2(bool patched, bool fxInsert)
{
    if (HasBlocks())
    {
        mInsert2->AssignInsert(patched, fxInsert);
    }
}

bool cInputChannel::SetPairedInputChannel(cInputChannel* partner)
{
    // A channel without blocks fails quietly, while a missing or empty partner is traced.
    // Otherwise the result is the gate's own answer.
    if (!HasBlocks())
    {
        return false;
    }
    if (partner == nullptr || !partner->HasBlocks())
    {
        DEBUG_ERR_TRACE("Input channel %02d: no partner to pair its gate with", int(mInput) + 1);
        return false;
    }
    // The call is made on this channel's gate only, with the partner's gate as its argument. The
    // gate is handed a bare pointer to an object that the partner channel's driver provides.
    return mGate->GetGate()->SetPairedUnit(partner->mGate->GetGate());
}

void cInputChannel::SetStereoMode(bool stereo, bool copy)
{
    // An unchanged mode ends the call before copy is looked at. SetStereoMode(true, true) on a
    // channel already in stereo therefore copies nothing; it has to leave stereo first.
    if (stereo == mStereoMode)
    {
        return;
    }
    mStereoMode = stereo;
    // Only the even input of a pair becomes master: with stereo on, input 4 is master and input 5
    // is not, though both have mStereoMode set. These two members are updated even when there are
    // no blocks.
    mStereoMaster = stereo && mIsFirstOfPair;
    if (HasBlocks())
    {
        mGate->GetGate()->SetStereoMode(stereo, copy);
    }
}

void cInputChannel::PushAllUnitSettings()
{
    if (HasBlocks())
    {
        // Despite the wide name, only the gate is asked to push its settings.
        mGate->GetGate()->PushAllUnitSettings();
    }
}
