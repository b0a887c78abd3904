/*
 * Links to the surface's metering manager and carries views both ways. Incoming, EntrypointMessage
 * picks out the view messages, ReadCustomMeters parses them, and PrivateCustomMeteringSet takes
 * the result across to the GUI thread, where NewCustomMeteringSet rebuilds the view. Outgoing,
 * apply collects a view's rows and SetCustomMetering packs them into a message to the manager
 * found by FoundObject. Sending does not alter the local view, which is rebuilt only when a view
 * message comes in.
 */
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QtQml>

namespace
{
constexpr UWORD kCacheSize = 0;
// The largest count that one byte of the payload can hold.
constexpr int kMaximumCount = 255;

void RegisterTypes()
{
    // A static's initializer runs once, so further clients do not register the types again.
    static const bool registered = [] {
        qRegisterMetaType<tCustomMeterStrips>("tCustomMeterStrips");
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        qRegisterMetaType<UBYTE>("UBYTE");
        qmlRegisterUncreatableType<cCustomMeterConfig>("Trelon", 1, 0, "CustomMeterConfig",
                                                       "Owned by CustomMeterManager");
        qmlRegisterUncreatableType<cMeterStrip>("Trelon", 1, 0, "CustomMeterConfigStrip",
                                                "Owned by CustomMeterManager");
        return true;
    }();
    (void)registered;
}

// Asks the holder at each call rather than keeping a pointer, and gives null while there is no
// holder or no channel manager.
cChannel* HolderChannelOf(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}
} // namespace

cCustomMeteringManagerClient::cCustomMeteringManagerClient(QObject* parent, tChannelOfKey channelOf)
    : QObject(parent), cSeekObject(kName, kNumberOfParameters, false, kCacheSize),
      mViews(new QQmlObjectListModel<cCustomMeterConfig>(this))
{
    // Queued signals carry their arguments by meta type, so the types are registered before the
    // connection below is made.
    RegisterTypes();
    const tChannelOfKey lookUp = channelOf ? std::move(channelOf) : tChannelOfKey(&HolderChannelOf);
    for (UBYTE view = 0; view < kNumberOfViews; ++view)
    {
        mViews->append(new cCustomMeterConfig(lookUp, this));
    }
    // The object connects to itself: a signal emitted on the message thread is delivered to the
    // slot on the thread this object lives in.
    connect(this, &cCustomMeteringManagerClient::PrivateCustomMeteringSet, this,
            &cCustomMeteringManagerClient::NewCustomMeteringSet, Qt::QueuedConnection);
    // Comes last because the linked parameters send their values straight away, and the views and
    // the connection must be there to take them.
    CreateAssignments();
}

cCustomMeteringManagerClient::~cCustomMeteringManagerClient()
{
    Unregister();
}

void cCustomMeteringManagerClient::CreateAssignments()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    // With no surface object the manager is sought under its bare name.
    CreateAssignments(surface != nullptr ? std::string(surface->GetHostPrefix()) : std::string());
}

void cCustomMeteringManagerClient::CreateAssignments(const std::string& surfacePrefix)
{
    const std::string manager = surfacePrefix + kManagerName;
    SeekObject(manager.c_str());
    for (UWORD view = 0; view < kNumberOfViews; ++view)
    {
        // Both ends use the same number, 0x1000 to 0x1003, so a message's method tells
        // EntrypointMessage which view it holds.
        cAudioDriver::QueueLinkCommand(manager.c_str(), UWORD(kFirstViewMethod + view), GetName(),
                                       UWORD(kFirstViewMethod + view), false, true, false);
    }
}

void cCustomMeteringManagerClient::DestroyDrivers()
{
    Unregister();
}

void cCustomMeteringManagerClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // The address SetCustomMetering sends to; both parts are 0xFFFF until the manager is found.
    mManagerConnectionId = connectionId;
    mManagerHandle = handle;
}

void cCustomMeteringManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= kFirstViewMethod && message.mMethod < kFirstViewMethod + kNumberOfViews)
    {
        // The low byte is the view: 0x1002 gives 2. The range test above keeps it within 0 to 3.
        GetCustomMetersFromMessage(message, UBYTE(message.mMethod & 0xFF));
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

// The bytes 2, 1, 5, 3, 0 read as two rows: the first has one strip of type 5 and number 3, the
// second is empty. Bytes after the last row are ignored.
bool cCustomMeteringManagerClient::ReadCustomMeters(const UBYTE* data, UWORD length, tCustomMeterStrips& strips)
{
    if (length < 1)
    {
        return false;
    }
    // Filled apart from strips, so a payload that fails halfway leaves the caller's value alone.
    tCustomMeterStrips read;
    const int rows = data[0];
    int at = 1;
    for (int row = 0; row < rows; ++row)
    {
        // The row's count byte must itself lie within the data before it is read.
        if (at >= length)
        {
            return false;
        }
        const int count = data[at++];
        // Each strip takes two bytes. Checking the whole row here lets the loop below read without
        // further tests.
        if (at + 2 * count > length)
        {
            return false;
        }
        QList<sChannelStripKey> keys;
        for (int strip = 0; strip < count; ++strip, at += 2)
        {
            keys.append(sChannelStripKey{eChannelStripType(data[at]), data[at + 1]});
        }
        read.append(keys);
    }
    strips = read;
    return true;
}

bool cCustomMeteringManagerClient::AddCustomeMetersToMessage(const tCustomMeterStrips& strips, cJVNetMessage& message)
{
    if (strips.size() > kMaximumCount)
    {
        return false;
    }
    // Every count is checked before the first byte is appended; a failure found later would leave
    // a half-filled message.
    for (const QList<sChannelStripKey>& row : strips)
    {
        if (row.size() > kMaximumCount)
        {
            return false;
        }
    }
    message.AppendDataBufferUBYTE(UBYTE(strips.size()));
    for (const QList<sChannelStripKey>& row : strips)
    {
        message.AppendDataBufferUBYTE(UBYTE(row.size()));
        for (const sChannelStripKey& key : row)
        {
            message.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType & 0xFF));
            message.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
        }
    }
    return true;
}

void cCustomMeteringManagerClient::GetCustomMetersFromMessage(const cJVNetMessage& message, UBYTE index)
{
    tCustomMeterStrips strips;
    if (!ReadCustomMeters(message.GetDataBuffer(), message.GetLength(), strips))
    {
        DEBUG_ERR_TRACE("%s: view %d of %d bytes refused: its counts run past its data, from handle %d on "
                        "connection %d",
                        GetName(), int(index), int(message.GetLength()), message.mSource, message.mConnectionId);
        return;
    }
    // strips owns its keys, so the queued slot does not depend on the message still existing.
    emit PrivateCustomMeteringSet(strips, index);
}

void cCustomMeteringManagerClient::NewCustomMeteringSet(tCustomMeterStrips strips, UBYTE index)
{
    // A public slot can be called with any index, so it is checked here as well as by the method
    // range in EntrypointMessage.
    if (index >= kNumberOfViews)
    {
        DEBUG_ERR_TRACE("Invalid Custom Metering index: %d", int(index));
        return;
    }
    cCustomMeterConfig* const view = mViews->at(index);
    // Rebuilds the rows, so edits not yet applied to this view are lost when a new one arrives.
    view->setStrips(strips);
    emit CustomMeteringChanged(view, index);
}

void cCustomMeteringManagerClient::SetCustomMetering(tCustomMeterStrips strips, UBYTE index)
{
    if (index >= kNumberOfViews)
    {
        DEBUG_ERR_TRACE("Invalid Custom Metering index: %d", int(index));
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = mManagerConnectionId;
    message.mDestination = mManagerHandle;
    message.mSource = GetHandle();
    // Setting uses other numbers than receiving: view 3 is sent as 0x103 and arrives as 0x1003.
    message.mMethod = UWORD(kFirstSetMethod + index);
    if (!AddCustomeMetersToMessage(strips, message))
    {
        DEBUG_ERR_TRACE("%s: view %d has more rows or strips than a payload counts", GetName(), int(index));
        return;
    }
    SyscallSendMessage(message);
}

void cCustomMeteringManagerClient::apply(int index)
{
    if (index < 0 || index >= kNumberOfViews)
    {
        DEBUG_ERR_TRACE("Invalid Custom Metering index: %d", index);
        return;
    }
    const cCustomMeterConfig* const view = mViews->at(index);
    tCustomMeterStrips strips;
    for (int row = 0; row < cCustomMeterConfig::kNumberOfRows; ++row)
    {
        QList<sChannelStripKey> keys;
        const QQmlObjectListModel<cMeterStrip>* model = view->GetRow(row);
        for (int i = 0; i < model->count(); ++i)
        {
            keys.append(model->at(i)->GetKey());
        }
        // Empty rows are left out, so a view with only its first row filled is sent as one row,
        // and a view with no strips as a single zero byte.
        if (!keys.isEmpty())
        {
            strips.append(keys);
        }
    }
    SetCustomMetering(strips, UBYTE(index));
}
