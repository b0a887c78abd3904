// cChannel's texts: the type names by strip type, the number strings, the
// composite labels and the part text of a main.
#include "Common/TouchScreen/UIManagers/Channel.h"

#include "Common/TouchScreen/UIManagers/MainMixPositionLabels.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/UIArgumentOrderTr.h"

namespace
{
// One row per strip type 0..15; mono and stereo forms where they differ.
struct sTypeNames
{
    // In each pair index 0 is the mono and index 1 the stereo form. These long names also go into
    // the engine object names through MixObjectName(), so changing one changes more than a display
    // text.
    const char* mLong[2];
    const char* mShort[2];
    // Differs from the short name for the main and the IEM, where the stereo form is "St Main" and
    // "St PAFL".
    const char* mTypeName[2];
    // At most four characters in every row.
    const char* mReallyShort[2];
};

// The row index is the numeric value of the strip type, so the order must follow the enum. Row 0
// is all empty: type 0 yields an empty name without a trace.
const sTypeNames kTypeNames[] = {
    {{"", ""}, {"", ""}, {"", ""}, {"", ""}},
    {{"Input", "St Input"}, {"Ip", "St Ip"}, {"Ip", "St Ip"}, {"Ip", "SIp"}},
    {{"Mono Group", "Mono Group"}, {"Grp", "Grp"}, {"Grp", "Grp"}, {"Grp", "Grp"}},
    {{"Stereo Group", "Stereo Group"}, {"St Grp", "St Grp"}, {"St Grp", "St Grp"}, {"StGp", "StGp"}},
    {{"Mono Aux", "Mono Aux"}, {"Aux", "Aux"}, {"Aux", "Aux"}, {"Aux", "Aux"}},
    {{"Stereo Aux", "Stereo Aux"}, {"St Aux", "St Aux"}, {"St Aux", "St Aux"}, {"SAux", "SAux"}},
    {{"Mono FX", "Mono FX"}, {"FX", "FX"}, {"FX", "FX"}, {"FX", "FX"}},
    {{"Stereo FX", "Stereo FX"}, {"St FX", "St FX"}, {"St FX", "St FX"}, {"StFX", "StFX"}},
    {{"Main", "Main"}, {"Main", "Main"}, {"Main", "St Main"}, {"Main", "Main"}},
    {{"Mono Matrix", "Mono Matrix"}, {"Mtx", "Mtx"}, {"Mtx", "Mtx"}, {"Mtx", "Mtx"}},
    {{"Stereo Matrix", "Stereo Matrix"}, {"St Mtx", "St Mtx"}, {"St Mtx", "St Mtx"}, {"SMtx", "SMtx"}},
    {{"FX Return", "FX Return"}, {"FXRet", "FXRet"}, {"FXRet", "FXRet"}, {"FXR", "FXR"}},
    {{"DCA", "DCA"}, {"DCA", "DCA"}, {"DCA", "DCA"}, {"DCA", "DCA"}},
    {{"Mono Wedge", "Mono Wedge"}, {"PAFL", "PAFL"}, {"PAFL", "PAFL"}, {"PAFL", "PAFL"}},
    {{"Stereo IEM", "Stereo IEM"}, {"PAFL", "PAFL"}, {"PAFL", "St PAFL"}, {"PAFL", "PAFL"}},
    {{"MIDI", "MIDI"}, {"MIDI", "MIDI"}, {"MIDI", "MIDI"}, {"MIDI", "MIDI"}},
};
constexpr int kNumberOfTypeRows = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

const sTypeNames* Row(eChannelStripType type)
{
    // Null for a negative value or one beyond the table; each caller traces that and returns a
    // null string.
    return type >= 0 && type < kNumberOfTypeRows ? &kTypeNames[type] : nullptr;
}

// Mains, wedges and IEMs are named by type alone.
bool NamedByTypeAlone(eChannelStripType type)
{
    return type == MAIN_CHANNEL || type == MONO_WEDGE_CHANNEL || type == STEREO_IEM_CHANNEL;
}

const QString& Position(eMainMixPosition position)
{
    // Indexes the table without a range check, so the caller must pass a real position.
    return MainMixPositionLabels[position];
}
} // namespace

QString cChannel::GetChannelTypeName() const
{
    const sTypeNames* const row = Row(mCST);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Channel Type in GetChannelTypeName %d", int(mCST));
        return QString();
    }
    return QString::fromLatin1(row->mLong[mStereo ? 1 : 0]);
}

QString cChannel::GetChannelTypeShortName() const
{
    const sTypeNames* const row = Row(mCST);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Channel Type in GetChannelTypeShortName %d", int(mCST));
        return QString();
    }
    return QString::fromLatin1(row->mShort[mStereo ? 1 : 0]);
}

// Works from its arguments alone, so it can name a type other than the channel's own.
QString cChannel::TypeName(eChannelStripType type, bool stereo)
{
    const sTypeNames* const row = Row(type);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Channel Type in typeName %d", int(type));
        return QString();
    }
    return QString::fromLatin1(row->mTypeName[stereo ? 1 : 0]);
}

QString cChannel::GetReallyShortChannelTypeName() const
{
    const sTypeNames* const row = Row(mCST);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Channel Type in GetReallyShortChannelTypeName %d", int(mCST));
        return QString();
    }
    return QString::fromLatin1(row->mReallyShort[mStereo ? 1 : 0]);
}

// Null means that there is no left leg to ask, and callers then answer with an empty text.
const cChannel* cChannel::LeftLeg() const
{
    // Only a left partner speaks for a right leg: while the channels follow a new layout one by one,
    // two legs may both say right for a moment, and each would ask the other.
    return mPairedChannel != nullptr && mPairedChannel->mLeftHandSide ? mPairedChannel : nullptr;
}

QString cChannel::GetChannelNumberString() const
{
    // A right leg shows the text of its left one. The call goes one step deep at most, since
    // LeftLeg() returns only a channel that skips this branch.
    if (!mLeftHandSide)
    {
        const cChannel* const left = LeftLeg();
        return left != nullptr ? left->GetChannelNumberString() : QString(QLatin1String(""));
    }
    // Inputs and mains count each leg, so a stereo pair shows two numbers: a left leg with strip
    // number 4 gives "5/6". Other stereo strips share one number.
    if ((mCST == ::INPUT_CHANNEL || mCST == MAIN_CHANNEL) && mStereo)
    {
        return cUIArgumentOrderTr::tr("%1/%2", "Stereo channel separator - %1:Left channel number, %2:Right channel number")
            .arg(int(mCSTN) + 1)
            .arg(int(mCSTN) + 2);
    }
    if (mCST == ::DCA_CHANNEL)
    {
        // Counting starts again at 16: strip number 15 gives 16, strip number 16 gives 1 and 23
        // gives 8.
        return QString::number(mCSTN < 16 ? int(mCSTN) + 1 : int(mCSTN) - 15);
    }
    if (mCST == MONO_WEDGE_CHANNEL || mCST == STEREO_IEM_CHANNEL)
    {
        return QString(QLatin1String(""));
    }
    return QString::number(int(mCSTN) + 1);
}

QString cChannel::ShortName() const
{
    if (NamedByTypeAlone(mCST))
    {
        return GetChannelTypeShortName();
    }
    QString type = GetChannelTypeShortName();
    // Closes up the stereo forms: "St Aux" with strip number 2 becomes "StAux3".
    type.remove(QLatin1Char(' '));
    return type + GetChannelNumberString();
}

QString cChannel::reallyShortName() const
{
    if (NamedByTypeAlone(mCST))
    {
        return GetReallyShortChannelTypeName();
    }
    if (!mLeftHandSide)
    {
        const cChannel* const left = LeftLeg();
        return left != nullptr ? left->reallyShortName() : QString(QLatin1String(""));
    }
    // Shows one number even for a stereo input: strip number 4 gives "SIp5", where ShortName()
    // gives "StIp5/6".
    return GetReallyShortChannelTypeName() + QString::number(int(mCSTN) + 1);
}

QString cChannel::longTypeNameAndNumber() const
{
    if (NamedByTypeAlone(mCST))
    {
        return GetChannelTypeName();
    }
    return QStringLiteral("%1 %2").arg(GetChannelTypeName(), GetChannelNumberString());
}

// Works from the strip type, number, side and stereo state and from mMixerConfig, so these must be
// up to date before the call. The text is cleared first, and a combination that no branch covers
// leaves it empty.
void cChannel::CreatePart()
{
    mPart = QString(QLatin1String(""));
    const QString& side = Position(mLeftHandSide ? MAIN_MIX_POSITION_L : MAIN_MIX_POSITION_R);
    if (mCST != MAIN_CHANNEL)
    {
        if (mStereo)
        {
            mPart = side;
        }
        return;
    }
    // Tells whether L and R form one stereo strip, which changes what a main's strip number stands
    // for.
    const bool paired = mMixerConfig.mStereoLRChannels;
    switch (mMixerConfig.mMainMixMode)
    {
    case nMixerConfig::LR:
        mPart = paired ? side : Position(mCSTN == 0 ? MAIN_MIX_POSITION_L : MAIN_MIX_POSITION_R);
        break;
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
    {
        const bool centre = mMixerConfig.mMainMixMode == nMixerConfig::LCR ||
                            mMixerConfig.mMainMixMode == nMixerConfig::LCR_PLUS;
        // The modes with three mains differ only in what the third one is: C for the LCR modes, M
        // for the LRM modes.
        const eMainMixPosition third = centre ? MAIN_MIX_POSITION_C : MAIN_MIX_POSITION_M;
        if (paired)
        {
            // With L and R joined, the stereo main is that pair and a mono main can only be the
            // third position.
            mPart = mStereo ? side : Position(third);
        }
        else if (mCSTN <= 2)
        {
            // Separate mains go by strip number: 0 is L, 1 is R, 2 the third. The test above keeps
            // the index inside the array; higher numbers leave the part empty.
            const eMainMixPosition positions[] = {MAIN_MIX_POSITION_L, MAIN_MIX_POSITION_R, third};
            mPart = Position(positions[mCSTN]);
        }
        break;
    }
    case nMixerConfig::SURR_5P1:
        if (paired)
        {
            // The strip numbers of a paired 5.1: 0 front pair, 2 centre, 3 LFE, 4 surround pair.
            if (mCSTN == 0)
            {
                mPart = side;
            }
            else if (mCSTN == 2)
            {
                mPart = Position(MAIN_MIX_POSITION_C);
            }
            else if (mCSTN == 3)
            {
                mPart = Position(MAIN_MIX_POSITION_LFE);
            }
            else if (mCSTN == 4)
            {
                mPart = Position(mLeftHandSide ? MAIN_MIX_POSITION_SL : MAIN_MIX_POSITION_SR);
            }
        }
        else if (mCSTN <= 5)
        {
            // Separate 5.1 mains take one number each, so strip number 4 is SL and 5 is SR, while
            // in the paired form 4 stands for both.
            const eMainMixPosition positions[] = {MAIN_MIX_POSITION_L,   MAIN_MIX_POSITION_R,  MAIN_MIX_POSITION_C,
                                                  MAIN_MIX_POSITION_LFE, MAIN_MIX_POSITION_SL, MAIN_MIX_POSITION_SR};
            mPart = Position(positions[mCSTN]);
        }
        break;
    default:
        break;
    }
}
