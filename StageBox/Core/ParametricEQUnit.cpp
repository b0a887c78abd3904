#include "StageBox/Core/ParametricEQUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/PEQBandDesign.h"
#include "StageBox/Core/PEQWidthTable.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/StoredBytes.h"

#include <cstring>
#include <vector>

using namespace nPEQBand;

namespace
{
// The stored blocks' sizes per band, in allocation order after the global bypass.
enum eStoredPiece : UBYTE
{
    STORED_GAINS = 0,
    STORED_FREQUENCIES,
    STORED_WIDTHS,
    STORED_TYPES,
    STORED_Q_TYPES,
    STORED_BAND_BYPASSES,
    STORED_COEFFICIENTS,
    NUMBER_OF_STORED_PIECES,
};
constexpr size_t kPieceBytesPerBand[NUMBER_OF_STORED_PIECES] = {2, 2, 2, 4, 1, 1, 20};
static_assert(STORED_BAND_BYPASSES - STORED_GAINS + 1 == kStoredBlocks, "the settings lie in the shared layout");

// One band's normal range: a band count, the bands it covers and the words.
struct sFrequencyRange
{
    UBYTE mBandCount;
    UBYTE mFirstBand;
    UBYTE mLastBand;
    UWORD mLower;
    UWORD mUpper;
};
constexpr sFrequencyRange kFrequencyRanges[] = {
    {1, 0, 0, 10699, 41314},   {2, 0, 0, 10699, 47406},   {2, 1, 1, 22611, 56622},   {3, 0, 0, 10699, 26007},
    {3, 1, 1, 14420, 36707},   {3, 2, 2, 32098, 54709},   {4, 0, 0, 10699, 26007},   {4, 1, 1, 14420, 36707},
    {4, 2, 2, 32098, 54709},   {4, 3, 3, 41314, 56622},   {6, 0, 1, 10699, 30615},   {6, 2, 3, 19915, 39831},
    {6, 4, 5, 36707, 56622},   {8, 0, 1, 10699, 30615},   {8, 2, 3, 19915, 39831},   {8, 4, 7, 36707, 56622},
    {12, 0, 11, 10699, 56622},
};

// Default band frequencies by band count.
constexpr UWORD kFourBandFrequencies[4] = {18327, 26007, 42798, 52014};
constexpr UWORD kTwelveBandFrequencies[12] = {14420, 18327, 22611, 28243, 32665, 39831,
                                              29873, 49643, 52014, 53758, 54709, 55921};

// The normal range of a band of a filter of bands; null for a band count without ranges (traced).
const sFrequencyRange* FindFrequencyRange(UBYTE bands, UBYTE band)
{
    for (const sFrequencyRange& range : kFrequencyRanges)
    {
        if (range.mBandCount == bands && band >= range.mFirstBand && band <= range.mLastBand)
        {
            return &range;
        }
    }
    DEBUG_ERR_TRACE("Unknown number of bands");
    return nullptr;
}

using nStoredBytes::ReadAt;
using nStoredBytes::WriteAt;
} // namespace

// Where the unit's stored blocks lie: in the storage image, or in ordinary memory when the storage
// gave none (settings then last only this run).
struct cParametricEQUnit::sStored
{
    UBYTE* mBeginSentinel = nullptr;
    UBYTE* mBypass = nullptr;
    UBYTE* mPieces[NUMBER_OF_STORED_PIECES] = {};
    UBYTE* mEndSentinel = nullptr;
    std::vector<UBYTE> mUnkept;
};

cParametricEQUnit::cParametricEQUnit(const char* name, cParametricEQDriver* driver,
                                     cNonVolatileStorageManager& storage,
                                     const sParametricEQConstruction& construction)
    : cAudioObject(name, NumberOfParameters(construction.mBands), false), mDriver(driver),
      mConstruction(construction), mBands(construction.mBands), mStored(new sStored())
{
    TakeStorage(storage);
    const bool sentinelsCorrect = storage.AreSentinelsCorrect(
        reinterpret_cast<UWORD*>(mStored->mBeginSentinel), SENTINEL_BEGINNING,
        reinterpret_cast<UWORD*>(mStored->mEndSentinel), SENTINEL_END, GetName());
    if (sentinelsCorrect && !mConstruction.mForceDefaults)
    {
        WriteBypassFlag();
        WriteAllBands();
    }
    else
    {
        LoadDefaults();
        WriteAt<UWORD>(mStored->mBeginSentinel, 0, SENTINEL_BEGINNING);
        WriteAt<UWORD>(mStored->mEndSentinel, 0, SENTINEL_END);
    }
    mAllowFullRange = false;
    if (!mConstruction.mAttributeSetName.empty())
    {
        // The attributes object tells every EQ of its family whether the full range is allowed.
        cAudioDriver::QueueLinkCommand(mConstruction.mAttributeSetName.c_str(), kBypassParameter, GetName(),
                                       kFullRangeParameter, false, true, false);
    }
    // Whatever the loading did, a fresh block starts untracked and unchanged.
    mStoreTracking = cCurrentStoreTracking(false);
}

cParametricEQUnit::~cParametricEQUnit()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cParametricEQUnit::TakeStorage(cNonVolatileStorageManager& storage)
{
    sStored& stored = *mStored;
    stored.mBeginSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    stored.mBypass = storage.AllocateBBSRAM(1);
    bool given = stored.mBeginSentinel != nullptr && stored.mBypass != nullptr;
    for (UBYTE piece = 0; piece < NUMBER_OF_STORED_PIECES; ++piece)
    {
        stored.mPieces[piece] = storage.AllocateBBSRAM(kPieceBytesPerBand[piece] * mBands);
        given = given && stored.mPieces[piece] != nullptr;
    }
    stored.mEndSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    given = given && stored.mEndSentinel != nullptr;
    if (given)
    {
        return;
    }
    DEBUG_ERR_TRACE("No storage for %s: its settings are not kept", GetName());
    size_t total = 2 * sizeof(UWORD) + 1;
    for (size_t bytes : kPieceBytesPerBand)
    {
        total += bytes * mBands;
    }
    stored.mUnkept.assign(total, 0);
    UBYTE* next = stored.mUnkept.data();
    stored.mBeginSentinel = next;
    next += sizeof(UWORD);
    stored.mBypass = next++;
    for (UBYTE piece = 0; piece < NUMBER_OF_STORED_PIECES; ++piece)
    {
        stored.mPieces[piece] = next;
        next += kPieceBytesPerBand[piece] * mBands;
    }
    stored.mEndSentinel = next;
}

// ---------------------------------------------------------------- stored values

bool cParametricEQUnit::IsBypassed() const
{
    return *mStored->mBypass != 0;
}
SWORD cParametricEQUnit::GetGain(UBYTE band) const
{
    return ReadAt<SWORD>(mStored->mPieces[STORED_GAINS], band);
}
UWORD cParametricEQUnit::GetFrequency(UBYTE band) const
{
    return ReadAt<UWORD>(mStored->mPieces[STORED_FREQUENCIES], band);
}
UWORD cParametricEQUnit::GetWidthIndex(UBYTE band) const
{
    return ReadAt<UWORD>(mStored->mPieces[STORED_WIDTHS], band);
}
ULONG cParametricEQUnit::GetType(UBYTE band) const
{
    return ReadAt<ULONG>(mStored->mPieces[STORED_TYPES], band);
}
UBYTE cParametricEQUnit::GetQType(UBYTE band) const
{
    return mStored->mPieces[STORED_Q_TYPES][band];
}
bool cParametricEQUnit::IsBandBypassed(UBYTE band) const
{
    return mStored->mPieces[STORED_BAND_BYPASSES][band] != 0;
}
SLONG cParametricEQUnit::GetCoefficient(UBYTE band, UBYTE word) const
{
    return ReadAt<SLONG>(mStored->mPieces[STORED_COEFFICIENTS], size_t(band) * kCoefficientsPerBand + word);
}

void cParametricEQUnit::SetBypass(bool bypassed)
{
    *mStored->mBypass = BoolToUBYTE(bypassed);
}
void cParametricEQUnit::SetGain(UBYTE band, SWORD gain)
{
    WriteAt<SWORD>(mStored->mPieces[STORED_GAINS], band, gain);
}
void cParametricEQUnit::SetFrequency(UBYTE band, UWORD frequency)
{
    WriteAt<UWORD>(mStored->mPieces[STORED_FREQUENCIES], band, frequency);
}
void cParametricEQUnit::SetWidthIndex(UBYTE band, UWORD width)
{
    WriteAt<UWORD>(mStored->mPieces[STORED_WIDTHS], band, width);
}
void cParametricEQUnit::SetType(UBYTE band, ULONG type)
{
    WriteAt<ULONG>(mStored->mPieces[STORED_TYPES], band, type);
}
void cParametricEQUnit::SetQType(UBYTE band, UBYTE qType)
{
    mStored->mPieces[STORED_Q_TYPES][band] = qType;
}
void cParametricEQUnit::SetBandBypass(UBYTE band, bool bypassed)
{
    mStored->mPieces[STORED_BAND_BYPASSES][band] = BoolToUBYTE(bypassed);
}
void cParametricEQUnit::SetCoefficient(UBYTE band, UBYTE word, SLONG value)
{
    WriteAt<SLONG>(mStored->mPieces[STORED_COEFFICIENTS], size_t(band) * kCoefficientsPerBand + word, value);
}

sSettings cParametricEQUnit::GetBandSettings(UBYTE band) const
{
    return ReadStored(&mStored->mPieces[STORED_GAINS], band);
}

void cParametricEQUnit::SetBandSettings(UBYTE band, const sSettings& settings)
{
    WriteStored(&mStored->mPieces[STORED_GAINS], band, settings);
}

// ---------------------------------------------------------------- coefficients

void cParametricEQUnit::RefreshBand(UBYTE band, bool useDefaultWidth)
{
    const double gain = GetGain(band) / 256.0;
    const double frequency = UWORDToFreq(GetFrequency(band));
    const double width =
        useDefaultWidth ? kDefaultWidth : PEQWidthOfIndex(GetWidthIndex(band));
    double c[5] = {};
    const sDesign design{mConstruction.mDivisor, mConstruction.mSamplePeriod, mConstruction.mSampleRate};
    const bool flat = (IsBypassed() || IsBandBypassed(band)) && !mConstruction.mHardwareBypassFlag;
    const bool computed = flat ? DesignFlatResponse(design, GetType(band), frequency, width, c)
                               : DesignCoefficients(design, GetType(band), GetQType(band), gain, frequency, width, c);
    // A type with no design (a notch, an unknown type) keeps the words it had.
    if (!computed)
    {
        return;
    }
    for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
    {
        SetCoefficient(band, word, CoefficientToWord(c[word], mConstruction.mCoefficientScale));
    }
}

void cParametricEQUnit::WriteBand(UBYTE band)
{
    if (mConstruction.mEnabled && mDriver != nullptr)
    {
        SLONG words[kCoefficientsPerBand];
        for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
        {
            words[word] = GetCoefficient(band, word);
        }
        mDriver->UpdateCoefficients(band, words);
    }
}

void cParametricEQUnit::WriteAllBands()
{
    for (UBYTE band = 0; band < mBands; ++band)
    {
        WriteBand(band);
    }
}

void cParametricEQUnit::WriteBypassFlag()
{
    if (mConstruction.mHardwareBypassFlag && mDriver != nullptr)
    {
        mDriver->SetLPFBypassState(IsBypassed());
    }
}

void cParametricEQUnit::RecalculateBandAndUpdate(UBYTE band)
{
    RefreshBand(band, false);
    WriteBand(band);
    InformBandData(band);
}

// ---------------------------------------------------------------- defaults and ranges

void cParametricEQUnit::LoadDefaults()
{
    mStoreTracking.MarkChanged();
    SetBypass(mBands < 3);
    for (UBYTE band = 0; band < mBands; ++band)
    {
        SetGain(band, 0);
        SetWidthIndex(band, kDefaultWidthIndex);
        SetQType(band, 0);
        SetBandBypass(band, false);
        switch (mBands)
        {
        case 1:
            SetType(band, mConstruction.mHardwareBypassFlag ? nPEQ::LPASS : nPEQ::HPASS);
            SetFrequency(band, mConstruction.mHardwareBypassFlag ? 52014 : 21398);
            break;
        case 2:
            SetType(band, band == 0 ? nPEQ::HPASS : nPEQ::LPASS);
            SetFrequency(band, band == 0 ? 16791 : 56622);
            break;
        case 4:
            SetType(band, nPEQ::BELL);
            SetFrequency(band, kFourBandFrequencies[band]);
            break;
        case 12:
            SetType(band, nPEQ::BELL);
            SetFrequency(band, kTwelveBandFrequencies[band]);
            break;
        default:
            DEBUG_ERR_TRACE("Unknown number of bands");
            break;
        }
        RefreshBand(band, true);
    }
    WriteBypassFlag();
    WriteAllBands();
    InformObjectsOfNewSettings();
}

UWORD cParametricEQUnit::GetFrequencyRangesLower(UBYTE band) const
{
    const sFrequencyRange* range = band < mBands ? FindFrequencyRange(mBands, band) : nullptr;
    return range != nullptr ? range->mLower : 0;
}

UWORD cParametricEQUnit::GetFrequencyRangesUpper(UBYTE band) const
{
    const sFrequencyRange* range = band < mBands ? FindFrequencyRange(mBands, band) : nullptr;
    return range != nullptr ? range->mUpper : 0;
}

void cParametricEQUnit::SetAllowFullFreqRange(const cJVNetMessage& message)
{
    if (mBands != 4 && mBands != 12)
    {
        DEBUG_ERR_TRACE("Setting Full Freq Range for != 4 band PEQ");
        return;
    }
    if (!TakeFullRangeFlag(message, GetName(), mAllowFullRange))
    {
        return;
    }
    const bool allow = mAllowFullRange;
    for (UBYTE band = 0; band < mBands; ++band)
    {
        if (allow)
        {
            InformFrequencyRange(band, kFullRangeLower, kFullRangeUpper);
        }
        else
        {
            SetNormalFrequencyRange(band);
        }
    }
}

void cParametricEQUnit::SetNormalFrequencyRange(UBYTE band)
{
    const UWORD lower = GetFrequencyRangesLower(band);
    const UWORD upper = GetFrequencyRangesUpper(band);
    InformFrequencyRange(band, lower, upper);
    const UWORD frequency = GetFrequency(band);
    const UWORD clamped = ClampFrequency(frequency, lower, upper);
    if (clamped == frequency)
    {
        return;
    }
    mStoreTracking.MarkChanged();
    SetFrequency(band, clamped);
    InformWord(BandParameter(BAND_FREQUENCY, band), clamped);
    RecalculateBandAndUpdate(band);
}

// ---------------------------------------------------------------- messages

void cParametricEQUnit::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        mStoreTracking.SetTracking(message, GetName());
        return;
    case kBypassParameter:
        HandleBypass(message);
        return;
    case kFullDataParameter:
        HandleFullData(message);
        return;
    case kFullRangeParameter:
        SetAllowFullFreqRange(message);
        return;
    default:
        break;
    }
    if (method >= kFirstBandParameter && method < BandParameter(BAND_FREQUENCY_RANGE, 0))
    {
        const UWORD offset = UWORD(method - kFirstBandParameter);
        const auto parameter = eBandParameter(offset / mBands);
        const auto band = UBYTE(offset % mBands);
        if (parameter == BAND_FULL_DATA)
        {
            HandleBandFullData(message, band);
        }
        else
        {
            HandleBandValue(message, parameter, band);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cParametricEQUnit::HandleBypass(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (bypassed == IsBypassed())
    {
        return;
    }
    mStoreTracking.MarkChanged();
    SetBypass(bypassed);
    WriteBypassFlag();
    for (UBYTE band = 0; band < mBands; ++band)
    {
        RefreshBand(band, false);
    }
    WriteAllBands();
    InformObjectsOfNewSettings();
}

void cParametricEQUnit::HandleFullData(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, FullDataLength(), GetName()))
    {
        return;
    }
    mStoreTracking.MarkChanged();
    const bool wasBypassed = IsBypassed();
    SetBypass(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    for (UBYTE band = 0; band < mBands; ++band)
    {
        ReadBandBlock(message, 1 + kBandBlockLength * band, band);
    }
    if (wasBypassed != IsBypassed())
    {
        WriteBypassFlag();
    }
    WriteAllBands();
    InformOtherObjects(message);
}

void cParametricEQUnit::HandleBandFullData(const cJVNetMessage& message, UBYTE band)
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("Band out of range: %d", int(band));
        return;
    }
    if (!cAudioDriver::HasPayload(message, kBandBlockLength, GetName()))
    {
        return;
    }
    InformOtherObjects(message);
    mStoreTracking.MarkChanged();
    ReadBandBlock(message, 0, band);
    WriteBand(band);
}

void cParametricEQUnit::HandleBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band)
{
    ULONG value = 0;
    if (!ReadValue(message, parameter, GetName(), value))
    {
        return;
    }
    // Even a value that is already there counts as a change for the scene manager.
    mStoreTracking.MarkChanged();
    sSettings settings = GetBandSettings(band);
    if (value != GetValue(settings, parameter))
    {
        SetValue(settings, parameter, value);
        SetBandSettings(band, settings);
        RecalculateBandAndUpdate(band);
    }
}

// ---------------------------------------------------------------- full data

void cParametricEQUnit::AppendBandBlock(cJVNetMessage& message, UBYTE band) const
{
    AppendSettings(message, GetBandSettings(band));
    for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
    {
        message.AppendDataBufferSLONG(GetCoefficient(band, word));
    }
}

void cParametricEQUnit::ReadBandBlock(const cJVNetMessage& message, int offset, UBYTE band)
{
    SetBandSettings(band, ReadSettings(message, offset));
    for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
    {
        SetCoefficient(band, word, message.GetDataBufferSLONG(offset + kSettingsLength + 4 * word));
    }
}

void cParametricEQUnit::PackageSettings(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    for (UBYTE band = 0; band < mBands; ++band)
    {
        AppendBandBlock(message, band);
    }
}

void cParametricEQUnit::InformObjectsOfNewSettings()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kFullDataParameter);
    PackageSettings(inform);
    InformOtherObjects(inform);
}

void cParametricEQUnit::InformBandData(UBYTE band)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), BandParameter(BAND_FULL_DATA, band));
    AppendBandBlock(inform, band);
    InformOtherObjects(inform);
}

void cParametricEQUnit::InformFrequencyRange(UBYTE band, UWORD lower, UWORD upper)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), BandParameter(BAND_FREQUENCY_RANGE, band));
    AppendFrequencyRange(inform, lower, upper);
    InformOtherObjects(inform);
}

void cParametricEQUnit::InformWord(UWORD method, UWORD value)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), method);
    inform.AppendDataBufferUWORD(value);
    InformOtherObjects(inform);
}

void cParametricEQUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    const UWORD firstRange = BandParameter(BAND_FREQUENCY_RANGE, 0);
    if (sourceMethod == kFullDataParameter)
    {
        PackageSettings(answer);
    }
    else if (sourceMethod >= firstRange && sourceMethod < firstRange + mBands)
    {
        const auto band = UBYTE(sourceMethod - firstRange);
        AppendFrequencyRange(answer, mAllowFullRange ? kFullRangeLower : GetFrequencyRangesLower(band),
                             mAllowFullRange ? kFullRangeUpper : GetFrequencyRangesUpper(band));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}

// ---------------------------------------------------------------- status

void cParametricEQUnit::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(CURRENT_PEQ_VERSION);
    for (UBYTE band = 0; band < mBands; ++band)
    {
        for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
        {
            reply.AppendDataBufferSLONG(GetCoefficient(band, word));
        }
        AppendStatusSettings(reply, GetBandSettings(band));
    }
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
}

void cParametricEQUnit::GetStatus(const cJVNetMessage& request)
{
    cCurrentStoreTracking::AnswerStatus(request, GetHandle(), [this](cJVNetMessage& reply) { AppendStatus(reply); });
}

void cParametricEQUnit::UpdateCurrentStore(const cJVNetMessage& request)
{
    mStoreTracking.AnswerUpdate(request, GetHandle(), [this](cJVNetMessage& reply) { AppendStatus(reply); });
}

bool cParametricEQUnit::SetStatusBand(const cJVNetMessage& message, UBYTE band, bool recompute, bool& wordsChanged)
{
    const int at = 1 + kBandBlockLength * band;
    bool differs = false;
    wordsChanged = false;
    if (!recompute)
    {
        for (UBYTE word = 0; word < kCoefficientsPerBand; ++word)
        {
            const SLONG value = message.GetDataBufferSLONG(at + 4 * word);
            if (value != GetCoefficient(band, word))
            {
                SetCoefficient(band, word, value);
                wordsChanged = true;
            }
        }
    }
    const sSettings settings = ReadStatusSettings(message, at + 4 * kCoefficientsPerBand);
    differs = settings != GetBandSettings(band);
    SetBandSettings(band, settings);
    return differs;
}

void cParametricEQUnit::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version < 1 || version > CURRENT_PEQ_VERSION)
    {
        DEBUG_ERR_TRACE("PEQ - Mismatch version numbers: %d", int(version));
        return;
    }
    if (!cAudioDriver::HasPayload(message, StatusLength(), GetName()))
    {
        return;
    }
    const bool recompute = version != CURRENT_PEQ_VERSION && mConstruction.mRecomputeOlderStatus;
    bool differs = false;
    std::vector<bool> wordsChanged(mBands, false);
    for (UBYTE band = 0; band < mBands; ++band)
    {
        bool changed = false;
        differs = SetStatusBand(message, band, recompute, changed) || differs;
        wordsChanged[band] = changed;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(1 + kBandBlockLength * mBands));
    if (bypassed != IsBypassed())
    {
        differs = true;
        SetBypass(bypassed);
        WriteBypassFlag();
    }
    for (UBYTE band = 0; band < mBands; ++band)
    {
        if (recompute)
        {
            RecalculateBandAndUpdate(band);
        }
        else if (wordsChanged[band])
        {
            WriteBand(band);
            differs = true;
        }
    }
    if (differs)
    {
        InformObjectsOfNewSettings();
    }
    mStoreTracking.MarkChanged();
}
