#include "StageBox/Core/MixChannel.h"

#include "Common/StageBox/MixSceneSafeRecallFilter.h"
#include "Common/StageBox/NameColourManager.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/MixDelayDriver.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/SideChainSelectDriver.h"

#include <cstdio>

namespace
{
// The filters run at the processors' 96 kHz.
constexpr double kFilterDivisor = 1.0;
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kSampleRate = 96000.0;
constexpr unsigned kCoefficientScale = 0x10000000;
constexpr UBYTE kParametricEQBands = 4;

// Holds a block's name while its driver is built.
class cBlockName
{
public:
    cBlockName(cMixChannel::eBlock block, const char* kindName, UBYTE number, const char* side)
    {
        snprintf(mText, sizeof(mText), cMixChannel::kBlockNames[block], kindName != nullptr ? kindName : "",
                 int(number) + 1, side != nullptr ? side : "");
    }
    operator const char*() const { return mText; }

private:
    char mText[128];
};

// The processor's address of the mix, or 0 without a processor.
UWORD Address(const cFPGAMixProc* processor, UWORD (cFPGAMixProc::*getter)(UBYTE) const, UBYTE mix)
{
    return processor != nullptr ? (processor->*getter)(mix) : 0;
}

UWORD SideChainAddressWord(const cFPGAMixProc* processor, size_t entry)
{
    return processor != nullptr ? processor->GetMixFlagAddressList()->mAddress[entry] : 0;
}
} // namespace

cMixChannel::cMixChannel(UBYTE fpgaMix, cNameColourManager* nameColourManager, cNonVolatileStorageManager& storage,
                         UBYTE number, const char* kindName, cFPGAMixProc* mixProcessor, cFPGADelayUnit* delayUnit,
                         cChannelMapper* channelMapper, UBYTE threshold, const char* side)
    : mNumber(number), mNameColourManager(nameColourManager)
{
    // Every address below is arithmetic on the mix number: beyond the 56 mixes it would name
    // another bus's, or no, memory.
    if (fpgaMix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d does not exist: no processing blocks built", int(fpgaMix));
        return;
    }
    if (mixProcessor == nullptr)
    {
        DEBUG_ERR_TRACE("Mix %d has no mix processor: its blocks write nothing", int(fpgaMix));
    }
    const bool forceDefaults = fpgaMix >= threshold;
    const auto name = [&](eBlock block) { return cBlockName(block, kindName, number, side); };

    mDigitalAttenuator.reset(new cDigitalAttenuatorDriver(
        name(BLOCK_DIGITAL_ATTENUATOR), 0, storage, mixProcessor,
        Address(mixProcessor, &cFPGAMixProc::GetExternalInputTrimCoefficientAddress, fpgaMix), forceDefaults, false));
    mParametricEQ.reset(new cParametricEQDriver(
        name(BLOCK_PARAMETRIC_EQ), kParametricEQBands, storage, kFilterDivisor, kSamplePeriod, kSampleRate,
        kCoefficientScale, Address(mixProcessor, &cFPGAMixProc::GetPEQCoeffBase, fpgaMix), mixProcessor,
        forceDefaults, false, kParametricEQAttributesName, nullptr, 0, false, true));
    mGraphicEQ.reset(new cGraphicEQDriver(
        name(BLOCK_GRAPHIC_EQ), mixProcessor, Address(mixProcessor, &cFPGAMixProc::GetGEQCoeffBase, fpgaMix),
        Address(mixProcessor, &cFPGAMixProc::GetGEQDryBypassParamAddress, fpgaMix),
        Address(mixProcessor, &cFPGAMixProc::GetGEQWetBypassParamAddress, fpgaMix), storage, forceDefaults));
    mCompressor.reset(new cCompressorDriver(
        name(BLOCK_COMPRESSOR), storage, mixProcessor,
        mixProcessor != nullptr ? mixProcessor->GetCompParameterBase(fpgaMix) : nullptr,
        Address(mixProcessor, &cFPGAMixProc::GetCompSideChainPEQAddress, fpgaMix), fpgaMix, forceDefaults));
    mSideChainSelect.reset(new cSideChainSelectDriver(
        name(BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE), channelMapper, AUDIO_CHANNEL_TYPE_MIX, fpgaMix, true, storage,
        mixProcessor, SideChainAddressWord(mixProcessor, 0), SideChainAddressWord(mixProcessor, 1), forceDefaults));
    mInsert.reset(new cInsertDriver(
        name(BLOCK_INSERT), storage, mixProcessor,
        Address(mixProcessor, &cFPGAMixProc::GetInsertSendParameterAddress, fpgaMix),
        Address(mixProcessor, &cFPGAMixProc::GetInsertReturnParameterAddress, fpgaMix),
        Address(mixProcessor, &cFPGAMixProc::GetInsertBypassParameterAddress, fpgaMix), forceDefaults));
    mDelay.reset(new cMixDelayDriver(name(BLOCK_DELAY), delayUnit, fpgaMix, storage, forceDefaults));
    if (mixProcessor != nullptr)
    {
        mixProcessor->USBStart();
    }
}

cMixChannel::~cMixChannel()
{
    mParametricEQ.reset();
    mGraphicEQ.reset();
    mCompressor.reset();
    mSideChainSelect.reset();
    mInsert.reset();
    mDigitalAttenuator.reset();
    mDelay.reset();
}

void cMixChannel::Reset()
{
    if (!HasBlocks())
    {
        return;
    }
    mDigitalAttenuator->Reset();
    mParametricEQ->Reset();
    mGraphicEQ->Reset();
    mCompressor->Reset();
    mSideChainSelect->Reset();
    mInsert->Reset();
    mDelay->Reset();
}

void cMixChannel::NewInputStereoConfiguration()
{
    if (HasBlocks())
    {
        mSideChainSelect->RefreshSource();
    }
}

void cMixChannel::RecallFilterChanged(const sMixSceneSafeRecallFilter& filter)
{
    if (!HasBlocks())
    {
        return;
    }
    mParametricEQ->SetRecallFilter(filter.IsSet(sMixSceneSafeRecallFilter::PARAMETRIC_EQ));
    mDigitalAttenuator->SetRecallFilter(filter.IsSet(sMixSceneSafeRecallFilter::EXTERNAL_INPUT_TRIM));
    mGraphicEQ->SetRecallFilter(filter.IsSet(sMixSceneSafeRecallFilter::GRAPHIC_EQ));
    const bool compressor = filter.IsSet(sMixSceneSafeRecallFilter::COMPRESSOR);
    mCompressor->SetRecallFilter(compressor);
    mSideChainSelect->SetRecallFilter(compressor);
    mInsert->SetRecallFilter(filter.IsSet(sMixSceneSafeRecallFilter::INSERT));
    mDelay->SetRecallFilter(filter.IsSet(sMixSceneSafeRecallFilter::DELAY));
    if (mNameColourManager != nullptr)
    {
        mNameColourManager->SetChannelRecallFilter(mNumber, filter.IsSet(sMixSceneSafeRecallFilter::NAME_AND_COLOUR));
    }
}

void cMixChannel::AssignInsert(bool patched, bool fxInsert)
{
    if (HasBlocks())
    {
        mInsert->AssignInsert(patched, fxInsert);
    }
}

void cMixChannel::MuteExternalInput(SWORD gain)
{
    if (HasBlocks())
    {
        mDigitalAttenuator->Mute(gain);
    }
}

void cMixChannel::TemporarilySetToZerodBExternalInput()
{
    if (HasBlocks())
    {
        mDigitalAttenuator->TemporarilySetToZerodB();
    }
}

void cMixChannel::UnMuteExternalInput()
{
    if (HasBlocks())
    {
        mDigitalAttenuator->UnMute();
    }
}
