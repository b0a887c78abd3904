/*
 * Turns the gains of inputs into mix buses into words for the FPGA mixer, each holding a
 * coefficient and the tap point the bus takes the input from. Control runs both ways: the input
 * mixer created here calls back with gains to write, and a changed tap point is stored here first
 * and then sent round through the mixer, which hands its stored gains back to be written. Single
 * gains are converted one by one, while lists use a shared table and go out in one write. Without
 * an FPGA mixer no words are written, but tap points and automatic mic mixer status are still
 * kept.
 */
#include "StageBox/Core/InputMixerDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"

#include <algorithm>
#include <vector>

cInputMixerDriver::cInputMixerDriver(cNonVolatileStorageManager& storage,
                                     const sMixerConfigurationSettings& configuration,
                                     const sInputConfigurationSettings& inputConfiguration, cDCALevelsAndMutes* dca,
                                     cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                                     const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                                     cFollowPanSettings* followPanSettings)
    : mCoefficients(CoefficientTable()), mFPGAMixer(fpgaMixer)
{
    // Filled before the mixer is created, because every gain written reads its tap point from
    // these arrays.
    std::fill(mSendSourcePoint, mSendSourcePoint + kNumberOfMixes, INPUT_MIX_SEND_SOURCE_3);
    std::fill(mAMMSendSourcePoint, mAMMSendSourcePoint + kNumberOfMixes, INPUT_MIX_SEND_SOURCE_3);
    std::fill(mAMMInputStatus, mAMMInputStatus + kNumberOfInputs, false);
    cInputMixer* mixer = new cInputMixer(this, storage, configuration, inputConfiguration, dca, ganging, sceneSafes,
                                         updateFilter, followPanSettings);
    // Set before the start-up gains are configured, so that calls coming back into this driver
    // find the mixer through GetInputMixer.
    mAudioObject = mixer;
    mixer->ConfigureGainsOnStartUp();
}

cInputMixerDriver::~cInputMixerDriver()
{
    DestroyAudioObject();
}

cInputMixer* cInputMixerDriver::GetInputMixer() const
{
    return static_cast<cInputMixer*>(mAudioObject);
}

ULONG cInputMixerDriver::GainToCoefficient(SWORD gain, UBYTE invert)
{
    // Gains under the lowest one switch the send off completely instead of being looked up.
    if (gain < kLowestGain)
    {
        return 0;
    }
    // The cast precedes the shift so that zeros come in from the top whatever the sign. A lookup
    // result of 0x08000000 becomes 0x00800000, which leaves room for the later multiplication by
    // 16.
    return ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, invert, 0)) >> 4;
}

const ULONG* cInputMixerDriver::CoefficientTable()
{
    // Indexed by the gain's 16 bits; a static local is built once, on the first thread to need it.
    static const std::vector<ULONG> table = [] {
        std::vector<ULONG> coefficients(size_t(1) << 16);
        // The counter is wider than 16 bits because it has to reach 65536 to end the loop.
        for (size_t bits = 0; bits < coefficients.size(); ++bits)
        {
            // The bits are read back as a signed gain, so entry 65535 holds the coefficient of
            // gain -1. Inverted coefficients are not in the table; only SetMatrixGain can produce
            // them.
            coefficients[bits] = GainToCoefficient(SWORD(UWORD(bits)), 0);
        }
        return coefficients;
    }();
    return table.data();
}

void cInputMixerDriver::SetMatrixGain(UBYTE input, UBYTE bus, SWORD gain, UBYTE invert)
{
    if (input >= kNumberOfInputs || bus >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Input mixer coefficient for input %d, bus %d refused", int(input), int(bus));
        return;
    }
    if (mFPGAMixer == nullptr)
    {
        return;
    }
    mFPGAMixer->SetInputMixCoefficient(input, bus, GainToCoefficient(gain, invert), SendSourcePointOf(input, bus));
}

void cInputMixerDriver::SetMatrixGains(UBYTE input, const sBusGain* gains, UBYTE count)
{
    if (mFPGAMixer == nullptr)
    {
        return;
    }
    sDSPWord words[kNumberOfMixes];
    // The range check picks the path: a list that passes cannot overrun the 56 words, so MakeWords
    // tests nothing per entry. One bad entry sends the whole list down the tracing path, which
    // still writes the good ones.
    const UWORD written = AreInRange(input, gains, count) ? MakeWords(input, gains, count, words)
                                                          : MakeWordsTracingRefusals(input, gains, count, words);
    mFPGAMixer->WriteCoefficients(words, written);
}

void cInputMixerDriver::SetChangedMatrixGains(UBYTE input, const SWORD* gains, const UBYTE* changed, UBYTE count)
{
    if (mFPGAMixer == nullptr)
    {
        return;
    }
    if (input >= kNumberOfInputs)
    {
        // Each refusal traced, as the listed form does.
        cMixerDriver::SetChangedMatrixGains(input, gains, changed, count);
        return;
    }
    // Only the listen buses of an input under the automatic mic mixer take another tap point.
    eInputMixSendSourceIndex points[kNumberOfMixes];
    // An input outside the automatic mic mixer uses the driver's own array directly; the local
    // copy is then neither filled nor read.
    const eInputMixSendSourceIndex* busPoints = mSendSourcePoint;
    if (mAMMInputStatus[input])
    {
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            points[bus] = SendSourcePointOf(input, bus);
        }
        busPoints = points;
    }
    sDSPWord words[kNumberOfMixes];
    const UWORD written = mFPGAMixer->MakeInputMixWords(input, gains, changed, mCoefficients, busPoints, words);
    mFPGAMixer->WriteCoefficients(words, written);
}

bool cInputMixerDriver::AreInRange(UBYTE input, const sBusGain* gains, UBYTE count)
{
    if (input >= kNumberOfInputs || count > kNumberOfMixes)
    {
        return false;
    }
    UBYTE highest = 0;
    for (UBYTE i = 0; i < count; ++i)
    {
        // Only the highest bus needs testing: 3 and 55 pass, while a single 56 fails the list. An
        // empty list passes and yields no words.
        highest = std::max(highest, gains[i].mBus);
    }
    return highest < kNumberOfMixes;
}

UWORD cInputMixerDriver::MakeWords(UBYTE input, const sBusGain* gains, UBYTE count, sDSPWord* words) const
{
    // Nothing in this loop calls out, so the matrix layout and the table stay in registers.
    const cFPGAMixer& matrix = *mFPGAMixer;
    const ULONG* coefficients = mCoefficients;
    // Only the listen buses of an input under the automatic mic mixer take another tap point.
    const bool underAutoMicMixer = mAMMInputStatus[input];
    UWORD written = 0;
    for (UBYTE i = 0; i < count; ++i)
    {
        const UBYTE bus = gains[i].mBus;
        UWORD address = 0;
        // A pair without an address is skipped untraced. The count moves only when a word is
        // stored, so the words stay packed without gaps.
        if (!matrix.GetInputMixCoefficientAddress(input, bus, address))
        {
            continue;
        }
        const eInputMixSendSourceIndex point =
            underAutoMicMixer ? SendSourcePointOf(input, bus) : mSendSourcePoint[bus];
        // The coefficient moves up four bits and the tap point takes the low ones: 0x00800000
        // becomes 0x08000000 plus the point. The UWORD cast turns a negative gain into its table
        // index.
        words[written++] = {address, coefficients[UWORD(gains[i].mGain)] * 16 + point};
    }
    return written;
}

UWORD cInputMixerDriver::MakeWordsTracingRefusals(UBYTE input, const sBusGain* gains, UBYTE count,
                                                  sDSPWord* words) const
{
    UWORD written = 0;
    for (UBYTE i = 0; i < count; ++i)
    {
        const UBYTE bus = gains[i].mBus;
        // The last test guards the word array: once 56 words are stored, further entries are
        // traced and dropped. Entries skipped earlier have used up no room.
        if (input >= kNumberOfInputs || bus >= kNumberOfMixes || written == kNumberOfMixes)
        {
            DEBUG_ERR_TRACE("Input mixer coefficient for input %d, bus %d refused", int(input), int(bus));
            continue;
        }
        UWORD address = 0;
        if (!mFPGAMixer->GetInputMixCoefficientAddress(input, bus, address))
        {
            continue;
        }
        const eInputMixSendSourceIndex point =
            mAMMInputStatus[input] ? SendSourcePointOf(input, bus) : mSendSourcePoint[bus];
        words[written++] = {address, mCoefficients[UWORD(gains[i].mGain)] * 16 + point};
    }
    return written;
}

eInputMixSendSourceIndex cInputMixerDriver::SendSourcePointOf(UBYTE input, UBYTE bus) const
{
    if (mAMMInputStatus[input])
    {
        const cInputMixer* mixer = GetInputMixer();
        // While no mixer is set the bus counts as unused, so the ordinary tap point applies. With
        // one, an assigned input still uses the ordinary point on every bus that is not a PAFL
        // bus.
        const UBYTE type = mixer != nullptr ? mixer->GetMixType(bus) : UBYTE(MIX_TYPE_UNUSED);
        if (type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT)
        {
            return mAMMSendSourcePoint[bus];
        }
    }
    return mSendSourcePoint[bus];
}

void cInputMixerDriver::SetSendSourcePoint(UBYTE bus, eInputMixSendSourceIndex point)
{
    if (bus >= kNumberOfMixes || point > INPUT_MIX_SEND_SOURCE_3)
    {
        DEBUG_ERR_TRACE("Send source point %d for bus %d refused", int(point), int(bus));
        return;
    }
    // Stored before the refresh, which reads it back while writing the bus's gains for all 96
    // inputs. Before the mixer exists the point is simply kept for later writes.
    mSendSourcePoint[bus] = point;
    if (cInputMixer* mixer = GetInputMixer())
    {
        mixer->RefreshGainsForNewSourcePoint(bus);
    }
}

void cInputMixerDriver::SetAMMSendSourcePoint(UBYTE bus, eInputMixSendSourceIndex point)
{
    if (bus >= kNumberOfMixes || point > INPUT_MIX_SEND_SOURCE_3)
    {
        DEBUG_ERR_TRACE("Automatic mic mixer source point %d for bus %d refused", int(point), int(bus));
        return;
    }
    mAMMSendSourcePoint[bus] = point;
    if (cInputMixer* mixer = GetInputMixer())
    {
        // Rewrites the whole bus, although the words differ only for assigned inputs on a PAFL
        // bus.
        mixer->RefreshGainsForNewSourcePoint(bus);
    }
}

void cInputMixerDriver::SetAMMInputStatus(UBYTE input, bool assigned)
{
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Automatic mic mixer assignment of input %d refused", int(input));
        return;
    }
    mAMMInputStatus[input] = assigned;
    cInputMixer* mixer = GetInputMixer();
    if (mixer == nullptr)
    {
        return;
    }
    const UBYTE first = mixer->GetStartOfPAFLBusNumber();
    // PAFL buses come as left and right, hence twice their number: a first bus of 52 with two PAFL
    // buses covers 52 to 55. Other buses ignore the assignment and need no rewrite.
    const int buses = 2 * mixer->GetNumberOfPAFLBuses();
    for (int bus = first; bus < first + buses && bus < kNumberOfMixes; ++bus)
    {
        mixer->RefreshGainsForSpecificInput(input, UBYTE(bus));
    }
}

void cInputMixerDriver::NewInputStereoConfiguration()
{
    if (cInputMixer* mixer = GetInputMixer())
    {
        mixer->NewInputStereoConfiguration();
    }
}

eInputMixSendSourceIndex cInputMixerDriver::GetSendSourcePoint(UBYTE bus) const
{
    // An out-of-range bus gets the same value that every bus starts with, so the result alone does
    // not reveal a bad bus number.
    return bus < kNumberOfMixes ? mSendSourcePoint[bus] : INPUT_MIX_SEND_SOURCE_3;
}

eInputMixSendSourceIndex cInputMixerDriver::GetAMMSendSourcePoint(UBYTE bus) const
{
    return bus < kNumberOfMixes ? mAMMSendSourcePoint[bus] : INPUT_MIX_SEND_SOURCE_3;
}
