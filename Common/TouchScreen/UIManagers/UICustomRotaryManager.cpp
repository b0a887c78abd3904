/*
 * Holds six rotary definitions in a list model for QML and carries the custom ones between the
 * pages and the surface. Inbound messages pass from EntrypointMessage to
 * NewCustomRotarySettingMessage, which checks, stores and announces them and then hands them on to
 * other objects. In the other direction ActionTick collects the items' dirty flags and sends one
 * message for each flagged rotary. Manager and items share two mutexes, and the dirty flags are
 * touched here with the tick mutex held.
 */
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"

#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/LinkedSender.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"

#include <QQmlEngine>

#include <string>

namespace
{
void RegisterTypes()
{
    // The static initialiser runs once per process, on the first construction, and the language
    // makes concurrent callers wait for it; further managers skip the registration.
    static const bool registered = [] {
        qRegisterMetaType<sRotaryDefinition>("sRotaryDefinition");
        qRegisterMetaType<RotaryId>("RotaryId");
        qRegisterMetaType<nRotaryMode::eRotaryMode>("nRotaryMode::eRotaryMode");
        // An uncreatable type can be named in QML, but instantiating it there fails with the given
        // text.
        qmlRegisterUncreatableType<cRotaryDefinition>("Trelon", 1, 0, "RotaryDefinition",
                                                      "cRotaryDefinition owned by cUICustomRotaryManager");
        qmlRegisterUncreatableType<cUICustomRotaryManager>("Trelon", 1, 0, "CustomRotaryManager",
                                                           "cUICustomRotaryManager owned by cUIManagerHolder");
        return true;
    }();
    (void)registered;
}
} // namespace

cUICustomRotaryManager::cUICustomRotaryManager(const char* name, QObject* parent, Lazy<cChannelManager>* channels)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true, false), mChannels(channels)
{
    RegisterTypes();
    mCustomRotaries = new QQmlObjectListModel<cRotaryDefinition>(this);
    // The channel manager is resolved on each call instead of being captured, so once
    // DestroyDrivers has cleared mChannels the finder yields null.
    const auto finder = [this](sChannelStripKey key) -> cChannel* {
        cChannelManager* const manager = mChannels != nullptr ? mChannels->Resolve() : nullptr;
        return manager != nullptr ? manager->GetChannel(key) : nullptr;
    };
    // Appended in id order, so an item's index in the model is its rotary id; the at(id) calls
    // depend on this.
    for (RotaryId id = 0; id < kNumberOfRotaries; ++id)
    {
        mCustomRotaries->append(new cRotaryDefinition(mDataMutex, mTickMutex, finder, this));
    }
    // Queued last, when the items that a linked message is stored into already exist.
    CreateStaticAssignments();
}

cUICustomRotaryManager::~cUICustomRotaryManager()
{
    // False when DestroyDrivers has already run, so the object is not unregistered twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUICustomRotaryManager::DestroyDrivers()
{
    // The holder's channel slot may go before this object is deleted.
    mChannels = nullptr;
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUICustomRotaryManager::CreateStaticAssignments()
{
    const std::string manager = nDiscoveryPrefixes::Surface() + kSurfaceManagerName;
    // Pairs surface parameter 0x100D with method 0x1003 here for id 3, up to 0x100F with 0x1005
    // for id 5. Ids 0 to 2 get no link from this loop.
    for (RotaryId id = kFirstCustomRotary; id < kNumberOfRotaries; ++id)
    {
        cAudioDriver::QueueLinkCommand(manager.c_str(), UWORD(kSurfaceFirstCustomParameter + id - kFirstCustomRotary),
                                       GetName(), UWORD(kFirstMethod + id), false, true, true);
    }
}

cRotaryDefinition* cUICustomRotaryManager::GetItem(RotaryId id) const
{
    return id < kNumberOfRotaries ? mCustomRotaries->at(id) : nullptr;
}

sRotaryDefinition cUICustomRotaryManager::GetCustomRotarySetting(RotaryId id) const
{
    if (id >= kNumberOfRotaries)
    {
        DEBUG_ERR_TRACE("Unknown Custom Rotary ID %d", int(id));
        return sRotaryDefinition{};
    }
    return mCustomRotaries->at(id)->definition();
}

void cUICustomRotaryManager::ActionTick()
{
    // The tick does not wait: if another thread holds the mutex, the flags stay set and a later
    // tick sends them.
    if (!mTickMutex.tryLock())
    {
        return;
    }
    bool send[kNumberOfRotaries] = {};
    for (RotaryId id = kFirstCustomRotary; id < kNumberOfRotaries; ++id)
    {
        cRotaryDefinition* const item = mCustomRotaries->at(id);
        // Read and cleared under one lock, so a change flagged after the unlock sets the flag
        // again and goes out on a later tick.
        send[id] = item->IsDirtyLocked();
        item->SetDirtyLocked(false);
    }
    mTickMutex.unlock();
    // Sent once the tick mutex is released: a subscriber in this process may answer at once.
    for (RotaryId id = kFirstCustomRotary; id < kNumberOfRotaries; ++id)
    {
        if (send[id])
        {
            SendCustomRotarySettingMessage(id);
        }
    }
}

void cUICustomRotaryManager::SendCustomRotarySettingMessage(RotaryId id)
{
    if (id >= kNumberOfRotaries)
    {
        DEBUG_ERR_TRACE("Unknown Custom Rotary ID %d", int(id));
        return;
    }
    // Taken after the flag was cleared, so the message carries the newest definition even if it
    // changed since the tick looked.
    const sRotaryDefinition definition = mCustomRotaries->at(id)->definition();
    cJVNetMessage message;
    message.SetLength(kDefinitionLength);
    message.SetDataBufferUBYTE(UBYTE(definition.mRotaryMode), 0);
    message.SetDataBufferUBYTE(UBYTE(definition.mSendChannel.mChannelStripType), 1);
    message.SetDataBufferUBYTE(definition.mSendChannel.mChannelStripTypeNumber, 2);
    message.SetDataBufferUBYTE(UBYTE(definition.mValue), 3);
    // No single receiver is named; the source handle and the method tell subscribers which object
    // and rotary this is, for example 0x1004 for id 4.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = UWORD(kFirstMethod + id);
    InformOtherObjects(message);
}

bool cUICustomRotaryManager::IsLinkedSender(const cJVNetMessage& message) const
{
    return nLinkedSender::IsLinkedSender(message, *this);
}

void cUICustomRotaryManager::EntrypointMessage(cJVNetMessage& message)
{
    // Methods 0x1000 to 0x1005 become ids 0 to 5; other methods belong to the base class.
    if (message.mMethod >= kFirstMethod && message.mMethod < kFirstMethod + kNumberOfRotaries)
    {
        NewCustomRotarySettingMessage(message, RotaryId(message.mMethod - kFirstMethod));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUICustomRotaryManager::NewCustomRotarySettingMessage(cJVNetMessage& message, RotaryId id)
{
    if (id >= kNumberOfRotaries)
    {
        DEBUG_ERR_TRACE("Unknown Custom Rotary ID %d", int(id));
        return;
    }
    if (!IsLinkedSender(message))
    {
        DEBUG_ERR_TRACE("%s: rotary %d from connection %d handle %d, which no link put here; dropped", GetName(),
                        int(id), int(message.mConnectionId), int(message.mSource));
        return;
    }
    // Checked before the reads below, which touch bytes 0 to 3. A longer message is accepted and
    // its extra bytes are not read.
    if (message.GetLength() < kDefinitionLength)
    {
        DEBUG_ERR_TRACE("%s: rotary %d of %u bytes, %u needed; dropped", GetName(), int(id),
                        unsigned(message.GetLength()), unsigned(kDefinitionLength));
        return;
    }
    sRotaryDefinition definition;
    definition.mRotaryMode = nRotaryMode::eRotaryMode(message.GetDataBufferUBYTE(0));
    definition.mSendChannel.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(1));
    definition.mSendChannel.mChannelStripTypeNumber = message.GetDataBufferUBYTE(2);
    // Read as an unsigned byte, so a received value lies between 0 and 255.
    definition.mValue = SLONG(message.GetDataBufferUBYTE(3));
    cRotaryDefinition* const item = mCustomRotaries->at(id);
    const bool changed = item->StoreIfDifferent(definition);
    {
        // The surface's definition wins over a local change not yet sent.
        QMutexLocker tick(&mTickMutex);
        item->SetDirtyLocked(false);
    }
    // Repeating the stored definition raises no signal, but it still clears the dirty flag above
    // and is passed on below.
    if (changed)
    {
        // The item's readers are on the GUI thread: told there, outside the delivery.
        nDriverSignals::Emit(item, [item] { emit item->rotaryDefinitionChanged(); });
    }
    InformOtherObjects(message);
}
