/*
 * Decodes meter frames of big-endian 16-bit values into levels and held peaks, and sends them on
 * point by point to the subscribers of each point. EntrypointMessage tries its own methods first,
 * then HandleFrame, then HandleBallistics, and leaves the rest to cNetObject. A frame must pass
 * SkipFrame before DecodeFrame, which uses constant tables to turn a position into a method number
 * and an entry of the flat mData array. Those entries then feed the peak indicators and the two
 * selected strips. The ballistics live in mInMemory, with a second copy in non-volatile storage if
 * storage was given.
 */
#include "Common/MeteringRepeater.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
using tLayout = cMeteringRepeater::sFrameLayout;

// The frames in method order, each record's positions as meter types.
constexpr tLayout kFrames[] = {
    {cMeteringRepeater::INPUT_FRAME_1, 96, 5, {2, 1, 3, 4, 5}},
    {cMeteringRepeater::INPUT_FRAME_2, 96, 4, {6, 7, 8, 9}},
    {cMeteringRepeater::MIX_FRAME, 56, 9, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {cMeteringRepeater::DYNAMICS_FRAME_1, 32, 10, {48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
    {cMeteringRepeater::DYNAMICS_FRAME_2, 32, 8, {58, 59, 60, 61, 62, 63, 64, 65}},
    {cMeteringRepeater::MONITOR_FRAME, 8, 8, {23, 22, 47, 21, 19, 20, 66, 67}},
    {cMeteringRepeater::FX_CHANNEL_FRAME, 16, 7, {24, 25, 26, 27, 28, 29, 30}},
    {cMeteringRepeater::FX_UNIT_FRAME, 16, 16, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46}},
};
// Two bytes a value: 96 records of 5 positions make 960 bytes, 56 of 9 make 1008 and 16 of 16 make
// 512.
static_assert(2 * 96 * 5 == 960 && 2 * 56 * 9 == 1008 && 2 * 16 * 16 == 512, "frame sizes");

// How many entries the repeater keeps of a type: the pass-through gain reductions and dynamics
// pass-throughs go straight on and are not kept.
constexpr int KeptCount(int type)
{
    if ((type >= 1 && type <= 7))
    {
        return 96;
    }
    if (type >= 10 && type <= 17)
    {
        return 56;
    }
    if ((type >= 19 && type <= 23) || type == 47 || type == 66 || type == 67)
    {
        return 8;
    }
    if (type >= 24 && type <= 46)
    {
        return 16;
    }
    if ((type >= 48 && type <= 51) || (type >= 56 && type <= 59) || type == 64 || type == 65)
    {
        return 32;
    }
    // Types 8, 9, 18, 52 to 55 and 60 to 63 end here though frames carry them: Entry gives null
    // for them and DecodeFrame passes their values on without storing.
    return 0;
}

// Where each type's entries start in the one flat array mData, and how long that array is.
struct sDataLayout
{
    int mOffset[kNumberOfMeterTypes];
    int mTotal;
};

// Offsets are a running sum of KeptCount. Type 0 keeps nothing, so type 1 starts at 0, type 2 at
// 96 and type 10 at 7 x 96 = 672. Types 8 and 9 also get 672, the start of type 10, so an offset
// means nothing until KeptCount has been checked.
constexpr sDataLayout MakeDataLayout()
{
    sDataLayout layout{};
    int total = 0;
    for (int type = 0; type < kNumberOfMeterTypes; ++type)
    {
        layout.mOffset[type] = total;
        total += KeptCount(type);
    }
    layout.mTotal = total;
    return layout;
}
constexpr sDataLayout kData = MakeDataLayout();
// 672 + 448 + 64 + 112 + 256 + 320 = 1872 entries. The build stops here if KeptCount changes
// without this sum, which is a second count made by groups of types.
static_assert(kData.mTotal == 7 * 96 + 8 * 56 + 8 * 8 + 7 * 16 + 16 * 16 + 10 * 32, "kept entries");

// Held peaks cleared by a peak reset: not those of dynamics type 64 nor the PAFL buses.
constexpr UBYTE kResetTypes[] = {1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 23, 22, 47, 21, 19,
                                 20, 24, 25, 26, 27, 28, 29, 30, 48, 49, 50, 51, 56, 57, 58, 59, 65};

// Meter types each indicator looks at.
constexpr UBYTE kInputIndicatorTypes[] = {1, 2, 3, 4, 5};
// The callers of AnyPeakLit pass the lengths of these lists as plain numbers, so adding a type
// here means raising the count there too.
constexpr UBYTE kMixIndicatorTypes[] = {10, 12, 13, 15};
constexpr UBYTE kFXSendIndicatorTypes[] = {24, 25};
constexpr UBYTE kFXReturnIndicatorTypes[] = {27, 28, 29, 30};

// The first malformed frame is traced, then the 1001st, the 2001st and so on, so a sender with the
// wrong frame size can't flood the trace.
constexpr ULONG kMalformedTraceEvery = 1000;

// The repeater method of a meter point; the FX unit outputs run 16 to a unit.
UWORD MeterMethod(UBYTE type, UWORD number)
{
    // The units lie one after another, 16 methods apart: output 3 of unit number 2 is
    // kFXUnitOutputBase + 32 + 2.
    if (type >= METER_FX_UNIT_OUTPUT_1 && type <= METER_FX_UNIT_OUTPUT_16)
    {
        return UWORD(cMeteringUtility::kFXUnitOutputBase + 16 * number + (type - METER_FX_UNIT_OUTPUT_1));
    }
    // For the other types, consecutive numbers have consecutive methods.
    return UWORD(cMeteringUtility::GetTypeInfo(eMeterType(type)).mMethodOfNumberZero + number);
}

// Which selected-strip gain reduction a pass-through value also goes to.
enum eStripCopy : UBYTE
{
    COPY_NONE = 0,
    COPY_INPUT_GATE = 1,
    COPY_INPUT_COMPRESSOR = 2,
    COPY_MIX_COMPRESSOR = 3,
};

// What the decode needs of one frame position, worked out once rather than per point: the meter
// method of record r is mMethodBase + mMethodStride x r, and its kept entry (below mKept records)
// is mEntryBase + r.
struct sPointDecode
{
    UWORD mMethodBase;
    // 16 for the FX unit outputs, 1 for the other types.
    UWORD mMethodStride;
    int mEntryBase;
    // In kFrames a type keeps either an entry for each record of its frame or none at all.
    int mKept;
    eMeterKind mKind;
    eStripCopy mCopy;
};
constexpr size_t kNumberOfFrameLayouts = sizeof(kFrames) / sizeof(kFrames[0]);
using tFrameDecode = std::array<sPointDecode, 16>;

// Turns one row of kFrames into ready-made decode steps. The result has 16 slots, as many as the
// widest row, FX_UNIT_FRAME, has positions; in narrower frames the slots past mPositions stay zero
// and are not read.
tFrameDecode MakeFrameDecode(const tLayout& layout)
{
    tFrameDecode decode{};
    for (size_t position = 0; position < layout.mPositions; ++position)
    {
        const UBYTE type = layout.mTypes[position];
        sPointDecode& point = decode[position];
        point.mMethodBase = MeterMethod(type, 0);
        // Taking the difference between numbers 1 and 0 yields the stride without repeating here
        // the special case that MeterMethod makes for FX unit outputs.
        point.mMethodStride = UWORD(MeterMethod(type, 1) - point.mMethodBase);
        point.mEntryBase = kData.mOffset[type];
        point.mKept = KeptCount(type);
        point.mKind = cMeteringUtility::GetKind(eMeterType(type));
        point.mCopy = type == METER_INPUT_GATE_GAIN_REDUCTION         ? COPY_INPUT_GATE
                      : type == METER_INPUT_COMPRESSOR_GAIN_REDUCTION ? COPY_INPUT_COMPRESSOR
                      : type == METER_MIX_COMPRESSOR_GAIN_REDUCTION   ? COPY_MIX_COMPRESSOR
                                                                      : COPY_NONE;
    }
    return decode;
}

// The table is built on the first call and shared by all repeaters from then on. Its order is that
// of kFrames, so one index serves both.
const std::array<tFrameDecode, kNumberOfFrameLayouts>& FrameDecodes()
{
    static const std::array<tFrameDecode, kNumberOfFrameLayouts> decodes = [] {
        std::array<tFrameDecode, kNumberOfFrameLayouts> made{};
        for (size_t frame = 0; frame < kNumberOfFrameLayouts; ++frame)
        {
            made[frame] = MakeFrameDecode(kFrames[frame]);
        }
        return made;
    }();
    return decodes;
}

// The ballistics of one frame's value, shared by RampMeter and the decode (which inlines it).
inline void Ramp(cMeteringRepeater::sMeteringData& data, SWORD value, SWORD rise, SWORD fall, UWORD hold)
{
    // The sums are made in 32 bits because a step can leave the 16-bit range: level 30000 with
    // rise 5000 gives 35000, which min brings back to a value of 32000 before the cast.
    const SLONG level = data.mLevel;
    if (level < value)
    {
        // A rise of 0x7FFF means no ramp: the level jumps to the value at once.
        data.mLevel = rise == 0x7FFF ? value : SWORD(std::min<SLONG>(level + rise, value));
    }
    else
    {
        // The fall step is added, so it has to be negative to lower the level: from -1000 towards
        // -5000 with fall -300, the next level is -1300. A step of kSilence means an immediate
        // drop. An equal value also comes this way and leaves the level where it is.
        data.mLevel = fall == cMeteringRepeater::kSilence ? value : SWORD(std::max<SLONG>(level + fall, value));
    }
    if (data.mPeak < value)
    {
        // The peak follows the raw value, not the ramped level, so it can stand above the level
        // while that is still rising.
        data.mPeak = value;
        data.mHold = hold;
    }
    else if (data.mHold != 0 && --data.mHold == 0)
    {
        // With hold 3, a peak of 100 followed by values of 80 stays for two frames and becomes 80
        // on the third, where a new hold starts. With hold 0 the countdown never starts, and the
        // peak stays until a higher value or a peak reset.
        data.mPeak = value;
        data.mHold = hold;
    }
}
} // namespace

// Finds the row by method number and returns a pointer into the constant table, or null if the
// method has no row.
const cMeteringRepeater::sFrameLayout* cMeteringRepeater::GetFrameLayout(UWORD method)
{
    for (const tLayout& layout : kFrames)
    {
        if (layout.mMethod == method)
        {
            return &layout;
        }
    }
    return nullptr;
}

// mOut starts at 4 bytes, the longest of the meter, pass-through and indicator messages. With no
// storage mStored stays null and the settings last only as long as the object. With storage the
// stored settings are taken over if Take accepts them; otherwise defaults are written.
cMeteringRepeater::cMeteringRepeater(const char* name, cNonVolatileStorageManager* storage, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false), mOut(4), mData(new sMeteringData[kData.mTotal])
{
    // The selector is added to the method numbers of the selected-strip meters, so the strips send
    // side by side: left levels at 0x18FA and 0x18FB, right levels at 0x18FC and 0x18FD.
    mStrips[0].mSelector = 0;
    mStrips[1].mSelector = 1;
    if (storage == nullptr)
    {
        return;
    }
    mStored = std::make_unique<tStoredBallistics>();
    if (!mStored->Take(*storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // mStored must exist by now, since SetBallistics writes the defaults through it. The
        // guards come after the values they vouch for.
        LoadDefaults();
        mStored->WriteGuards();
        return;
    }
    mInMemory = sBallistics{mStored->Get<STORED_RISE>().Read(), mStored->Get<STORED_FALL>().Read(),
                            mStored->Get<STORED_HOLD>().Read()};
}

cMeteringRepeater::~cMeteringRepeater()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// The bounds check for lookups by type and number. A type that keeps nothing has a count of 0, so
// any number gives null. Callers have to test the result: mixes end at 55, for example, while
// inputs go up to 95.
cMeteringRepeater::sMeteringData* cMeteringRepeater::Entry(eMeterType type, UBYTE number)
{
    if (type < 0 || type >= kNumberOfMeterTypes || number >= KeptCount(type))
    {
        return nullptr;
    }
    return &mData[kData.mOffset[type] + number];
}

const cMeteringRepeater::sMeteringData* cMeteringRepeater::GetMeteringData(eMeterType type, UBYTE number) const
{
    // The cast only lets both versions share one lookup: Entry changes nothing, and the pointer
    // goes out as const again.
    return const_cast<cMeteringRepeater*>(this)->Entry(type, number);
}

// ---------------------------------------------------------------- ballistics

void cMeteringRepeater::LoadDefaults()
{
    // Works through SetBallistics, so the defaults reach the storage as well. Subscribers are not
    // told here; a caller that needs it follows up with InformOtherObjectsOfMeteringBallisctics,
    // as EntrypointMessage does.
    const sBallistics defaults;
    SetBallistics(defaults.mRiseStep, defaults.mFallStep, defaults.mPeakHoldCount);
    MeterDisplayPeakReset();
}

// The three getters read the copy in memory; storage is read back only in the constructor.
SWORD cMeteringRepeater::GetRiseStep() const
{
    return mInMemory.mRiseStep;
}

SWORD cMeteringRepeater::GetFallStep() const
{
    return mInMemory.mFallStep;
}

UWORD cMeteringRepeater::GetPeakHoldCount() const
{
    return mInMemory.mPeakHoldCount;
}

// Sets all three values together, in memory and, if there is storage, there too. To change one,
// pass the present values of the other two, as HandleBallistics does.
void cMeteringRepeater::SetBallistics(SWORD riseStep, SWORD fallStep, UWORD peakHoldCount)
{
    mInMemory = sBallistics{riseStep, fallStep, peakHoldCount};
    if (mStored)
    {
        mStored->Get<STORED_RISE>().Write(riseStep);
        mStored->Get<STORED_FALL>().Write(fallStep);
        mStored->Get<STORED_HOLD>().Write(peakHoldCount);
    }
}

// Applies the current settings to a single entry. DecodeFrame calls Ramp directly instead, with
// the settings read once per frame.
void cMeteringRepeater::RampMeter(sMeteringData& data, SWORD value) const
{
    Ramp(data, value, mInMemory.mRiseStep, mInMemory.mFallStep, mInMemory.mPeakHoldCount);
}

// Clears peaks only: levels and running hold counts stay. Nothing is sent from here, so
// subscribers see the change when the next frames are decoded and the indicators are worked out
// again.
void cMeteringRepeater::MeterDisplayPeakReset()
{
    for (UBYTE type : kResetTypes)
    {
        for (int number = 0; number < KeptCount(type); ++number)
        {
            mData[kData.mOffset[type] + number].mPeak = kSilence;
        }
    }
}

// For changes that did not arrive as a message to the setting's own parameter, such as a whole
// status or the defaults.
void cMeteringRepeater::InformOtherObjectsOfMeteringBallisctics()
{
    InformParameterUWORD(RISE_STEP, GainToUWORD(GetRiseStep()));
    InformParameterUWORD(FALL_STEP, GainToUWORD(GetFallStep()));
    InformParameterUWORD(PEAK_HOLD_COUNT, GetPeakHoldCount());
}

// ---------------------------------------------------------------- status

void cMeteringRepeater::SendStatus(const cJVNetMessage& request)
{
    // Byte 0 holds the version, bytes 1 and 2 the rise, 3 and 4 the fall, 5 and 6 the hold count.
    // SetStatus reads the same offsets, so the two must change together, along with kStatusVersion
    // and kStatusLength.
    cJVNetMessage reply(kStatusLength);
    reply.SetDataBufferUBYTE(kStatusVersion, 0);
    reply.SetDataBufferUWORD(GainToUWORD(GetRiseStep()), 1);
    reply.SetDataBufferUWORD(GainToUWORD(GetFallStep()), 3);
    reply.SetDataBufferUWORD(GetPeakHoldCount(), 5);
    // The reply goes back over the connection the request came on, to the object that sent it.
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}

// Both checks come before any change, so a refused status leaves the settings as they were. An
// empty message has no version byte to compare and is turned away by the length check. A longer
// message is accepted and its extra bytes are ignored.
void cMeteringRepeater::SetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Surface Metering Repeater - Mismatch version numbers");
        return;
    }
    if (message.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes, %d expected; nothing changed", GetName(), message.GetLength(),
                        kStatusLength);
        return;
    }
    SetBallistics(UWORDToGain(message.GetDataBufferUWORD(1)), UWORDToGain(message.GetDataBufferUWORD(3)),
                  message.GetDataBufferUWORD(5));
    // Peaks held under the old settings are dropped before the new ones are announced.
    MeterDisplayPeakReset();
    InformOtherObjectsOfMeteringBallisctics();
}

// ---------------------------------------------------------------- messages

void cMeteringRepeater::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        InformOtherObjectsOfMeteringBallisctics();
        return;
    // Swallowed here, so that it doesn't reach the base class as an unknown method.
    case UNUSED_FRAME:
        return;
    case CHANNEL_SELECT:
    case CHANNEL_SELECT + 1:
        // The two methods are consecutive, so the difference is 0 or 1 and picks the strip.
        ChannelSelectSwitchPressed(mStrips[message.mMethod - CHANNEL_SELECT], message);
        return;
    case HOOK_BYTE:
        if (message.GetLength() >= 1)
        {
            Hook(message.GetDataBufferUBYTE(0));
        }
        return;
    default:
        break;
    }
    // The order matters: HandleBallistics runs only if HandleFrame declined the message, and the
    // base class sees only what both declined.
    if (!HandleFrame(message) && !HandleBallistics(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

// Everything a frame sends (its meters, the frame itself, indicators and selected strips) is
// gathered and reaches the router in order, a few messages at a time.
bool cMeteringRepeater::HandleFrame(cJVNetMessage& message)
{
    // The scope has to be a named object: a temporary would be destroyed at the end of this
    // statement, before the frame is handled.
    const cSyscallSendBatch::cScope gather(mSendBatch);
    return HandleFrameGathered(message);
}

// A frame or the RTA data: decoded, then the received message goes on unchanged to the
// subscribers of its own parameter (mirrored repeaters), then the steps that follow it.
bool cMeteringRepeater::HandleFrameGathered(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case INPUT_FRAME_1:
        // Decided once per metering cycle.
        mOverloaded = SyscallGetNumberOfMessagesInBuffer() > kMaximumWaitingForCycle;
        // The Repeat method may skip the frame because of load or size, but the message is still
        // informed below, so mirrored repeaters get frames that were not decoded here.
        RepeatMeteringInputMetering1(message);
        InformOtherObjects(message);
        return true;
    case INPUT_FRAME_2:
        RepeatMeteringInputMetering2(message);
        InformOtherObjects(message);
        // Runs after the second input frame, once per pair, though the types it looks at, 1 to 5,
        // come from the first one.
        ProcessInputPeakMetering();
        return true;
    case MIX_FRAME:
        RepeatMeteringMixMetering(message);
        InformOtherObjects(message);
        ProcessMixPeakMetering();
        SendSilenceMetering();
        return true;
    case DYNAMICS_FRAME_1:
        RepeatMeteringDynamicsMetering1(message);
        break;
    case DYNAMICS_FRAME_2:
        RepeatMeteringDynamicsMetering2(message);
        break;
    case MONITOR_FRAME:
        RepeatMeteringMonitorProc(message);
        break;
    case FX_CHANNEL_FRAME:
        RepeatMeteringFXChanProc(message);
        InformOtherObjects(message);
        ProcessFxPeakMetering();
        // The strips also read entries filled by the input and mix frames, so they send what the
        // last decoded frames of those kinds left there.
        ProcessSelectedChannelMetering(mStrips[0]);
        ProcessSelectedChannelMetering(mStrips[1]);
        return true;
    case FX_UNIT_FRAME:
        RepeatMeteringFX(message);
        InformOtherObjects(message);
        ProcessFxPeakMetering();
        return true;
    case PROCESSED_RTA:
        RepeatMeteringCombinedProcessedRTA(message);
        break;
    case PROCESSED_SONOGRAM:
        RepeatMeteringCombinedProcessedSonogram(message);
        break;
    default:
        // Tells HandleFrame's caller that the message is not a frame, so that HandleBallistics
        // gets its turn.
        return false;
    }
    InformOtherObjects(message);
    return true;
}

// The ballistics settings and the peak reset, each informed as received.
bool cMeteringRepeater::HandleBallistics(cJVNetMessage& message)
{
    // Returns true when the method belongs here, even if the message is too short to use; such a
    // message is traced and goes no further.
    const UWORD method = message.mMethod;
    if (method != RISE_STEP && method != FALL_STEP && method != PEAK_HOLD_COUNT && method != PEAK_HOLD_RESET)
    {
        return false;
    }
    // The peak reset carries no value, so it needs no length.
    if (method != PEAK_HOLD_RESET && message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: method 0x%X needs a 16-bit value, %d bytes came; nothing changed", GetName(), method,
                        message.GetLength());
        return true;
    }
    switch (method)
    {
    case RISE_STEP:
        SetBallistics(UWORDToGain(message.GetDataBufferUWORD(0)), GetFallStep(), GetPeakHoldCount());
        InformOtherObjects(message);
        break;
    case FALL_STEP:
        SetBallistics(GetRiseStep(), UWORDToGain(message.GetDataBufferUWORD(0)), GetPeakHoldCount());
        InformOtherObjects(message);
        break;
    case PEAK_HOLD_COUNT:
        SetBallistics(GetRiseStep(), GetFallStep(), message.GetDataBufferUWORD(0));
        InformOtherObjects(message);
        // Clearing the peaks lets the new count take hold: the next value above silence sets a
        // peak and loads the count. Otherwise an entry set under a count of 0 would keep its peak
        // with no countdown, whatever the new count.
        MeterDisplayPeakReset();
        break;
    // Only PEAK_HOLD_RESET is left here, after the check at the top.
    default:
        MeterDisplayPeakReset();
        InformOtherObjects(message);
        break;
    }
    return true;
}

void cMeteringRepeater::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    // Sends the present value of a parameter to an object that asks for it. Indicators need this
    // because they are otherwise informed only on a change, so a newcomer could wait long for the
    // first one. Two bytes suit the settings; an indicator shortens the reply to one.
    cJVNetMessage reply(2);
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    // Stays null unless the parameter falls in one of the four indicator ranges; their lengths of
    // 96, 56, 16 and 16 keep the index inside the matching array.
    const bool* indicator = nullptr;
    if (sourceMethod >= INPUT_PEAK_INDICATORS && sourceMethod < INPUT_PEAK_INDICATORS + 96)
    {
        indicator = &mInputIndicators[sourceMethod - INPUT_PEAK_INDICATORS];
    }
    else if (sourceMethod >= MIX_PEAK_INDICATORS && sourceMethod < MIX_PEAK_INDICATORS + 56)
    {
        indicator = &mMixIndicators[sourceMethod - MIX_PEAK_INDICATORS];
    }
    else if (sourceMethod >= FX_SEND_PEAK_INDICATORS && sourceMethod < FX_SEND_PEAK_INDICATORS + 16)
    {
        indicator = &mFXSendIndicators[sourceMethod - FX_SEND_PEAK_INDICATORS];
    }
    else if (sourceMethod >= FX_RETURN_PEAK_INDICATORS && sourceMethod < FX_RETURN_PEAK_INDICATORS + 16)
    {
        indicator = &mFXReturnIndicators[sourceMethod - FX_RETURN_PEAK_INDICATORS];
    }
    if (indicator != nullptr)
    {
        reply.SetLength(1);
        reply.SetDataBufferUBYTE(BoolToUBYTE(*indicator), 0);
    }
    else if (sourceMethod == RISE_STEP || sourceMethod == FALL_STEP || sourceMethod == PEAK_HOLD_COUNT)
    {
        const UWORD value = sourceMethod == RISE_STEP   ? GainToUWORD(GetRiseStep())
                            : sourceMethod == FALL_STEP ? GainToUWORD(GetFallStep())
                                                        : GetPeakHoldCount();
        reply.SetDataBufferUWORD(value, 0);
    }
    else
    {
        // Anything else goes to the base class, and the reply built above is dropped unsent.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(reply);
}

void cMeteringRepeater::Hook(UBYTE)
{
}

void cMeteringRepeater::ChannelSelectSwitchPressed(sSelectedChannelStrip&, cJVNetMessage&)
{
}

// ---------------------------------------------------------------- frames

bool cMeteringRepeater::IsOverloaded()
{
    // Two limits: mOverloaded was set at INPUT_FRAME_1 and drops the whole cycle until the next
    // one, while the second test drops just the message in hand. mSkippedFrames counts both, RTA
    // and sonogram data included.
    if (mOverloaded || SyscallGetNumberOfMessagesInBuffer() > kMaximumWaitingForAnyFrame)
    {
        ++mSkippedFrames;
        return true;
    }
    return false;
}

bool cMeteringRepeater::SkipFrame(const cJVNetMessage& message)
{
    // Load is tested first, so a frame of the wrong size that arrives under load counts as
    // skipped, not as malformed.
    if (IsOverloaded())
    {
        return true;
    }
    const sFrameLayout* layout = GetFrameLayout(message.mMethod);
    if (layout != nullptr && message.GetLength() != GetFrameSize(*layout))
    {
        // A frame of another size would be read out of step (or past its end): never decoded.
        if (mMalformedFrames++ % kMalformedTraceEvery == 0)
        {
            DEBUG_ERR_TRACE("%s: frame 0x%X of %d bytes, %d expected; not decoded (%lu so far)", GetName(),
                            message.mMethod, message.GetLength(), GetFrameSize(*layout),
                            static_cast<unsigned long>(mMalformedFrames));
        }
        return true;
    }
    return false;
}

// Sends level, then peak, high byte first: a level of -2 goes out as 0xFF 0xFE. The cast to UWORD
// before the shift keeps the sign bits out of the high byte.
void cMeteringRepeater::InformMeter(UWORD method, SWORD level, SWORD peak)
{
    // Most meter points have no one listening: nothing to build.
    if (!HasSubscribers(method))
    {
        return;
    }
    mOut.SetLength(4);
    UBYTE* bytes = mOut.GetDataBuffer();
    bytes[0] = UBYTE(UWORD(level) >> 8);
    bytes[1] = UBYTE(level);
    bytes[2] = UBYTE(UWORD(peak) >> 8);
    bytes[3] = UBYTE(peak);
    mOut.mMethod = method;
    InformOtherObjects(mOut);
}

// Three bytes, the value and a marker, with no peak, since these values have no ballistics.
void cMeteringRepeater::InformPassThrough(UWORD method, SWORD value, UBYTE marker)
{
    // Most meter points have no one listening: nothing to build.
    if (!HasSubscribers(method))
    {
        return;
    }
    mOut.SetLength(3);
    UBYTE* bytes = mOut.GetDataBuffer();
    bytes[0] = UBYTE(UWORD(value) >> 8);
    bytes[1] = UBYTE(value);
    bytes[2] = marker;
    mOut.mMethod = method;
    InformOtherObjects(mOut);
}

void cMeteringRepeater::InformIndicator(UWORD method, bool lit)
{
    // Most meter points have no one listening: nothing to build.
    if (!HasSubscribers(method))
    {
        return;
    }
    mOut.SetLength(1);
    mOut.SetDataBufferUBYTE(BoolToUBYTE(lit), 0);
    mOut.mMethod = method;
    InformOtherObjects(mOut);
}

// Walks the frame record by record, two bytes a value. In frame 0, record 2, position 3 lies at
// byte 2 x (2 x 5 + 3) = 26 and is type 4, kept in entry 288 + 2 = 290. The caller must have
// passed SkipFrame for the same message, because the lengths are not checked again here.
void cMeteringRepeater::DecodeFrame(const cJVNetMessage& message, size_t frame)
{
    const tLayout& layout = kFrames[frame];
    const sPointDecode* decode = FrameDecodes()[frame].data();
    const SWORD rise = mInMemory.mRiseStep;
    const SWORD fall = mInMemory.mFallStep;
    const UWORD hold = mInMemory.mPeakHoldCount;
    // SkipFrame has seen that the frame is exactly its size.
    const UBYTE* bytes = message.GetDataBuffer();
    // The Inform methods set length, bytes and method but not the addressing, so that is cleared
    // once for the whole frame.
    mOut.mConnectionId = kNoConnection;
    mOut.mDestination = kNoHandle;
    for (UWORD record = 0; record < layout.mRecords; ++record)
    {
        for (UBYTE position = 0; position < layout.mPositions; ++position, bytes += 2)
        {
            const sPointDecode& point = decode[position];
            // The high byte comes first: 0xFF 0x38 makes 0xFF38, which is -200 as a signed value.
            const SWORD value = SWORD(UWORD(bytes[0] << 8 | bytes[1]));
            const UWORD method = UWORD(point.mMethodBase + point.mMethodStride * record);
            sMeteringData* entry = record < point.mKept ? &mData[point.mEntryBase + record] : nullptr;
            switch (point.mKind)
            {
            case METER_KIND_SMOOTHED:
                // This case and the next use entry without a null test, so a type of either kind
                // must have a kept entry for each record of its frame. Check KeptCount when adding
                // one.
                Ramp(*entry, value, rise, fall, hold);
                InformMeter(method, entry->mLevel, entry->mPeak);
                break;
            case METER_KIND_LEVEL_ONLY:
                // No ramp and no hold: the level is taken as it comes, and the peak is sent as it
                // stands.
                entry->mLevel = value;
                InformMeter(method, entry->mLevel, entry->mPeak);
                break;
            default:
                // Pass-through types may keep a level or nothing; the value is sent on either way.
                if (entry != nullptr)
                {
                    entry->mLevel = value;
                }
                InformPassThrough(method, value);
                DecodeSideEffects(point.mCopy, UBYTE(record), value);
                break;
            }
        }
    }
}

void cMeteringRepeater::DecodeSideEffects(UBYTE copy, UBYTE number, SWORD value)
{
    switch (copy)
    {
    case COPY_INPUT_GATE:
        CopyToSelectedStrips(true, number, SELECTED_GATE_REDUCTION, value);
        break;
    case COPY_INPUT_COMPRESSOR:
        CopyToSelectedStrips(true, number, SELECTED_COMP_REDUCTION, value);
        break;
    case COPY_MIX_COMPRESSOR:
        // Mixes share the compressor method with inputs; the first argument decides which kind of
        // strip may match.
        CopyToSelectedStrips(false, number, SELECTED_COMP_REDUCTION, value);
        break;
    default:
        break;
    }
}

// Both strips can show the same channel, so the loop doesn't stop at the first match. Only mNumber
// itself is compared: the reduction of a stereo strip's second channel, mNumber + 1, is not sent.
void cMeteringRepeater::CopyToSelectedStrips(bool input, UBYTE number, UWORD method, SWORD value)
{
    for (const sSelectedChannelStrip& strip : mStrips)
    {
        if ((input ? strip.mIsInput : strip.mIsMix) && strip.mNumber == number)
        {
            InformPassThrough(UWORD(method + strip.mSelector), value);
        }
    }
}

// The number given to DecodeFrame here and in the methods below is a row of kFrames. SkipFrame
// finds its row from the message's method instead, so both must mean the same row, or the size
// check would not cover what is read. Reordering kFrames means changing these numbers.
void cMeteringRepeater::RepeatMeteringInputMetering1(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 0);
    }
}

void cMeteringRepeater::RepeatMeteringInputMetering2(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 1);
    }
}

void cMeteringRepeater::RepeatMeteringMixMetering(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 2);
    }
}

void cMeteringRepeater::RepeatMeteringDynamicsMetering1(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 3);
    }
}

void cMeteringRepeater::RepeatMeteringDynamicsMetering2(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 4);
    }
}

void cMeteringRepeater::RepeatMeteringMonitorProc(cJVNetMessage& message)
{
    if (SkipFrame(message))
    {
        return;
    }
    int offset = 0;
    RepeatMonitorProcUtilityMeters(message, offset);
}

void cMeteringRepeater::RepeatMonitorProcUtilityMeters(cJVNetMessage& message, int& offset)
{
    DecodeFrame(message, 5);
    offset += GetFrameSize(kFrames[5]);
}

void cMeteringRepeater::RepeatMeteringFXChanProc(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 6);
    }
}

void cMeteringRepeater::RepeatMeteringFX(cJVNetMessage& message)
{
    if (!SkipFrame(message))
    {
        DecodeFrame(message, 7);
    }
}

void cMeteringRepeater::RepeatMeteringCombinedProcessedRTA(cJVNetMessage& message)
{
    RepeatOn(message, PROCESSED_RTA_OUT);
}

void cMeteringRepeater::RepeatMeteringCombinedProcessedSonogram(cJVNetMessage& message)
{
    RepeatOn(message, PROCESSED_SONOGRAM_OUT);
}

// Sends the received message itself under another method, which spares a copy of its data. Under
// load it returns early and only the original parameter is informed, by HandleFrameGathered.
void cMeteringRepeater::RepeatOn(cJVNetMessage& message, UWORD method)
{
    if (IsOverloaded())
    {
        return;
    }
    const UWORD connectionId = message.mConnectionId;
    const UWORD destination = message.mDestination;
    const UWORD source = message.mSource;
    const UWORD received = message.mMethod;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    InformOtherObjects(message);
    // The header has to be put back, because HandleFrameGathered informs the same message next
    // under the method it was received with.
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = received;
}

void cMeteringRepeater::SendSilenceMetering()
{
    InformMeter(SILENT_METER, kSilence, kSilence);
    // InformMeter returns early when no one listens and leaves mOut as an earlier sender had it,
    // so length, data and method are all set again.
    mOut.SetLength(1);
    mOut.SetDataBufferUBYTE(0, 0);
    mOut.mMethod = SILENT_BYTE;
    InformOtherObjects(mOut);
}

// ---------------------------------------------------------------- indicators

bool cMeteringRepeater::AnyPeakLit(const UBYTE* types, size_t count, UBYTE number) const
{
    for (size_t i = 0; i < count; ++i)
    {
        const sMeteringData* entry = GetMeteringData(eMeterType(types[i]), number);
        // Looks at the held peak, so an indicator stays lit for as long as the peak is held. A
        // peak exactly at the threshold does not light it.
        if (entry != nullptr && entry->mPeak > kPeakIndicatorThreshold)
        {
            return true;
        }
    }
    return false;
}

// Informs on a change only. The state is kept up to date even when no one listens, so that
// UpdateNewObject can answer with it later.
void cMeteringRepeater::UpdateIndicator(bool& state, bool lit, UWORD method)
{
    if (state != lit)
    {
        state = lit;
        InformIndicator(method, lit);
    }
}

// Goes through all 96 inputs; any one of the five types above the threshold lights an input.
void cMeteringRepeater::ProcessInputPeakMetering()
{
    for (UBYTE input = 0; input < 96; ++input)
    {
        UpdateIndicator(mInputIndicators[input], AnyPeakLit(kInputIndicatorTypes, 5, input),
                        UWORD(INPUT_PEAK_INDICATORS + input));
    }
}

void cMeteringRepeater::ProcessMixPeakMetering()
{
    for (UBYTE mix = 0; mix < 56; ++mix)
    {
        UpdateIndicator(mMixIndicators[mix], AnyPeakLit(kMixIndicatorTypes, 4, mix), UWORD(MIX_PEAK_INDICATORS + mix));
    }
}

// Send and return indicators of a unit are separate; the return looks at four types, the send at
// two.
void cMeteringRepeater::ProcessFxPeakMetering()
{
    for (UBYTE unit = 0; unit < 16; ++unit)
    {
        UpdateIndicator(mFXSendIndicators[unit], AnyPeakLit(kFXSendIndicatorTypes, 2, unit),
                        UWORD(FX_SEND_PEAK_INDICATORS + unit));
        UpdateIndicator(mFXReturnIndicators[unit], AnyPeakLit(kFXReturnIndicatorTypes, 4, unit),
                        UWORD(FX_RETURN_PEAK_INDICATORS + unit));
    }
}

// ---------------------------------------------------------------- selected channel

void cMeteringRepeater::SelectedPair(UWORD left, UWORD right, eMeterType leftType, eMeterType rightType,
                                     const sSelectedChannelStrip& strip, bool* flag)
{
    const sMeteringData* entry = GetMeteringData(leftType, strip.mNumber);
    // A stereo pair is stored in one of two ways. With one type for both sides, the right side is
    // the next number: strip 10 uses entries 10 and 11. With two types, as for the FX returns 29
    // and 30, both sides have the strip's own number.
    const UBYTE rightNumber = leftType == rightType ? UBYTE(strip.mNumber + 1) : strip.mNumber;
    const sMeteringData* rightEntry = strip.mStereo ? GetMeteringData(rightType, rightNumber) : nullptr;
    // With no left entry nothing is sent, not even the right side.
    if (entry == nullptr)
    {
        return;
    }
    InformMeter(UWORD(left + strip.mSelector), entry->mLevel, entry->mPeak);
    bool lit = entry->mPeak > kPeakIndicatorThreshold;
    // A mono strip sends nothing on the right-hand method.
    if (rightEntry != nullptr)
    {
        InformMeter(UWORD(right + strip.mSelector), rightEntry->mLevel, rightEntry->mPeak);
        lit = lit || rightEntry->mPeak > kPeakIndicatorThreshold;
    }
    // The flag is only ever raised here, so one flag can gather several pairs. Null means that the
    // pair has no indicator.
    if (flag != nullptr)
    {
        *flag = *flag || lit;
    }
}

// Sends one meter for both sides of a stereo strip. Level and peak are compared separately and may
// come from different sides: -300 with peak -200 and -500 with peak -100 give -300 with peak -100.
void cMeteringRepeater::SelectedCombined(UWORD method, eMeterType type, const sSelectedChannelStrip& strip)
{
    const sMeteringData* entry = GetMeteringData(type, strip.mNumber);
    if (entry == nullptr)
    {
        return;
    }
    SWORD level = entry->mLevel;
    SWORD peak = entry->mPeak;
    const sMeteringData* right = strip.mStereo ? GetMeteringData(type, UBYTE(strip.mNumber + 1)) : nullptr;
    if (right != nullptr)
    {
        level = std::max(level, right->mLevel);
        peak = std::max(peak, right->mPeak);
    }
    InformMeter(UWORD(method + strip.mSelector), level, peak);
}

void cMeteringRepeater::ProcessSelectedChannelMetering(const sSelectedChannelStrip& strip)
{
    bool a = false;
    bool b = false;
    bool c = false;
    // The last number the strip uses. Input 95 passes as mono, but as stereo it gives 96 and the
    // whole input block is left out, since there is no input 96 for the right side.
    const int span = strip.mNumber + (strip.mStereo ? 1 : 0);
    mOut.mConnectionId = kNoConnection;
    mOut.mDestination = kNoHandle;
    // Inputs and mixes send on the same methods, 0x18FA for instance, with different meter types
    // behind them, so a listener needn't know which kind is selected.
    if (strip.mIsInput && span < 96)
    {
        SelectedPair(0x18FA, 0x18FC, eMeterType(1), eMeterType(1), strip, &a);
        SelectedPair(0x18F2, 0x18F4, eMeterType(3), eMeterType(3), strip, &b);
        SelectedPair(0x18EE, 0x18F0, eMeterType(4), eMeterType(4), strip, &c);
        SelectedPair(0x18FE, 0x1900, eMeterType(5), eMeterType(5), strip, nullptr);
        SelectedCombined(0x18E8, eMeterType(6), strip);
        SelectedCombined(0x18EC, eMeterType(7), strip);
    }
    if (strip.mIsMix && span < 56)
    {
        SelectedPair(0x18FA, 0x18FC, eMeterType(10), eMeterType(10), strip, &a);
        SelectedPair(0x18F2, 0x18F4, eMeterType(12), eMeterType(12), strip, &b);
        SelectedPair(0x18EE, 0x18F0, eMeterType(14), eMeterType(14), strip, &c);
        SelectedPair(0x18F6, 0x18F8, eMeterType(13), eMeterType(13), strip, nullptr);
        SelectedCombined(0x18EC, eMeterType(17), strip);
    }
    if (strip.mIsFXReturn && strip.mNumber <= 15)
    {
        // Two types at one number, unlike the pairs above, so stereo needs no neighbouring number
        // and the limit is simply the 16 units.
        SelectedPair(0x18F2, 0x18F4, eMeterType(29), eMeterType(30), strip, &b);
    }
    // A number that is no mix gives a null entry and counts as unlit.
    const auto monitorLit = [this](UBYTE mix) {
        const sMeteringData* entry = GetMeteringData(METER_MIX_POST_FADER, mix);
        return entry != nullptr && entry->mPeak > kPeakIndicatorThreshold;
    };
    // Sent at each call, changed or not, unlike the indicators that go through UpdateIndicator.
    InformIndicator(SELECTED_PEAK_INDICATORS + 0, a);
    InformIndicator(SELECTED_PEAK_INDICATORS + 1, b);
    InformIndicator(SELECTED_PEAK_INDICATORS + 2, c);
    InformIndicator(SELECTED_PEAK_INDICATORS + 3, monitorLit(mMonitorMixes[0]));
    InformIndicator(SELECTED_PEAK_INDICATORS + 4, monitorLit(mMonitorMixes[1]));
    InformIndicator(SELECTED_PEAK_INDICATORS + 5, monitorLit(mMonitorMixes[0]));
}

// ---------------------------------------------------------------- links

bool cMeteringRepeater::QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD destinationParameter,
                                  bool sync, bool remove, bool datagram, bool bothWays) const
{
    // Links are only queued, as commands for the system builder, so without one the request is
    // refused.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Link from \"%s\" to \"%s\" refused: there is no system builder", sourcePath, GetName());
        return false;
    }
    // The order protects the calls: null is tested before the first character, and that before
    // strlen. A length of kPathLength is already too long, because the copies below also need room
    // for the terminating zero.
    if (sourcePath == nullptr || sourcePath[0] == '\0' ||
        strlen(sourcePath) >= size_t(sParameterLinkingCommand::kPathLength) ||
        strlen(GetName()) >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("Link to \"%s\" refused: paths must be 1 to %d characters", GetName(),
                        sParameterLinkingCommand::kPathLength - 1);
        return false;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    strcpy(command.mSourcePath, sourcePath);
    strcpy(command.mDestinationPath, GetName());
    command.mDatagram = datagram;
    command.mSync = sync;
    command.mRemove = remove;
    command.mBidirectional = bothWays;
    // The result is the builder's answer to the command; the direction is given both in the
    // command and as an argument.
    return gSystemBuilder->AddLinkCommandToList(command, bothWays);
}

// Creates, or with a non-zero remove takes away, the links from the channel selectors and from one
// source of frames. The results of QueueLink are not looked at, so a refused link doesn't stop the
// others.
void cMeteringRepeater::CreateAssignments(const char* sourceName, UBYTE remove, bool datagram, eUnitType unitType)
{
    // A half-size console has one channel selector.
    const int selectors = unitType == TRELON_HALF ? 1 : 2;
    for (int selector = 0; selector < selectors; ++selector)
    {
        char selectorName[sParameterLinkingCommand::kPathLength];
        // Selector names count from 1 while methods and strips count from 0: the first selector's
        // name gets the number 1 and is linked to CHANNEL_SELECT + 0.
        snprintf(selectorName, sizeof(selectorName), kChannelSelectorNameFormat, selector + 1);
        // Selections are synchronised and linked both ways, and do not go as datagrams even if the
        // caller asks for that for the frames.
        QueueLink(selectorName, kChannelSelectorSelection, UWORD(CHANNEL_SELECT + selector), true, remove != 0, false,
                  true);
    }
    for (UWORD frame = 0; frame < kNumberOfFrames; ++frame)
    {
        // Source and repeater must number their frames in the same order, as frame n of one is
        // linked to frame n of the other. These links run one way and without sync.
        QueueLink(sourceName, UWORD(kSourcesFirstFrame + frame), UWORD(FIRST_FRAME + frame), false, remove != 0,
                  datagram, false);
    }
}

void cMeteringRepeater::CreateRTAAssignments(const char* sourceName, UBYTE remove, bool datagram)
{
    // The parameter has the same number at both ends. What arrives here goes out again through
    // RepeatOn under PROCESSED_RTA_OUT or PROCESSED_SONOGRAM_OUT.
    QueueLink(sourceName, PROCESSED_RTA, PROCESSED_RTA, false, remove != 0, datagram, false);
    QueueLink(sourceName, PROCESSED_SONOGRAM, PROCESSED_SONOGRAM, false, remove != 0, datagram, false);
}
