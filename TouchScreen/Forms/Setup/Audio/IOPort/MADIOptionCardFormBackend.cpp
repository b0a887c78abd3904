/*
 * Runs a MADI card's page from two sources: switches and a list box linked straight to the card's
 * setup object, and a status object whose signals fill the link items. Input routing is held
 * twice, as one button per block and as an integer switch with one bit per block, and two slots
 * translate between them. Ignore flags travel both ways between link items and status object,
 * stopped by a comparison. The controls and items come first in the constructor, as ConnectStatus
 * needs the items in place.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/IOPortNames.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardLinkInfo.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardStatusNetObject.h"

namespace
{
using tStatus = cMADIOptionCardStatusNetObject;
using tItem = cMADIMk2OptionCardLinkInfo;

constexpr const char* kRedundantName = "MADI Redundancy Switch, Port %d";
constexpr const char* kRoutingName = "MADI Input Routing Switch Driver, Port %d";
constexpr const char* kAuxBNCName = "MADI Aux BNC Mode Driver, Port %d";
constexpr const char* kStatusName = "MADI Option Card Status Net Object, Port %d";

// What the status object signals and the link item shows: the flags (the channel count apart).
struct sFlagRow
{
    void (tStatus::*mSignal)(UBYTE);
    bool (tStatus::*mGet)(UBYTE) const;
    void (tItem::*mSet)(bool);
};
// Here each flag has its own getter on the status object, so the row holds a pointer to it where
// the Mk2 page's table holds a field number.
constexpr sFlagRow kFlagRows[] = {
    {&tStatus::StatusSymbolErrorChanged, &tStatus::GetStatusSymbolError, &tItem::SetSymbolError},
    {&tStatus::StatusSignalOKChanged, &tStatus::GetStatusSignalOK, &tItem::SetSignalOK},
    {&tStatus::StatusClockOKChanged, &tStatus::GetStatusClockOK, &tItem::SetClockOK},
    {&tStatus::StatusStreamLockChanged, &tStatus::GetStatusStreamLock, &tItem::SetStreamLock},
    {&tStatus::StatusStreamOKChanged, &tStatus::GetStatusStreamOK, &tItem::SetStreamOK},
    {&tStatus::StatusParityErrorChanged, &tStatus::GetStatusParityError, &tItem::SetParityError},
    {&tStatus::StatusParityInvertedChanged, &tStatus::GetStatusParityInverted, &tItem::SetParityInverted},
    {&tStatus::StatusParityStuckLowChanged, &tStatus::GetStatusParityStuckLow, &tItem::SetParityStuckLow},
    {&tStatus::StatusParityStuckHighChanged, &tStatus::GetStatusParityStuckHigh, &tItem::SetParityStuckHigh},
    {&tStatus::StatusValidInvertedChanged, &tStatus::GetStatusValidInverted, &tItem::SetValidInverted},
    {&tStatus::StatusActiveInvertedChanged, &tStatus::GetStatusActiveInverted, &tItem::SetActiveInverted},
};

// The ignore flags both ways: the status object's signal and flag, the item's setter, signal, reader.
struct sIgnoreRow
{
    void (tStatus::*mSignal)(UBYTE);
    bool sMADIRxConfig::*mFlag;
    void (tItem::*mSet)(bool);
    void (tItem::*mChanged)();
    bool (tItem::*mItemGet)() const;
};
// The flag member serves two purposes: it selects the field in IgnoreFlag and tells SetIgnore
// which flag to write.
constexpr sIgnoreRow kIgnoreRows[] = {
    {&tStatus::IgnoreParityChanged, &sMADIRxConfig::mIgnoreParity, &tItem::SetIgnoreParity,
     &tItem::ignoreParityChanged, &tItem::GetIgnoreParity},
    {&tStatus::IgnoreSymbolErrorsChanged, &sMADIRxConfig::mIgnoreSymbolErrors, &tItem::SetIgnoreSymbolErrors,
     &tItem::ignoreSymbolErrorsChanged, &tItem::GetIgnoreSymbolErrors},
    {&tStatus::IgnoreValidChanged, &sMADIRxConfig::mIgnoreValid, &tItem::SetIgnoreValid, &tItem::ignoreValidChanged,
     &tItem::GetIgnoreValid},
    {&tStatus::IgnoreActiveChanged, &sMADIRxConfig::mIgnoreActive, &tItem::SetIgnoreActive,
     &tItem::ignoreActiveChanged, &tItem::GetIgnoreActive},
};

// The status object is read by four separate getters, yet callers hold a pointer to a config
// member. Filling a temporary config joins the two: with the mIgnoreValid pointer and link 1, the
// result is GetIgnoreValid(1).
bool IgnoreFlag(const tStatus& status, UBYTE link, bool sMADIRxConfig::*flag)
{
    sMADIRxConfig config;
    config.mIgnoreParity = status.GetIgnoreParity(link);
    config.mIgnoreValid = status.GetIgnoreValid(link);
    config.mIgnoreActive = status.GetIgnoreActive(link);
    config.mIgnoreSymbolErrors = status.GetIgnoreSymbolErrors(link);
    return config.*flag;
}
} // namespace

cMADIOptionCardFormBackend::cMADIOptionCardFormBackend(UBYTE slot, const cControlData& controlData,
                                                       QObject* parent)
    : cOptionCardFormBackendBase(parent), cControlData(controlData)
{
    const int n = slot + 1;
    const nTouchScreen::ePosition position = GetPosition();
    // Slots 0 to 2 take the stage box prefix and slots 3 and 4 the surface prefix, with the number
    // running on: slot 3 is number 4 on the surface. A higher slot leaves the name empty.
    if (slot <= 2)
    {
        mSetupObjectName = nDiscoveryPrefixes::StageBox() + nIOPortNames::Format(cMADIOptionCardStatus::kNameFormat, n);
    }
    else if (slot <= 4)
    {
        mSetupObjectName = nDiscoveryPrefixes::Surface() + nIOPortNames::Format(cMADIOptionCardStatus::kNameFormat, n);
    }
    // Points into mSetupObjectName, so that string must not change while target is in use; nothing
    // below alters it.
    const char* const target = mSetupObjectName.empty() ? nullptr : mSetupObjectName.c_str();

    mRedundant = new cQtBooleanSwitchDriver(ApplyPrefix(position, nIOPortNames::Format(kRedundantName, n).c_str()).Text(),
                                            nIOPortNames::kReadDivider, true, this);
    mRoutingSwitches = new QQmlObjectListModel<cQtBooleanSwitchDriver>(this);
    for (int block = 0; block < kRoutingBlocks; ++block)
    {
        // Unnamed: no net object, only the button's state.
        auto* const button = new cQtBooleanSwitchDriver(nullptr, nIOPortNames::kReadDivider, true, this);
        // The slot takes no argument, so each button leads to the same full recount of all the
        // buttons.
        connect(button, &cQtBooleanSwitchDriver::valueChanged, this,
                &cMADIOptionCardFormBackend::InputRoutingButtonsChanged);
        mRoutingSwitches->append(button);
    }
    // Holds the whole routing as one number and is the only routing control that gets linked; the
    // buttons reach the setup object through it.
    mRouting = new cQtIntegerSwitchDriver(this, ApplyPrefix(position, nIOPortNames::Format(kRoutingName, n).c_str()).Text(),
                                          nIOPortNames::kReadDivider, true);
    connect(mRouting, &cQtIntegerSwitchDriver::ValueChanged, this,
            &cMADIOptionCardFormBackend::InputRoutingDummySwitchStateChanged);
    mAuxBNCMode = new cQtListBoxBackend<eMADIAuxBNCMode>(
        ApplyPrefix(position, nIOPortNames::Format(kAuxBNCName, n).c_str()).Text(),
        {QStringLiteral("In 1 Thru"), QStringLiteral("Out 1 Mirror"), QStringLiteral("Word Clock Out")},
        {MADI_AUX_BNC_IN_1_THRU, MADI_AUX_BNC_OUT_1_MIRROR, MADI_AUX_BNC_WORD_CLOCK_OUT}, this);
    // Without a target the controls are made but not linked, so the getters and DestroyDrivers
    // still have objects to use.
    if (target != nullptr)
    {
        mRedundant->Link(target, kRedundantParameter, 0, 1, true);
        mRouting->Link(target, kInputRoutingParameter, 0, 1, true);
        mAuxBNCMode->Link(target, kAuxBNCModeParameter, 0, 1);
    }
    mLinkInfo = new QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>(this);
    for (UBYTE link = 0; link < tStatus::kLinks; ++link)
    {
        mLinkInfo->append(new cMADIMk2OptionCardLinkInfo(this));
    }
    // No message reaches the status object before its signals are connected.
    cSyscallMessagesPollLocker pollLock;
    // The lock above lives until the constructor returns, so it covers both this creation and
    // ConnectStatus.
    mStatus = new cMADIOptionCardStatusNetObject(ApplyPrefix(position, nIOPortNames::Format(kStatusName, n).c_str()).Text(),
                                                 target, this);
    ConnectStatus();
}

cMADIOptionCardFormBackend::~cMADIOptionCardFormBackend()
{
    DestroyDrivers();
}

// Needs mStatus and one item per link. The lambdas read mStatus when a signal arrives, so they see
// the state of that moment.
void cMADIOptionCardFormBackend::ConnectStatus()
{
    connect(mStatus, &tStatus::StatusChannelCountChanged, this, [this](UBYTE link) {
        if (tItem* const item = mLinkInfo->at(link))
        {
            item->SetChannelCount(mStatus->GetStatusChannelCount(link));
        }
    });
    for (const sFlagRow& row : kFlagRows)
    {
        const sFlagRow* const flag = &row;
        // For a signal OK change on link 1, this calls GetStatusSignalOK(1) and hands the result
        // to SetSignalOK of item 1.
        connect(mStatus, row.mSignal, this, [this, flag](UBYTE link) {
            if (tItem* const item = mLinkInfo->at(link))
            {
                (item->*flag->mSet)((mStatus->*flag->mGet)(link));
            }
        });
    }
    for (const sIgnoreRow& row : kIgnoreRows)
    {
        const sIgnoreRow* const ignore = &row;
        connect(mStatus, row.mSignal, this, [this, ignore](UBYTE link) {
            if (tItem* const item = mLinkInfo->at(link))
            {
                (item->*ignore->mSet)(IgnoreFlag(*mStatus, link, ignore->mFlag));
            }
        });
    }
    // The user's ignore choices; a flag that came from the card is equal already and sends nothing.
    for (UBYTE link = 0; link < tStatus::kLinks; ++link)
    {
        tItem* const item = mLinkInfo->at(link);
        for (const sIgnoreRow& row : kIgnoreRows)
        {
            const sIgnoreRow* const ignore = &row;
            // The link is captured because the item does not know its own number. The item itself
            // is captured as a plain pointer, which holds as the connection ends with its sender.
            connect(item, row.mChanged, this, [this, item, link, ignore] {
                const bool wanted = (item->*ignore->mItemGet)();
                if (wanted != IgnoreFlag(*mStatus, link, ignore->mFlag))
                {
                    mStatus->SetIgnore(link, ignore->mFlag, wanted);
                }
            });
        }
    }
}

// Builds the number from scratch on each press: with only blocks 0 and 1 on, it is 1 | 2 = 3, and
// with no button on it is 0.
void cMADIOptionCardFormBackend::InputRoutingButtonsChanged()
{
    int routing = 0;
    for (int block = 0; block < kRoutingBlocks; ++block)
    {
        if (mRoutingSwitches->at(block)->GetValue())
        {
            routing |= 1 << block;
        }
    }
    mRouting->setValue(routing);
}

// The reverse of InputRoutingButtonsChanged: a State of 3 turns on the buttons of blocks 0 and 1
// and turns the rest off.
void cMADIOptionCardFormBackend::InputRoutingDummySwitchStateChanged(int State)
{
    for (int block = 0; block < kRoutingBlocks; ++block)
    {
        cQtBooleanSwitchDriver* const button = mRoutingSwitches->at(block);
        // Cut while the button is set, or a half-updated row would be sent. Going from 1 to 2,
        // clearing button 0 would recount to 0 and write that to mRouting before button 1 was on.
        disconnect(button, &cQtBooleanSwitchDriver::valueChanged, this,
                   &cMADIOptionCardFormBackend::InputRoutingButtonsChanged);
        // Bits at or above kRoutingBlocks are never looked at, so they have no effect on the
        // buttons.
        button->setValue(((State >> block) & 1) != 0);
        // Restores the one connection just removed; without the disconnect before it, each pass
        // would add another and a press would run the slot several times.
        connect(button, &cQtBooleanSwitchDriver::valueChanged, this,
                &cMADIOptionCardFormBackend::InputRoutingButtonsChanged);
    }
}

void cMADIOptionCardFormBackend::DestroyDrivers()
{
    // Every driver this page made, each once, whoever asks first.
    if (mDestroyed)
    {
        return;
    }
    // Marked before the drivers are released, so a repeated call cannot release them twice.
    mDestroyed = true;
    // The routing buttons are absent from this list because they were made without a name and have
    // no net object to release.
    mRedundant->DestroyDriver();
    mRouting->DestroyDriver();
    mAuxBNCMode->DestroyDriver();
    mStatus->DestroyDriver();
}
