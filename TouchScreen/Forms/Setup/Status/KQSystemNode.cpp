/*
 * Shows one expander unit: its name, its link, power and audio-sync rows, and a description of its
 * cards and modes. Signals of the device's status object arrive queued; link, power and sync
 * values go straight to their rows, while the name, the choice of rows and the description are
 * worked out from the stored record that TakeStoredStatus reads. PresentChanged moves the node
 * between DoesntExist, Exists and Existed. During a firmware update a vanished unit counts as
 * restarting until the reconnect timer runs out.
 */
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"

#include "Common/TouchScreen/KessrinUtils.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "JVNet/Core/Syscall.h"

#include <QDebug>

namespace
{
typedef cKessrinStatusManager tManager;

// The record TakeStoredStatus hands out once the manager is gone, so its callers need no null
// test.
const cKessrinStatusManager::sKessrinDeviceStatus kNoUnit{};

// The name a node shows: the product, or "Disconnected" without a unit.
QString ProductName(bool present, tManager::eAudioRackProductType type)
{
    return present ? KessrinUtils::GetKQUnitTypeString(type) : QStringLiteral("Disconnected");
}

// Sample rates of a KQ012 by bits 0 and 1 of its additional status.
const char* const kSampleRates[] = {"Sample Rate: 96k", "Sample Rate: 88.2k", "Sample Rate: 48k",
                                    "Sample Rate: 44.1k"};
} // namespace

// Makes every row up front and starts as DoesntExist. The stored values are then applied through
// the same slots that the signals call, so a unit that was present before the node existed is
// shown without waiting for a change.
cKQSystemNode::cKQSystemNode(cTouchScreenKessrinStatusManager* manager, tManager::eKessrinDevice device,
                             QObject* parent)
    : cSystemNode(QString(), KessrinUtils::GetKessrinDeviceString(device), parent), mManager(manager),
      mDevice(device),
      mLink(new cStatus(QStringLiteral("Link"), QStringLiteral("A"), QStringLiteral("B"), cScreen::HOME_SCREEN_STATE,
                        this, QStringLiteral("down"), QStringLiteral("active"), true)),
      mPower(new cStatus(QStringLiteral("Power"), QStringLiteral("1"), QStringLiteral("2"),
                         cScreen::HOME_SCREEN_STATE, this, QStringLiteral("offline"), QStringLiteral("online"), true)),
      mAudioSync(new cStatus(QStringLiteral("Audio Sync Lock"), cStatus::DEVICE_YET_TO_SYNC,
                             cScreen::HOME_SCREEN_STATE, this, QStringLiteral("lost"), QStringLiteral("recovered"),
                             false)),
      mUpdatingStatus(new cStatus(QStringLiteral("Updating...  "), cScreen::HOME_SCREEN_STATE, this)),
      mDeviceStatus(new cStatus(QStringLiteral("Device"), cScreen::HOME_SCREEN_STATE, this,
                                QStringLiteral("disconnected"), QStringLiteral("reconnected"), true)),
      mFirmwareUpdated(new cStatus(QStringLiteral("Firmware Updated"), cStatus::DEVICE_OK, cScreen::HOME_SCREEN_STATE,
                                   this)),
      mFirmwareFailed(new cStatus(QStringLiteral("Firmware update failed"), cStatus::DEVICE_ERROR,
                                  cScreen::HOME_SCREEN_STATE, this)),
      mReconnectTimer(this)
{
    const sKessrinDeviceStatusCopy stored = TakeStoredStatus();
    setName(ProductName(stored.mStatus.mPresent, stored.mType));
    setExistance(DoesntExist);
    mReconnectTimer.setSingleShot(true);
    mReconnectTimer.setInterval(kReconnectMilliseconds);
    if (cKessrinDeviceStatus* const position = GetDeviceStatus())
    {
        // Queued also on the manager's own thread: a change is told while the manager takes the
        // status in, and the node reads the whole stored record once it is complete.
        constexpr Qt::ConnectionType kQueued = Qt::QueuedConnection;
        connect(position, &cKessrinDeviceStatus::PresentChanged, this, &cKQSystemNode::PresentChanged, kQueued);
        connect(position, &cKessrinDeviceStatus::BoardIdChanged, this, &cKQSystemNode::BoardIdChanged, kQueued);
        connect(position, &cKessrinDeviceStatus::UpdateStateChanged, this, &cKQSystemNode::UpdateStateChanged, kQueued);
        connect(position, &cKessrinDeviceStatus::LockedChanged, mAudioSync, &cStatus::setStatusAFromBool, kQueued);
        connect(position, &cKessrinDeviceStatus::PSU1GoodChanged, mPower, &cStatus::setStatusAFromBool, kQueued);
        connect(position, &cKessrinDeviceStatus::PSU2GoodChanged, mPower, &cStatus::setStatusBFromBool, kQueued);
        connect(position, &cKessrinDeviceStatus::LinkAChanged, mLink, &cStatus::setStatusAFromBool, kQueued);
        connect(position, &cKessrinDeviceStatus::LinkBChanged, mLink, &cStatus::setStatusBFromBool, kQueued);
        connect(position, &cKessrinDeviceStatus::IOCardsChanged, this, &cKQSystemNode::IOCardsChanged, kQueued);
        connect(position, &cKessrinDeviceStatus::ThruModeChanged, this, &cKQSystemNode::ThruModeChanged, kQueued);
        connect(position, &cKessrinDeviceStatus::AdditionalStatusChanged, this,
                &cKQSystemNode::AdditionalStatusChanged, kQueued);
    }
    // One signal drives another: each change of existence is also announced as a change of
    // visibility and of combined status.
    connect(this, &cSystemNode::existanceChanged, this, &cSystemNode::visibleChanged);
    connect(this, &cSystemNode::existanceChanged, this, &cSystemNode::combinedStatusChanged);
    connect(&mReconnectTimer, &QTimer::timeout, this, &cKQSystemNode::DidntReconnectAfterUpdate);

    UpdateStatuses();
    mAudioSync->setStatusAFromBool(stored.mStatus.mLocked);
    mPower->setStatusAFromBool(stored.mStatus.mPSU1Good);
    mPower->setStatusBFromBool(stored.mStatus.mPSU2Good);
    mLink->setStatusAFromBool(stored.mStatus.mLinkAUp);
    mLink->setStatusBFromBool(stored.mStatus.mLinkBUp);
    UpdateDescription();
    // Comes last because, for a present unit, it runs ResetStatuses over the values just set:
    // sides above DEVICE_OK are reset and the messages cleared.
    PresentChanged(stored.mStatus.mPresent);
}

cKQSystemNode::sKessrinDeviceStatusCopy cKQSystemNode::TakeStoredStatus() const
{
    // The manager stores on the syscall thread: a consistent copy is read under the poll lock.
    cSyscallMessagesPollLocker pollLock;
    const cTouchScreenKessrinStatusManager* const manager = mManager.data();
    if (manager == nullptr)
    {
        return {kNoUnit, tManager::AUDIO_RACK_PRODUCT_NONE};
    }
    return {manager->GetDeviceStatus(UBYTE(mDevice)), manager->GetAudioRackProductType(mDevice)};
}

cKessrinDeviceStatus* cKQSystemNode::GetDeviceStatus() const
{
    const cTouchScreenKessrinStatusManager* const manager = mManager.data();
    // This is the live object, used for connecting only; values are read through TakeStoredStatus.
    return manager != nullptr ? manager->GetDeviceStatusObject(UBYTE(mDevice)) : nullptr;
}

tManager::eAudioRackProductType cKQSystemNode::GetUnitType() const
{
    return TakeStoredStatus().mType;
}

void cKQSystemNode::ShowRow(cStatus* row, bool shown)
{
    if (shown)
    {
        AddStatus(row);
    }
    else
    {
        RemoveStatus(row);
    }
}

void cKQSystemNode::UpdateStatuses()
{
    // The name is left alone during an update; taken from the record, it would turn to
    // "Disconnected" while the unit restarts.
    if (mUpdating)
    {
        RemoveStatus(mLink);
        RemoveStatus(mPower);
        RemoveStatus(mAudioSync);
    }
    else
    {
        const sKessrinDeviceStatusCopy stored = TakeStoredStatus();
        const SLONG type = stored.mType;
        setName(ProductName(stored.mStatus.mPresent, stored.mType));
        // Products without links are excluded by name, and those without audio sync likewise
        // below. AUDIO_RACK_PRODUCT_NONE is in neither exclusion, so without a unit both rows are
        // listed and power is not.
        ShowRow(mLink, type != tManager::AUDIO_RACK_PRODUCT_PZ_DUAL_MASTER && type != tManager::AUDIO_RACK_PRODUCT_PZ4816);
        if (type == tManager::AUDIO_RACK_PRODUCT_KQ32)
        {
            AddStatus(mPower);
            // Audio sync follows the power row.
            RemoveStatus(mAudioSync);
            AddStatus(mAudioSync);
        }
        else
        {
            RemoveStatus(mPower);
        }
        ShowRow(mAudioSync, type != tManager::AUDIO_RACK_PRODUCT_OW2412 && type != tManager::AUDIO_RACK_PRODUCT_OW84 &&
                                type != tManager::AUDIO_RACK_PRODUCT_OY168 &&
                                type != tManager::AUDIO_RACK_PRODUCT_PZ_DUAL_MASTER);
    }
    // A cascaded unit shows link A only.
    mLink->setHasRedundant(GetChainedParent() == nullptr);
}

// Moves the node through its three states. A first appearance goes from DoesntExist to Exists, a
// loss from there to Existed, and a return back to Exists. Existed means seen and now gone;
// dismissDisconnectedNode takes it back to DoesntExist. A report that repeats the present state
// only refreshes rows and description, except that during an update each report of absence starts
// the timer again.
void cKQSystemNode::PresentChanged(bool present)
{
    switch (GetExistance())
    {
    case DoesntExist:
        if (present)
        {
            // From unknown: no message for a first appearance.
            mDeviceStatus->setStatusAFromBool(true);
            ResetStatuses();
            setExistance(Exists);
        }
        break;
    case Exists:
        if (present && mReconnectTimer.isActive())
        {
            // The unit is back in time after its restart. The state stayed Exists throughout, so
            // neither a loss nor a return is reported.
            mReconnectTimer.stop();
        }
        else if (!present)
        {
            if (mUpdating)
            {
                // A unit restarts during an update: not a disconnection unless it stays away.
                mReconnectTimer.start();
            }
            else
            {
                mDeviceStatus->setStatusAFromBool(false);
                setExistance(Existed);
            }
        }
        break;
    case Existed:
        if (present)
        {
            // The reset clears the messages, so it must come before the status change, or the
            // "reconnected" message would go with them. The first appearance above has the
            // opposite order and so stays silent.
            ResetStatuses();
            mDeviceStatus->setStatusAFromBool(true);
            setExistance(Exists);
        }
        break;
    }
    UpdateStatuses();
    // A unit that comes or goes is described as it is now, not as the last card change left it.
    UpdateDescription();
}

void cKQSystemNode::ResetStatuses()
{
    // Only sides above DEVICE_OK are reset; a side that already reads good keeps its value, as no
    // new signal need come for it.
    for (cStatus* pair : {mLink, mPower})
    {
        if (pair->GetStatusA() > cStatus::DEVICE_OK)
        {
            pair->ResetSideA();
        }
        if (pair->GetStatusB() > cStatus::DEVICE_OK)
        {
            pair->ResetSideB();
        }
    }
    if (mAudioSync->GetStatusA() > cStatus::DEVICE_OK)
    {
        // Audio sync goes back to the state it is constructed with, waiting for its first lock.
        mAudioSync->setStatusA(cStatus::DEVICE_YET_TO_SYNC);
    }
    clearMessages();
}

// Sets mUpdating before UpdateStatuses runs, since that flag decides whether the link, power and
// sync rows are hidden or chosen by product. The "Updating" row is removed by FIRMWARE_UPDATE_NONE
// alone; completion and failure end the update and add their message. An unknown state leaves the
// flag as it was.
void cKQSystemNode::UpdateStateChanged(int state)
{
    qDebug() << "cKQSystemNode::UpdateStateChanged" << state;
    switch (state)
    {
    case FIRMWARE_UPDATE_NONE:
        RemoveStatus(mUpdatingStatus);
        mUpdating = false;
        break;
    case FIRMWARE_UPDATE_STARTED:
        mUpdatingStatus->setStatusA(cStatus::DEVICE_UPDATING);
        AddStatus(mUpdatingStatus);
        mUpdating = true;
        break;
    case FIRMWARE_UPDATE_COMPLETE:
        AddMessage(mFirmwareUpdated);
        mUpdating = false;
        break;
    case FIRMWARE_UPDATE_FAILED:
        AddMessage(mFirmwareFailed);
        mUpdating = false;
        break;
    default:
        break;
    }
    UpdateStatuses();
}

void cKQSystemNode::DidntReconnectAfterUpdate()
{
    // The update must be ended first: with mUpdating still set, PresentChanged(false) would only
    // start the timer again. With it cleared, an absent unit goes to Existed, and the dismissal
    // below takes it on to DoesntExist.
    UpdateStateChanged(FIRMWARE_UPDATE_NONE);
    const bool present = TakeStoredStatus().mStatus.mPresent;
    PresentChanged(present);
    if (!present)
    {
        dismissDisconnectedNode();
    }
}

// Walks from this unit towards the end of the chain and forgets each one that has gone, stopping
// at the first that is not in Existed. If a primary and its secondary are both gone, dismissing
// the primary clears both and then resets side B of the primary's link. If the secondary is still
// there, the walk stops at it and no link is reset.
void cKQSystemNode::dismissDisconnectedNode()
{
    cKQSystemNode* node = this;
    bool endedAtLast = false;
    while (node->GetExistance() == Existed)
    {
        node->clearMessages();
        node->setExistance(DoesntExist);
        if (node->GetChainedChild() == nullptr)
        {
            // Leaves node on the last unit of the chain, so that its chained parent is the unit
            // whose link is reset below.
            endedAtLast = true;
            break;
        }
        node = node->GetChainedChild();
    }
    // The link to a unit that is gone for good is no fault of the unit in front of it.
    if (endedAtLast && node->GetChainedParent() != nullptr)
    {
        node->GetChainedParent()->dismissCascadeLink();
    }
}

void cKQSystemNode::dismissCascadeLink()
{
    // Side B is the link onward to the unit chained behind this one.
    mLink->ResetSideB();
}

void cKQSystemNode::IOCardsChanged(QList<unsigned char>)
{
    // The list in the signal is not used: the description takes the cards from the stored record.
    // The thru-mode and additional-status slots work the same way.
    UpdateDescription();
}

void cKQSystemNode::ThruModeChanged(bool)
{
    UpdateDescription();
}

void cKQSystemNode::AdditionalStatusChanged()
{
    UpdateDescription();
}

void cKQSystemNode::BoardIdChanged(UBYTE)
{
    UpdateStatuses();
    // A new product is described anew: its cards and modes may not change with it.
    UpdateDescription();
}

// Returns the lines for the stored product and puts the closing mode line in tail, which the
// caller appends. A product without a case gives no lines and leaves tail empty.
QStringList cKQSystemNode::DescriptionLines(QString& tail) const
{
    const sKessrinDeviceStatusCopy stored = TakeStoredStatus();
    const cKessrinStatusManager::sKessrinDeviceStatus& status = stored.mStatus;
    const QString mode = status.mThruMode ? QStringLiteral("\nMode: Cascade") : QStringLiteral("\nMode: Redundant");
    QStringList lines;
    switch (stored.mType)
    {
    case tManager::AUDIO_RACK_PRODUCT_KQ32:
        for (int slot = 0; slot < 4; ++slot)
        {
            lines << QStringLiteral("Slot %1: %2")
                         .arg(slot + 1)
                         .arg(KessrinUtils::GetKessrinCardDescription(status.mCardType[slot]));
        }
        break;
    case tManager::AUDIO_RACK_PRODUCT_KQ168:
    case tManager::AUDIO_RACK_PRODUCT_KQ164:
        tail = mode;
        break;
    case tManager::AUDIO_RACK_PRODUCT_KQ012:
    {
        // Bit 2 is switch 1, bit 3 is switch 2, and bits 0 and 1 index the sample rates, so the
        // mask keeps the index within the four entries. A value of 6 reads as switch 1 "AES Out",
        // switch 2 "Line Out" and 48k.
        const UBYTE bits = status.mAdditionalStatus;
        lines << QStringLiteral("Switch 1 Status: ") + ((bits & 4) != 0 ? "AES Out" : "Line Out");
        lines << QStringLiteral("Switch 2 Status: ") + ((bits & 8) != 0 ? "AES Out" : "Line Out");
        lines << QString::fromLatin1(kSampleRates[bits & 3]);
        tail = mode;
        break;
    }
    case tManager::AUDIO_RACK_PRODUCT_KQ88:
        tail = QStringLiteral("\n");
        break;
    default:
        break;
    }
    return lines;
}

void cKQSystemNode::UpdateDescription()
{
    QString tail;
    QStringList lines = DescriptionLines(tail);
    // The tail brings its own leading line break and the join adds another, so a blank line
    // separates the mode from the lines above it. An empty tail is appended too, which ends a
    // KQ32's four slot lines with a line break; with no lines at all the description is empty.
    lines << tail;
    setDescription(lines.join(QLatin1Char('\n')));
}
