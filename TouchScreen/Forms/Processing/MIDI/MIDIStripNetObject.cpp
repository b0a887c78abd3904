/*
 * Mirrors one MIDI setting and its local flag between the GUI and the strip controller. Messages
 * arrive in EntrypointMessage, which checks sender and length and hands the content to the GUI
 * thread by queued calls that update the byte list or the flag. Edits go the other way through
 * midiSettingsChanged and MIDIIsLocalChanged, which need edit permission and end in Send. Both
 * directions use the same two method numbers, one for the setting and one for the flag.
 */
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripNetObject.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlVariantListModel.h"

#include <cstdio>

cMIDIStripNetObject::cMIDIStripNetObject(QString name, const char* netObjectName, QObject* parent)
    : QObject(parent), cNetObject(netObjectName, kNumberOfParameters), mName(std::move(name)),
      mBytes(new QQmlVariantListModel(this))
{
    // The flag is emitted on the syscall thread and set here; any change goes back to the strip.
    connect(this, &cMIDIStripNetObject::MIDIIsLocalSignal, this, &cMIDIStripNetObject::setIsLocal,
            Qt::QueuedConnection);
    // An incoming flag is echoed once this way; setIsLocal emits only on a real change, so a
    // repeat of the same value ends there.
    connect(this, &cMIDIStripNetObject::isLocalChanged, this, &cMIDIStripNetObject::MIDIIsLocalChanged);
}

cMIDIStripNetObject::~cMIDIStripNetObject()
{
    // Unregisters while the members and the EntrypointMessage override still exist; by the time
    // the base destructor runs, both are gone.
    DestroyDrivers();
}

void cMIDIStripNetObject::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

QByteArray cMIDIStripNetObject::GetBytes() const
{
    QByteArray bytes;
    for (int row = 0; row < mBytes->count(); ++row)
    {
        // Keeps the low eight bits: 257 becomes 1 and -1 becomes 255. A value that can't be read
        // as a number counts as 0.
        bytes.append(char(mBytes->get(row).toInt() & 0xFF));
    }
    return bytes;
}

void cMIDIStripNetObject::setIsLocal(bool local)
{
    if (local == mIsLocal)
    {
        return;
    }
    mIsLocal = local;
    emit isLocalChanged(local);
}

void cMIDIStripNetObject::setHasLocalSwitch(bool has)
{
    if (has == mHasLocalSwitch)
    {
        return;
    }
    mHasLocalSwitch = has;
    emit hasLocalSwitchChanged(has);
}

// Links run from the strip's parameter to ours. Making and removing fill in the same command apart
// from mRemove, so a removal must be given the object and parameter the link was made with.
void cMIDIStripNetObject::Link(const char* object, UWORD parameter, UWORD ours, UBYTE remove)
{
    if (gSystemBuilder == nullptr || object == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s to %s", GetName(), object != nullptr ? object : "(null)");
        return;
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", object);
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = parameter;
    command.mDestinationParameter = ours;
    command.mSync = true;
    command.mRemove = remove != 0;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

void cMIDIStripNetObject::LinkSetting(const char* object, UWORD parameter, UBYTE remove)
{
    Link(object, parameter, kSettingMethod, remove);
}

void cMIDIStripNetObject::LinkIsLocal(const char* object, UWORD parameter, UBYTE remove)
{
    Link(object, parameter, kLocalMethod, remove);
    // Set on removal too, so the switch stays while the page moves from one strip to another.
    setHasLocalSwitch(true);
}

void cMIDIStripNetObject::Send(UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    message.mConnectionId = kLocalConnection;
    message.mSource = GetHandle();
    message.mDestination = GetHandle();
    message.mMethod = method;
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}

void cMIDIStripNetObject::midiSettingsChanged()
{
    if (!mEditable)
    {
        DEBUG_ERR_TRACE("%s: editing needs the MIDI strip permission; not sent", GetName());
        return;
    }
    QByteArray bytes = GetBytes();
    if (bytes.size() > kMaximumBytes)
    {
        DEBUG_ERR_TRACE("%s: a MIDI setting of %d bytes cut to %d", GetName(), int(bytes.size()),
                        kMaximumBytes);
        // Only this copy is cut; mBytes keeps the full list. The cut comes before the count byte
        // is taken, so count and bytes agree.
        bytes.truncate(kMaximumBytes);
    }
    // The count leads: 144, 60 goes out as 2, 144, 60, and an empty list as a single 0.
    Send(kSettingMethod, QByteArray(1, char(bytes.size())) + bytes);
}

void cMIDIStripNetObject::MIDIIsLocalChanged(bool local)
{
    // Flags from the strip come through here as well; without permission they still change
    // mIsLocal but are not echoed.
    if (!mEditable)
    {
        DEBUG_ERR_TRACE("%s: editing needs the MIDI strip permission; not sent", GetName());
        return;
    }
    Send(kLocalMethod, QByteArray(1, char(BoolToUBYTE(local))));
}

// An empty or oversized setting leaves the list empty. The count is passed apart from the bytes
// because an oversized one arrives with no bytes, and the range test then keeps bytes.at from
// being reached.
void cMIDIStripNetObject::TakeSetting(const QByteArray& bytes, int count)
{
    mBytes->clear();
    if (count > 0 && count <= kMaximumBytes)
    {
        QVariantList values;
        for (int i = 0; i < count; ++i)
        {
            values.append(int(UBYTE(bytes.at(i))));
        }
        mBytes->appendList(values);
    }
}

bool cMIDIStripNetObject::IsFromPublisher(const cJVNetMessage& message) const
{
    // A peer of another unit only when its own link made it a sender: one that put itself on the
    // list is none.
    if (message.mConnectionId != kLocalConnection)
    {
        return IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
    }
    // A publisher we are linked to has put itself on our delete list.
    return GetDeleteListRefCount(message.mConnectionId, message.mSource) > 0;
}

void cMIDIStripNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSettingMethod && message.mMethod != kLocalMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!IsFromPublisher(message))
    {
        DEBUG_ERR_TRACE("%s: MIDI strip message 0x%X from handle %d on connection %d, "
                        "not a linked strip (which no link put here), dropped",
                        GetName(), message.mMethod, message.mSource, message.mConnectionId);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty MIDI strip message 0x%X dropped", GetName(), message.mMethod);
        return;
    }
    if (message.mMethod == kLocalMethod)
    {
        // Told on the GUI thread, outside the delivery lock.
        const bool local = UBYTEToBool(message.GetDataBufferUBYTE(0));
        // The first argument is also the context object, so Qt drops the call if the field is
        // deleted first. The constructor's connection queues the signal once more before
        // setIsLocal runs.
        QMetaObject::invokeMethod(this, [this, local] { emit MIDIIsLocalSignal(local); }, Qt::QueuedConnection);
        return;
    }
    const int count = message.GetDataBufferUBYTE(0);
    // A count of 3 needs a length of at least 4; bytes after the counted ones are ignored.
    if (message.GetLength() < 1 + count)
    {
        DEBUG_ERR_TRACE("%s: MIDI setting of %d bytes with only %d after its count, dropped", GetName(),
                        count, int(message.GetLength()) - 1);
        return;
    }
    // The bytes are copied here; the list belongs to the GUI thread.
    const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()) + 1,
                           count <= kMaximumBytes ? count : 0);
    QMetaObject::invokeMethod(this, [this, bytes, count] { TakeSetting(bytes, count); }, Qt::QueuedConnection);
}
