/*
 * Holds the graph's band values as atomics and moves them between the interface and the net
 * object. The Write methods only store, while the Update methods exchange the value and emit a
 * signal if it differed. Band access goes through Band(), which checks the index, and the values
 * shared by all bands are accessed directly. The constructor makes the net object last and
 * DestroyDriver() takes it away, after which linking fails but reading and writing values still
 * work.
 */
#include "QtGUIComponents/qml/PEQDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <utility>

namespace
{
// Runs in the constructor's initializer list, so the corrected count is what sizes the array and
// what the net object is given.
UBYTE ValidBandCount(UBYTE bands, const char* name)
{
    if (bands == 0)
    {
        DEBUG_ERR_TRACE("PEQ graph driver %s made with no band: one band instead", name != nullptr ? name : "");
        return 1;
    }
    return bands;
}

// Stores a value that differs from the held one; true when it did.
template <typename tValue>
bool StoreChanged(std::atomic<tValue>& held, tValue value)
{
    // The exchange stores the value and returns the previous one in a single step, so no other
    // thread's store can slip in between compare and store. Holding 5, a value of 5 returns false
    // and 7 returns true. Relaxed order suffices for a lone value, but it promises nothing about
    // the order in which other fields are seen.
    return held.exchange(value, std::memory_order_relaxed) != value;
}
} // namespace

// mBands is declared before mBand and so is initialized first; swapping the declarations would
// size the array from an unset count.
cPEQDriver::cPEQDriver(const char* name, UBYTE bands, QObject* parent)
    : cPEQDriverInterface(parent), mBands(ValidBandCount(bands, name)), mBand(new sBand[mBands])
{
    cSyscallMessagesPollLocker pollLock;
    // Made in the body, once the bands and the shared values exist, because the net object
    // receives this driver and may use them.
    mAudioObject = new cPEQNetObject2(name != nullptr ? name : "", this, mBands);
}

cPEQDriver::~cPEQDriver()
{
    // Done here, while the bands are still alive: members are destroyed only after this body, and
    // the net object must be gone by then.
    DestroyDriver();
}

cPEQNetObject2* cPEQDriver::GetNetObject() const
{
    // The cast holds because the constructor stores nothing but a cPEQNetObject2 in mAudioObject.
    return static_cast<cPEQNetObject2*>(mAudioObject);
}

bool cPEQDriver::LinkBypass(const char* name, UWORD parameter, UBYTE remove)
{
    cPEQNetObject2* const object = GetNetObject();
    if (object == nullptr)
    {
        DEBUG_ERR_TRACE("PEQ graph driver already destroyed: bypass of %s not linked", name != nullptr ? name : "");
        return false;
    }
    return object->LinkBypass(name, parameter, remove);
}

bool cPEQDriver::LinkBand(UBYTE band, const char* name, UWORD bypass, UWORD freqRange, UWORD freq, UWORD width,
                          UWORD gain, UWORD type, UWORD hpfType, UWORD lpfType, UWORD bandPass, UWORD bandPassFreq,
                          UBYTE remove, bool bypassDefault, UWORD freqRangeMinDefault, UWORD freqRangeMaxDefault,
                          UWORD freqDefault, UWORD widthDefault, GAIN gainDefault, UBYTE typeDefault,
                          UBYTE hpfTypeDefault, UBYTE lpfTypeDefault, bool bandPassDefault, UWORD bandPassFreqDefault)
{
    cPEQNetObject2* const object = GetNetObject();
    if (object == nullptr)
    {
        DEBUG_ERR_TRACE("PEQ graph driver already destroyed: band %d of %s not linked", int(band),
                        name != nullptr ? name : "");
        return false;
    }
    // Both aggregates are filled by position, and many neighbours share a type, so two swapped
    // values would compile without complaint. Keep the order in step with the struct declarations.
    const cPEQNetObject2::sBandParameters parameters{bypass, freqRange, freq,    width,    gain,
                                                     type,   hpfType,   lpfType, bandPass, bandPassFreq};
    const cPEQNetObject2::sBandDefaults defaults{bypassDefault, freqRangeMinDefault, freqRangeMaxDefault, freqDefault,
                                                 widthDefault,  gainDefault,         typeDefault,         hpfTypeDefault,
                                                 lpfTypeDefault, bandPassDefault,    bandPassFreqDefault};
    return object->LinkBand(band, name, parameters, remove, defaults);
}

void cPEQDriver::DestroyDriver()
{
    // Lets the destructor follow an explicit call: the second pass returns before it takes the
    // poll lock.
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

const cPEQDriver::sBand* cPEQDriver::Band(UBYTE band) const
{
    // Valid indices run from 0 to mBands - 1: with 3 bands, 2 is the last one accepted and 3 is
    // traced and gives null.
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("PEQ graph driver band %d out of %d", int(band), int(mBands));
        return nullptr;
    }
    return &mBand[band];
}

cPEQDriver::sBand* cPEQDriver::Band(UBYTE band)
{
    // The inner cast selects the const overload; without it this method would call itself forever.
    // Dropping const afterwards is sound, since the object was not const to begin with.
    return const_cast<sBand*>(static_cast<const cPEQDriver*>(this)->Band(band));
}

template <typename tValue>
tValue cPEQDriver::ReadField(UBYTE band, std::atomic<tValue> sBand::*field) const
{
    const sBand* const b = Band(band);
    // tValue(0) is false for the bypass flag, so a caller cannot tell a missing band from a stored
    // zero except by the trace.
    return b != nullptr ? (b->*field).load(std::memory_order_relaxed) : tValue(0);
}

template <typename tValue>
void cPEQDriver::WriteField(UBYTE band, std::atomic<tValue> sBand::*field, tValue value)
{
    // A null band has already been traced by Band(), so the value is simply dropped.
    if (sBand* const b = Band(band))
    {
        (b->*field).store(value, std::memory_order_relaxed);
    }
}

template <typename tValue, typename tAnnounce>
void cPEQDriver::UpdateField(UBYTE band, std::atomic<tValue> sBand::*field, tValue value, tAnnounce&& announce)
{
    // The null test comes first, so nothing is dereferenced or announced for a band that does not
    // exist.
    sBand* const b = Band(band);
    if (b != nullptr && StoreChanged(b->*field, value))
    {
        nDriverSignals::Emit(this, std::forward<tAnnounce>(announce));
    }
}

GAIN cPEQDriver::ReadBandGain(UBYTE band) const
{
    return ReadField(band, &sBand::mGain);
}

UWORD cPEQDriver::ReadBandFreq(UBYTE band) const
{
    return ReadField(band, &sBand::mFreq);
}

UWORD cPEQDriver::ReadBandWidthIndex(UBYTE band) const
{
    return ReadField(band, &sBand::mWidth);
}

UBYTE cPEQDriver::ReadBandEQType(UBYTE band) const
{
    return ReadField(band, &sBand::mType);
}

UWORD cPEQDriver::ReadBandFreqRangeMin(UBYTE band) const
{
    return ReadField(band, &sBand::mRangeMin);
}

UWORD cPEQDriver::ReadBandFreqRangeMax(UBYTE band) const
{
    return ReadField(band, &sBand::mRangeMax);
}

bool cPEQDriver::ReadBandBypassed(UBYTE band) const
{
    return ReadField(band, &sBand::mBypassed);
}

void cPEQDriver::WriteBandGain(UBYTE BandIndex, GAIN Gain)
{
    WriteField(BandIndex, &sBand::mGain, Gain);
}

void cPEQDriver::WriteBandFreq(UBYTE BandIndex, UWORD Freq)
{
    WriteField(BandIndex, &sBand::mFreq, Freq);
}

void cPEQDriver::WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex)
{
    WriteField(BandIndex, &sBand::mWidth, WidthIndex);
}

void cPEQDriver::WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    // Two independent stores: a reader on another thread may see the new minimum beside the old
    // maximum for a moment. A band out of range is traced twice, once for each store.
    WriteField(BandIndex, &sBand::mRangeMin, FreqMin);
    WriteField(BandIndex, &sBand::mRangeMax, FreqMax);
}

void cPEQDriver::WriteBandEQType(UBYTE BandIndex, UBYTE Type)
{
    WriteField(BandIndex, &sBand::mType, Type);
}

void cPEQDriver::WriteBandBypassed(UBYTE BandIndex, bool Bypass)
{
    WriteField(BandIndex, &sBand::mBypassed, Bypass);
}

void cPEQDriver::WriteBandPassFreq(UWORD BandPassFreq)
{
    // One value for the whole graph, so there is no band index to check.
    mBandPassFreq.store(BandPassFreq, std::memory_order_relaxed);
}

void cPEQDriver::WriteBandPass(bool BandPass)
{
    mBandPass.store(BandPass, std::memory_order_relaxed);
}

void cPEQDriver::WriteFullyBypassed(bool Bypass)
{
    mFullyBypassed.store(Bypass, std::memory_order_relaxed);
}

void cPEQDriver::WriteBandHPFType(UBYTE HPFType)
{
    mHPFType.store(HPFType, std::memory_order_relaxed);
}

void cPEQDriver::WriteBandLPFType(UBYTE LPFType)
{
    mLPFType.store(LPFType, std::memory_order_relaxed);
}

void cPEQDriver::UpdateBandGain(UBYTE band, GAIN gain)
{
    // The announcement may run later from a queue, so band and gain are captured by value. A gain
    // that WriteBandGain has already stored raises no signal when it comes back: with 256 held, an
    // update to 256 changes nothing, while one to 512 is announced.
    UpdateField(band, &sBand::mGain, gain, [this, band, gain] { emit GainChanged(band, gain); });
}

void cPEQDriver::UpdateBandFreq(UBYTE band, UWORD freq)
{
    UpdateField(band, &sBand::mFreq, freq, [this, band, freq] { emit FreqChanged(band, freq); });
}

void cPEQDriver::UpdateBandWidthIndex(UBYTE band, UWORD width)
{
    UpdateField(band, &sBand::mWidth, width, [this, band, width] { emit WidthChanged(band, width); });
}

void cPEQDriver::UpdateBandEQType(UBYTE band, UBYTE type)
{
    UpdateField(band, &sBand::mType, type, [this, band, type] { emit TypeChanged(band, type); });
}

void cPEQDriver::UpdateBandBypassed(UBYTE band, bool bypassed)
{
    UpdateField(band, &sBand::mBypassed, bypassed, [this, band, bypassed] { emit BypassChanged(band, bypassed); });
}

void cPEQDriver::UpdateBandFreqRange(UBYTE band, UWORD min, UWORD max)
{
    sBand* const b = Band(band);
    if (b == nullptr)
    {
        return;
    }
    // Both stored before the one announcement, either may have changed.
    const bool minChanged = StoreChanged(b->mRangeMin, min);
    // Kept as a statement of its own: inside the || below, a changed minimum would skip this
    // store. Going from 20..200 to 30..300, the maximum would then stay at 200.
    const bool maxChanged = StoreChanged(b->mRangeMax, max);
    if (minChanged || maxChanged)
    {
        nDriverSignals::Emit(this, [this, band, min, max] { emit FreqRangeChanged(band, min, max); });
    }
}

void cPEQDriver::UpdateBandPass(bool bandPass)
{
    if (StoreChanged(mBandPass, bandPass))
    {
        nDriverSignals::Emit(this, [this, bandPass] { emit BandPassChanged(bandPass); });
    }
}

void cPEQDriver::UpdateBandPassFreq(UWORD freq)
{
    // The held value starts at kDefaultBandPassFreq, so a first update to 26007 is silent.
    if (StoreChanged(mBandPassFreq, freq))
    {
        nDriverSignals::Emit(this, [this, freq] { emit BandPassFreqChanged(freq); });
    }
}

void cPEQDriver::UpdateFullyBypassed(bool bypassed)
{
    if (StoreChanged(mFullyBypassed, bypassed))
    {
        nDriverSignals::Emit(this, [this, bypassed] { emit FullyBypassedChanged(bypassed); });
    }
}

void cPEQDriver::UpdateHPFType(UBYTE type)
{
    // Starts at 0, so receiving type 0 first raises no signal; a listener has to read the initial
    // value itself.
    if (StoreChanged(mHPFType, type))
    {
        nDriverSignals::Emit(this, [this, type] { emit HPFTypeChanged(type); });
    }
}

void cPEQDriver::UpdateLPFType(UBYTE type)
{
    if (StoreChanged(mLPFType, type))
    {
        // The signal carries the value captured here, not the one held when a queued call runs, so
        // each announced change arrives with its own type.
        nDriverSignals::Emit(this, [this, type] { emit LPFTypeChanged(type); });
    }
}
