// cChannel's engine objects: the names of the objects and intermediates that
// carry its processing blocks, which blocks it has, and its meter points.
#include "Common/TouchScreen/UIManagers/Channel.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// Leans on the order of the enumerators: two closed ranges, with the types between
// STEREO_AUX_CHANNEL and MAIN_CHANNEL left out. By the rows of kTypeNames those are the two FX
// send types, so a type added inside either range would count as a mix with processing.
bool IsMixWithProcessing(eChannelStripType type)
{
    return (type >= MONO_GROUP_CHANNEL && type <= STEREO_AUX_CHANNEL) ||
           (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL);
}

// One unbroken range, so it also takes in the FX send types that IsMixWithProcessing leaves out.
// The delay name is its one user here.
bool IsAnyMix(eChannelStripType type)
{
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}

// Read afresh on each call, so the QString names follow a changed prefix, whereas a name held by
// CachedName keeps the prefix it was made with.
QString Prefix()
{
    return QString::fromStdString(cUIManagerHolder::GetStageBoxPrefix());
}

// The format must hold exactly one integer conversion, and the caller passes a number that already
// counts from 1. A channel number of 4 with "Gate, Input Channel %02d" becomes the prefix followed
// by "Gate, Input Channel 05".
QString InputObject(const char* format, int number)
{
    return Prefix() + QString::asprintf(format, number);
}

// Sets just the type and the number; it checks nothing, so callers test the strip type first or go
// through Meter().
sMeterPoint Point(eMeterType type, UBYTE number)
{
    sMeterPoint point;
    point.mType = type;
    point.mNumber = number;
    return point;
}
} // namespace

// ---------------------------------------------------------------- audio object names

QString cChannel::MixObjectName(const char* what) const
{
    // The left leg of a stereo aux with strip number 2 gives "Compressor, Stereo Aux Channel 03
    // Left". For a mono mix the side is empty, and the name then ends in the blank that stands
    // before the last %s.
    const QString side = !mStereo ? QString() : mLeftHandSide ? QStringLiteral("Left") : QStringLiteral("Right");
    // The byte arrays own the characters that constData() points to, so they have to live until
    // asprintf has run. It reads %s as UTF-8; Latin-1 bytes agree with that because the type names
    // are plain ASCII.
    const QByteArray type = GetChannelTypeName().toLatin1();
    const QByteArray sideText = side.toLatin1();
    return Prefix() + QString::asprintf("%s, %s Channel %02d %s", what, type.constData(), int(mCSTN) + 1,
                                        sideText.constData());
}

// Built for input strips alone; any other type is traced and gets a null QString, which callers
// can tell by isEmpty(). The other input-only names below keep the same rule.
QString cChannel::GetHPFAudioObjectName() const
{
    // The leading :: picks the strip type enumerator. Inside the class a bare INPUT_CHANNEL is
    // cChannel's own channel kind, which is compared with mChannelType, not with mCST.
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetHPFAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    // The channel number counts from 0 and the name from 01. The literal is part of an object's
    // name, so its spelling matters: the filters have no comma after the block, while the gate,
    // compressor, equaliser and delay names do.
    return InputObject("Highpass Filter Input Channel %02d", mChannelNumber + 1);
}

QString cChannel::GetLPFAudioObjectName() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetLPFAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return InputObject("Lowpass Filter Input Channel %02d", mChannelNumber + 1);
}

QString cChannel::GetGateAudioObjectName() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetGateAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return InputObject("Gate, Input Channel %02d", mChannelNumber + 1);
}

// A separate object from the gate itself: the two names differ only in the leading "SCF ".
QString cChannel::GetGateSCFAudioObjectName() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetGateSCFAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return InputObject("SCF Gate, Input Channel %02d", mChannelNumber + 1);
}

QString cChannel::GetStereoImageAudioObjectName() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetStereoImageAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return InputObject("Stereo Image Input Channel %02d", mChannelNumber + 1);
}

QString cChannel::GetPreampModelAudioObjectName() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetPreampModelAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return InputObject("Preamp Model Input Channel %02d", mChannelNumber + 1);
}

QString cChannel::GetCompAudioObjectName() const
{
    // Inputs are named by channel number, mixes by type name, strip number and side. A bus that
    // takes another type in a new layout therefore gets another object name.
    if (mCST == ::INPUT_CHANNEL)
    {
        return InputObject("Compressor, Input Channel %02d", mChannelNumber + 1);
    }
    if (IsMixWithProcessing(mCST))
    {
        return MixObjectName("Compressor");
    }
    DEBUG_ERR_TRACE("No GetCompAudioObjectName for ChannelStripType: %d", int(mCST));
    return QString();
}

QString cChannel::GetPEQAudioObjectName() const
{
    if (mCST == ::INPUT_CHANNEL)
    {
        return InputObject("Parametric EQ, Input Channel %02d", mChannelNumber + 1);
    }
    if (IsMixWithProcessing(mCST))
    {
        return MixObjectName("Parametric EQ");
    }
    // Adds a hint and nothing more: an FX return goes on to the general trace and the empty return
    // below. Its equaliser is named by GetFXUnitPEQAudioObjectName().
    if (mCST == ::FX_RETURN_CHANNEL)
    {
        DEBUG_ERR_TRACE("This has an FX Unit PEQ. No GetPEQAudioObjectName for ChannelStripType: %d", int(mCST));
    }
    DEBUG_ERR_TRACE("No GetPEQAudioObjectName for ChannelStripType: %d", int(mCST));
    return QString();
}

QString cChannel::GetFXUnitPEQAudioObjectName() const
{
    if (mCST != ::FX_RETURN_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetFXUnitPEQAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    // Counts by strip number, not by channel number. Both legs of an FX return carry one strip
    // key, so both give the same name: strip number 1 leads to "Parametric EQ, FX Channel 02".
    return InputObject("Parametric EQ, FX Channel %02d", mCSTN + 1);
}

QString cChannel::GetGEQAudioObjectName() const
{
    // Inputs are refused here as well, since the graphic equaliser belongs to mixes only, in line
    // with HasGEQ().
    if (!IsMixWithProcessing(mCST))
    {
        DEBUG_ERR_TRACE("No GetGEQAudioObjectName for ChannelStripType: %d", int(mCST));
        return QString();
    }
    return MixObjectName("Graphic EQ");
}

QString cChannel::GetDelayAudioObjectName() const
{
    if (mCST == ::INPUT_CHANNEL)
    {
        return InputObject("Delay, Input Channel %02d", mChannelNumber + 1);
    }
    // Wider than the test used for the other blocks: FX send types get a delay name too. The block
    // is called "Mix Delay" for a mix and "Delay" for an input.
    if (IsAnyMix(mCST))
    {
        return MixObjectName("Mix Delay");
    }
    DEBUG_ERR_TRACE("No Delay for channel type %d", int(mCST));
    return QString();
}

QString cChannel::GetDigitalAttenuatorName() const
{
    if (mCST == ::INPUT_CHANNEL)
    {
        return InputObject("Digital Attenuator Input Channel %02d", mCSTN + 1);
    }
    // FX sends, FX returns and monitors fail this test and end in the trace with an empty name.
    if (IsMixWithProcessing(mCST))
    {
        return MixObjectName("Digital Attenuator");
    }
    DEBUG_ERR_TRACE("No GetDigitalAttenuatorName for ChannelStripType: %d", int(mCST));
    return QString();
}

// ---------------------------------------------------------------- intermediate names

const char* cChannel::CachedName(char*& cache, bool allowed, const char* refusal, const char* format, int number)
{
    // A filled buffer is returned before `allowed` is even looked at, so the first name made stays
    // in force, with the number and prefix of that first call. Only a buffer whose first character
    // has been set to zero is written again.
    if (cache != nullptr && cache[0] != '\0')
    {
        return cache;
    }
    // A refused call hands back the cache as it is: null if no name was ever made, or an empty
    // string if the buffer has been emptied. Callers must be ready for both.
    if (!allowed)
    {
        DEBUG_ERR_TRACE("%s", refusal);
        return cache;
    }
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    // The number is put into the text first and the prefix is joined on afterwards as an argument,
    // so a percent sign in the prefix is never read as a conversion.
    char text[kNameLength];
    std::snprintf(text, sizeof(text), format, number);
    // A buffer once handed out stays where it is until the channel goes: it is written afresh, so
    // that a driver holding the pointer never reads freed memory.
    if (cache == nullptr)
    {
        cache = new char[kNameLength];
    }
    // snprintf writes at most kNameLength bytes, the closing zero included, so a long prefix costs
    // the end of the name and does not overrun the buffer.
    std::snprintf(cache, kNameLength, "%s%s", prefix.c_str(), text);
    return cache;
}

// These names depend on the channel kind in mChannelType, not on the strip type, so an input gets
// its name whatever mCST holds at the moment.
const char* cChannel::GetHPFIntermediateName()
{
    return CachedName(mHPFIntermediateName, mChannelType == INPUT_CHANNEL,
                      "Asking to GetHPFIntermediateName() on an invalid channel!",
                      "Highpass Filter Input Channel %02d - Intermediate", mCSTN + 1);
}

const char* cChannel::GetLPFIntermediateName()
{
    return CachedName(mLPFIntermediateName, mChannelType == INPUT_CHANNEL,
                      "Asking to GetLPFIntermediateName() on an invalid channel!",
                      "Lowpass Filter Input Channel %02d - Intermediate", mCSTN + 1);
}

const char* cChannel::GetGateIntermediateName()
{
    return CachedName(mGateIntermediateName, mChannelType == INPUT_CHANNEL,
                      "Asking to GetGateIntermediateName() on an invalid channel!",
                      "Gate, Input Channel %02d - Intermediate", mCSTN + 1);
}

const char* cChannel::GetCompIntermediateName()
{
    // A mix is named here by its bus number, not by type and strip number as in
    // GetCompAudioObjectName(). Bus 10 is "Compressor, Mix Channel 11 - Intermediate" under any
    // layout, so the cached text stays right when the bus changes its type. The mix format is also
    // what a refused kind passes in, but CachedName returns before using it.
    return CachedName(mCompIntermediateName, mChannelType == INPUT_CHANNEL || mChannelType == MIX_CHANNEL,
                      "Asking to GetCompIntermediateName() on an invalid channel!",
                      mChannelType == INPUT_CHANNEL ? "Compressor, Input Channel %02d - Intermediate"
                                                    : "Compressor, Mix Channel %02d - Intermediate",
                      mChannelNumber + 1);
}

const char* cChannel::GetPEQIntermediateName()
{
    // Goes by bus number for the same reason as the compressor: the cached name must not depend on
    // the layout.
    return CachedName(mPEQIntermediateName, mChannelType == INPUT_CHANNEL || mChannelType == MIX_CHANNEL,
                      "Asking to GetPEQIntermediateName() on an invalid channel!",
                      mChannelType == INPUT_CHANNEL ? "Parametric EQ, Input Channel %02d - Intermediate"
                                                    : "Parametric EQ, Mix Channel %02d - Intermediate",
                      mChannelNumber + 1);
}

const char* cChannel::GetFXUnitPEQIntermediateName()
{
    // Two channels make one FX return, so halving the channel number gives the return: channels 0
    // and 1 both give 01, channels 6 and 7 both give 04. Each leg keeps its own buffer with the
    // same text.
    return CachedName(mFXUnitPEQIntermediateName, mChannelType == FX_RETURN_CHANNEL,
                      "Asking to GetFXUnitPEQIntermediateName() on an invalid channel!",
                      "Parametric EQ, FX Return %02d - Intermediate", mChannelNumber / 2 + 1);
}

const char* cChannel::GetProcessingOrderingSelectNetObjectName()
{
    return CachedName(mProcessingOrderingSelectName, mChannelType == INPUT_CHANNEL,
                      "Asking to GetProcessingOrderingSelectNetObjectName() on an invalid channel!",
                      "Processing Ordering Select, Input Channel %02d", mChannelNumber + 1);
}

// ---------------------------------------------------------------- capabilities

bool cChannel::HasPEQ() const
{
    // A mix needs both its processing and a strip type; a bus that the layout leaves at NO_CHANNEL
    // has no equaliser. FX returns answer no here and yes in HasFXUnitPEQ().
    return mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && mHasMixProcessing && mCST != NO_CHANNEL);
}

bool cChannel::HasFXUnitPEQ() const
{
    return mChannelType == FX_RETURN_CHANNEL;
}

bool cChannel::HasStereoImage() const
{
    // The side is not tested, so both legs of a stereo input answer yes.
    return mChannelType == INPUT_CHANNEL && mStereo;
}

bool cChannel::HasPreampModel() const
{
    return mChannelType == INPUT_CHANNEL;
}

bool cChannel::HasGate() const
{
    return mChannelType == INPUT_CHANNEL;
}

bool cChannel::HasHPF() const
{
    return mChannelType == INPUT_CHANNEL;
}

bool cChannel::HasLPF() const
{
    return mChannelType == INPUT_CHANNEL;
}

bool cChannel::HasComp() const
{
    // For a mix mHasMixProcessing alone decides; the strip type is not consulted.
    return mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && mHasMixProcessing);
}

bool cChannel::HasGEQ() const
{
    return mChannelType == MIX_CHANNEL && mHasMixProcessing;
}

bool cChannel::HasInserts(eInsertPoint point) const
{
    // Point B exists on inputs only. Point A is also there on mixes that have a strip type and are
    // neither FX sends nor PAFL, and any other value of the enum is answered with no.
    if (point == INSERT_B)
    {
        return mChannelType == INPUT_CHANNEL;
    }
    if (point != INSERT_A)
    {
        return false;
    }
    return mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && mCST != NO_CHANNEL && !IsFXSend() &&
                                             !IsPAFL());
}

bool cChannel::HasDelays() const
{
    // Among the mixes only FX sends are without delay.
    return mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && !IsFXSend());
}

// For a mix the conditions equal those of insert point A; an input must also have a strip type.
bool cChannel::HasChannelTypeGotPreamp() const
{
    if (mChannelType == INPUT_CHANNEL)
    {
        return mCST != NO_CHANNEL;
    }
    return mChannelType == MIX_CHANNEL && mCST != NO_CHANNEL && !IsFXSend() && !IsPAFL();
}

UBYTE cChannel::GetNumberOfParamEQBands() const
{
    // Decided by kind alone, so a mix without processing is told four bands as well; HasPEQ() is
    // the one that says whether the equaliser is there. Other kinds get 0 and a trace.
    if (mChannelType == INPUT_CHANNEL || mChannelType == MIX_CHANNEL || mChannelType == FX_RETURN_CHANNEL)
    {
        return 4;
    }
    DEBUG_ERR_TRACE("Unsupported PEQ Channel Type");
    return 0;
}

// ---------------------------------------------------------------- meter points

sMeterPoint cChannel::Meter(bool has, eMeterType type, UBYTE number, const char* what) const
{
    // The common exit of the meter getters. C++ evaluates the arguments before this test, so a
    // caller must be able to work out type and number even for a strip that has no such meter;
    // both are dropped when `has` is false.
    if (!has)
    {
        DEBUG_ERR_TRACE("No %s Meter for ChannelStripType: %d", what, int(mCST));
        return sMeterPoint();
    }
    return Point(type, number);
}

// Picks the one meter that stands for the strip: after the delay for inputs, after the fader for
// mixes with processing, and the FX or PAFL getters for the rest. Those getters test the strip
// type again themselves.
sMeterPoint cChannel::GetMainMeterPoint() const
{
    if (mCST == ::INPUT_CHANNEL)
    {
        return Point(METER_INPUT_POST_DELAY, mChannelNumber);
    }
    if (IsMixWithProcessing(mCST))
    {
        return Point(METER_MIX_POST_FADER, mChannelNumber);
    }
    if (IsFXSend())
    {
        return GetFXSendMeterPoint();
    }
    if (mCST == ::FX_RETURN_CHANNEL)
    {
        return GetFXUnitPostEQMeterPoint();
    }
    if (IsPAFL())
    {
        return GetPAFLChannelMeterPoint();
    }
    // Called with false just for its trace and its default point.
    return Meter(false, METER_TYPE_NONE, 0, "Main");
}

sMeterPoint cChannel::GetPostDigitalAttenMeterPoint() const
{
    // Chooses between the input and the mix family of meters. For a type that is neither, the mix
    // meter is picked but Meter() throws it away, because the first argument is then false. The
    // getters below that use `input` work the same way.
    const bool input = mCST == ::INPUT_CHANNEL;
    return Meter(input || IsMixWithProcessing(mCST),
                 input ? METER_INPUT_POST_DIGITAL_ATTENUATION : METER_MIX_POST_DIGITAL_ATTENUATION, mChannelNumber,
                 "PostDigitalAtten");
}

sMeterPoint cChannel::GetPostPreampModelMeterPoint() const
{
    if (mCST != ::INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("No GetPostPreampModelMeterPoint for ChannelStripType: %d", int(mCST));
        return sMeterPoint();
    }
    return Point(METER_INPUT_POST_PREAMP, mChannelNumber);
}

sMeterPoint cChannel::GetPostPEQMeterPoint() const
{
    // Has to come first: Meter() would refuse an FX return, whose equaliser is metered per FX unit
    // and not per channel.
    if (mCST == ::FX_RETURN_CHANNEL)
    {
        return GetFXUnitPostEQMeterPoint();
    }
    const bool input = mCST == ::INPUT_CHANNEL;
    return Meter(input || IsMixWithProcessing(mCST), input ? METER_INPUT_POST_GATE_PEQ : METER_MIX_POST_PEQ,
                 mChannelNumber, "PostPEQ");
}

sMeterPoint cChannel::GetPostCompMeterPoint() const
{
    const bool input = mCST == ::INPUT_CHANNEL;
    return Meter(input || IsMixWithProcessing(mCST), input ? METER_INPUT_POST_COMPRESSOR : METER_MIX_POST_COMPRESSOR,
                 mChannelNumber, "PostComp");
}

sMeterPoint cChannel::GetPostDelayMeterPoint() const
{
    // The same point that GetMainMeterPoint() gives for an input.
    return Meter(mCST == ::INPUT_CHANNEL, METER_INPUT_POST_DELAY, mChannelNumber, "PostDelay");
}

sMeterPoint cChannel::GetPostGateSCMeterPoint() const
{
    return Meter(mCST == ::INPUT_CHANNEL, METER_INPUT_GATE_SIDECHAIN, mChannelNumber, "PostGateSC");
}

sMeterPoint cChannel::GetPostCompSCMeterPoint() const
{
    const bool input = mCST == ::INPUT_CHANNEL;
    return Meter(input || IsMixWithProcessing(mCST),
                 input ? METER_INPUT_COMPRESSOR_SIDECHAIN : METER_MIX_COMPRESSOR_SIDECHAIN, mChannelNumber,
                 "PostCompSC");
}

sMeterPoint cChannel::GetGateGRMeterPoint() const
{
    return Meter(mCST == ::INPUT_CHANNEL, METER_INPUT_GATE_GAIN_REDUCTION, mChannelNumber, "GateGR");
}

sMeterPoint cChannel::GetCompGRMeterPoint() const
{
    const bool input = mCST == ::INPUT_CHANNEL;
    return Meter(input || IsMixWithProcessing(mCST),
                 input ? METER_INPUT_COMPRESSOR_GAIN_REDUCTION : METER_MIX_COMPRESSOR_GAIN_REDUCTION, mChannelNumber,
                 "CompGR");
}

sMeterPoint cChannel::GetPostMixMatrixMeterPoint() const
{
    // The mix matrix exists for mixes only, so inputs are refused, as with the other mix-only
    // points below.
    return Meter(IsMixWithProcessing(mCST), METER_MIX_POST_MIX_MATRIX, mChannelNumber, "PostMixMatrix");
}

sMeterPoint cChannel::GetPostGEQMeterPoint() const
{
    return Meter(IsMixWithProcessing(mCST), METER_MIX_POST_GEQ, mChannelNumber, "PostGEQ");
}

sMeterPoint cChannel::GetMixPostFaderMuteMeterPoint() const
{
    // The same point that GetMainMeterPoint() gives for these mixes.
    return Meter(IsMixWithProcessing(mCST), METER_MIX_POST_FADER, mChannelNumber, "MixPostFaderMute");
}

sMeterPoint cChannel::GetMixPostInsertMeterPoint() const
{
    return Meter(IsMixWithProcessing(mCST), METER_MIX_POST_INSERT_RETURN, mChannelNumber, "MixPostInsert");
}

sMeterPoint cChannel::GetFXSendMeterPoint() const
{
    // Returns before GetFXUnitNumber() is called, so the unit is asked for only on an FX send.
    if (!IsFXSend())
    {
        return Meter(false, METER_TYPE_NONE, 0, "FXSend");
    }
    const eMeterType type =
        !mStereo ? METER_FX_SEND_MONO : mLeftHandSide ? METER_FX_SEND_LEFT : METER_FX_SEND_RIGHT;
    // Indexed by FX unit, not by bus; the leg is told by the meter type, so both legs of a stereo
    // send share one number.
    return Point(type, GetFXUnitNumber());
}

sMeterPoint cChannel::GetFXUnitPreEQMeterPoint() const
{
    // The unit number is asked for only on an FX return, because this argument is worked out
    // before Meter() can refuse the strip; 0 is a filler that never reaches a point.
    return Meter(mCST == ::FX_RETURN_CHANNEL,
                 mLeftHandSide ? METER_FX_RETURN_PRE_EQ_LEFT : METER_FX_RETURN_PRE_EQ_RIGHT,
                 mCST == ::FX_RETURN_CHANNEL ? GetFXUnitNumber() : 0, "FXReturnPreFadePreEQ");
}

sMeterPoint cChannel::GetFXUnitPostEQMeterPoint() const
{
    return Meter(mCST == ::FX_RETURN_CHANNEL,
                 mLeftHandSide ? METER_FX_RETURN_POST_EQ_LEFT : METER_FX_RETURN_POST_EQ_RIGHT,
                 mCST == ::FX_RETURN_CHANNEL ? GetFXUnitNumber() : 0, "FXReturnPreFadePostEQ");
}

sMeterPoint cChannel::GetPAFLChannelMeterPoint() const
{
    // The wedge and the in-ear pair each have index 0; the in-ear legs are told apart by the meter
    // type alone.
    if (mCST == MONO_WEDGE_CHANNEL)
    {
        return Point(METER_WEDGE, 0);
    }
    return Meter(mCST == STEREO_IEM_CHANNEL, mLeftHandSide ? METER_IN_EAR_LEFT : METER_IN_EAR_RIGHT, 0, "PAFL");
}
