/*
 * Moves the touch screen from one IP controller unit to another and routes parameter messages
 * between the shown copy of its settings and the surface. A selection is parked in mTarget;
 * ActionTick picks it up, has the old links removed, waits out the countdown and calls SwitchOver,
 * which exchanges the settings pointer and links the new unit. Local changes of the mix and the
 * layer count go out as counted messages to this object, and EntrypointMessage hands them on to
 * the linked peer. The order matters: unlinking needs the old type and slot, linking the new
 * pointer and first parameters.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <cstdio>
#include <cstring>

namespace
{
// No builder counts as idle, so the countdown still ends without one; CreateAssignments then
// returns before making any link.
bool BuilderIdle()
{
    return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy();
}
} // namespace

namespace
{
// EntrypointMessage finds a setting by its offset in a block, so the blocks must neither overlap
// nor run past the registered parameters. A type without rotaries or faders may leave their first
// parameter at 0, as the GPIO unit does.
constexpr bool BlocksFollowOneAnother(const cIPCtlrUIManager::sTypeTable& table)
{
    return table.mFirstLED == table.mFirstSwitch + table.mSwitches * table.mMaximumLayers &&
           (table.mContinuousControllers == 0 ||
            table.mFirstContinuousController == table.mFirstLED + table.mLEDs * table.mMaximumLayers) &&
           table.mFirstLED + table.mLEDs * table.mMaximumLayers +
                   table.mContinuousControllers * table.mMaximumLayers <=
               0x1000 + cIPCtlrUIManager::kNumberOfParameters;
}
} // namespace
static_assert(BlocksFollowOneAnother(cIPCtlrUIManager::kTypeTables[CY6_CONTROLLER]), "CY6 blocks");
// The tightest fit: 23 switches on 6 layers take 138 parameters, 0x1002 to 0x108B, the LEDs 138
// more up to 0x1115 and the 8 faders 48 up to 0x1145, the last of the 326.
static_assert(BlocksFollowOneAnother(cIPCtlrUIManager::kTypeTables[CY8_CONTROLLER]), "CY8 blocks");
static_assert(BlocksFollowOneAnother(cIPCtlrUIManager::kTypeTables[CY1_CONTROLLER]), "CY1 blocks");
static_assert(BlocksFollowOneAnother(cIPCtlrUIManager::kTypeTables[GPIO_UNIT]), "GPIO blocks");

// Leaves the manager unlinked, with a countdown of 1 and CY6 slot 0 as both the current unit and
// the target, so the first idle tick does the first switch-over.
cIPCtlrUIManager::cIPCtlrUIManager(bool stageBox, const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData),
      cNetObject(ApplyPrefix(controlData.GetPosition(), kName).Text(), kNumberOfParameters, true)
{
    setObjectName(QStringLiteral("IPCtlrUIManager"));
    if (stageBox)
    {
        mFactory = std::make_unique<cIPCtlrStageBoxSoftSettingFactory>();
    }
    else
    {
        mFactory = std::make_unique<cIPCtlrSurfaceSoftSettingFactory>();
    }
    // One copy per type, not per slot, all built here: moving between two CY6 units keeps the same
    // settings object, and a switch-over allocates none.
    for (const eIPControllerManagerType type : {CY1_CONTROLLER, CY6_CONTROLLER, CY8_CONTROLLER, GPIO_UNIT})
    {
        const sTypeTable& table = kTypeTables[type];
        mSettings[type] = new cIPCtlrSettings(table.mSwitches, table.mLEDs, table.mContinuousControllers,
                                              table.mMaximumLayers, type, this);
    }
    // Keeps the pointer from being null until the first switch-over. The first parameters are
    // still 0 then, which matches no block, so no setting message is stored in this copy.
    mCurrentSettings.store(mSettings[CY1_CONTROLLER]);
    // Bus 0 or 1 is taken over; a higher number starts on bus 0.
    mPAFLNumber = cSurfaceDiscovery::CurrentPAFLNumber() > 1 ? 0 : cSurfaceDiscovery::CurrentPAFLNumber();
    const std::string holder = nDiscoveryPrefixes::Surface() + kHolderName;
    mNetworkSettings = std::make_unique<cIPCtlrUINetworkSettingsManager>(
        ApplyPrefix(controlData.GetPosition(), cIPCtlrUINetworkSettingsManager::kName).Text(), holder.c_str());
    mUnitName = std::make_unique<cIPCtlrUnitNameNetObject>(
        ApplyPrefix(controlData.GetPosition(), cIPCtlrUnitNameNetObject::kName).Text(), holder.c_str());
    // The caller holds the message-poll lock; the files wait for the event loop.
    QMetaObject::invokeMethod(this, [this] { ReadDefaultFunctionFiles(); }, Qt::QueuedConnection);
}

cIPCtlrUIManager::~cIPCtlrUIManager()
{
    DestroyDrivers();
}

// Runs from the owner and again from the destructor. The two helper objects are asked each time,
// so their own DestroyDrivers must bear repeating; the registration check ends a second call
// before the poll lock is taken.
void cIPCtlrUIManager::DestroyDrivers()
{
    if (mNetworkSettings)
    {
        mNetworkSettings->DestroyDrivers();
    }
    if (mUnitName)
    {
        mUnitName->DestroyDrivers();
    }
    if (!IsRegistered())
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

cIPCtlrSettings* cIPCtlrUIManager::GetSettingsOfType(eIPControllerManagerType type) const
{
    return type < NUMBER_OF_MANAGER_TYPES ? mSettings[type] : nullptr;
}

// Unpacks a single atomic load, so the type and number belong to the same key even while another
// thread stores a new one.
sChannelStripKey cIPCtlrUIManager::GetMixChannel() const
{
    const UWORD packed = mMixChannel.load();
    return sChannelStripKey{eChannelStripType(packed >> 8), UBYTE(packed & 0xFF)};
}

UWORD cIPCtlrUIManager::PackKey(sChannelStripKey key)
{
    return UWORD((UWORD(key.mChannelStripType) << 8) | key.mChannelStripTypeNumber);
}

void cIPCtlrUIManager::selectTarget(eIPControllerManagerTypeCopy type, UWORD index)
{
    SelectedSlotChanged(eIPControllerManagerType(type), index);
}

// Uses the current type and slot, which during a countdown already name the next unit while the
// settings pointer still shows the previous one.
void cIPCtlrUIManager::updateSelectedUnitNameAndNetworkSettings()
{
    const eIPControllerManagerType type = mCurrentType.load();
    const UBYTE index = mCurrentIndex.load();
    mNetworkSettings->SetSelectedDevice(type, index);
    mUnitName->SetSelectedDevice(type, index);
}

void cIPCtlrUIManager::SelectedSlotChanged(eIPControllerManagerType type, UWORD index)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Invalid Manager type");
        return;
    }
    // One word: the tick, which does not look again while it counts down, never takes the model
    // of one selection with the slot of another.
    mTarget.store(UWORD((UWORD(type) << 8) | UBYTE(index)));
}

void cIPCtlrUIManager::UILayerChange(UBYTE layer)
{
    // The pages index the shown unit's layers by it.
    const cIPCtlrSettings* const settings = mCurrentSettings.load();
    // The limit is the model's maximum, not the number of layers in use: layer 3 asked for on a
    // CY1, which has one, becomes layer 0.
    if (settings != nullptr && layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("Layer %d out of range, %d shown", int(layer), int(settings->GetMaximumLayers()) - 1);
        layer = UBYTE(settings->GetMaximumLayers() - 1);
    }
    mCurrentLayer.store(layer);
    emit UILayerChanged(layer);
}

// A new target costs one tick to unlink, then kSwitchOverTicks idle ones before SwitchOver. A
// target chosen meanwhile stays in mTarget and is compared on the tick after the switch, so the
// unit in progress is completed first.
void cIPCtlrUIManager::ActionTick()
{
    // A busy builder pauses the countdown; the target is not looked at again before it ends, or a
    // second selection during the first's unlinking would skip the first.
    if (mCountdown != 0)
    {
        // The idle test comes first, so a busy tick leaves the count as it is: 10 idle ticks with
        // 4 busy ones between them take 14 ticks.
        if (BuilderIdle() && --mCountdown == 0)
        {
            SwitchOver();
        }
        return;
    }
    const UWORD target = mTarget.load();
    const eIPControllerManagerType type = eIPControllerManagerType(target >> 8);
    const UBYTE index = UBYTE(target & 0xFF);
    if (type != mCurrentType.load() || index != mCurrentIndex.load())
    {
        // Must run before the two stores below: CreateAssignments builds the peer's path from the
        // current type and slot, and with the new ones it would ask for the removal of links that
        // belong to another unit.
        if (mLinksMade.load())
        {
            CreateAssignments(1);
        }
        // From here until SwitchOver the type and slot are the new unit's, while mCurrentSettings
        // and the first parameters are still the old one's. Code that uses both must check that
        // they match.
        mCurrentType.store(type);
        mCurrentIndex.store(index);
        mCountdown = kSwitchOverTicks;
    }
}

void cIPCtlrUIManager::SetupDynamicParameterPoints()
{
    const eIPControllerManagerType type = mCurrentType.load();
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown Manager Type");
        return;
    }
    // For a GPIO unit the last of these becomes 0, which the entry point reads as no such block.
    mFirstSwitch.store(kTypeTables[type].mFirstSwitch);
    mFirstLED.store(kTypeTables[type].mFirstLED);
    mFirstContinuousController.store(kTypeTables[type].mFirstContinuousController);
}

// Called from ActionTick when the countdown ends. The first parameters and the settings pointer
// are set before the links are made, so that the peer's first values are decoded with the new
// layout and land in the new copy.
void cIPCtlrUIManager::SwitchOver()
{
    SetupDynamicParameterPoints();
    const eIPControllerManagerType type = mCurrentType.load();
    if (mLayersConnection)
    {
        // The copies outlive the switch. Left connected, the old one would still trigger
        // SetNumberOfLayers, and coming back to its type would connect it a second time and
        // publish each change twice.
        disconnect(mLayersConnection);
    }
    mNetworkSettings->SetSelectedDevice(type, mCurrentIndex.load());
    mUnitName->SetSelectedDevice(type, mCurrentIndex.load());
    cIPCtlrSettings* const settings = GetSettingsOfType(type);
    if (settings == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown or invalid controller type");
    }
    else
    {
        // Threads that read or edit a copy under mMutex do not see the pointer change midway. The
        // lock ends with this block, before the signals and messages below.
        QMutexLocker lock(&mMutex);
        mCurrentSettings.store(settings);
    }
    if (cIPCtlrSettings* const current = mCurrentSettings.load())
    {
        // The settings announce on the GUI thread; the handler runs there too.
        mLayersConnection = connect(current, &cIPCtlrSettings::numberOfLayersChanged, this,
                                    [this] { SetNumberOfLayers(0); });
    }
    CreateAssignments(0);
    // The layer is back to 0 before SelectedUnitChanged, so a handler of that signal does not find
    // a layer left over from a unit with more of them.
    UILayerChange(0);
    emit SelectedUnitChanged();
}

bool cIPCtlrUIManager::GetPeerPath(std::string& path, eIPControllerManagerType type, UBYTE index)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown Manager type");
        return false;
    }
    char name[sParameterLinkingCommand::kPathLength];
    // Slots count from 0 and the names from 1: a CY8 in slot 2 gives "Surface CY8 Manager 03"
    // after the surface prefix.
    std::snprintf(name, sizeof(name), kTypeTables[type].mPeerName, int(index) + 1);
    path = nDiscoveryPrefixes::Surface() + name;
    return true;
}

// Making and removing walk the same tables and differ in mRemove alone, so a removal names exactly
// the links made earlier, provided the type and slot have not changed in between.
void cIPCtlrUIManager::CreateAssignments(UBYTE remove)
{
    mLinksMade.store(remove == 0);
    const eIPControllerManagerType type = mCurrentType.load();
    std::string peer;
    if (!GetPeerPath(peer, type, mCurrentIndex.load()) || gSystemBuilder == nullptr)
    {
        return;
    }
    const sTypeTable& table = kTypeTables[type];
    sParameterLinkingCommand command;
    // An overlong path is refused rather than cut, since a cut one would name a different object.
    // A length equal to the buffer is too long as well: the terminator needs a byte.
    if (peer.size() >= sizeof(command.mSourcePath) || std::strlen(GetName()) >= sizeof(command.mDestinationPath))
    {
        DEBUG_ERR_TRACE("Controller link from \"%s\" refused: the path is too long", peer.c_str());
        return;
    }
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", peer.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSync = true;
    command.mRemove = remove != 0;
    command.mBidirectional = true;
    const auto link = [&](UWORD source, UWORD destination) {
        command.mSourceParameter = source;
        command.mDestinationParameter = destination;
        gSystemBuilder->AddLinkCommandToList(command, true);
    };
    const struct
    {
        UWORD mPeer;
        UWORD mOwn;
        UWORD mPerLayer;
    } blocks[] = {
        {table.mPeerSwitch, table.mFirstSwitch, table.mSwitches},
        {table.mPeerLED, table.mFirstLED, table.mLEDs},
        {table.mPeerContinuousController, table.mFirstContinuousController, table.mContinuousControllers},
    };
    // One command per parameter, the same offset on both sides. A CY6 gets 6 x 19 switches, as
    // many LEDs and 6 x 12 rotaries, 300 in all, plus the two below.
    for (const auto& block : blocks)
    {
        for (UWORD i = 0; i < table.mLayerMultiplier * block.mPerLayer; ++i)
        {
            link(UWORD(block.mPeer + i), UWORD(block.mOwn + i));
        }
    }
    if (table.mLayersAndMixLinked)
    {
        link(kPeerNumberOfLayers, M_NUMBER_OF_LAYERS);
        link(kPeerMixChannel, M_MIX_CHANNEL);
    }
}

// Matches the method against the mix, the layer count and the shown type's three blocks, in that
// order. A refused message returns early and is not passed on.
void cIPCtlrUIManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    const auto inBlock = [&](UWORD first, UWORD perLayer, UBYTE& layer, UWORD& index) {
        // An empty block is ruled out before the division. It also settles a CY1, whose three
        // blocks all start at 0x1002: with no switches or LEDs, the method falls through to the
        // controllers.
        if (perLayer == 0 || first == 0 || settings == nullptr || method < first ||
            method >= first + perLayer * settings->GetMaximumLayers())
        {
            return false;
        }
        // On a CY6, method 0x1088 lies 20 past the first LED at 0x1074; with 19 LEDs a layer that
        // is layer 1, LED 1.
        layer = UBYTE((method - first) / perLayer);
        index = UWORD((method - first) % perLayer);
        return true;
    };
    UBYTE layer = 0;
    UWORD index = 0;
    // The manager's own messages publish what the copy held when they were sent. One still followed
    // by another of its parameter only publishes: stored again it would undo the newer local change,
    // which the setters would then see as no change and not send, leaving the peer and the copy on
    // the older value. The last one stores again, so a peer's value handled after the local change
    // (its first values while the links are new) does not stay on the copy when the peer took ours.
    // A setting's own message is taken with its store under the mutex, as an edit stores and counts
    // under it: an older one taken between the two would pass for the last and put its setting back,
    // and the next edit, finding the copy equal, would send nothing.
    const bool own = message.mSource == GetHandle() && message.mConnectionId == kLocalConnection;
    if (own && (method == M_MIX_CHANNEL || method == M_NUMBER_OF_LAYERS))
    {
        // Taken off the count before the checks below, so a refused message does not stay counted.
        // The result is not needed: own messages of these two are never stored again.
        TakeOwnMessage(method);
    }
    if (method == M_MIX_CHANNEL)
    {
        if (!message.CanRead(2))
        {
            DEBUG_ERR_TRACE("Mix channel message of %d bytes refused", int(message.GetLength()));
            return;
        }
        if (!own)
        {
            StoreMixChannel(sChannelStripKey{eChannelStripType(message.GetDataBufferUBYTE(0)),
                                             message.GetDataBufferUBYTE(1)});
        }
    }
    else if (method == M_NUMBER_OF_LAYERS)
    {
        // The length is tested first, as the later test reads byte 0.
        if (!message.CanRead(1) || settings == nullptr ||
            !settings->IsValidNumberOfLayers(message.GetDataBufferUBYTE(0)))
        {
            DEBUG_ERR_TRACE("Number of layers message refused: %d bytes, %d layers", int(message.GetLength()),
                            message.CanRead(1) ? int(message.GetDataBufferUBYTE(0)) : -1);
            return;
        }
        // Two own numbers in flight would otherwise each undo the other and send again, without end.
        if (!own)
        {
            settings->StoreNumberOfLayers(message.GetDataBufferUBYTE(0));
        }
    }
    else if (settings != nullptr && inBlock(mFirstSwitch.load(), settings->GetSwitchesPerLayer(), layer, index))
    {
        if (!SwitchSettingFromMessage(layer, index, message, own))
        {
            return;
        }
    }
    else if (settings != nullptr && inBlock(mFirstLED.load(), settings->GetLEDsPerLayer(), layer, index))
    {
        if (!LEDSettingFromMessage(layer, index, message, own))
        {
            return;
        }
    }
    else if (settings != nullptr &&
             inBlock(mFirstContinuousController.load(), settings->GetContinuousControllersPerLayer(), layer, index))
    {
        if (!ContinuousControllerSettingFromMessage(layer, index, message, own))
        {
            return;
        }
    }
    else
    {
        // One sent for the blocks of the type shown before a switch-over.
        if (own)
        {
            // The same method number can mean another setting on the new type. A count left behind
            // would make that setting's own messages look as if a later one were still to come.
            TakeOwnMessage(method);
        }
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Passes on accepted messages, own and foreign; for an own one this is the step that takes a
    // local change to the surface.
    InformOtherObjects(message);
}

void cIPCtlrUIManager::StoreMixChannel(sChannelStripKey key)
{
    // The exchange stores and fetches the old key in one step, so a value equal to the stored one
    // raises no signal.
    if (mMixChannel.exchange(PackKey(key)) != PackKey(key))
    {
        emit MixChannelChanged(key);
    }
}

// With two messages on their way, the first arrival lowers the count to 1 and gives false, the
// second removes the entry and gives true. A method with no entry also gives true.
bool cIPCtlrUIManager::TakeOwnMessage(UWORD method)
{
    std::lock_guard<std::mutex> lock(mOwnMessagesLock);
    const auto found = mOwnMessagesOnTheirWay.find(method);
    if (found == mOwnMessagesOnTheirWay.end())
    {
        return true;
    }
    if (--found->second > 0)
    {
        return false;
    }
    mOwnMessagesOnTheirWay.erase(found);
    return true;
}

void cIPCtlrUIManager::CountOwnMessage(UWORD method)
{
    std::lock_guard<std::mutex> lock(mOwnMessagesLock);
    ++mOwnMessagesOnTheirWay[method];
}

void cIPCtlrUIManager::SendToSelf(cJVNetMessage& message, UWORD method)
{
    // Counted before it is sent: the syscall thread could otherwise handle the message first, find
    // no entry, and leave the late count standing for good.
    CountOwnMessage(method);
    message.mMethod = method;
    SendCountedToSelf(message);
}

void cIPCtlrUIManager::SendCountedToSelf(cJVNetMessage& message)
{
    // The local connection and this object's handle as source are what the entry point recognises
    // its own messages by.
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    if (!SyscallSendMessage(message))
    {
        // Never to arrive: counted on, it would keep every later own message of the parameter from
        // being stored.
        TakeOwnMessage(message.mMethod);
        DEBUG_ERR_TRACE("Own message %X not sent", message.mMethod);
    }
}

// Stores the key itself, because the entry point does not store an own mix message. The signal is
// raised even when the key is the same as before.
void cIPCtlrUIManager::SetMixChannelKey(sChannelStripKey key)
{
    if (key.mChannelStripType == MAIN_CHANNEL)
    {
        key = sChannelStripKey();
    }
    mMixChannel.store(PackKey(key));
    emit MixChannelChanged(key);
    cJVNetMessage message(2);
    message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 0);
    message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 1);
    SendToSelf(message, M_MIX_CHANNEL);
}

// Also runs when the shown copy announces a changed layer count, through the connection made in
// SwitchOver. The number comes from the settings, so they must hold the new one before the call.
void cIPCtlrUIManager::SetNumberOfLayers(UBYTE)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(settings->GetNumberOfLayers(), 0);
    SendToSelf(message, M_NUMBER_OF_LAYERS);
    switch (mCurrentType.load())
    {
    case CY6_CONTROLLER:
    case CY8_CONTROLLER:
        SetLayerKeys();
        break;
    // These types have a single layer, so there are no layer keys to set.
    case CY1_CONTROLLER:
    case GPIO_UNIT:
        break;
    default:
        DEBUG_ERR_TRACE("Invalid Manager type");
        break;
    }
}
