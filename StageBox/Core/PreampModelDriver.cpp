/*
 * Passes ready-made coefficient words on to the processor's coefficient memory; no value is
 * computed here. WriteWords splits a full set among the Change methods, and each of these ends in
 * Write, which turns a word's place in the set into an address. Reset and the recall filter go to
 * the model object instead, through GetPreampModel.
 */
#include "StageBox/Core/PreampModelDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/PreampModel.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

using namespace nPreampModel;

cPreampModelDriver::cPreampModelDriver(const char* name, cFPGAAudioProc* processor,
                                       const sPreAmpModelAddressList* addresses, cNonVolatileStorageManager& storage)
    : mProcessor(processor), mAddresses(addresses)
{
    // The model receives this driver's pointer while the driver is still being built; the
    // processor and address list are already set by then.
    mAudioObject = new cPreampModel(name, this, storage);
}

cPreampModelDriver::~cPreampModelDriver()
{
    DestroyAudioObject();
}

void cPreampModelDriver::Reset()
{
    cProcessingCallRecorder::Record(GetPreampModel()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetPreampModel()->LoadDefaults();
}

void cPreampModelDriver::SetRecallFilter(bool filtered)
{
    GetPreampModel()->mRecallFilter = filtered;
}

cPreampModel* cPreampModelDriver::GetPreampModel() const
{
    // The cast is unchecked: it relies on mAudioObject being the cPreampModel made in the
    // constructor.
    return static_cast<cPreampModel*>(mAudioObject);
}

void cPreampModelDriver::WriteWords(const sWords& words)
{
    ChangeStg1PolyCoeff(words.mWord + WORD_STAGE_1_POLY);
    ChangeStg2PolyCoeff(words.mWord + WORD_STAGE_2_POLY);
    ChangeHiGainStg1Coeff(words.mWord[WORD_STAGE_1_HI_GAIN]);
    ChangeHiGainStg2Coeff(words.mWord[WORD_STAGE_2_HI_GAIN]);
    ChangeHarmonicGainCoeff(words.mWord[WORD_HARMONIC_GAIN]);
    ChangeStg1Clip(words.mWord[WORD_STAGE_1_CLIP_UPPER], words.mWord[WORD_STAGE_1_CLIP_LOWER]);
    ChangeHFTrimCoeff(words.mWord[WORD_HF_TRIM]);
    ChangeInTrimCoeff(words.mWord[WORD_IN_TRIM]);
    ChangeOutTrimCoeff(words.mWord[WORD_OUT_TRIM]);
}

void cPreampModelDriver::ChangeHarmonicGainCoeff(SLONG word)
{
    Write(WORD_HARMONIC_GAIN, word);
}

void cPreampModelDriver::ChangeStg1PolyCoeff(const SLONG* words)
{
    for (UBYTE power = 0; power < 4; ++power)
    {
        // The four words land at places 1 to 4, the x term first, so the caller's array must hold
        // at least four.
        Write(eWord(WORD_STAGE_1_POLY + power), words[power]);
    }
}

void cPreampModelDriver::ChangeHiGainStg1Coeff(SLONG word)
{
    Write(WORD_STAGE_1_HI_GAIN, word);
}

void cPreampModelDriver::ChangeStg1Clip(SLONG upper, SLONG lower)
{
    Write(WORD_STAGE_1_CLIP_UPPER, upper);
    Write(WORD_STAGE_1_CLIP_LOWER, lower);
}

void cPreampModelDriver::ChangeStg2PolyCoeff(const SLONG* words)
{
    for (UBYTE power = 0; power < 4; ++power)
    {
        Write(eWord(WORD_STAGE_2_POLY + power), words[power]);
    }
}

void cPreampModelDriver::ChangeHiGainStg2Coeff(SLONG word)
{
    Write(WORD_STAGE_2_HI_GAIN, word);
}

void cPreampModelDriver::ChangeHFTrimCoeff(SLONG word)
{
    Write(WORD_HF_TRIM, word);
}

void cPreampModelDriver::ChangeInTrimCoeff(SLONG word)
{
    Write(WORD_IN_TRIM, word);
}

void cPreampModelDriver::ChangeOutTrimCoeff(SLONG word)
{
    Write(WORD_OUT_TRIM, word);
}

void cPreampModelDriver::Write(eWord index, SLONG word)
{
    if (mProcessor == nullptr || mAddresses == nullptr)
    {
        return;
    }
    // The index is used unchecked, so it must stay below NUMBER_OF_WORDS. The cast keeps the bits
    // of a negative coefficient.
    mProcessor->WriteCoefficientMemory(mAddresses->mAddress[index], ULONG(word));
}
