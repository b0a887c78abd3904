/*
 * Keeps a client-side copy of the library lists and runs the queued store and recall commands
 * against the objects they name. A page operation queues commands; the first one opens a find,
 * FoundObject feeds the answer to the state table, and the chosen action requests a status or
 * sends stored data before the next command starts. List changes become transmit tasks, which
 * ActionTick turns into informs. mMutex guards lists, queues and state, and methods that hold it
 * call others that lock it again, so it has to be recursive. Outgoing messages wait in mOutbox
 * until FlushOutbox runs without the lock.
 */
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMetaEnum>
#include <QMutexLocker>
#include <QQmlEngine>

#include <algorithm>
#include <cstring>

using namespace nLibrary;

namespace
{
constexpr UWORD kCacheSize = 0;

// The server's parameters this client follows: one way, or two-way where the client sends changes
// back; only the ready inform answers at once.
struct sLink
{
    // The same number names the parameter at both ends of the link, the server's and this
    // client's.
    UWORD mParameter;
    bool mTwoWay;
    bool mSendCurrent;
};
constexpr sLink kLinks[] = {
    {cLibraryManagerClient::M_LOCAL_CLEARED, false, false}, {cLibraryManagerClient::M_USB_CLEARED, false, false},
    {cLibraryManagerClient::M_LOCAL_DELETED, true, false},  {cLibraryManagerClient::M_LOCAL_LIBRARY, true, false},
    {cLibraryManagerClient::M_LOCAL_UPDATED, true, false},  {cLibraryManagerClient::M_USB_DELETED, true, false},
    {cLibraryManagerClient::M_USB_LIBRARY, true, false},    {cLibraryManagerClient::M_USB_UPDATED, true, false},
    {cLibraryManagerClient::M_LIBRARIES_READY, false, true},
};

// LibraryChangedSignal carries an eLocation, and a queued connection can only copy an argument
// whose type is registered. The function-local static runs the registration once, however many
// clients are constructed and on whichever threads.
void RegisterTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<eLocation>("nLibrary::eLocation");
        return true;
    }();
    (void)registered;
}

// A range test, so it relies on the enumerators of the stored locations lying together from
// FACTORY_LIBRARIES to USB_LIBRARIES, both ends included.
bool IsStoredLocation(int location)
{
    return location >= FACTORY_LIBRARIES && location <= USB_LIBRARIES;
}

// Returns the bytes by value: a constData() pointer taken from the result in a trace call lasts
// only to the end of that statement.
QByteArray Local8(const QString& text)
{
    return text.toLocal8Bit();
}
} // namespace

// Next state and action by state (0 to 4; 3 is unused) and event (success, failure).
const cLibraryManagerClient::sTransition cLibraryManagerClient::kFSM[5][2] = {
    {{STORE_AWAITING_STATUS, 2}, {IDLE, 1}},
    {{IDLE, 3}, {IDLE, 4}},
    {{IDLE, 5}, {IDLE, 6}},
    {{IDLE, 0}, {IDLE, 0}},
    {{IDLE, 0}, {IDLE, 0}},
};

cLibraryManagerClient::cLibraryManagerClient(const char* name, bool local, QObject* parent)
    : QObject(parent), cSeekObject(name, kNumberOfParameters, true, kCacheSize)
{
    RegisterTypes();
    CreateAssignments(local);
}

// Unregisters before anything is freed. The test lets this follow a DestroyDrivers call that has
// unregistered already.
cLibraryManagerClient::~cLibraryManagerClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
    QMutexLocker lock(&mMutex);
    mCommands.clear();
    for (QList<cLibraryData*>* list : {&mFactoryLibraries, &mLocalLibraries, &mUSBLibraries})
    {
        // qDeleteAll frees the libraries but leaves their pointers in the list, hence the clear
        // that follows.
        qDeleteAll(*list);
        list->clear();
    }
}

// QML may use the type's enums but not create one; an attempt reports the given text. The type is
// registered under two module names, so that either import finds it.
void cLibraryManagerClient::RegisterQmlTypes()
{
    static const bool registered = [] {
        qmlRegisterUncreatableType<cLibraryManagerClient>("Trelon", 1, 0, "LibraryManagerClient",
                                                          QStringLiteral("Created and owned by UIManagerHolder"));
        qmlRegisterUncreatableType<cLibraryManagerClient>(
            "Forms.Setup.Memory.Libraries", 1, 0, "LibraryManagerClient",
            QStringLiteral("Library Manager Client Enum Definitions"));
        return true;
    }();
    (void)registered;
}

void cLibraryManagerClient::CreateAssignments(bool local)
{
    // A local client seeks the bare server name; any other puts the surface prefix in front of it.
    mServerPath = (local ? std::string() : nDiscoveryPrefixes::Surface()) + kServerName;
    for (const sLink& link : kLinks)
    {
        cAudioDriver::QueueLinkCommand(mServerPath.c_str(), link.mParameter, GetName(), link.mParameter, false,
                                       link.mSendCurrent, link.mTwoWay);
    }
    // QueueSeek touches the seek queue, which mMutex guards even this early.
    QMutexLocker lock(&mMutex);
    QueueSeek(SEEK_SERVER, mServerPath);
}

// nLazy::TearDown looks for a method of this name. Only the registration goes here; the lists stay
// until the destructor.
void cLibraryManagerClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- lists (caller holds mMutex)

QList<cLibraryData*>* cLibraryManagerClient::ListOf(int location)
{
    // Takes an int so that an out-of-range location can be asked about: it gets null, which
    // callers have to test for.
    switch (location)
    {
    case FACTORY_LIBRARIES: return &mFactoryLibraries;
    case LOCAL_LIBRARIES: return &mLocalLibraries;
    case USB_LIBRARIES: return &mUSBLibraries;
    default: return nullptr;
    }
}

// The cast only reuses the switch above; the list comes back as const, so a const caller cannot
// change it.
const QList<cLibraryData*>* cLibraryManagerClient::ListOf(int location) const
{
    return const_cast<cLibraryManagerClient*>(this)->ListOf(location);
}

// A linear search of the one list that the key's location selects. Null means either no such
// library or a location without a list. The pointer stays owned by the list.
cLibraryData* cLibraryManagerClient::Find(const sLibraryKey& key) const
{
    const QList<cLibraryData*>* const list = ListOf(key.mLocation);
    if (list == nullptr)
    {
        return nullptr;
    }
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&key](const cLibraryData* library) { return library->GetKey() == key; });
    return found != list->end() ? *found : nullptr;
}

// Takes the library off its list before deleting it, so the list holds no dangling pointer. The
// caller's pointer is dead afterwards, and so is any reference to the library's own key. Queuing a
// task and notifying the pages are left to the caller.
void cLibraryManagerClient::Remove(cLibraryData* library)
{
    if (QList<cLibraryData*>* const list = ListOf(library->GetKey().mLocation))
    {
        list->removeOne(library);
    }
    delete library;
    CountLocal();
}

// Must follow each change to the length of mLocalLibraries: localLibraryMemoryFree reads this
// atomic copy without taking mMutex.
void cLibraryManagerClient::CountLocal()
{
    mLocalCount.store(mLocalLibraries.size());
}

// Posted, never emitted here: the caller may hold mMutex or the message-poll lock, and the pages
// hear of it on the GUI thread whichever thread made the change.
void cLibraryManagerClient::NotifyChanged(eLocation location)
{
    // With this object as context, the call runs on the object's own thread, and Qt drops it if
    // the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, location] { emit LibraryChangedSignal(location); }, Qt::QueuedConnection);
}

// Caller holds mMutex. The flag goes with the entry because ActionTick looks at the flag, not at
// the queue, to decide whether there is work.
void cLibraryManagerClient::QueueTask(const sTransmitTask& task)
{
    mTransmitTasks.push_back(task);
    mTransmitTasksPending = true;
}

// Takes ownership only when it returns true. On false, for a location without a list or a key
// already present, the caller still owns the library and has to delete it.
bool cLibraryManagerClient::AddLibrary(cLibraryData* library)
{
    QMutexLocker lock(&mMutex);
    QList<cLibraryData*>* const list = ListOf(library->GetKey().mLocation);
    if (list == nullptr || Find(library->GetKey()) != nullptr)
    {
        return false;
    }
    list->append(library);
    CountLocal();
    return true;
}

void cLibraryManagerClient::RemoveLibrariesByLocation(eLocation location)
{
    {
        QMutexLocker lock(&mMutex);
        QList<cLibraryData*>* const list = ListOf(location);
        if (list == nullptr)
        {
            DEBUG_ERR_TRACE("Unhandled Location: %d", int(location));
            return;
        }
        // A library added, copied or renamed here whose task has not gone yet stays: the server
        // lists what it has, and the task's message is made from this copy at the next tick.
        QList<cLibraryData*> kept;
        for (cLibraryData* library : *list)
        {
            // For example, after a rename from A to B whose task is still queued, the library here
            // has key B, which matches the task's mNewKey, so it is kept.
            if (HasPendingTask(library->GetKey(), false))
            {
                kept.append(library);
            }
            else
            {
                delete library;
            }
        }
        *list = kept;
        CountLocal();
    }
    // Sent even when the list ended up unchanged.
    NotifyChanged(location);
}

// Caller holds mMutex, which guards the task queue. removed: a delete of key, or a rename away from
// it; otherwise an add of key, or a rename to it.
bool cLibraryManagerClient::HasPendingTask(const sLibraryKey& key, bool removed) const
{
    return std::any_of(mTransmitTasks.begin(), mTransmitTasks.end(), [&](const sTransmitTask& task) {
        switch (task.mTask)
        {
        case DELETE_TASK: return removed && task.mKey == key;
        case ADD_TASK: return !removed && task.mKey == key;
        // A queued rename from A to B answers true for A when removed is set and for B when it is
        // not.
        case UPDATE_TASK: return removed ? task.mKey == key : task.mNewKey == key;
        default: return false;
        }
    });
}

void cLibraryManagerClient::TraceNotFound(const sLibraryKey& key, bool alias) const
{
    // valueToKey gives null for a value that is not in the enum; a QByteArray made from null is
    // empty, so the trace prints an empty type.
    const QByteArray type = alias ? Local8(key.GetTypeAlias(false))
                                  : QByteArray(QMetaEnum::fromType<eType>().valueToKey(key.mType));
    DEBUG_ERR_TRACE("Library not found. Name: \"%s\"  Loc: %d  Type: \"%s\"", Local8(key.mName).constData(),
                    int(key.mLocation), type.constData());
}

void cLibraryManagerClient::TraceNotUnique(const sLibraryKey& key, bool alias) const
{
    const QByteArray type = alias ? Local8(key.GetTypeAlias(false))
                                  : QByteArray(QMetaEnum::fromType<eType>().valueToKey(key.mType));
    DEBUG_ERR_TRACE("Library not unique. Name: \"%s\"  Loc: %d  Type: \"%s\"", Local8(key.mName).constData(),
                    int(key.mLocation), type.constData());
}

// ---------------------------------------------------------------- seeks and sends

// The seek object serves one find at a time: the server's and the commands' finds wait their turn.
void cLibraryManagerClient::QueueSeek(eSeekPurpose purpose, const std::string& path)
{
    // Caller holds mMutex. The seek starts at once only if no other is open; otherwise FoundObject
    // starts it in its turn.
    mSeeks.push_back(sSeek{purpose, path});
    StartNextSeek();
}

// The open seek stays at the front of the queue until it is answered, because FoundObject compares
// the answer's path with it.
void cLibraryManagerClient::StartNextSeek()
{
    if (mSeekOpen || mSeeks.empty())
    {
        return;
    }
    // Marked open, with its tick count at zero, before the call, so that FoundObject accepts the
    // answer however soon it comes.
    mSeekOpen = true;
    mSeekTicks = 0;
    if (SeekObject(mSeeks.front().mPath.c_str()))
    {
        DEBUG_ERR_TRACE("%s: a find was open already; \"%s\" waits for its answer", GetName(),
                        mSeeks.front().mPath.c_str());
    }
}

// Takes the answer to the open find, whether it came from the network or was made up by ActionTick
// after a time-out. A missing object arrives as kNoConnection or kNoHandle.
void cLibraryManagerClient::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    QMutexLocker lock(&mMutex);
    if (!mSeekOpen || mSeeks.empty() || mSeeks.front().mPath != path)
    {
        DEBUG_ERR_TRACE("%s: an answer for \"%s\", which was not asked for; ignored", GetName(), path);
        return;
    }
    // Copied, because the pop destroys the entry. The seek is also marked closed before any action
    // runs: an action may queue the next command's find, and StartNextSeek refuses while one is
    // open.
    const sSeek seek = mSeeks.front();
    mSeeks.pop_front();
    mSeekOpen = false;
    if (seek.mPurpose == SEEK_SERVER)
    {
        ServerFound(connectionId, handle);
    }
    else
    {
        // Kept for the messages sent to the object and for IsFromAwaitedObject, which checks
        // replies against both values.
        mObjectHandle = handle;
        mObjectConnectionId = connectionId;
        const bool found = connectionId != kNoConnection && handle != kNoHandle;
        const sTransition entry = kFSM[mState][found ? EVENT_SUCCESS : EVENT_FAILURE];
        // Set before the action runs. The action may start the next command, which sets its own
        // state; assigning afterwards would overwrite that with the table's value.
        mState = entry.mNextState;
        RunAction(entry.mAction, nullptr);
    }
    // Does nothing if the action has already opened a find; otherwise it starts one that was
    // waiting.
    StartNextSeek();
}

void cLibraryManagerClient::ServerFound(UWORD connectionId, UWORD handle)
{
    mSeekingServer = false;
    mServerConnectionId = connectionId;
    mServerHandle = handle;
    // Either value missing counts as not found. Both are then reset, so that no half-valid address
    // is left behind.
    if (handle == kNoHandle || connectionId == kNoConnection)
    {
        mServerConnectionId = kNoConnection;
        mServerHandle = kNoHandle;
        DEBUG_ERR_TRACE("%s: \"%s\" not found; sought again when it says it is ready", GetName(),
                        mServerPath.c_str());
        return;
    }
    if (mSynchronisationEnabled)
    {
        SendSyncRequests();
    }
}

// Only queues the three requests, in the order factory, local, USB; the next FlushOutbox sends
// them.
void cLibraryManagerClient::SendSyncRequests()
{
    for (UWORD method : {M_SYNC_FACTORY, M_SYNC_LOCAL, M_SYNC_USB})
    {
        Send(mServerConnectionId, mServerHandle, method);
    }
}

// Caller holds mMutex. The message is only put in the outbox, so a flush has to follow. Data that
// the message cannot take means nothing is queued.
void cLibraryManagerClient::Send(UWORD connectionId, UWORD destination, UWORD method, const std::vector<UBYTE>& data)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.SetLength(0);
    if (!data.empty() && !message.AppendDataBufferUBYTES(data.data(), UWORD(data.size())))
    {
        return;
    }
    mOutbox.push_back(message);
}

// Sent once mMutex is let go: a message to another unit may wait on its connection.
void cLibraryManagerClient::FlushOutbox()
{
    // The swap empties the queue under the lock and keeps the order; anything queued while these
    // are being sent waits for the next flush. Call this without mMutex: it is recursive, so an
    // outer lock would stay held during the sends.
    std::vector<cJVNetMessage> outbox;
    {
        QMutexLocker lock(&mMutex);
        outbox.swap(mOutbox);
    }
    for (cJVNetMessage& message : outbox)
    {
        SyscallSendMessage(message);
    }
}

// Under the lock, this times out an unanswered find, then an unanswered status request, then turns
// queued tasks into messages. Sending comes after the lock has gone.
void cLibraryManagerClient::ActionTick()
{
    std::vector<cJVNetMessage> informs;
    {
        QMutexLocker lock(&mMutex);
        // The count advances only while a find is open. It starts at 0 in StartNextSeek, so the
        // time-out falls on tick number kAnswerTimeOutTicks.
        if (mSeekOpen && ++mSeekTicks >= kAnswerTimeOutTicks && !mSeeks.empty())
        {
            // A late answer carries the abandoned find's tag and is dropped.
            const std::string path = mSeeks.front().mPath;
            DEBUG_ERR_TRACE("%s: no answer to the find of \"%s\" in time; taken as not found", GetName(), path.c_str());
            // Has to come before FoundObject, which may start the next find at once; the abandoned
            // one must no longer be open by then.
            ClearSeeking();
            // Passes the local copy of the path, since FoundObject pops the queue entry that it
            // came from.
            FoundObject(path.c_str(), kNoConnection, kNoHandle);
        }
        if (mState == STORE_AWAITING_STATUS && ++mStatusTicks >= kAnswerTimeOutTicks)
        {
            DEBUG_ERR_TRACE("%s: no status from \"%s\" in time; taken as refused", GetName(),
                            mCommands.empty() ? "" : Local8(mCommands.front()->mObjectName).constData());
            // Takes the same route as a refusal: GetStatusFailed abandons an overwrite, or removes
            // the library that was being stored.
            ProcessEvent(EVENT_FAILURE, nullptr);
        }
        if (mTransmitTasksPending)
        {
            mTransmitTasksPending = false;
            // Drains the whole queue in order. A task for which no message can be built is
            // dropped, not tried again.
            while (!mTransmitTasks.empty())
            {
                const sTransmitTask task = mTransmitTasks.front();
                mTransmitTasks.pop_front();
                cJVNetMessage message;
                if (BuildTaskMessage(task, message))
                {
                    informs.push_back(message);
                }
            }
        }
    }
    for (const cJVNetMessage& message : informs)
    {
        InformOtherObjects(message);
    }
    // Also sends what FoundObject queued, such as a status request, as that method does not flush.
    FlushOutbox();
}

void cLibraryManagerClient::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
    {
        QMutexLocker lock(&mMutex);
        // The local connection is left out, so its ending never counts as losing a server on this
        // unit.
        const bool server = connectionId != kLocalConnection && connectionId == mServerConnectionId;
        if (server)
        {
            // Sought again when the re-made link says the server is ready.
            mServerConnectionId = kNoConnection;
            mServerHandle = kNoHandle;
        }
        // Commands go when either the server's unit or the unit of the object last found is lost;
        // the first command could otherwise wait for a reply that cannot come.
        if (!mCommands.empty() && (server || (connectionId != kLocalConnection && connectionId == mObjectConnectionId)))
        {
            ClearCommands("the connection to their unit ended");
        }
    }
    FlushOutbox();
}

// ---------------------------------------------------------------- the command machine

void cLibraryManagerClient::ProcessEvent(eEvent event, cJVNetMessage* message)
{
    // The table's second index is 0 for success and 1 for failure. Row 0, for example, gives
    // STORE_AWAITING_STATUS and action 2, the status request, on success, and IDLE and action 1 on
    // failure. As in FoundObject, the state is stored before the action runs.
    QMutexLocker lock(&mMutex);
    const sTransition entry = kFSM[mState][event == EVENT_SUCCESS ? 0 : 1];
    mState = entry.mNextState;
    RunAction(entry.mAction, message);
}

// Only action 3 reads the message, so finds and time-outs can pass null.
void cLibraryManagerClient::RunAction(UBYTE action, cJVNetMessage* message)
{
    switch (action)
    {
    case 0: break;
    case 1: ObjectNotFound(); break;
    case 2: SendStatusRequest(); break;
    case 3:
        if (message != nullptr)
        {
            StoreStatus(*message);
        }
        break;
    case 4: GetStatusFailed(); break;
    case 5: SendSetStatus(); break;
    case 6: SetStatusFailed(); break;
    default: DEBUG_ERR_TRACE("Unhandled Action in Library Manager"); break;
    }
}

// Caller holds mMutex. Names are matched to the key's objects by position, and an empty name skips
// its object: names "a", "" and "c" queue two commands, for the first and third objects. A list of
// the wrong length queues nothing.
void cLibraryManagerClient::AddObjects(const sLibraryKey& key, const QList<QString>& objectNames, bool overwrite)
{
    const QList<eObject> objects = key.GetLibraryObjects();
    if (objectNames.size() != objects.size())
    {
        DEBUG_ERR_TRACE("Unexpected data sizes, %d != %d", int(objectNames.size()), int(objects.size()));
        return;
    }
    // Read before anything is added. If commands were queued already, one is under way, and
    // restarting the front would reset its state; the new ones wait behind it.
    const bool wasEmpty = mCommands.empty();
    int queued = 0;
    for (int i = 0; i < objects.size(); ++i)
    {
        if (!objectNames[i].isEmpty())
        {
            mCommands.push_back(std::make_unique<sLibraryStoreCommand>(key, objects[i], objectNames[i], overwrite));
            ++queued;
        }
    }
    if (overwrite)
    {
        // One empty entry per object, skipped ones included, so that each command's data index has
        // a place. Skipped objects are still empty when the overwrite is committed.
        QList<QList<UBYTE>> empty;
        for (int i = 0; i < objects.size(); ++i)
        {
            empty.append(QList<UBYTE>());
        }
        mOverwrites.push_back(sOverwrite{key, empty, queued});
        // No reply will arrive to trigger the commit, so it is done here.
        if (queued == 0)
        {
            CommitOverwrite(key);
        }
    }
    if (wasEmpty && queued > 0)
    {
        StartFirstCommand();
    }
}

// Requires a command in the queue. The state is set before the find is queued, because FoundObject
// uses it to choose the table row.
void cLibraryManagerClient::StartFirstCommand()
{
    const sLibraryCommand& command = *mCommands.front();
    mState = dynamic_cast<const sLibraryRecallCommand*>(&command) != nullptr ? RECALL_SEEKING : STORE_SEEKING;
    mAwaitingStatus = false;
    mStatusTicks = 0;
    // The limit counts UTF-8 bytes, not characters: an accented letter can take two.
    QueueSeek(SEEK_COMMAND_OBJECT, command.mObjectName.toUtf8().left(kMaximumSeekPathBytes).toStdString());
}

// Drops the finished command and starts the one behind it, or goes idle. The pop destroys the
// command, so callers must be done with any reference to it or to its key.
void cLibraryManagerClient::ProcessNextCommand()
{
    if (!mCommands.empty())
    {
        mCommands.pop_front();
    }
    mAwaitingStatus = false;
    if (mCommands.empty())
    {
        mState = IDLE;
        return;
    }
    StartFirstCommand();
}

void cLibraryManagerClient::ObjectNotFound()
{
    DEBUG_ERR_TRACE("Could Not Find Object Handle in Library Manager");
    // Abandoned before moving on, while the front command and its key still exist. For a plain
    // store only this object is skipped, and the library stays in its list.
    if (!mCommands.empty() && mCommands.front()->mOverwrite)
    {
        AbandonOverwrite(mCommands.front()->mKey, "an object was not found");
    }
    ProcessNextCommand();
}

void cLibraryManagerClient::SendStatusRequest()
{
    if (mCommands.empty())
    {
        mState = IDLE;
        return;
    }
    // RTA libraries use their own pair of get and set methods; SendSetStatus makes the same
    // choice.
    const bool rta = mCommands.front()->mKey.mType == TYPE_RTA;
    Send(mObjectConnectionId, mObjectHandle, rta ? M_GET_RTA_STATUS : M_GET_STATUS);
    mAwaitingStatus = true;
    // Restarted here, so that time spent finding the object does not count against its reply.
    mStatusTicks = 0;
}

// Both values have to match: the same handle on another connection is a different object.
bool cLibraryManagerClient::IsFromAwaitedObject(const cJVNetMessage& message) const
{
    return message.mSource == mObjectHandle && message.mConnectionId == mObjectConnectionId;
}

void cLibraryManagerClient::StoreStatus(const cJVNetMessage& message)
{
    mAwaitingStatus = false;
    if (mCommands.empty())
    {
        mState = IDLE;
        return;
    }
    const sLibraryCommand& command = *mCommands.front();
    const UBYTE* const bytes = message.GetDataBuffer();
    // Copies the bytes, since the library keeps them after the message has gone.
    const QList<UBYTE> data(bytes, bytes + message.GetLength());
    // Looked up by key again, because the library may have been deleted or renamed since the
    // command was queued.
    cLibraryData* const library = Find(command.mKey);
    if (library == nullptr)
    {
        TraceNotFound(command.mKey);
        if (command.mOverwrite)
        {
            AbandonOverwrite(command.mKey, "the library went");
        }
        ProcessNextCommand();
        return;
    }
    if (command.mOverwrite)
    {
        sOverwrite* const overwrite = FindOverwrite(command.mKey);
        const UBYTE index = command.GetLibraryDataIndex();
        if (overwrite != nullptr && index < overwrite->mData.size())
        {
            // Replies gather outside the library. With two named objects mRemaining goes from 2 to
            // 1 on the first reply and to 0 on the second, which commits the whole set.
            overwrite->mData[index] = data;
            if (--overwrite->mRemaining <= 0)
            {
                CommitOverwrite(command.mKey);
            }
        }
        ProcessNextCommand();
        return;
    }
    // Read before the data goes in: the pages are told only when the library gets its first data,
    // while each reply for a local or USB library queues a task.
    const bool hadData = library->IsDataSet();
    library->AddLibraryData(data, command.mObject);
    const eLocation location = library->GetKey().mLocation;
    if (location == LOCAL_LIBRARIES || location == USB_LIBRARIES)
    {
        QueueTask(sTransmitTask(ADD_TASK, library->GetKey()));
    }
    if (!hadData)
    {
        NotifyChanged(location);
    }
    ProcessNextCommand();
}

void cLibraryManagerClient::GetStatusFailed()
{
    const QByteArray name = mCommands.empty() ? QByteArray() : Local8(mCommands.front()->mObjectName);
    DEBUG_ERR_TRACE("Object Could not be Found by Library Manager %s during GetStatus", name.constData());
    mAwaitingStatus = false;
    if (mCommands.empty())
    {
        mState = IDLE;
        return;
    }
    // Copied so that it can still be used while the library is removed and the task queued.
    const sLibraryKey key = mCommands.front()->mKey;
    if (mCommands.front()->mOverwrite)
    {
        AbandonOverwrite(key, "an object refused its status");
    }
    else if (cLibraryData* const library = Find(key))
    {
        // What it held went to the server as it came in: the server drops the library too.
        const bool sent = library->IsDataSet() && (key.mLocation == LOCAL_LIBRARIES || key.mLocation == USB_LIBRARIES);
        // The test above reads the library, so it has to come before this deletes it. Other
        // commands queued for the same key still run; StoreStatus finds no library and passes over
        // them.
        Remove(library);
        if (sent)
        {
            QueueTask(sTransmitTask(DELETE_TASK, key));
        }
        NotifyChanged(key.mLocation);
    }
    else
    {
        DEBUG_ERR_TRACE("Error removing Library for unfound object from List %s ", name.constData());
        TraceNotFound(key);
    }
    ProcessNextCommand();
}

void cLibraryManagerClient::SendSetStatus()
{
    if (mCommands.empty())
    {
        mState = IDLE;
        return;
    }
    const sLibraryCommand& command = *mCommands.front();
    const cLibraryData* const library = Find(command.mKey);
    if (library == nullptr)
    {
        TraceNotFound(command.mKey);
        ProcessNextCommand();
        return;
    }
    // Checked again although RecallObjectFromLibrary looked: the library's data may have changed
    // while the command waited.
    const UBYTE index = command.GetLibraryDataIndex();
    const QList<QList<UBYTE>> data = library->GetAllLibraryData();
    if (index >= data.size())
    {
        DEBUG_ERR_TRACE("Library Data Index does not exist in library!");
    }
    else if (data[index].isEmpty())
    {
        DEBUG_ERR_TRACE("Library Data does not exist in library!");
    }
    else
    {
        const std::vector<UBYTE> bytes(data[index].begin(), data[index].end());
        Send(mObjectConnectionId, mObjectHandle, command.mKey.mType == TYPE_RTA ? M_SET_RTA_STATUS : M_SET_STATUS,
             bytes);
    }
    // A recall expects no reply, so the next command starts as soon as the data is queued.
    ProcessNextCommand();
}

// Reached when the object to be recalled is not found. The stored library is left untouched.
void cLibraryManagerClient::SetStatusFailed()
{
    const QByteArray name = mCommands.empty() ? QByteArray() : Local8(mCommands.front()->mObjectName);
    DEBUG_ERR_TRACE("Object Could not be Found by Library Manager %s during SetStatus", name.constData());
    ProcessNextCommand();
}

// Points into mOverwrites, so the result is good only until an entry is added or erased.
cLibraryManagerClient::sOverwrite* cLibraryManagerClient::FindOverwrite(const sLibraryKey& key)
{
    const auto found = std::find_if(mOverwrites.begin(), mOverwrites.end(),
                                    [&key](const sOverwrite& overwrite) { return overwrite.mKey == key; });
    return found != mOverwrites.end() ? &*found : nullptr;
}

// Replaces the library's data in one step, with one task and one signal for the whole set. The key
// must not refer into mOverwrites, because the entry is erased before the key's last use.
void cLibraryManagerClient::CommitOverwrite(const sLibraryKey& key)
{
    sOverwrite* const overwrite = FindOverwrite(key);
    if (overwrite == nullptr)
    {
        return;
    }
    // Copied out, since the erase below destroys the entry. The pointer difference gives its
    // index: the third entry yields 2.
    const QList<QList<UBYTE>> data = overwrite->mData;
    mOverwrites.erase(mOverwrites.begin() + (overwrite - mOverwrites.data()));
    cLibraryData* const library = Find(key);
    if (library == nullptr)
    {
        TraceNotFound(key);
        return;
    }
    library->AddAllLibraryData(data);
    if (key.mLocation == LOCAL_LIBRARIES || key.mLocation == USB_LIBRARIES)
    {
        QueueTask(sTransmitTask(ADD_TASK, key));
    }
    NotifyChanged(key.mLocation);
}

// Forgets the replies gathered so far, without touching the library. A second call for the same
// key finds no entry and returns, which ClearCommands relies on when several commands share a key.
void cLibraryManagerClient::AbandonOverwrite(const sLibraryKey& key, const char* why)
{
    sOverwrite* const overwrite = FindOverwrite(key);
    if (overwrite == nullptr)
    {
        return;
    }
    mOverwrites.erase(mOverwrites.begin() + (overwrite - mOverwrites.data()));
    // The first command is the one under way; its caller moves on from it.
    for (auto it = mCommands.empty() ? mCommands.end() : mCommands.begin() + 1; it != mCommands.end();)
    {
        // With commands X1, X2, Y1, X3, where the X ones overwrite this key, X1 and Y1 remain.
        it = (*it)->mOverwrite && (*it)->mKey == key ? mCommands.erase(it) : it + 1;
    }
    DEBUG_ERR_TRACE("Library \"%s\" not overwritten (%s): it keeps its settings", Local8(key.mName).constData(), why);
    if (IsStoredLocation(key.mLocation))
    {
        NotifyChanged(key.mLocation);
    }
}

void cLibraryManagerClient::ClearCommands(const char* why)
{
    DEBUG_ERR_TRACE("%s: %d library commands dropped: %s", GetName(), int(mCommands.size()), why);
    // The keys are copied because clearing the queue destroys the commands. It is emptied before
    // the abandon calls, which then have no command under way to step over.
    std::vector<sLibraryKey> overwrites;
    for (const auto& command : mCommands)
    {
        if (command->mOverwrite)
        {
            overwrites.push_back(command->mKey);
        }
    }
    mCommands.clear();
    mState = IDLE;
    mAwaitingStatus = false;
    for (const sLibraryKey& key : overwrites)
    {
        AbandonOverwrite(key, why);
    }
    // The commands' finds go too; a late answer to the open one carries its tag and is dropped.
    if (mSeekOpen && !mSeeks.empty() && mSeeks.front().mPurpose == SEEK_COMMAND_OBJECT)
    {
        // Closed in the seek object as well as in the queue, so that the next find can be opened.
        ClearSeeking();
        mSeeks.pop_front();
        mSeekOpen = false;
    }
    // A find still open at this point is the server's; the offset of 1 keeps it at the front. With
    // none open, the whole queue is searched.
    mSeeks.erase(std::remove_if(mSeeks.begin() + (mSeekOpen ? 1 : 0), mSeeks.end(),
                                [](const sSeek& seek) { return seek.mPurpose == SEEK_COMMAND_OBJECT; }),
                 mSeeks.end());
    StartNextSeek();
}

// ---------------------------------------------------------------- the pages' operations

void cLibraryManagerClient::CreateLibrary(const sLibraryKey& key, const QList<QString>& objectNames)
{
    // Taken before mMutex, as in UpdateLibrary and RecallObjectFromLibrary; taking the two in
    // opposite orders on two threads could deadlock. It is held until after the flush.
    cSyscallMessagesPollLocker pollLock;
    {
        QMutexLocker lock(&mMutex);
        if (!IsStoredLocation(key.mLocation))
        {
            DEBUG_ERR_TRACE("Unhandled Location: %d", int(key.mLocation));
            return;
        }
        // A library of no type holds nothing and could never be sent.
        if (key.mType == INVALID_TYPE || !sLibraryKey::IsKnownType(key.mType))
        {
            DEBUG_ERR_TRACE("Library \"%s\" of type %d not stored: no library type", Local8(key.mName).constData(),
                            int(key.mType));
            return;
        }
        // The library enters its list empty; StoreStatus fills it as the objects reply.
        auto* const library = new cLibraryData(key);
        if (!AddLibrary(library))
        {
            TraceNotUnique(key);
            delete library;
            return;
        }
        AddObjects(key, objectNames, false);
    }
    FlushOutbox();
}

void cLibraryManagerClient::UpdateLibrary(const sLibraryKey& key, const QList<QString>& objectNames)
{
    cSyscallMessagesPollLocker pollLock;
    {
        QMutexLocker lock(&mMutex);
        const cLibraryData* const library = Find(key);
        if (library == nullptr)
        {
            TraceNotFound(key);
            return;
        }
        // Overwrites are told apart by key alone, so a second one for the same key would mix its
        // replies with the first.
        if (FindOverwrite(key) != nullptr)
        {
            DEBUG_ERR_TRACE("Library \"%s\" is being overwritten already", Local8(key.mName).constData());
            return;
        }
        // The library keeps its data until every object has answered.
        AddObjects(library->GetKey(), objectNames, true);
    }
    FlushOutbox();
}

void cLibraryManagerClient::RecallObjectFromLibrary(const sLibraryKey& key, eObject object, const QString& objectName)
{
    cSyscallMessagesPollLocker pollLock;
    {
        QMutexLocker lock(&mMutex);
        const cLibraryData* const library = Find(key);
        if (library == nullptr)
        {
            TraceNotFound(key);
            return;
        }
        const UBYTE index = key.GetLibraryObjectIndex(object);
        const QList<QList<UBYTE>> data = library->GetAllLibraryData();
        // Nothing stored for this object means nothing to send, so no command is queued and
        // nothing is traced.
        if (index == sLibraryKey::kNoObjectIndex || index >= data.size() || data[index].isEmpty())
        {
            return;
        }
        const bool wasEmpty = mCommands.empty();
        mCommands.push_back(std::make_unique<sLibraryRecallCommand>(key, object, objectName, false));
        if (wasEmpty)
        {
            StartFirstCommand();
        }
    }
    FlushOutbox();
}

void cLibraryManagerClient::DeleteLibrary(const sLibraryKey& key)
{
    {
        QMutexLocker lock(&mMutex);
        cLibraryData* const library = Find(key);
        if (library == nullptr)
        {
            TraceNotFound(key);
            return;
        }
        // Commands still queued for this key are left in place; each is passed over when its turn
        // comes and no library is found.
        Remove(library);
        QueueTask(sTransmitTask(DELETE_TASK, key));
    }
    NotifyChanged(key.mLocation);
}

cLibraryManagerClient::eLibraryCopyResult cLibraryManagerClient::CopyLibrary(const sLibraryKey& key,
                                                                             eLocation location)
{
    QMutexLocker lock(&mMutex);
    const cLibraryData* const library = Find(key);
    if (library == nullptr)
    {
        TraceNotFound(key);
        return COPY_LIBRARY_NOT_FOUND;
    }
    if (!IsStoredLocation(location))
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(location));
        return COPY_LIBRARY_NOT_FOUND;
    }
    const sLibraryKey copyKey(key.mName, location, key.mType);
    // Copying to the library's own location builds the same key again, so it ends here as not
    // unique.
    if (!CheckLibraryIsUnique(copyKey))
    {
        return COPY_NAME_NOT_UNIQUE;
    }
    auto* const copy = new cLibraryData(copyKey);
    copy->AddAllLibraryData(library->GetAllLibraryData());
    // The result needs no test: location and uniqueness were both checked under this same lock.
    AddLibrary(copy);
    QueueTask(sTransmitTask(ADD_TASK, copyKey));
    NotifyChanged(location);
    return COPIED_OK;
}

cLibraryManagerClient::eLibraryReNameResult cLibraryManagerClient::ReNameLibrary(const sLibraryKey& key,
                                                                                 const QString& newName)
{
    QMutexLocker lock(&mMutex);
    cLibraryData* const library = Find(key);
    if (library == nullptr)
    {
        return RENAME_LIBRARY_NOT_FOUND;
    }
    const sLibraryKey newKey(newName, key.mLocation, key.mType);
    // A rename to the present name is refused too, as the library itself matches the new key.
    if (!CheckLibraryIsUnique(newKey))
    {
        return RENAME_NAME_NOT_UNIQUE;
    }
    // Copied before UpdateKey changes it; the task needs the old key as well as the new one.
    const sLibraryKey oldKey = library->GetKey();
    library->UpdateKey(newName, key.mLocation);
    QueueTask(sTransmitTask(oldKey, newKey));
    NotifyChanged(key.mLocation);
    return RENAME_OK;
}

void cLibraryManagerClient::SendUploadMessage(const sLibraryKey& key)
{
    SendTransfer(M_UPLOAD_REQUEST, key);
}

void cLibraryManagerClient::SendDownloadMessage(const sLibraryKey& key)
{
    SendTransfer(M_DOWNLOAD_REQUEST, key);
}

// ---------------------------------------------------------------- reads

bool cLibraryManagerClient::CheckLibraryIsUnique(const sLibraryKey& key) const
{
    // A location without a list also counts as unique, so CreateLibrary and CopyLibrary test the
    // location separately. The answer lasts only as long as the caller holds mMutex.
    QMutexLocker lock(&mMutex);
    return Find(key) == nullptr;
}

// Appends to keys without clearing it, so calls for several locations can build up one list. A
// location without a list adds nothing.
void cLibraryManagerClient::GetLibraries(QList<sLibraryKey>& keys, eLocation location) const
{
    QMutexLocker lock(&mMutex);
    if (const QList<cLibraryData*>* const list = ListOf(location))
    {
        for (const cLibraryData* library : *list)
        {
            keys.append(library->GetKey());
        }
    }
}

void cLibraryManagerClient::GetLibraries(QList<sLibraryKey>& keys, eLocation location, eType type) const
{
    QMutexLocker lock(&mMutex);
    if (const QList<cLibraryData*>* const list = ListOf(location))
    {
        for (const cLibraryData* library : *list)
        {
            if (library->GetKey().mType == type)
            {
                keys.append(library->GetKey());
            }
        }
    }
}

// The client keeps ownership of the library; null means no match.
cLibraryData* cLibraryManagerClient::GetLibraryData(const sLibraryKey& key) const
{
    QMutexLocker lock(&mMutex);
    return Find(key);
}

// Copied under the lock, so the result outlasts the library. An unknown key gives an empty list.
QList<QList<UBYTE>> cLibraryManagerClient::GetCopyOfLibraryDataList(const sLibraryKey& key) const
{
    QMutexLocker lock(&mMutex);
    const cLibraryData* const library = Find(key);
    return library != nullptr ? library->GetAllLibraryData() : QList<QList<UBYTE>>();
}

// Looks at local libraries only; a factory or USB library of the same name does not count.
bool cLibraryManagerClient::wouldOverwrite(const QString& name, eType type) const
{
    sLibraryKey key;
    return GetLibraryKeyFromName(name, type, key);
}

// The key is written only when the result is true. Names are compared exactly, including case.
bool cLibraryManagerClient::GetLibraryKeyFromName(const QString& name, eType type, sLibraryKey& key) const
{
    QMutexLocker lock(&mMutex);
    for (const cLibraryData* library : mLocalLibraries)
    {
        if (library->GetKey().mType == type && library->GetKey().mName == name)
        {
            key = library->GetKey();
            return true;
        }
    }
    return false;
}

// Needs no lock, as it reads the atomic count. It turns false once the count reaches
// kMaximumLocalLibraries.
bool cLibraryManagerClient::localLibraryMemoryFree() const
{
    return mLocalCount.load() < kMaximumLocalLibraries;
}

cLibraryManagerClient::eState cLibraryManagerClient::GetState() const
{
    QMutexLocker lock(&mMutex);
    return mState;
}

// Includes the command under way, which stays at the front until it is finished.
int cLibraryManagerClient::GetQueuedCommandCount() const
{
    QMutexLocker lock(&mMutex);
    return int(mCommands.size());
}

// Gives kNoHandle after a failed find or once the server's connection has ended.
UWORD cLibraryManagerClient::GetServerHandle() const
{
    QMutexLocker lock(&mMutex);
    return mServerHandle;
}
