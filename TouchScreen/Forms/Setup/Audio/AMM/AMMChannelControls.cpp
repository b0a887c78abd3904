/*
 * Builds one strip's widgets and drivers once, then points them at whatever channel
 * SetAMMChannelIndex names. That call drops the old links, turns the index into a channel key and
 * a mixer number, links the drivers to the AMM manager's parameters for both and lays the strip
 * out again. From then on the drivers carry values between the manager and the controls, and
 * signals from the switches restyle the meter. The key shown and the key the links were made for
 * are kept apart, so links can still be removed after the manager's channel list has changed.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFaderStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"

#include <cstdio>

namespace
{
typedef cUIAutoMicMixerManager tManager;

constexpr UWORD kMeterMinimum = 0x5800;
constexpr UWORD kMeterMaximum = 0x8A00;
// -15 dB to +15 dB.
constexpr UWORD kPriorityMinimum = 0x7100;
// The span is 0x1E00, or 7680 steps, for 30 dB, so 256 steps make 1 dB and 0 dB lies midway at
// 0x8000; +3 dB, for example, is 0x8300.
constexpr UWORD kPriorityMaximum = 0x8F00;

const QColor kTextBlack(0, 0, 0);
const QColor kTextWhite(255, 255, 255);

const cJVCCFormat& PriorityFormat()
{
    // A function static is built on first use and lives until the program ends, so the pointer to
    // it that the strips' drivers are given stays valid, and the strips share one format.
    static const cJVCCFormat format(cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}

const cJVCCFormat& MeterFormat()
{
    static const cJVCCFormat format(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}

// Index 3 with "On" gives "AMMChannelControls 3 On Driver", to which the prefix for the strip's
// position is applied. The result is a QByteArray that owns its characters, because the prefixed
// name is a temporary that is gone when this function returns.
QByteArray DriverName(const cControlData& data, UBYTE index, const char* what)
{
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), "AMMChannelControls %d %s Driver", int(index), what);
    return QByteArray(cControlData::ApplyPrefix(data.GetPosition(), name).Text());
}

// The widget takes the image's own size, so a caller that needs another size must set it
// afterwards, as CreateUI does for the meter backgrounds; the stretch mode then fits the picture
// to it.
cImageWidget* Picture(QWidget* parent, const QImage& image, bool hidden = false)
{
    auto* const widget = new cImageWidget(parent);
    widget->setFixedSize(image.size());
    widget->SetImage(image, cImageWidget::STRETCH_TO_WIDGET);
    widget->setVisible(!hidden);
    return widget;
}

cSwitchWidget* Switch(QWidget* parent, cAMMImages::eSwitchSet set, const QRect& geometry, const char* name)
{
    auto* const widget = new cSwitchWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    nAMMFonts::SetSwitchFace(widget, set);
    return widget;
}

// Looked up on each use and not stored; null while there is no UI manager holder, which GetChannel
// passes on as "no channel".
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

// The index only goes into the object and driver names here. No channel is resolved and nothing is
// linked until SetAMMChannelIndex is called, which also makes the first SyncUI. The manager may be
// null, and the strip then stays empty.
cAMMChannelControls::cAMMChannelControls(UBYTE index, const cControlData& data, cFormBase* form, QWidget* parent)
    : cSquishableWidget(parent, false), cControlData(data), mForm(form)
{
    setObjectName(QStringLiteral("AMMChannelControl%1").arg(int(index)));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    CreateUI();
    // Must follow CreateUI, as each driver is given the widget it works on.
    CreateDrivers(index);
    // The drivers may set the switches on the message thread: the handlers run on ours.
    connect(mOnSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMChannelControls::CheckOn);
    connect(mMuteSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMChannelControls::CheckMuteVisbility);
    connect(mBypassSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMChannelControls::BypassedChanged);
    connect(mPriorityTouchArea, &cColouredWidget::Pressed, this, &cAMMChannelControls::PriorityLevelPressed);
    FollowPermissionSource();
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cAMMChannelControls::FollowPermissionSource);
    // Brings the chair and solo switches and the meter in line with the on switch's starting
    // state, since no change signal has come yet.
    CheckOn();
}

// Takes down the links as they were recorded when made; for a strip that was never linked the
// first call returns without doing anything.
cAMMChannelControls::~cAMMChannelControls()
{
    CreateAssignments(1);
    ConnectDynamicSignalSlots(false);
}

void cAMMChannelControls::CreateUI()
{
    setFixedSize(138, 435);
    cAMMImages* const images = cAMMImages::ForHolder();
    mActiveBackground = Picture(this, images->GetChannelControlBackgroundActive());
    mActiveBackground->setObjectName(QStringLiteral("ActiveBackground"));
    mDisabledBackground = Picture(this, images->GetChannelControlBackgroundDisabled());
    mDisabledBackground->setObjectName(QStringLiteral("DisabledBackground"));
    mOnSwitch = Switch(mActiveBackground, cAMMImages::ON_SWITCH, QRect(38, 11, 61, 41), "OnSwitch");
    // These two only hold the channel's mute and the mixer's bypass.
    mMuteSwitch = Switch(this, cAMMImages::ON_SWITCH, QRect(1, 1, 61, 41), "MuteSwitch");
    mMuteSwitch->hide();
    mSpeakerOff = Picture(mActiveBackground, images->GetSpeakerOff(), true);
    mBypassSwitch = Switch(this, cAMMImages::ON_SWITCH, QRect(1, 1, 61, 41), "BypassSwitch");
    mBypassSwitch->hide();
    mChairSwitch = Switch(mActiveBackground, cAMMImages::CHAIR_SWITCH, QRect(24, 64, 88, 36), "ChairSwitch");

    const QImage firstBackground = images->GetPicture(cAMMImages::BIG_METER_BACKGROUND_AMM1);
    // Holds the mixer backgrounds, the meter and the bypass picture together, so that SyncUI can
    // shift them as one between the two layouts.
    mMeterContainer = new QWidget(mActiveBackground);
    mMeterContainer->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
    mMeterContainer->setFixedSize(firstBackground.size());
    for (int k = 0; k < 4; ++k)
    {
        // Counts on the four mixers' background pictures having consecutive enum values. All four
        // are stacked at the same spot and given the first one's size; SyncUI leaves visible the
        // one that matches the channel's mixer.
        const QImage image = images->GetPicture(cAMMImages::ePicture(cAMMImages::BIG_METER_BACKGROUND_AMM1 + k));
        mMeterBackgrounds[size_t(k)] = Picture(mMeterContainer, image);
        mMeterBackgrounds[size_t(k)]->setFixedSize(firstBackground.size());
        mMeterBackgrounds[size_t(k)]->move(0, 0);
    }
    mMeter = new cUserControlMeter(GetFlags(), mMeterContainer);
    mMeter->setObjectName(QStringLiteral("GainMeter"));
    mMeter->setGeometry(10, 10, 11, 211);
    // The strips' meters show the catalogue's pictures, one pixmap of each for all.
    mMeter->Init(nSharedPixmaps::FromImage(images->GetBigMeterOff()),
                 nSharedPixmaps::FromImage(images->GetBigMeterOn()),
                 nSharedPixmaps::FromImage(images->GetBigMeterOff()), 0, 0, true);
    // Made after the meter, with its size and position, so that it covers the meter exactly when
    // BypassedChanged shows it.
    mMeterBypassed = Picture(mMeterContainer, images->GetBigMeterBypassed(), true);
    mMeterBypassed->setFixedSize(mMeter->size());
    mMeterBypassed->move(mMeter->pos());

    CreatePriorityUI();
    mSoloSwitch = Switch(mActiveBackground, cAMMImages::SOLO_SWITCH, QRect(23, 351, 88, 36), "SoloSwitch");
    // Without a font manager the text display falls back to its own default style.
    const sFontStyle* const style = cFontManager::HasInstance() ? &cFontManager::Instance()->mStyle12White : nullptr;
    mDescription = style != nullptr ? new cTextDisplay(QString(), *style, mActiveBackground)
                                    : new cTextDisplay(mActiveBackground);
    mDescription->setObjectName(QStringLiteral("Description"));
    mDescription->setGeometry(0, 396, 138, 38);
    mDescription->SetAlignment(Qt::AlignCenter);
    if (mForm != nullptr)
    {
        // Made after the other children of the active background, because Qt stacks a new child
        // above its older siblings: the blocker has to lie over the controls it guards. A strip
        // without a form gets none.
        new cPermissionBlockingWidget(mActiveBackground, mForm, nPermissions::AMM_CONTROLS);
    }
}

void cAMMChannelControls::CreatePriorityUI()
{
    cAMMImages* const images = cAMMImages::ForHolder();
    mPriorityFader = new cFaderWidget(GetFlags(), mActiveBackground);
    mPriorityFader->setObjectName(QStringLiteral("PriorityFader"));
    cAMMFaderStyle::SetFaderStyle(mPriorityFader);
    mPriorityFader->move(22, 167);
    mPriorityFader->EnableExternalControlEffect(true);
    mPriorityValueBackground =
        Picture(mActiveBackground, images->GetPicture(cAMMImages::PRIORITY_VALUE_BACKGROUND));
    mPriorityValueBackground->setObjectName(QStringLiteral("PriorityValueBackground"));
    mPriorityValueBackground->move(16, 111);
    using nAMMFonts::Exo;
    mPriorityValue = new cTextDisplay(QString(), Exo(nAMMFonts::kExo8DemiBold, kTextBlack), mPriorityValueBackground);
    mPriorityValue->setObjectName(QStringLiteral("PriorityValue"));
    mPriorityValue->setGeometry(2, 1, 49, 38);
    mPriorityUnits =
        new cTextDisplay(QStringLiteral("dB"), Exo(nAMMFonts::kExo6DemiBold, kTextBlack), mPriorityValueBackground);
    mPriorityUnits->setGeometry(33, 27, 19, 13);
    mPriorityLabel =
        new cTextDisplay(tr("Priority\nLevel"), Exo(nAMMFonts::kExo8DemiBold, kTextWhite), mActiveBackground);
    mPriorityLabel->setObjectName(QStringLiteral("PriorityLabel"));
    // Takes up nearly the same place as the chair switch, y 63 to 107 against 64 to 100, which
    // works because SyncUI shows one or the other depending on the mode.
    mPriorityLabel->setGeometry(16, 63, 55, 44);
    // A touch on the value or beside the fader hands the fader to the external controller.
    mPriorityTouchArea = new cColouredWidget(mActiveBackground, Qt::transparent);
    mPriorityTouchArea->setObjectName(QStringLiteral("PriorityTouchArea"));
    // The bounding rectangle of the value and the fader, so both must have been placed before this
    // line. As a later sibling the area lies above the value and receives the touches meant for
    // it.
    mPriorityTouchArea->setGeometry(mPriorityValueBackground->geometry().united(mPriorityFader->geometry()));
    mPriorityTouchArea->SetMouseReportingEnabled(true);
    // Lifts the fader back above the touch area, which would otherwise take the touches meant for
    // dragging it.
    mPriorityFader->raise();
    CreatePriorityHighlight();
}

void cAMMChannelControls::CreatePriorityHighlight()
{
    const double s = cScreenScaling::GetScalingFactor();
    constexpr int kGrow = 7;
    constexpr int kAllCorners = 0xF;
    mPriorityHighlight = new cCPRHighlightWidget(*this, mActiveBackground, nCopyPasteReset::AMM_PRIORITY_TARGET,
                                                 QString(), QString(), Qt::transparent);
    mPriorityHighlight->setObjectName(QStringLiteral("CPRAMMPriorityHighlightWidget"));
    mPriorityHighlight->setGeometry(mPriorityTouchArea->geometry().adjusted(-kGrow, -kGrow, kGrow, kGrow));
    // Scaled by hand and rounded: with a factor of 1.5 the icon becomes 264 x 44, as 43.5 rounds
    // up.
    mPriorityHighlight->SetIndicatorIconSize(QSize(qRound(176 * s), qRound(29 * s)));
    if (const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance())
    {
        mPriorityHighlight->SetFontStyle(fonts->GetStyle(cTouchScreenFontManager::LABEL));
    }
    mPriorityHighlight->SetImageOffset(0);
    // Only a reset makes sense on one channel's priority: copy and paste pass it by.
    mPriorityHighlight->SetHideOnCopy(true);
    mPriorityHighlight->SetHideOnPaste(true);
    mPriorityHighlight->SetRoundedCornerFlags(kAllCorners);
    // Hidden until the manager offers a task; locked to the strip's channel by SyncToAMMChannel.
    mPriorityHighlight->hide();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUICopyPasteResetManager* const cpr = holder != nullptr ? holder->copyPasteResetManager() : nullptr)
    {
        // Registered after it has been set up and hidden, so the manager gets a finished widget.
        cpr->ConnectCPRHighlightWidget(mPriorityHighlight);
    }
}

void cAMMChannelControls::CreateDrivers(UBYTE index)
{
    // The priority driver is given the external controller manager, which lets the fader be bound
    // to a hardware control; the meter's driver below gets null in that place. The interpreter's
    // text signal keeps the value display in step with the fader.
    mPriorityDriver = new cUserControlDriverWrapper(&PriorityFormat(), mPriorityFader,
                                                    DriverName(*this, index, "Priority").constData(), kPriorityMinimum,
                                                    kPriorityMaximum, false, GetExternalControllerManager(),
                                                    cUserControl::LINEAR);
    connect(mPriorityDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueTextChanged, mPriorityValue,
            &cTextDisplay::TextChanged);
    mOnDriver = new cSwitchControlDriverWrapper(mOnSwitch, DriverName(*this, index, "On").constData());
    mChairDriver = new cSwitchControlDriverWrapper(mChairSwitch, DriverName(*this, index, "Chair").constData());
    mSoloDriver = new cSwitchControlDriverWrapper(mSoloSwitch, DriverName(*this, index, "Solo").constData());
    // Named "Fader" although it drives the gain meter. Anything that looks the driver up by name
    // has to use that word.
    mMeterDriver = new cUserControlDriverWrapper(&MeterFormat(), mMeter, DriverName(*this, index, "Fader").constData(),
                                                 kMeterMinimum, kMeterMaximum, true, nullptr, cUserControl::LINEAR);
    mMuteDriver = new cSwitchControlDriverWrapper(mMuteSwitch, DriverName(*this, index, "Mute").constData());
    mBypassDriver = new cSwitchControlDriverWrapper(mBypassSwitch, DriverName(*this, index, "Bypass").constData());
}

// Finds the channel by key on each call. The result can be null even with a valid manager, so
// callers check it, and it should not be held on to across calls.
cChannel* cAMMChannelControls::GetChannel() const
{
    cChannelManager* const channels = Channels();
    return channels != nullptr && mKey.mChannelStripType != NO_CHANNEL ? channels->GetChannel(mKey) : nullptr;
}

// May be called again with the same index to pick up a change in the manager's list. The order
// matters: the fader is let go and the old rename connection and links are dropped while their
// records still describe the old channel, then the new channel is resolved, linked and shown.
void cAMMChannelControls::SetAMMChannelIndex(UBYTE index)
{
    mPriorityFader->PublicRequestDisconnection();
    ConnectDynamicSignalSlots(false);
    // Has to come before the call with 0, which overwrites the record of what was linked; the old
    // links could then no longer be named for removal.
    CreateAssignments(1);
    mAMMChannelIndex = index;
    SyncToAMMChannel();
    CreateAssignments(0);
    ConnectDynamicSignalSlots(true);
    SyncUI();
}

// The links do not depend on the mode, so a change needs a new layout and no relinking.
void cAMMChannelControls::SetNOMMode(bool nomMode)
{
    if (nomMode != mNOMMode)
    {
        mNOMMode = nomMode;
        SyncUI();
    }
}

// Sets the key and mixer number as a pair: either both describe an existing input channel, or the
// key is a default one and the number is kNoAMM. CreateAssignments, GetChannel and SyncUI build on
// that.
void cAMMChannelControls::SyncToAMMChannel()
{
    mKey = mManager != nullptr ? mManager->GetChannelStripKeyFromIndex(mAMMChannelIndex) : sChannelStripKey();
    // The manager is used unchecked inside this branch. That holds because without a manager the
    // key is a default one, which must not be of type INPUT_CHANNEL.
    if (mKey.mChannelStripType == INPUT_CHANNEL && GetChannel() != nullptr)
    {
        mAMMNumber = ULONG(mManager->GetAMMNumberFromIndex(mAMMChannelIndex));
    }
    else
    {
        mKey = sChannelStripKey();
        mAMMNumber = kNoAMM;
    }
    // A reset on the priority acts on this strip's channel, not on the selected one.
    mPriorityHighlight->SetChannelLocked(mKey);
    SetDescription();
}

// With remove 0 links the drivers for the current key and mixer and records both; with any other
// value takes down what was recorded and clears the record, so a second removal does nothing. The
// same Link calls serve both ways, which keeps the two lists from drifting apart.
void cAMMChannelControls::CreateAssignments(UBYTE remove)
{
    sChannelStripKey key = mKey;
    ULONG amm = mAMMNumber;
    if (remove != 0)
    {
        key = mLinkedKey;
        amm = mLinkedAMM;
        mLinkedKey = sChannelStripKey();
        mLinkedAMM = kNoAMM;
    }
    if (key.mChannelStripType != INPUT_CHANNEL || amm == kNoAMM)
    {
        return;
    }
    if (remove == 0)
    {
        mLinkedKey = key;
        mLinkedAMM = amm;
    }
    const char* const manager = tManager::kName;
    // Parameters of one kind lie in a row, offset by the input number, except the bypass, which
    // goes by mixer. For input number 5 on mixer 2 the on switch is linked to INPUT_ON + 5 and the
    // bypass to BYPASS + 2.
    const UWORD input = key.mChannelStripTypeNumber;
    mOnDriver->Link(manager, UWORD(tManager::INPUT_ON + input), remove, 1);
    mChairDriver->Link(manager, UWORD(tManager::CHAIR + input), remove, 1);
    mPriorityDriver->Link(manager, UWORD(tManager::PRIORITY + input), remove, true);
    mSoloDriver->Link(manager, UWORD(tManager::SOLO + input), remove, 1);
    // The level only comes from the manager.
    mMeterDriver->Link(manager, UWORD(tManager::OUTPUT_GAIN + input), remove, false);
    mMuteDriver->Link(manager, UWORD(tManager::MUTE + input), remove, 1);
    mBypassDriver->Link(manager, UWORD(tManager::BYPASS + amm), remove, 1);
}

// Call with false before each call with true: connecting does not release a channel followed
// earlier, so its renames would go on arriving.
void cAMMChannelControls::ConnectDynamicSignalSlots(bool connectThem)
{
    if (!connectThem)
    {
        // The QPointer turns null by itself when the channel object is destroyed, and Qt has then
        // already removed the connection.
        if (mNamedChannel != nullptr)
        {
            disconnect(mNamedChannel, &cChannel::ChannelNameChanged, this, &cAMMChannelControls::SetDescription);
        }
        mNamedChannel = nullptr;
        return;
    }
    mNamedChannel = GetChannel();
    if (mNamedChannel != nullptr)
    {
        // Queued, so the slot runs later on the strip's own thread. It looks the channel up again
        // by key, so a late call still writes the text of the channel shown at that time.
        connect(mNamedChannel, &cChannel::ChannelNameChanged, this, &cAMMChannelControls::SetDescription,
                Qt::QueuedConnection);
    }
}

void cAMMChannelControls::SetDescription()
{
    cChannel* const channel = GetChannel();
    if (channel == nullptr)
    {
        mDescription->SetText(tr("Empty"));
        return;
    }
    // Cuts the name to five characters to fit: number "12" and name "Vocals" give "12: Vocal".
    // Shorter names are shown whole.
    mDescription->SetText(QStringLiteral("%1: %2").arg(channel->GetChannelNumberString(), channel->GetName().left(5)));
}

// Hiding the active background hides the controls too, as they are its children. The fader is let
// go so that an external control cannot stay bound to something the user no longer sees.
void cAMMChannelControls::ShowEmpty()
{
    mActiveBackground->hide();
    mDisabledBackground->show();
    mPriorityFader->PublicRequestDisconnection();
}

// The binding made here ends when the strip gets a new channel, shows as empty, enters NOM mode or
// loses the AMM controls permission.
void cAMMChannelControls::PriorityLevelPressed()
{
    mPriorityFader->PublicRequestConnection();
}

// Runs at construction and again whenever the source is replaced, so a source that appears after
// the strip was made is followed as well. The unique connection keeps a source met twice from
// calling the slot twice.
void cAMMChannelControls::FollowPermissionSource()
{
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        connect(source, &cUserPermissionSource::PermissionChanged, this, &cAMMChannelControls::PermissionChanged,
                Qt::UniqueConnection);
    }
}

void cAMMChannelControls::PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission)
{
    if (!hasPermission && permission == nPermissions::AMM_CONTROLS)
    {
        mPriorityFader->PublicRequestDisconnection();
    }
}

// Lays the strip out from the current channel and mode. A missing, invisible or stereo channel
// ends in the empty look; the last two are also traced, because the strip expects not to be given
// them.
void cAMMChannelControls::SyncUI()
{
    cChannel* const channel = GetChannel();
    if (channel == nullptr)
    {
        ShowEmpty();
        return;
    }
    if (!channel->IsVisible())
    {
        DEBUG_ERR_TRACE("Channel controls should only have visible channels.");
        ShowEmpty();
        return;
    }
    if (channel->IsStereo())
    {
        DEBUG_ERR_TRACE("Channel controls should only have mono channels");
        ShowEmpty();
        return;
    }
    mActiveBackground->show();
    mDisabledBackground->hide();
    const double s = cScreenScaling::GetScalingFactor();
    mChairSwitch->setVisible(mNOMMode);
    mSoloSwitch->setVisible(mNOMMode);
    // The casts give the list's elements one common type. The value and its "dB" text are not
    // listed, as they are children of the value background and vanish with it.
    for (QWidget* const priority : {static_cast<QWidget*>(mPriorityFader), static_cast<QWidget*>(mPriorityLabel),
                                    static_cast<QWidget*>(mPriorityValueBackground),
                                    static_cast<QWidget*>(mPriorityTouchArea)})
    {
        priority->setVisible(!mNOMMode);
    }
    // The priority's reset target only where the priority shows; the manager shows it for a task.
    mPriorityHighlight->setEnabled(!mNOMMode);
    if (mNOMMode)
    {
        mPriorityHighlight->hide();
    }
    if (mNOMMode)
    {
        // The fader has just been hidden, so it must not stay bound to the external controller.
        mPriorityFader->PublicRequestDisconnection();
        // These positions are multiplied by the screen scale and rounded: at a factor of 1.5, 97
        // becomes 146 and 211 becomes 317.
        mSpeakerOff->move(qRound(97 * s), qRound(211 * s));
        mMeterContainer->move(qRound(52 * s), qRound(110 * s));
    }
    else
    {
        mSpeakerOff->move(qRound(54 * s), qRound(355 * s));
        mMeterContainer->move(qRound(86 * s), qRound(113 * s));
    }
    for (int k = 0; k < 4; ++k)
    {
        // Mixer numbers run from 0 to 3, so kNoAMM, which is 4, matches no background.
        mMeterBackgrounds[size_t(k)]->setVisible(mAMMNumber == ULONG(k));
    }
    // The bypass picture depends on there being a channel as well as on the switch, so it is
    // worked out again after a channel change even if the switch has not moved.
    BypassedChanged();
}

// Mute alone decides the speaker picture, while mute, bypass or an off switch each put the meter
// into its bypassed look. A channel that is on but muted shows both; one that is merely off shows
// no speaker.
void cAMMChannelControls::ApplyMeterLook()
{
    mSpeakerOff->setVisible(mMuteSwitch->GetIsOn());
    mMeter->SetBypassed(mMuteSwitch->GetIsOn() || mBypassSwitch->GetIsOn() || !mOnSwitch->GetIsOn());
}

// Chair and solo can be operated only while the channel is on; their own states are left as they
// are.
void cAMMChannelControls::CheckOn()
{
    const bool on = mOnSwitch->GetIsOn();
    mChairSwitch->setEnabled(on);
    mSoloSwitch->setEnabled(on);
    ApplyMeterLook();
}

void cAMMChannelControls::CheckMuteVisbility()
{
    ApplyMeterLook();
}

void cAMMChannelControls::BypassedChanged()
{
    // The bypass picture is raised over the meter and hides it, so the meter's look is not touched
    // here. It is brought up to date by ApplyMeterLook once the bypass ends.
    if (mBypassSwitch->GetIsOn() && GetChannel() != nullptr)
    {
        mMeterBypassed->show();
        mMeterBypassed->raise();
        return;
    }
    mMeterBypassed->hide();
    ApplyMeterLook();
}
