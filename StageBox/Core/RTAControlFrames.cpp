// Raw analyser frames into the smoothed bands and the sonogram bands: the
// blanking after a channel change, restarts, and attack/decay smoothing on
// the wire words.
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/RTAControlNetObject.h"

// A smaller weight makes a smaller coefficient and so a slower band: band 0 moves at a tenth of
// the set rate, and from band 30 up the weight is 1.0 and damping has no effect.
const double cRTAControlNetObject::RTA_FREQUENCY_WEIGHTS[nRTA::kNumberOfBands] = {
    0.1,  0.11, 0.12, 0.135, 0.15, 0.16, 0.17, 0.185, 0.2, 0.225, 0.25, 0.28, 0.31, 0.34, 0.37, 0.41,
    0.45, 0.49, 0.54, 0.59,  0.65, 0.71, 0.78, 0.84,  0.9, 0.925, 0.95, 0.96, 0.97, 0.98, 1.0,  1.0,
    1.0,  1.0,  1.0,  1.0,   1.0,  1.0,  1.0,  1.0,   1.0, 1.0,   1.0,  1.0,  1.0,  1.0,  1.0,  1.0,
    1.0,  1.0,  1.0,  1.0,   1.0,  1.0,  1.0,  1.0,   1.0, 1.0,   1.0,  1.0,  1.0};

namespace
{
// One smoothing step on wire words, truncated toward zero.
UWORD Blend(UWORD from, UWORD to, float coefficient)
{
    // Coefficient 0 keeps from and 1 gives to. Truncation stops a rise slightly short: at 0.25,
    // 1000 towards 1003 gives 1000.75 and stays at 1000, while 1000 towards 1004 gives 1001.
    return UWORD(float(from) * (1.0f - coefficient) + coefficient * float(to));
}
} // namespace

// True while the frame is still to be blanked; the last counted frame is loaded directly.
bool cRTAControlNetObject::AdvanceBlanking()
{
    if (!mBlanking)
    {
        return false;
    }
    // A countdown of 3 blanks two frames and loads the third. It must be at least 1 when blanking
    // starts, as the decrement comes before the test.
    if (--mBlankingCountdown == 0)
    {
        mBlanking = false;
        mLoadDirectly = true;
        mBlankNextFrame = false;
        return false;
    }
    mBlankNextFrame = true;
    return true;
}

void cRTAControlNetObject::LoadRawFrame(bool sonogramReset)
{
    sRTAProcessedMeterData& processed = mMeterData.mProcessedData;
    for (UBYTE i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        processed.mBands[i].SetAllBandData(mRawData.mBands[i]);
        mSonogramData.mBandGain[i] = mRawData.mBands[i];
    }
    processed.mSignalLevel = mRawData.mLevels[0];
    // Works on the bands just written, so it has to follow the loop.
    processed.CalculateDominantBands();
    mSonogramData.mReset = sonogramReset;
}

void cRTAControlNetObject::BlankFrame()
{
    mMeterData.mProcessedData.ResetData();
    mSonogramData.ResetData();
}

void cRTAControlNetObject::SmoothFrame()
{
    const sRTAControlData& control = GetControlData();
    sRTAProcessedMeterData& processed = mMeterData.mProcessedData;
    for (UBYTE i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        // The sonogram takes the raw gain; only the processed bands are smoothed.
        mSonogramData.mBandGain[i] = mRawData.mBands[i];
        const float weight = control.mLFDamping ? float(RTA_FREQUENCY_WEIGHTS[i]) : 1.0f;
        const float attack = control.mRMSAttackAlphaValue * weight;
        const float decay = control.mRMSDecayAlphaValue * weight;
        const float peak = control.mPeakAlphaValue * weight;
        const UWORD x = GainToUWORD(mRawData.mBands[i]);
        sRTABandData& band = processed.mBands[i];

        const UWORD rms = GainToUWORD(band.mRMS);
        band.mRMS = UWORDToGain(Blend(rms, x, x > rms ? attack : decay));
        const UWORD held = GainToUWORD(band.mPeak);
        // The peak follows a rise at once and falls by blending: with 2000 held and a coefficient
        // of 0.25, an input of 3000 gives 3000 and an input of 1000 gives 1750. The maximum below
        // has no decay at all.
        band.mPeak = UWORDToGain(x > held ? x : Blend(held, x, peak));
        const UWORD highest = GainToUWORD(band.mMax);
        band.mMax = UWORDToGain(x > highest ? x : highest);
    }
    processed.mSignalLevel = mRawData.mLevels[0];
    processed.CalculateDominantBands();
    mSonogramData.mReset = false;
}

void cRTAControlNetObject::ProcessRTAMeterData()
{
    // Runs before the choice below because it sets the flags tested there. A requested reset comes
    // first, even during blanking, and also uses up a pending direct load. After blanking, the
    // direct load keeps the bands from climbing slowly out of the blanked values.
    AdvanceBlanking();
    if (mResetRequested)
    {
        mResetRequested = false;
        mLoadDirectly = false;
        LoadRawFrame(mSonogramReset);
        mSonogramReset = false;
    }
    else if (mBlankNextFrame)
    {
        mBlankNextFrame = false;
        BlankFrame();
    }
    else if (mLoadDirectly)
    {
        mLoadDirectly = false;
        LoadRawFrame(false);
    }
    else
    {
        SmoothFrame();
    }
    SendFrames();
}

void cRTAControlNetObject::SendFrames()
{
    UWORD position = 0;
    mFrameMessage.SetLength(0);
    mFrameMessage.mMethod = COMBINED_METER_DATA;
    mMeterData.PackMessage(mFrameMessage, position);
    InformLeavingOut(mFrameMessage, 0xFFFF, 0xFFFF);

    // The same message object carries both frames, so the position and length start again from
    // zero; otherwise the sonogram data would follow the meter data.
    position = 0;
    mFrameMessage.SetLength(0);
    mFrameMessage.mMethod = SONOGRAM_METER_DATA;
    mSonogramData.PackMessage(mFrameMessage, position);
    InformLeavingOut(mFrameMessage, 0xFFFF, 0xFFFF);
}
