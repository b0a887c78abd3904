#pragma once

// The defaults that the input mixer's channel records and the mix mixer's bus
// records share, for the fields both have. Plain functions over a record, for
// any thread; the record's owner guards it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/GainSum.h"
#include "StageBox/Core/MixTypes.h"
#include "StageBox/Core/PanLookup.h"

#include <cstddef>
#include <iterator>

namespace nMixRecordDefaults
{
// The gain of each side of a centred pan.
constexpr SWORD kPanLawCentreGain = -1024;
constexpr UWORD kCentrePan = UWORD(kPanCentrePosition) << 8;

// Every send on at no level with a centred pan, the main level off and panned
// to the centre with nothing in the centre or surround buses, both image
// controls and the LCR settings at rest, no LFE send and the rest at 0 dB.
// The caller has cleared the record, and sets the fields only it has.
template <typename tRecord>
void ResetSendsAndImage(tRecord& r)
{
    for (size_t m = 0; m < std::size(r.mAuxOn); ++m)
    {
        r.mAuxOn[m] = true;
        r.mAuxGain[m].SetAtOnce(nGainSum::kOff);
        r.mAuxPanLeftGain[m] = kPanLawCentreGain;
        r.mAuxPanRightGain[m] = kPanLawCentreGain;
        r.mAuxPan[m].SetAtOnce(kCentrePan);
        r.mMatrixOn[m] = true;
        r.mMatrixGain[m].SetAtOnce(nGainSum::kOff);
        r.mMatrixPanLeftGain[m] = kPanLawCentreGain;
        r.mMatrixPanRightGain[m] = kPanLawCentreGain;
        r.mMatrixPan[m].SetAtOnce(kCentrePan);
    }
    r.mMainGain.SetAtOnce(nGainSum::kOff);
    r.mMainLeftGain = kPanLawCentreGain;
    r.mMainRightGain = kPanLawCentreGain;
    r.mMainCentreGain = nGainSum::kOff;
    r.mMainSurroundLeftGain = nGainSum::kOff;
    r.mMainSurroundRightGain = nGainSum::kOff;
    r.mImageControl1.SetAtOnce(kCentrePan);
    r.mImageControl2.SetAtOnce(0);
    r.mLCRMode = LCR_MODE_PAN_THROUGH_CENTRE;
    r.mDivergence = 0x4AFF;
    r.mLFESend = nGainSum::kOff;
    r.mNonLFELevel = 0;
}
} // namespace nMixRecordDefaults
