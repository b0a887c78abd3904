/*
 * Keeps the card's mirror and the controls of the page in step, in both directions. Signals from
 * the mirror carry an index only; the slots read the value back from the mirror and set a list box
 * or a link item, or emit a signal for a radio. User choices go the other way through SetRateMode,
 * SetEnableRedundant, the two radio calls and the ignore connections, which write to the mirror.
 * The constructor depends on its order: link items and list boxes first, then the mirror with its
 * connections, then a first copy of its state.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/IOPortNames.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardLinkInfo.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"

namespace
{
using tMirror = cPortBPlusMADIMk2UIStatus;
using tItem = cMADIMk2OptionCardLinkInfo;
using tMirrorSignal = void (tMirror::*)(UBYTE);

constexpr UBYTE kLinks = tMirror::kLinks;
constexpr UBYTE kPairs = tMirror::kPairs;
constexpr const char* kRateName = "MADI Mk2 Option Card Rate, Link Pair %d, Port %d";
constexpr const char* kRedundantName = "MADI Mk2 Option Card Redundant, Link Pair %d, Port %d";
constexpr const char* kSyncSourceName = "MADI Mk2 Option Card Sync Source, Port %d";
constexpr const char* kMirrorName = "MADI Mk2 Option Card Status Net Object, Port %d";
constexpr const char* kCardObjectName = "Port B MADI Mk2 Status - Port %d";

// The status flags the mirror signals and the link item shows.
struct sStatusRow
{
    tMirrorSignal mSignal;
    tMirror::eStatusField mField;
    void (tItem::*mSet)(bool);
};
// ConnectMirror and CopyLinkFromMirror both walk this table, so a flag added as one row gets its
// live updates and its first copy together. The three columns of a row must name the same flag, as
// nothing else ties them.
constexpr sStatusRow kStatusRows[] = {
    {&tMirror::StatusSymbolErrorChanged, tMirror::SYMBOL_ERROR, &tItem::SetSymbolError},
    {&tMirror::StatusSignalOKChanged, tMirror::SIGNAL_OK, &tItem::SetSignalOK},
    {&tMirror::StatusClockOKChanged, tMirror::CLOCK_OK, &tItem::SetClockOK},
    {&tMirror::StatusStreamLockChanged, tMirror::STREAM_LOCK, &tItem::SetStreamLock},
    {&tMirror::StatusStreamOKChanged, tMirror::STREAM_OK, &tItem::SetStreamOK},
    {&tMirror::StatusParityErrorChanged, tMirror::PARITY_ERROR, &tItem::SetParityError},
    {&tMirror::StatusParityInvertedChanged, tMirror::PARITY_INVERTED, &tItem::SetParityInverted},
    {&tMirror::StatusParityStuckLowChanged, tMirror::PARITY_STUCK_LOW, &tItem::SetParityStuckLow},
    {&tMirror::StatusParityStuckHighChanged, tMirror::PARITY_STUCK_HIGH, &tItem::SetParityStuckHigh},
    {&tMirror::StatusValidInvertedChanged, tMirror::VALID_INVERTED, &tItem::SetValidInverted},
    {&tMirror::StatusActiveInvertedChanged, tMirror::ACTIVE_INVERTED, &tItem::SetActiveInverted},
};

// The ignore flags both ways: the mirror's signal and flag, the item's setter, signal and reader.
struct sIgnoreRow
{
    tMirrorSignal mSignal;
    bool sMADIRxConfig::*mFlag;
    void (tItem::*mSet)(bool);
    void (tItem::*mChanged)();
    bool (tItem::*mItemGet)() const;
};
// Each row closes a loop: mirror signal to item setter, item signal back to the mirror. The flag
// is a pointer to member, so one comparison and one SetIgnore call serve all four rows.
constexpr sIgnoreRow kIgnoreRows[] = {
    {&tMirror::IgnoreParityChanged, &sMADIRxConfig::mIgnoreParity, &tItem::SetIgnoreParity,
     &tItem::ignoreParityChanged, &tItem::GetIgnoreParity},
    {&tMirror::IgnoreSymbolErrorsChanged, &sMADIRxConfig::mIgnoreSymbolErrors, &tItem::SetIgnoreSymbolErrors,
     &tItem::ignoreSymbolErrorsChanged, &tItem::GetIgnoreSymbolErrors},
    {&tMirror::IgnoreValidChanged, &sMADIRxConfig::mIgnoreValid, &tItem::SetIgnoreValid, &tItem::ignoreValidChanged,
     &tItem::GetIgnoreValid},
    {&tMirror::IgnoreActiveChanged, &sMADIRxConfig::mIgnoreActive, &tItem::SetIgnoreActive,
     &tItem::ignoreActiveChanged, &tItem::GetIgnoreActive},
};

// The mirror's flag of a link, 0 to 7.
bool IgnoreFlag(const tMirror& mirror, UBYTE link, bool sMADIRxConfig::*flag)
{
    // The mask keeps the index inside eight entries: link 5 reads entry 5, while 9 would read
    // entry 1.
    return mirror.GetConfig().mLinks[link & 7].*flag;
}
} // namespace

cMADIMk2OptionCardFormBackend::cMADIMk2OptionCardFormBackend(UBYTE port, const cControlData& controlData,
                                                             QObject* parent)
    : cOptionCardFormBackendBase(parent),
      cControlData(controlData),
      mTabModel(new cTabModel(this)),
      mLinkInfo(new QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>(this)),
      mSampleRates(new QQmlObjectListModel<cQtListBoxBackendBase>(this)),
      mRedundancies(new QQmlObjectListModel<cQtListBoxBackendBase>(this))
{
    // Names count ports from 1, so port 0 appears as "Port 1" in every driver name and in the card
    // object's name.
    const int n = port + 1;
    const nTouchScreen::ePosition position = GetPosition();
    mTabModel->appendTab(new cTabInfo(QStringLiteral("Routing"), ROUTING, true, true, QVariant()));
    mTabModel->appendTab(new cTabInfo(QStringLiteral("BNC Status"), BNC_STATUS, true, true, QVariant()));
    mTabModel->appendTab(new cTabInfo(QStringLiteral("Opto Status"), OPTO_STATUS, true, true, QVariant()));
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // The items must exist before ConnectMirror, which takes the address of each one for its
        // ignore connections.
        mLinkInfo->append(new cMADIMk2OptionCardLinkInfo(this));
    }
    for (int pair = 0; pair < kPairs; ++pair)
    {
        auto* const rate = new cQtListBoxBackend<eRateMode>(
            ApplyPrefix(position, nIOPortNames::Format(kRateName, pair + 1, n).c_str()).Text(),
            {QStringLiteral("48k"), QStringLiteral("96k SMUX"), QStringLiteral("96k HiS")},
            {RATE_MODE_48K, RATE_MODE_96K_SMUX, RATE_MODE_96K_HIGH_SPEED}, this);
        // This also fires when RateModeChanged moves the box. mMirror is null until the end of the
        // constructor, and SetRateMode returns early on that.
        connect(rate, &cQtListBoxBackendBase::currentIndexChanged, this, [this, pair] { SetRateMode(pair); });
        mSampleRates->append(rate);
    }
    for (int pair = 0; pair < kPairs; ++pair)
    {
        auto* const redundant = new cQtListBoxBackend<UBYTE>(
            ApplyPrefix(position, nIOPortNames::Format(kRedundantName, pair + 1, n).c_str()).Text(),
            {QStringLiteral("Off"), QStringLiteral("On")}, {0, 1}, this);
        // Set before the connect below, so the starting "On" does not run SetEnableRedundant. The
        // mirror's own value replaces it at the end of the constructor.
        redundant->setValue(1);
        connect(redundant, &cQtListBoxBackendBase::currentIndexChanged, this,
                [this, pair] { SetEnableRedundant(pair); });
        mRedundancies->append(redundant);
    }
    // A port above 1 still gets a complete page. Its card name stays empty, which leaves the sync
    // source unlinked and hands the mirror a null target.
    if (port > 1)
    {
        DEBUG_ERR_TRACE("Unexpected port number");
    }
    else
    {
        mCardObjectName = nDiscoveryPrefixes::StageBox() + nIOPortNames::Format(kCardObjectName, n);
    }
    QStringList links;
    QList<UBYTE> values;
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // The text counts from 1 and the value from 0: the entry shown as "3" stands for link
        // index 2.
        links.append(QString::number(link + 1));
        values.append(link);
    }
    mSyncSource = new cQtListBoxBackend<UBYTE>(
        ApplyPrefix(position, nIOPortNames::Format(kSyncSourceName, n).c_str()).Text(), links, values, this);
    if (!mCardObjectName.empty())
    {
        mSyncSource->Link(mCardObjectName.c_str(), kSyncSourceParameter, 0, 1);
    }

    {
        // No message reaches the mirror before its signals are connected.
        cSyscallMessagesPollLocker pollLock;
        mMirror = new cPortBPlusMADIMk2UIStatus(
            ApplyPrefix(position, nIOPortNames::Format(kMirrorName, n).c_str()).Text(),
            mCardObjectName.empty() ? nullptr : mCardObjectName.c_str(), this);
        // Called inside the lock's scope; moving it past the closing brace would let messages in
        // between creation and connection.
        ConnectMirror();
    }
    // What the mirror holds now on the controls; its queued messages come after, on this thread.
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        CopyLinkFromMirror(link);
    }
    for (UBYTE pair = 0; pair < kPairs; ++pair)
    {
        // RateModeChanged expects a link and halves it, so pair 1 is passed as link 2 and comes
        // back to row 1. EnableRedundantChanged takes the pair as it is.
        RateModeChanged(UBYTE(2 * pair));
        EnableRedundantChanged(pair);
    }
}

cMADIMk2OptionCardFormBackend::~cMADIMk2OptionCardFormBackend()
{
    // Runs while the mirror and the list boxes are all alive; the mirror is deleted only after it
    // has been unregistered.
    DestroyDrivers();
    // Unregisters under the lock.
    delete mMirror;
    // The slots that test mMirror return early from here on. Deleting a Qt child also takes it off
    // its parent's list, so the base destructor does not delete it a second time.
    mMirror = nullptr;
}

// Called once, after the link items are made and mMirror is set. The connections use this page as
// context, so Qt drops them when the page goes.
void cMADIMk2OptionCardFormBackend::ConnectMirror()
{
    connect(mMirror, &tMirror::StatusChannelCountChanged, this, [this](UBYTE link) {
        if (cMADIMk2OptionCardLinkInfo* const item = mLinkInfo->at(link))
        {
            item->SetChannelCount(mMirror->GetStatusChannelCount(link));
        }
    });
    for (const sStatusRow& row : kStatusRows)
    {
        const sStatusRow* const status = &row;
        // One lambda serves each row. For the clock row, a signal for link 3 reads
        // GetStatusField(3, CLOCK_OK) and passes the result to SetClockOK of item 3.
        connect(mMirror, row.mSignal, this, [this, status](UBYTE link) {
            if (cMADIMk2OptionCardLinkInfo* const item = mLinkInfo->at(link))
            {
                (item->*status->mSet)(mMirror->GetStatusField(link, status->mField));
            }
        });
    }
    for (const sIgnoreRow& row : kIgnoreRows)
    {
        const sIgnoreRow* const ignore = &row;
        // Setting the item may emit its own change signal, which runs the matching lambda at the
        // end of this method. The flags are equal by then, so the loop stops there.
        connect(mMirror, row.mSignal, this, [this, ignore](UBYTE link) {
            if (cMADIMk2OptionCardLinkInfo* const item = mLinkInfo->at(link))
            {
                (item->*ignore->mSet)(IgnoreFlag(*mMirror, link, ignore->mFlag));
            }
        });
    }
    connect(mMirror, &tMirror::RateModeChanged, this, &cMADIMk2OptionCardFormBackend::RateModeChanged);
    connect(mMirror, &tMirror::EnableRedundantChanged, this, &cMADIMk2OptionCardFormBackend::EnableRedundantChanged);
    connect(mMirror, &tMirror::InputBlockSourceLinkChanged, this,
            &cMADIMk2OptionCardFormBackend::InputBlockSourceLinkChanged);
    connect(mMirror, &tMirror::OutputStartBlockChanged, this,
            &cMADIMk2OptionCardFormBackend::OutputStartBlockChanged);
    // The user's ignore choices: a flag the mirror already holds (one it reported) sends nothing.
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        cMADIMk2OptionCardLinkInfo* const item = mLinkInfo->at(link);
        for (const sIgnoreRow& row : kIgnoreRows)
        {
            // The row by its place in the table, which outlives every connection.
            const sIgnoreRow* const ignore = &row;
            connect(item, row.mChanged, this, [this, item, link, ignore] {
                // Read from the item when the signal arrives, as the signal carries no value. If
                // item 2 now ignores parity and the mirror does not, SetIgnore(2, parity flag,
                // true) follows.
                const bool wanted = (item->*ignore->mItemGet)();
                if (mMirror != nullptr && wanted != IgnoreFlag(*mMirror, link, ignore->mFlag))
                {
                    mMirror->SetIgnore(link, ignore->mFlag, wanted);
                }
            });
        }
    }
}

// Reads the same values as the connected lambdas, but for one link at once and without waiting for
// a signal. The item's ignore signals are connected by now; what is copied equals the mirror's
// flag, so no SetIgnore results.
void cMADIMk2OptionCardFormBackend::CopyLinkFromMirror(UBYTE link)
{
    cMADIMk2OptionCardLinkInfo* const item = mLinkInfo->at(link);
    item->SetChannelCount(mMirror->GetStatusChannelCount(link));
    for (const sStatusRow& row : kStatusRows)
    {
        (item->*row.mSet)(mMirror->GetStatusField(link, row.mField));
    }
    for (const sIgnoreRow& row : kIgnoreRows)
    {
        (item->*row.mSet)(IgnoreFlag(*mMirror, link, row.mFlag));
    }
}

void cMADIMk2OptionCardFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before any work, so a second call, such as the destructor's after an explicit one, finds
    // it and leaves.
    mDestroyed = true;
    if (mMirror != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        // Unregistered under the message-poll lock but not deleted, so mMirror stays readable
        // until the destructor; the lock is released before the list boxes are handled.
        mMirror->Unregister();
    }
    mSyncSource->DestroyDriver();
    for (int row = 0; row < mSampleRates->count(); ++row)
    {
        mSampleRates->at(row)->DestroyDriver();
    }
    for (int row = 0; row < mRedundancies->count(); ++row)
    {
        mRedundancies->at(row)->DestroyDriver();
    }
}

// Redundancy decides whether one or two radios of an input block are lit, so the grids are sent
// again after each rate or redundancy change. Needs a live mirror, because both refreshes read it
// without a test.
void cMADIMk2OptionCardFormBackend::RefreshRadios()
{
    refreshInputRouting();
    refreshOutputRouting();
}

void cMADIMk2OptionCardFormBackend::RateModeChanged(UBYTE LinkIndex)
{
    if (LinkIndex >= kLinks)
    {
        DEBUG_ERR_TRACE("Index out of range %d", LinkIndex);
        return;
    }
    // Two links share one box: links 4 and 5 both land on row 2. If this moves the box's index,
    // SetRateMode runs and writes the mirror's own value back to it.
    mSampleRates->at(LinkIndex / 2)->setValue(UBYTE(mMirror->GetRateMode(LinkIndex)));
    RefreshRadios();
}

void cMADIMk2OptionCardFormBackend::SetRateMode(int LinkPairIndex)
{
    if (LinkPairIndex < 0 || LinkPairIndex >= kPairs)
    {
        DEBUG_ERR_TRACE("Index out of range %d", LinkPairIndex);
        return;
    }
    if (mMirror == nullptr)
    {
        return;
    }
    // The cast holds because the constructor appends only cQtListBoxBackend<eRateMode> objects to
    // this model. Appending another kind of box would break it.
    auto* const box = static_cast<cQtListBoxBackend<eRateMode>*>(mSampleRates->at(LinkPairIndex));
    mMirror->SetRateMode(UBYTE(LinkPairIndex), box->GetTypedValue());
    RefreshRadios();
}

void cMADIMk2OptionCardFormBackend::EnableRedundantChanged(UBYTE LinkPairIndex)
{
    if (LinkPairIndex >= kPairs)
    {
        DEBUG_ERR_TRACE("Index out of range %d", LinkPairIndex);
        return;
    }
    // Maps the mirror's bool to the box values 1 for "On" and 0 for "Off"; SetEnableRedundant maps
    // them back with != 0.
    mRedundancies->at(LinkPairIndex)->setValue(mMirror->GetEnableRedundant(LinkPairIndex) ? 1 : 0);
    RefreshRadios();
}

void cMADIMk2OptionCardFormBackend::SetEnableRedundant(int LinkPairIndex)
{
    if (LinkPairIndex < 0 || LinkPairIndex >= kPairs)
    {
        DEBUG_ERR_TRACE("Index out of range %d", LinkPairIndex);
        return;
    }
    // Reached with a null mirror when a box changes before the mirror is made or after it is
    // deleted; there is nothing to write to then.
    if (mMirror == nullptr)
    {
        return;
    }
    mMirror->SetEnableRedundant(UBYTE(LinkPairIndex), mRedundancies->at(LinkPairIndex)->GetValue() != 0);
    RefreshRadios();
}

// Sends the state of one input block's whole row of radios, the dark ones included, so the grid
// needs no memory of which radio was lit before.
void cMADIMk2OptionCardFormBackend::InputBlockSourceLinkChanged(UBYTE InputBlockIndex)
{
    const UBYTE source = mMirror->GetInputBlockSource(InputBlockIndex);
    bool redundant = false;
    // With a source out of range no link can match it below and redundant stays false, so every
    // radio of the block is sent as off.
    if (source >= kLinks)
    {
        DEBUG_ERR_TRACE("Link pair index out of range");
    }
    else
    {
        redundant = mMirror->GetEnableRedundant(UBYTE(source / 2));
    }
    for (int link = 0; link < kLinks; ++link)
    {
        // Redundancy lights both links of the source's pair. For source 5, links 4 and 5 are on
        // when pair 2 is redundant, since both halve to 2; otherwise only link 5 is on.
        const bool on = redundant ? link / 2 == source / 2 : link == source;
        emit inputBlockSourceLinkChangedSignal(InputBlockIndex, link, on);
    }
}

// The counterpart for a link's first output block: a start of 2 sends true for block 2 and false
// for the others. A start beyond the last block sends only false.
void cMADIMk2OptionCardFormBackend::OutputStartBlockChanged(UBYTE LinkIndex)
{
    const UBYTE start = mMirror->GetOutputBlockIndex(LinkIndex);
    for (int block = 0; block < tMirror::kInputBlocks; ++block)
    {
        emit outputStartBlockChangedSignal(LinkIndex, block, block == start);
    }
}

void cMADIMk2OptionCardFormBackend::inputRoutingRadioPressed(int LinkIndex, int InputBlockIndex)
{
    if (mMirror != nullptr)
    {
        // The grid gives the link first and the mirror takes the block first, so the arguments
        // cross over here. No radio signal is emitted from this method; that is left to
        // InputBlockSourceLinkChanged.
        mMirror->SetInputBlockSourceLink(UBYTE(InputBlockIndex), UBYTE(LinkIndex));
    }
}

void cMADIMk2OptionCardFormBackend::outputRoutingRadioPressed(int LinkIndex, int OutputBlockIndex)
{
    if (mMirror != nullptr)
    {
        // Here the mirror takes the link first, so the order stays as it came, unlike the input
        // call above.
        mMirror->SetLinkOutputStartBlock(UBYTE(LinkIndex), UBYTE(OutputBlockIndex));
    }
}

// Emits one signal for each pair of block and link, so a grid that has just been built can ask for
// its full state.
void cMADIMk2OptionCardFormBackend::refreshInputRouting()
{
    for (UBYTE block = 0; block < tMirror::kInputBlocks; ++block)
    {
        InputBlockSourceLinkChanged(block);
    }
}

void cMADIMk2OptionCardFormBackend::refreshOutputRouting()
{
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        OutputStartBlockChanged(link);
    }
}
