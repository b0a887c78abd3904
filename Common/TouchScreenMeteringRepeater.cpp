/*
 * Adds compressor meters for the selected strips on top of the base repeater's work. A selection
 * message fills in a strip's type, number and stereo flag. Each later metering frame goes to the
 * base handler first and then, if MayReadFrame accepts it, to the strips of a matching type. Input
 * strips take their output level from the first input frame and their threshold level from the
 * second, while mix strips take both from the mix frame. All values leave through the one shared
 * mOut message.
 */
#include "Common/TouchScreenMeteringRepeater.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// The strip types as a channel selector reports them in its byte 0.
enum eSelectedStripType : SLONG
{
    INPUT_CHANNEL = 1,
    MONO_GROUP_CHANNEL = 2,
    STEREO_GROUP_CHANNEL = 3,
    MONO_AUX_CHANNEL = 4,
    STEREO_AUX_CHANNEL = 5,
    MAIN_CHANNEL = 8,
    MONO_MATRIX_CHANNEL = 9,
    STEREO_MATRIX_CHANNEL = 10,
    FX_RETURN_CHANNEL = 11,
    STEREO_IEM_CHANNEL = 14,
};

// Where the compressor levels sit in the frames: bytes per record and the level's offset in it.
constexpr int kInput1Record = 10;
constexpr int kInput1PostCompressor = 6;
constexpr int kInput2Record = 8;
constexpr int kInput2SideChain = 2;
constexpr int kMixRecord = 18;
constexpr int kMixPostCompressor = 8;
constexpr int kMixSideChain = 14;
constexpr int kInputs = 96;
constexpr int kMixes = 56;

// Reads a signed 16-bit level stored high byte first: bytes FF 38 give 0xFF38, which is -200.
// There is no bounds check here, so callers must have checked both the frame length and the record
// number.
SWORD LevelAt(const cJVNetMessage& message, int offset)
{
    const UBYTE* bytes = message.GetDataBuffer() + offset;
    return SWORD(UWORD(bytes[0] << 8 | bytes[1]));
}

// Records beyond the frame's last: a stereo strip reads its right side from the next record.
bool InFrame(const cMeteringRepeater::sSelectedChannelStrip& strip, int records)
{
    // With 96 records, a mono strip 95 passes, but a stereo strip 95 fails because it would need
    // record 96. The last stereo strip that fits is 94.
    return int(strip.mNumber) + (strip.mStereo ? 1 : 0) < records;
}

// FX returns and IEM strips are left out, so the mix frame handler skips them.
bool IsMixWithCompressor(SLONG type)
{
    return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL || type == MONO_AUX_CHANNEL ||
           type == STEREO_AUX_CHANNEL || type == MAIN_CHANNEL || type == MONO_MATRIX_CHANNEL ||
           type == STEREO_MATRIX_CHANNEL;
}
} // namespace

cTouchScreenMeteringRepeater::cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage)
    : cMeteringRepeater(name, &storage, kNumberOfParameters)
{
}

cTouchScreenMeteringRepeater::~cTouchScreenMeteringRepeater() = default;

void cTouchScreenMeteringRepeater::ChannelSelectSwitchPressed(sSelectedChannelStrip& strip, cJVNetMessage& message)
{
    if (message.GetLength() < 3)
    {
        DEBUG_ERR_TRACE("%s: a selection of %d bytes, 3 expected; the strip stays", GetName(), message.GetLength());
        return;
    }
    const SLONG type = message.GetDataBufferUBYTE(0);
    const UBYTE number = message.GetDataBufferUBYTE(2);
    strip.mStripType = type;
    strip.mIsInput = type == INPUT_CHANNEL;
    strip.mIsMix = IsMixWithCompressor(type);
    strip.mIsFXReturn = type == FX_RETURN_CHANNEL;
    // Two neighbouring report numbers share one FX return: 6 and 7 both become 3.
    strip.mNumber = strip.mIsFXReturn ? UBYTE(number / 2) : number;
    bool stereo = type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_MATRIX_CHANNEL ||
                  type == FX_RETURN_CHANNEL || type == STEREO_IEM_CHANNEL;
    // The type alone does not tell whether an input or main bus is paired, so the lookup decides,
    // using the number as reported. Calling an empty std::function would throw, hence the test for
    // one.
    if ((type == INPUT_CHANNEL || type == MAIN_CHANNEL) && mStereoLookup)
    {
        stereo = mStereoLookup(type, number);
    }
    strip.mStereo = stereo;
    // In this class marker 0 goes out with the threshold meter and marker 1 with the output meter.
    // Setting both makes the next value of each count as the first of the new selection.
    strip.mFirstValue[0] = 1;
    strip.mFirstValue[1] = 1;
    // The new strip's gain-reduction meters start from 0 with the first-value marker.
    mOut.mConnectionId = kNoConnection;
    mOut.mDestination = kNoHandle;
    InformPassThrough(UWORD(SELECTED_GATE_REDUCTION + strip.mSelector), 0, 1);
    InformPassThrough(UWORD(SELECTED_COMP_REDUCTION + strip.mSelector), 0, 1);
}

// A refused frame only costs the compressor meters one update, since the base handler has already
// run. The exact length match is what keeps the fixed-offset reads that follow inside the buffer.
bool cTouchScreenMeteringRepeater::MayReadFrame(const cJVNetMessage& message) const
{
    if (GetOverloaded() || SyscallGetNumberOfMessagesInBuffer() > kMaximumWaitingForAnyFrame)
    {
        return false;
    }
    const sFrameLayout* layout = GetFrameLayout(message.mMethod);
    return layout != nullptr && message.GetLength() == GetFrameSize(*layout);
}

// The reset argument refers to the strip's own marker. It is sent with the value and then cleared,
// so the first value after a selection carries 1 and later ones 0. A frame skipped earlier does
// not use the marker up.
void cTouchScreenMeteringRepeater::SendCompMeter(UWORD method, const sSelectedChannelStrip& strip, SWORD level,
                                                 UBYTE& reset)
{
    // mOut is shared with other sends, so its addressing is set again each time.
    mOut.mConnectionId = kNoConnection;
    mOut.mDestination = kNoHandle;
    InformPassThrough(UWORD(method + strip.mSelector), level, reset);
    reset = 0;
}

void cTouchScreenMeteringRepeater::RepeatMeteringInputMetering1(cJVNetMessage& message)
{
    // The base goes first and unconditionally, so its own meters do not depend on the check below.
    cMeteringRepeater::RepeatMeteringInputMetering1(message);
    if (!MayReadFrame(message))
    {
        return;
    }
    for (sSelectedChannelStrip& strip : mStrips)
    {
        if (strip.mIsInput)
        {
            RepeatInputCompOpMeters(strip, message);
        }
    }
}

void cTouchScreenMeteringRepeater::RepeatMeteringInputMetering2(cJVNetMessage& message)
{
    cMeteringRepeater::RepeatMeteringInputMetering2(message);
    if (!MayReadFrame(message))
    {
        return;
    }
    for (sSelectedChannelStrip& strip : mStrips)
    {
        if (strip.mIsInput)
        {
            RepeatInputCompThresholdMeters(strip, message);
        }
    }
}

void cTouchScreenMeteringRepeater::RepeatMeteringMixMetering(cJVNetMessage& message)
{
    cMeteringRepeater::RepeatMeteringMixMetering(message);
    if (!MayReadFrame(message))
    {
        return;
    }
    for (sSelectedChannelStrip& strip : mStrips)
    {
        if (IsMixWithCompressor(strip.mStripType))
        {
            RepeatMixCompMeters(strip, message);
        }
    }
}

// The frame is exactly its size (MayReadFrame), so a record inside it can be read whole.
void cTouchScreenMeteringRepeater::RepeatInputCompOpMeters(sSelectedChannelStrip& strip, const cJVNetMessage& message)
{
    if (!InFrame(strip, kInputs))
    {
        return;
    }
    const int record = kInput1Record * strip.mNumber;
    // For input 3 the record starts at byte 30 and the level is at bytes 36 and 37. A stereo pair
    // also reads bytes 46 and 47 from input 4, and the higher signed level wins: -300 and -200
    // give -200.
    SWORD level = LevelAt(message, record + kInput1PostCompressor);
    if (strip.mStereo)
    {
        level = std::max(level, LevelAt(message, record + kInput1Record + kInput1PostCompressor));
    }
    SendCompMeter(SELECTED_COMP_OUTPUT, strip, level, strip.mFirstValue[1]);
}

void cTouchScreenMeteringRepeater::RepeatInputCompThresholdMeters(sSelectedChannelStrip& strip,
                                                                  const cJVNetMessage& message)
{
    // The pair's second input is not combined, but a pair must still lie inside the frame.
    if (!InFrame(strip, kInputs))
    {
        return;
    }
    SendCompMeter(SELECTED_COMP_THRESHOLD, strip, LevelAt(message, kInput2Record * strip.mNumber + kInput2SideChain),
                  strip.mFirstValue[0]);
}

void cTouchScreenMeteringRepeater::RepeatMixCompMeters(sSelectedChannelStrip& strip, const cJVNetMessage& message)
{
    if (!InFrame(strip, kMixes))
    {
        return;
    }
    const int record = kMixRecord * strip.mNumber;
    // Mix 4 starts at byte 72, so its threshold level is at 86 and its output level at 80. Only
    // the output level is combined with the right side, found at 98 for a stereo mix.
    SendCompMeter(SELECTED_COMP_THRESHOLD, strip, LevelAt(message, record + kMixSideChain), strip.mFirstValue[0]);
    SWORD level = LevelAt(message, record + kMixPostCompressor);
    if (strip.mStereo)
    {
        level = std::max(level, LevelAt(message, record + kMixRecord + kMixPostCompressor));
    }
    SendCompMeter(SELECTED_COMP_OUTPUT, strip, level, strip.mFirstValue[1]);
}
