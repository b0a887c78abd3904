// The texts a block shows above its rotary, its arc colour and the format
// its value is drawn in, and when they are renewed.
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

#include <QCoreApplication>

using namespace nSoftRotary;

namespace
{
// One run of control types that share a title. Both ends are inclusive, so a run of a single type
// names it twice, as the send levels and the AMM priority do.
struct sTypeText
{
    eControlType mFirst;
    eControlType mLast;
    const char* mText;
};
// GetTitle walks this from the top and the first run holding the type wins. The runs compare
// enumerator values, so reordering eControlType or adding a type inside a run changes which title
// it gets.
constexpr sTypeText kTitles[] = {
    {SRCT_GATE_ATTACK, SRCT_GATE_DEPTH, "Gate"},
    {SRCT_COMP_ATTACK, SRCT_COMP_GAIN, "Comp"},
    {SRCT_SEND_LEVELS, SRCT_SEND_LEVELS, "Send"},
    {SRCT_COMP_HOLD, SRCT_COMP_BUS_RELEASE, "Comp"},
    {SRCT_PRE_GAIN, SRCT_PRE_WIDTH, "Preamp"},
    {SRCT_HPF_FREQ, SRCT_LPF_FREQ, "Filter"},
    {SRCT_AMM_PRIORITY, SRCT_AMM_PRIORITY, "AMM Priority"},
    {SRCT_MON_IEM, SRCT_MON_WEDGE, "Monitor"},
    {SRCT_COMP_16T_RATIO, SRCT_COMP_16T_GAIN, "Comp"},
    {SRCT_FX_PARAMETER_0, SRCT_FX_PARAMETER_5, "FX"},
};

// One control type and the label GetControlLabel shows for it; a type without a row gets an empty
// label.
struct sLabel
{
    eControlType mType;
    const char* mText;
};
// The fixed labels; ratio and gain depend on the model and are handled first.
constexpr sLabel kLabels[] = {
    {SRCT_GATE_ATTACK, "Attack"}, {SRCT_COMP_ATTACK, "Attack"}, {SRCT_COMP_A76_ATTACK, "Attack"},
    {SRCT_COMP_BUS_ATTACK, "Attack"}, {SRCT_GATE_RELEASE, "Release"}, {SRCT_COMP_RELEASE, "Release"},
    {SRCT_COMP_A76_RELEASE, "Release"}, {SRCT_COMP_MIGHTY_RELEASE, "Release"}, {SRCT_COMP_BUS_RELEASE, "Release"},
    {SRCT_GATE_HOLD, "Hold"}, {SRCT_COMP_HOLD, "Hold"}, {SRCT_GATE_THRESHOLD, "Thres"},
    {SRCT_COMP_THRESHOLD, "Thres"}, {SRCT_COMP_MIGHTY_THRESHOLD, "Thres"}, {SRCT_COMP_BUS_THRESHOLD, "Thres"},
    {SRCT_COMP_16T_THRESHOLD, "Thres"}, {SRCT_GATE_DEPTH, "Depth"}, {SRCT_COMP_DEPTH, "Depth"},
    {SRCT_COMP_A76_INPUT, "Input"}, {SRCT_COMP_A76_OUTPUT, "Output"}, {SRCT_COMP_LEVEL_AMP_PEAK, "Peak"},
    {SRCT_COMP_LEVEL_AMP_R37, "SC Emph"}, {SRCT_PRE_GAIN, "Gain"}, {SRCT_PRE_TRIM, "Trim"},
    {SRCT_PRE_WIDTH, "Width"}, {SRCT_HPF_FREQ, "HPF Freq"}, {SRCT_LPF_FREQ, "LPF Freq"},
    {SRCT_MON_IEM, "IEM"}, {SRCT_MON_WEDGE, "Wedge"},
};

// One control type and the number of the format its value is drawn in, as getCCFormatValue returns
// it.
struct sFormat
{
    eControlType mType;
    int mFormat;
};
// What getCCFormatValue falls back to for a type that has no rule and no row.
constexpr int kNoUnits = 0;
constexpr int kGainOffsetDB = 1;
// Takes the place of kGainOffsetDB for the preamp gain while the pad is on.
constexpr int kPaddedGainOffsetDB = 2;
constexpr int kTimeSec = 6;
constexpr int kFreqHz = 9;
// The ratio has three formats, one picked by compressor type in getCCFormatValue. The bus and 16T
// ratios are separate control types with rows of their own.
constexpr int kOptoRatio = 38;
constexpr int kSixteenVURatio = 40;
constexpr int kStandardRatio = 36;
// The fixed formats; the ratio, the preamp gain and the FX controls are handled first.
constexpr sFormat kFormats[] = {
    {SRCT_GATE_ATTACK, kTimeSec}, {SRCT_GATE_RELEASE, kTimeSec}, {SRCT_GATE_HOLD, kTimeSec},
    {SRCT_COMP_ATTACK, kTimeSec}, {SRCT_COMP_RELEASE, kTimeSec}, {SRCT_COMP_HOLD, kTimeSec},
    {SRCT_GATE_THRESHOLD, kGainOffsetDB}, {SRCT_GATE_DEPTH, kGainOffsetDB}, {SRCT_COMP_THRESHOLD, kGainOffsetDB},
    {SRCT_COMP_GAIN, kGainOffsetDB}, {SRCT_SEND_LEVELS, kGainOffsetDB}, {SRCT_COMP_DEPTH, kGainOffsetDB},
    {SRCT_PRE_TRIM, kGainOffsetDB}, {SRCT_AMM_PRIORITY, kGainOffsetDB}, {SRCT_MON_IEM, kGainOffsetDB},
    {SRCT_MON_WEDGE, kGainOffsetDB}, {SRCT_COMP_16T_THRESHOLD, kGainOffsetDB}, {SRCT_COMP_16T_GAIN, kGainOffsetDB},
    {SRCT_COMP_A76_INPUT, 43}, {SRCT_COMP_A76_OUTPUT, 43}, {SRCT_COMP_A76_ATTACK, 44},
    {SRCT_COMP_A76_RELEASE, 44}, {SRCT_COMP_MIGHTY_THRESHOLD, 41}, {SRCT_COMP_MIGHTY_RELEASE, 42},
    {SRCT_COMP_BUS_THRESHOLD, 48}, {SRCT_COMP_BUS_RATIO, 45}, {SRCT_COMP_BUS_ATTACK, 46},
    {SRCT_COMP_BUS_RELEASE, 47}, {SRCT_PRE_WIDTH, 34}, {SRCT_HPF_FREQ, kFreqHz},
    {SRCT_LPF_FREQ, kFreqHz}, {SRCT_COMP_16T_RATIO, 39},
};

// An FX parameter whose value alone means nothing (a switch, a choice, a tap).
bool HidesFXValue(const sJVFXCCParameter& parameter)
{
    const int subType = int(parameter.mSubType);
    const int type = int(parameter.mType);
    // These sub types hide the value whatever the type is.
    if (subType == 30 || subType == 31 || subType == 34 || subType == 39)
    {
        return true;
    }
    // Here both have to match: type 66 hides with sub type 42 or 43, while type 66 with sub type 5
    // passes every test and stays visible.
    if ((subType == 42 || subType == 43) && (type == 66 || type == 68))
    {
        return true;
    }
    // Without a sub type the type alone decides, so 66 and 68 are listed again beside the others.
    if (subType == 0)
    {
        for (const int hidden : {35, 49, 50, 66, 68, 133, 134, 138})
        {
            if (type == hidden)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

QString cEastComponentBlock::GetTitle(eControlType type)
{
    for (const sTypeText& entry : kTitles)
    {
        if (type >= entry.mFirst && type <= entry.mLast)
        {
            return QString::fromLatin1(entry.mText);
        }
    }
    return QString();
}

QString cEastComponentBlock::getTitle() const
{
    const QString title = GetTitle(mBlock.mControlType);
    // The unit is held from zero and shown from one: an FX control on unit 0 reads "FX 1".
    if (IsFXControl(mBlock.mControlType))
    {
        return title + QLatin1Char(' ') + QString::number(int(mBlock.mFXUnit) + 1);
    }
    return title;
}

QString cEastComponentBlock::ChannelDescription(const cChannel* channel)
{
    // The channel is used without a null check, so callers test it first, as GetControlLabel and
    // ShowChannel do.
    if (channel->IsMain())
    {
        return cProjectUIUtility::GetMainChannelTypeDescription(channel->GetIndex());
    }
    // Passing both texts to one arg call fills the two places in a single pass, so a percent sign
    // in the type name cannot be taken for the second place. A translation may swap the order.
    return QCoreApplication::translate("cEastComponentBlock", "%1 %2", "%1:Channel type, %2:Channel number")
        .arg(cProjectUIUtility::GetChannelTypeShortName(channel->GetChannelStripType(), true),
             channel->GetChannelNumberString());
}

void cEastComponentBlock::SetHideFXValue(bool hide)
{
    // The signal goes out on each call, even when the flag keeps its value, unlike the text
    // setters at the end.
    mHideFXValue = hide;
    emit hideFXValueChanged();
}

// Not const, because working out the label also renews mHideFXValue. Clearing the flag first keeps
// a value hidden for an FX switch from staying hidden once the block shows another control.
QString cEastComponentBlock::GetControlLabel()
{
    SetHideFXValue(false);
    const eControlType type = GetEffectiveControl();
    // Ratio and gain have no rows in kLabels, so removing these branches would leave their labels
    // empty.
    if (type == SRCT_COMP_RATIO || type == SRCT_COMP_BUS_RATIO || type == SRCT_COMP_16T_RATIO)
    {
        return QString::fromLatin1(mCompressorType == kCompressor16VU ? "Compression" : "Ratio");
    }
    if (type == SRCT_COMP_GAIN || type == SRCT_COMP_LEVEL_AMP_GAIN || type == SRCT_COMP_16T_GAIN)
    {
        return QString::fromLatin1(mCompressorType == kCompressorDynaComp ? "Output" : "Gain");
    }
    if (type == SRCT_SEND_LEVELS)
    {
        // The label describes the destination itself, while GetControlLabel2 takes its name from
        // the first of the pair. A missing mix or one of type NO_CHANNEL gives an empty label.
        const cChannel* const mix = FindChannel(mBlock.mDestination);
        return mix != nullptr && mix->GetChannelStripType() != NO_CHANNEL ? ChannelDescription(mix) : QString();
    }
    if (IsFXControl(type))
    {
        const cFXUnit* const unit = FXUnit();
        // Without a unit the lookup runs with program type 0, and the existence check below
        // decides whether a label follows.
        const ULONG program = unit != nullptr ? unit->GetProgramType() : 0;
        // The distance from SRCT_FX_PARAMETER_0 is the parameter's index, so SRCT_FX_PARAMETER_2
        // asks for parameter 2. This needs the FX enumerators to stay consecutive.
        const sJVFXCCParameter parameter =
            cFXSoftRotaryUtility::GetSoftRotaryFXParameter(program, UBYTE(type - SRCT_FX_PARAMETER_0));
        if (!cFXSoftRotaryUtility::ParameterExists(parameter))
        {
            SetHideFXValue(false);
            return QString();
        }
        if (HidesFXValue(parameter))
        {
            SetHideFXValue(true);
        }
        return cFXGUIIdentity::GetUIParameterNameAsQString(eJVFXProgramType(program), parameter);
    }
    for (const sLabel& entry : kLabels)
    {
        if (entry.mType == type)
        {
            return QString::fromLatin1(entry.mText);
        }
    }
    return QString();
}

QString cEastComponentBlock::GetControlLabel2() const
{
    // Only a send has a second line: the name of the mix it feeds.
    if (GetEffectiveControl() != SRCT_SEND_LEVELS)
    {
        return QString();
    }
    // The name of a stereo mix is its pair's first's, whichever leg the key names.
    const cChannel* const mix = FirstOfPair(FindChannel(mBlock.mDestination));
    if (mix == nullptr || mix->GetChannelStripType() == NO_CHANNEL)
    {
        return QString();
    }
    return QStringLiteral("%1").arg(mix->GetName());
}

void cEastComponentBlock::ListenToLabelChanges()
{
    if (mBlock.mControlType != SRCT_SEND_LEVELS)
    {
        return;
    }
    // Listens to the same channel GetControlLabel2 reads, the first of the pair, so that its
    // rename renews the text shown.
    cChannel* const mix = FirstOfPair(FindChannel(mBlock.mDestination));
    if (mix != nullptr && mix->GetChannelStripType() != NO_CHANNEL)
    {
        connect(mix, &cChannel::ChannelNameChanged, this, &cEastComponentBlock::ResetControlLabel2s);
    }
}

void cEastComponentBlock::ResetControlLabel2s()
{
    // Reads the name afresh through the same checks instead of taking it from the signal, so the
    // rules for an empty name stay in one place.
    setControlLabel2(GetControlLabel2());
}

void cEastComponentBlock::RenewControlLabel()
{
    // Renews the hidden-value flag too, as GetControlLabel sets it on the way.
    setControlLabel(GetControlLabel());
}

void cEastComponentBlock::ShowChannel(cChannel* channel)
{
    // Dropped before the null check, so a block left without a channel stops hearing the old one.
    // Disconnecting a connection that was never made does nothing.
    QObject::disconnect(mNameConnection);
    if (channel == nullptr)
    {
        setChannelName(QString());
        setChannelInfo(QString());
        return;
    }
    // Only the lambda's own connection is kept, so that a rename of any other channel is not heard.
    mNameConnection = connect(channel, &cChannel::ChannelNameChanged, this,
                              [this](QString name, cChannel*) { ChannelNameChanged(name); });
    // The signal reports later renames only, so the present name is set here.
    setChannelName(channel->GetName());
    setChannelInfo(ChannelDescription(channel));
}

void cEastComponentBlock::SetChannelNameInfo()
{
    // The two following behaviours pass their channel on even when it is null, and ShowChannel
    // then blanks both texts. A locked block goes on below to find its own source.
    switch (mBlock.mBehaviour)
    {
    case SRBB_FOLLOW_MIX:
        ShowChannel(mMixChannel);
        return;
    case SRBB_FOLLOW_SEL:
        ShowChannel(mSelectedChannel);
        return;
    case SRBB_LOCKED:
        break;
    default:
        setChannelName(QString());
        setChannelInfo(QString());
        return;
    }
    const eControlType type = mBlock.mControlType;
    // For an FX control the info line carries the program's name, which FXProgramNameChanged keeps
    // up to date. The name line is not touched here; DisconnectChannelNameConnection blanks it for
    // a locked block.
    if (IsFXControl(type))
    {
        const cFXUnit* const unit = FXUnit();
        setChannelInfo(unit != nullptr ? unit->GetProgramName() : QString());
        return;
    }
    if (type == SRCT_UNUSED || type == SRCT_MON_IEM || type == SRCT_MON_WEDGE)
    {
        setChannelName(QString());
        setChannelInfo(QString());
        return;
    }
    cChannel* const channel = SourceChannel();
    // A channel of type NO_CHANNEL counts as none, and either leg of a stereo pair shows the first
    // one's name.
    ShowChannel(channel != nullptr && channel->GetChannelStripType() != NO_CHANNEL ? FirstOfPair(channel) : nullptr);
}

void cEastComponentBlock::DisconnectChannelNameConnection()
{
    // A following block keeps its texts until ShowChannel writes the next channel's, while a
    // locked block is blanked at once.
    switch (mBlock.mBehaviour)
    {
    case SRBB_FOLLOW_MIX:
    case SRBB_FOLLOW_SEL:
        QObject::disconnect(mNameConnection);
        return;
    case SRBB_LOCKED:
        QObject::disconnect(mNameConnection);
        setChannelName(QString());
        setChannelInfo(QString());
        return;
    default:
        DEBUG_ERR_TRACE("Name Connections not implemented for this behaviour %d", int(mBlock.mBehaviour));
        return;
    }
}

void cEastComponentBlock::ChannelNameChanged(QString name)
{
    setChannelName(name);
}

void cEastComponentBlock::FXProgramNameChanged(QString name)
{
    // For any other control the info line describes a channel, which a program change must not
    // overwrite.
    if (IsFXControl(mBlock.mControlType))
    {
        setChannelInfo(name);
    }
}

QColor cEastComponentBlock::EnumToColour(eRGBLEDColours colour)
{
    switch (colour)
    {
    case RGB_LED_OFF:
        // Off is opaque black, unlike the transparent colour given for an unknown value.
        return QColor(0, 0, 0, 255);
    case RGB_LED_RED:
        return QColor(237, 28, 36, 255);
    case RGB_LED_GREEN:
        return QColor(140, 197, 64, 255);
    case RGB_LED_YELLOW:
        return QColor(249, 237, 50, 255);
    case RGB_LED_BLUE:
        return QColor(15, 15, 200, 255);
    case RGB_LED_MAGENTA:
        return QColor(200, 80, 200, 255);
    case RGB_LED_CYAN:
        return QColor(0, 255, 255, 255);
    case RGB_LED_WHITE:
        return QColor(255, 255, 255, 255);
    }
    // Reached when the number cast to eRGBLEDColours in rotaryColour matches no enumerator.
    return QColor(Qt::transparent);
}

QColor cEastComponentBlock::rotaryColour() const
{
    // Before the driver exists the colour is that of enum value 0.
    return EnumToColour(eRGBLEDColours(mColourDriver != nullptr ? mColourDriver->GetIntegerValue() : 0));
}

void cEastComponentBlock::SetRotaryColourFromBlock()
{
    // Needs mColourDriver to exist. The value is stored before the signal, because rotaryColour
    // reads it back from the driver.
    mColourDriver->setValue(int(cSoftRotaryFunctionLookup::GetColourFromControlType(GetEffectiveControl())));
    emit rotaryColourChanged();
}

int cEastComponentBlock::getCCFormatValue() const
{
    const eControlType type = GetEffectiveControl();
    if (type == SRCT_COMP_RATIO)
    {
        return mCompressorType == kCompressorOpto    ? kOptoRatio
               : mCompressorType == kCompressor16VU ? kSixteenVURatio
                                                     : kStandardRatio;
    }
    if (type == SRCT_PRE_GAIN)
    {
        // The padded format needs both a listener and a pad that is on; without a listener the
        // plain gain format is used.
        return mPadListener != nullptr && mPadListener->GetValue() ? kPaddedGainOffsetDB : kGainOffsetDB;
    }
    if (IsFXControl(type))
    {
        return mFXValueFormat;
    }
    for (const sFormat& entry : kFormats)
    {
        if (entry.mType == type)
        {
            return entry.mFormat;
        }
    }
    return kNoUnits;
}

int cEastComponentBlock::getDecimalPlaces() const
{
    // Asks the block's own control type, whereas getCCFormatValue goes by the effective one.
    if (IsFXControl(mBlock.mControlType))
    {
        return mFXDecimalPlaces;
    }
    // The preamp trim is drawn with one decimal, the other non-FX controls with none.
    return mBlock.mControlType == SRCT_PRE_TRIM ? 1 : 0;
}

void cEastComponentBlock::setTitle(const QString& text)
{
    // Equal text is dropped without a signal, so callers may set the same text again freely. The
    // member is written before the signal, so a listener reading it back sees the new text. The
    // four setters below work alike.
    if (text != mTitle)
    {
        mTitle = text;
        emit titleChanged();
    }
}

void cEastComponentBlock::setChannelName(const QString& text)
{
    if (text != mChannelName)
    {
        mChannelName = text;
        emit channelNameChanged();
    }
}

void cEastComponentBlock::setChannelInfo(const QString& text)
{
    if (text != mChannelInfo)
    {
        mChannelInfo = text;
        emit channelInfoChanged();
    }
}

void cEastComponentBlock::setControlLabel(const QString& text)
{
    if (text != mControlLabel)
    {
        mControlLabel = text;
        emit controlLabelChanged();
    }
}

void cEastComponentBlock::setControlLabel2(const QString& text)
{
    if (text != mControlLabel2)
    {
        mControlLabel2 = text;
        emit controlLabel2Changed();
    }
}
