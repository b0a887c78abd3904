/*
 * Builds the displays, switch drivers and histograms of one screen's south area and keeps them on
 * the selected channel. The constructor sets everything up in order and ends with ChangeChannel,
 * which later runs again on each selection the owning dialog reports. ChangeChannel moves the
 * histograms from the old channel to the new one and then tells the page. The visibility flags are
 * not stored: they are worked out on each read from the selected channel and the displays' rotary
 * types, so a change in either emits controlsVisibleChanged.
 */
#include "TouchScreen/Core/SouthChannelStrips.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/GEQFaderFlipState.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QPointer>

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
// The first display of the right screen's bank.
constexpr UBYTE kRightScreenFirstDisplay = 12;
// The histograms show gain reductions of -25 dB to 0 dB.
constexpr short kHistogramMinimum = -6400;
// Values are in 1/256 dB: -6400 / 256 = -25, and 0 means no reduction.
constexpr short kHistogramMaximum = 0;

// Set once by the application on the GUI thread, read there.
QPointer<cHistogramManager>& HistogramManagerSlot()
{
    // The guarded pointer reads null once the manager is deleted, and ChangeChannel then skips the
    // histograms.
    static QPointer<cHistogramManager> manager;
    return manager;
}
} // namespace

void cSouthChannelStrips::SetHistogramManager(cHistogramManager* manager)
{
    HistogramManagerSlot() = manager;
}

cHistogramManager* cSouthChannelStrips::GetHistogramManager()
{
    return HistogramManagerSlot().data();
}

cSouthChannelStrips::cSouthChannelStrips(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      mControlData(controlData),
      mDisplays(new QQmlObjectListModel<cDisplayABackend>(this, QByteArray(), QByteArray()))
{
    setObjectName(controlData.ApplyObjectNamePrefix(QStringLiteral("SouthBackend")));
    const nTouchScreen::ePosition position = controlData.GetPosition();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelStripManager* const stripManager = holder != nullptr ? holder->channelStripManager() : nullptr;
    for (int i = 0; i < kNumberOfDisplays; ++i)
    {
        // On the right screen i = 0 gives display 12 and i = 11 gives 23; any other position
        // counts from 0 to 11. The number goes into both the display and its name, which keeps the
        // names of the two banks apart.
        const UBYTE n = UBYTE(position == nTouchScreen::Right ? i + kRightScreenFirstDisplay : i);
        char name[48];
        snprintf(name, sizeof(name), "South LCD Display %d", n);
        cDisplayABackend* display = nullptr;
        {
            // Registered where no message can reach it half made.
            cSyscallMessagesPollLocker pollLock;
            display = new cDisplayABackend(n, cControlData::ApplyPrefix(position, name).Text(), stripManager,
                                           controlData, this);
        }
        mDisplays->append(display);
        display->CreateAssignments();
        // Both visibility flags look at all displays, so a new rotary type on a single one can
        // change either.
        connect(display, &cDisplayABackend::rotaryTypeChanged, this, &cSouthChannelStrips::controlsVisibleChanged);
    }

    mMasterMode = new cQtBooleanSwitchDriver(
        cControlData::ApplyPrefix(position, "South Channel LCDs Master Mode Driver").Text(), kReadDivider, true, this);
    // This one name takes the host prefix as it is, local objects or not.
    const std::string manager = nDiscoveryPrefixes::Surface() + cDisplayABackend::kBankSwitcherManager;
    mMasterMode->Link(manager.c_str(), kMasterStripsMode, false, true, false);

    // The signals are named by strings, so the compiler does not notice when one of them is
    // renamed. Without a flip manager neither signal is forwarded.
    if (QObject* const flipManager = nGEQFaderFlipState::Manager())
    {
        nGEQFaderFlipState::Connect(flipManager, "showHighlightsChanged", this, "showGEQHighlightsChanged");
        nGEQFaderFlipState::Connect(flipManager, "stateChanged", this, "geqFadersActiveChanged");
    }
    // When the owner is not a dialog the cast gives null: no selection is followed from here, and
    // the strips start without a channel.
    cUserInterfaceDialog* const dialog = qobject_cast<cUserInterfaceDialog*>(controlData.GetOwner());
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cSouthChannelStrips::ChangeChannel);
    }

    // Both histograms must exist before the ChangeChannel call at the end, which hands them to the
    // histogram manager.
    mGateHistogram = new cHistogramBackend(kHistogramMinimum, kHistogramMaximum, this);
    mGateIn = new cQtBooleanSwitchDriver(
        cControlData::ApplyPrefix(position, "South Channel LCDs Gate In Driver").Text(), kReadDivider, true, this);
    mCompHistogram = new cHistogramBackend(kHistogramMinimum, kHistogramMaximum, this);
    mCompIn = new cQtBooleanSwitchDriver(
        cControlData::ApplyPrefix(position, "South Channel LCDs Comp In Driver").Text(), kReadDivider, true, this);
    // Only the two screens have a channel selector.
    if (mControlData.GetBank() == 0 || mControlData.GetBank() == 1)
    {
        // For any other bank the two in-switch drivers still exist but are not linked here, so
        // their getters return an object either way.
        const std::string selector =
            cDisplayABackend::SurfacePrefix() + mControlData.GetChannelSelectorName().Text();
        mGateIn->Link(selector.c_str(), kGateIn, false, true, true);
        mCompIn->Link(selector.c_str(), kCompIn, false, true, true);
    }

    // The first call picks up a channel selected before this object was made; the old channel it
    // passes on is still null.
    ChangeChannel(dialog != nullptr ? dialog->GetSelectedChannel() : nullptr);
}

cSouthChannelStrips::~cSouthChannelStrips()
{
    // The displays and drivers are children, deleted only after this body, so they can still be
    // reached here. After an earlier DestroyDrivers the call returns at once.
    DestroyDrivers();
}

void cSouthChannelStrips::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    for (int row = 0; row < mDisplays->count(); ++row)
    {
        mDisplays->at(row)->DestroyDrivers();
    }
    mMasterMode->DestroyDriver();
    mGateIn->DestroyDriver();
    mCompIn->DestroyDriver();
}

void cSouthChannelStrips::ChangeChannel(cChannel* channel)
{
    // Must run before mSelectedChannel is overwritten, as the manager is given both the old and
    // the new channel.
    if (cHistogramManager* const histograms = GetHistogramManager())
    {
        histograms->ConnectGateWidget(mGateHistogram, mSelectedChannel, channel);
        histograms->ConnectCompWidget(mCompHistogram, mSelectedChannel, channel);
    }
    // There is no test for an unchanged channel, so choosing the same one again repeats both
    // signals.
    mSelectedChannel = channel;
    emit selectedChannelChanged(channel);
    emit controlsVisibleChanged();
}

bool cSouthChannelStrips::GetShowGEQHighlights() const
{
    return nGEQFaderFlipState::ShowsHighlights(nGEQFaderFlipState::Manager());
}

bool cSouthChannelStrips::GetGEQFadersActive() const
{
    const int state = nGEQFaderFlipState::StateOf(nGEQFaderFlipState::Manager());
    return state == 1 || state == 2;
}

// Both ends of the range count, and one matching display is enough.
bool cSouthChannelStrips::AnyDisplayHasRotaryType(int first, int last) const
{
    for (int row = 0; row < mDisplays->count(); ++row)
    {
        const int type = mDisplays->at(row)->GetRotaryValue().GetRotaryType();
        if (type >= first && type <= last)
        {
            return true;
        }
    }
    return false;
}

// Depends on the enum's order: every rotary type numbered from band gain to band frequency shows
// the PEQ controls. Without a selected channel they stay hidden, whatever the displays hold.
bool cSouthChannelStrips::GetPEQControlsVisible() const
{
    return mSelectedChannel != nullptr &&
           AnyDisplayHasRotaryType(nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN, nChannelLCD::ROTARY_TYPE_PEQ_BAND_FREQUENCY);
}

// Follows the same rule with the gate and compressor range, so a type added to that group must be
// numbered between its first and last values.
bool cSouthChannelStrips::GetGateCompControlsVisible() const
{
    return mSelectedChannel != nullptr &&
           AnyDisplayHasRotaryType(nChannelLCD::ROTARY_TYPE_GATE_COMP_FIRST, nChannelLCD::ROTARY_TYPE_GATE_COMP_LAST);
}
