/*
 * Builds the fixed table of sockets from kGroups, lets the stage box's counts decide which local
 * ones exist, and hands out views of the list by direction and location. Construction runs in
 * order: the sockets, the object role, the views that need that role, then the port-B client whose
 * signal reads the views. Lookups turn a location and direction into a filter and the filter into
 * a view, and refuse to read it off the manager's thread. Later changes from option cards, record
 * sends and the engine reach the sockets through the same views, so the row order must hold.
 */
#include "Common/TouchScreen/UIManagers/SocketManager.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"
#include "Common/TouchScreen/UIManagers/SocketBuildTexts.h"
#include "Common/TouchScreen/UIManagers/SocketView.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <QPointer>
#include <QThread>

namespace
{
// One group of sockets of the fixed table, in row order.
struct sSocketGroup
{
    cSocket::eDirection mDirection;
    cSocket::eSocketLocation mLocation;
    // An eAudioSourceType for an input row and an eAudioTargetType for an output row, kept as a
    // plain byte so that one table holds both; mDirection says which to cast to.
    UBYTE mType;
    UWORD mCount;
    // Number and index start apart only for the USB inputs: the two sockets there get numbers 2
    // and 3 but indices 0 and 1.
    UWORD mFirstNumber;
    UWORD mFirstIndex;
    cSocket::eSocketType mSocketType;
    // Which unit count decides the local sockets' presence; NONE keeps the construction's value.
    enum eCount
    {
        NONE,
        ANALOGUE_INPUTS,
        DIGITAL_INPUTS,
        ANALOGUE_OUTPUTS,
        DIGITAL_OUTPUTS,
    } mCountRule;
};
// Rows follow one another in the list exactly as here: 528 inputs, then 442 outputs, which add up
// to kNumberOfSockets. Within an I/O port the sockets must stay in index order from 0, because a
// channel number is used directly as a view row.
constexpr sSocketGroup kGroups[] = {
    {cSocket::Input, cSocket::LOC_LOCAL, SOURCE_LOCAL_INPUT, 12, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::ANALOGUE_INPUTS},
    {cSocket::Input, cSocket::LOC_LOCAL, SOURCE_LOCAL_INPUT, 2, 12, 12, cSocket::SOCKET_AES,
     sSocketGroup::DIGITAL_INPUTS},
    {cSocket::Input, cSocket::LOC_USB, SOURCE_SERIAL_IO, 2, 2, 0, cSocket::SOCKET_USB, sSocketGroup::NONE},
    {cSocket::Input, cSocket::LOC_PZ, SOURCE_PZ_INPUT, 128, 0, 0, cSocket::SOCKET_XLR, sSocketGroup::NONE},
    {cSocket::Input, cSocket::LOC_IO_PORT_1, SOURCE_IO_MODULE_1_INPUT, 128, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::NONE},
    {cSocket::Input, cSocket::LOC_IO_PORT_2, SOURCE_IO_MODULE_2_INPUT, 128, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::NONE},
    {cSocket::Input, cSocket::LOC_VIRTUAL_SOUND_CHECK, SOURCE_VIRTUAL_SOUND_CHECK, 128, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::NONE},
    {cSocket::Output, cSocket::LOC_LOCAL, TARGET_LOCAL_OUTPUT, 12, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::ANALOGUE_OUTPUTS},
    {cSocket::Output, cSocket::LOC_LOCAL, TARGET_LOCAL_OUTPUT, 4, 12, 12, cSocket::SOCKET_AES,
     sSocketGroup::DIGITAL_OUTPUTS},
    {cSocket::Output, cSocket::LOC_USB, TARGET_SERIAL_IO_OUTPUT, 2, 0, 0, cSocket::SOCKET_USB, sSocketGroup::NONE},
    {cSocket::Output, cSocket::LOC_PZ, TARGET_PZ_OUTPUT, 128, 0, 0, cSocket::SOCKET_XLR, sSocketGroup::NONE},
    {cSocket::Output, cSocket::LOC_ZY, 33, 40, 0, 0, cSocket::SOCKET_XLR, sSocketGroup::NONE},
    {cSocket::Output, cSocket::LOC_IO_PORT_1, TARGET_IO_MODULE_1_OUTPUT, 128, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::NONE},
    {cSocket::Output, cSocket::LOC_IO_PORT_2, TARGET_IO_MODULE_2_OUTPUT, 128, 0, 0, cSocket::SOCKET_XLR,
     sSocketGroup::NONE},
};

// The unit's socket counts: the stage box's, a full-size unit's while none is connected.
struct sUnitCounts
{
    // These defaults equal the local counts in kGroups, so without a stage box every local socket
    // is marked as existing.
    int mAnalogueInputs = 12;
    int mDigitalInputs = 2;
    int mAnalogueOutputs = 12;
    int mDigitalOutputs = 4;
};
sUnitCounts UnitCounts()
{
    sUnitCounts counts;
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    if (stageBox != nullptr)
    {
        counts.mAnalogueInputs = stageBox->GetNumberOfAnalogueInputSockets();
        counts.mDigitalInputs = stageBox->GetNumberOfDigitalInputSockets();
        counts.mAnalogueOutputs = stageBox->GetNumberOfAnalogueOutputSockets();
        counts.mDigitalOutputs = stageBox->GetNumberOfDigitalOutputSockets();
    }
    return counts;
}

// Minus one means that no count applies, which is different from 0: with 0 the whole group is
// marked as not existing.
int CountOf(sSocketGroup::eCount rule, const sUnitCounts& counts)
{
    switch (rule)
    {
    case sSocketGroup::ANALOGUE_INPUTS:
        return counts.mAnalogueInputs;
    case sSocketGroup::DIGITAL_INPUTS:
        return counts.mDigitalInputs;
    case sSocketGroup::ANALOGUE_OUTPUTS:
        return counts.mAnalogueOutputs;
    case sSocketGroup::DIGITAL_OUTPUTS:
        return counts.mDigitalOutputs;
    case sSocketGroup::NONE:
        break;
    }
    return -1;
}

struct sFilterRule
{
    cSocket::eDirection mDirection;
    // NUMBER_OF_SOCKET_LOCATIONS: any location.
    cSocket::eSocketLocation mLocation;
};
// Indexed by eFilter, so the rows must stand in the enumerators' order; a row added here needs its
// enumerator at the same place and a new kNumberOfFilters.
constexpr sFilterRule kFilterRules[cSocketManager::kNumberOfFilters] = {
    {cSocket::Input, cSocket::NUMBER_OF_SOCKET_LOCATIONS},
    {cSocket::Input, cSocket::LOC_LOCAL},
    {cSocket::Input, cSocket::LOC_USB},
    {cSocket::Input, cSocket::LOC_PZ},
    {cSocket::Input, cSocket::LOC_IO_PORT_1},
    {cSocket::Input, cSocket::LOC_IO_PORT_2},
    {cSocket::Input, cSocket::LOC_VIRTUAL_SOUND_CHECK},
    {cSocket::Output, cSocket::LOC_LOCAL},
    {cSocket::Output, cSocket::LOC_USB},
    {cSocket::Output, cSocket::LOC_PZ},
    {cSocket::Output, cSocket::LOC_ZY},
    {cSocket::Output, cSocket::LOC_IO_PORT_1},
    {cSocket::Output, cSocket::LOC_IO_PORT_2},
};
} // namespace

cSocketManager::cSocketManager(QObject* parent, eContents contents)
    : QObject(parent), mAllSockets(new QQmlObjectListModel<cSocket>(this))
{
    if (contents == ALL_SOCKETS)
    {
        CreateSockets();
    }
    // Looked up before MakeViews, since each view is given the role when it is made; Helper uses
    // the same role later.
    mObjectRole = mAllSockets->roleForName(QByteArrayLiteral("qtObject"));
    MakeViews();
    if (contents == ALL_SOCKETS)
    {
        // Only the full form listens to the engine; in the other this pointer stays null, which
        // DestroyDrivers allows for. The views exist by now, as the slot needs them.
        mPortBSocketTypes = std::make_unique<cPortBSocketTypeClientManager>();
        connect(mPortBSocketTypes.get(), &cPortBSocketTypeClientManager::InputSocketTypeChanged, this,
                &cSocketManager::InputSocketTypeChanged);
    }
}

// Defined here because the unique_ptr must see the whole of cPortBSocketTypeClientManager to
// delete it, and the header only declares that class.
cSocketManager::~cSocketManager() = default;

void cSocketManager::RelayConfiguration(cSocketBuildTexts& texts)
{
    // If an outer cSocketBuildTexts is current on this thread, new sockets consult that one, so a
    // flag set on texts would tell them nothing.
    if (cSocketBuildTexts::Current() != &texts)
    {
        return;
    }
    // Connects once for the manager's life: AddSockets may come here many times, and a second
    // connection would tell each socket twice per change. With no holder the flag stays false, so
    // a later call tries again.
    if (!mRelaysConfiguration)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        if (holder == nullptr)
        {
            return;
        }
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cSocketManager::MixerConfigurationChanged);
        mRelaysConfiguration = true;
    }
    texts.SetConfigurationRelayed();
}

void cSocketManager::MixerConfigurationChanged()
{
    // A socket may go while another is told.
    QList<QPointer<cSocket>> sockets;
    sockets.reserve(children().size());
    // Collects first and calls afterwards, so a reaction that adds or removes children cannot
    // disturb the walk over children(). The views are children too; qobject_cast drops them.
    for (QObject* const child : children())
    {
        cSocket* const socket = qobject_cast<cSocket*>(child);
        if (socket != nullptr && socket->ConfigurationRelayed())
        {
            sockets.append(socket);
        }
    }
    for (const QPointer<cSocket>& socket : sockets)
    {
        if (!socket.isNull())
        {
            socket->MixerConfigurationChanged();
        }
    }
}

void cSocketManager::CreateSockets()
{
    // Must outlive the loop, so that the sockets made there find the shared texts; its relay flag
    // has to be set before the first of them is made.
    cSocketBuildTexts texts;
    RelayConfiguration(texts);
    const sUnitCounts counts = UnitCounts();
    QList<cSocket*> sockets;
    sockets.reserve(kNumberOfSockets);
    for (const sSocketGroup& group : kGroups)
    {
        const int present = CountOf(group.mCountRule, counts);
        for (UWORD socket = 0; socket < group.mCount; ++socket)
        {
            const UWORD number = UWORD(group.mFirstNumber + socket);
            const UWORD index = UWORD(group.mFirstIndex + socket);
            cSocket* const made =
                group.mDirection == cSocket::Input
                    ? new cSocket(this, eAudioSourceType(group.mType), number, group.mLocation, index,
                                  group.mSocketType)
                    : new cSocket(this, eAudioTargetType(group.mType), number, group.mLocation, index,
                                  group.mSocketType);
            if (present >= 0)
            {
                // Compares the place within the group, not the index: with one digital input
                // present, index 12 exists and index 13 does not.
                made->setExists(socket < present);
            }
            sockets.append(made);
        }
    }
    // One insertion for the whole table: the list is new, nothing has read it yet.
    mAllSockets->append(sockets);
}

cSimpleFilterModelObject* cSocketManager::View(eFilter filter) const
{
    return filter >= INPUTS && filter < NO_FILTER ? mFilters[filter] : nullptr;
}

void cSocketManager::MakeViews()
{
    for (int filter = INPUTS; filter < NO_FILTER; ++filter)
    {
        const sFilterRule& rule = kFilterRules[filter];
        mFilters[filter] = new cSocketView(this, mAllSockets, rule.mDirection, rule.mLocation, mObjectRole);
    }
}

void cSocketManager::AddSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count)
{
    const sSocketGroup* last = nullptr;
    for (const sSocketGroup& group : kGroups)
    {
        if (group.mLocation == location && group.mDirection == direction)
        {
            // No break, so the last matching row supplies the types. Local sockets have two rows
            // per direction, and the AES row is the one taken.
            last = &group;
        }
    }
    if (last == nullptr)
    {
        DEBUG_ERR_TRACE("No sockets of location %d, direction %d", int(location), int(direction));
        return;
    }
    cSocketBuildTexts texts;
    RelayConfiguration(texts);
    // Read once, before the view grows: with 3 sockets there and count 2, the new ones get 3 and 4
    // as both number and index.
    const int first = SocketList(location, direction).size();
    for (int socket = first; socket < first + count; ++socket)
    {
        cSocket* const made = direction == cSocket::Input
                                  ? new cSocket(this, eAudioSourceType(last->mType), UWORD(socket), location,
                                                UWORD(socket), last->mSocketType)
                                  : new cSocket(this, eAudioTargetType(last->mType), socket, location, socket,
                                                last->mSocketType);
        mAllSockets->append(made);
    }
}

void cSocketManager::DestroyDrivers()
{
    for (cSocket* socket : mAllSockets->toList())
    {
        socket->DestroyDrivers();
    }
    if (mPortBSocketTypes != nullptr)
    {
        mPortBSocketTypes->DestroyDrivers();
    }
}

// ---------------------------------------------------------------- views

cSocketManager::eFilter cSocketManager::FilterOf(cSocket::eSocketLocation location, cSocket::eDirection direction)
{
    // Starts after INPUTS, whose rule carries NUMBER_OF_SOCKET_LOCATIONS as a wildcard. Were it
    // included, an input lookup with that value, which IOPortToLocation returns for an unknown
    // port, would yield every input instead of none.
    for (int filter = LOCAL_INPUTS; filter < kNumberOfFilters; ++filter)
    {
        if (kFilterRules[filter].mDirection == direction && kFilterRules[filter].mLocation == location)
        {
            return eFilter(filter);
        }
    }
    return NO_FILTER;
}

bool cSocketManager::OnOwnThread() const
{
    if (QThread::currentThread() == thread())
    {
        return true;
    }
    DEBUG_ERR_TRACE("Socket views read off the manager's thread");
    return false;
}

ListModelHelper<cSocket> cSocketManager::Helper(eFilter filter) const
{
    // The missing filter is tested first, so asking for a location without sockets gives an empty
    // helper without a thread trace.
    if (filter == NO_FILTER || !OnOwnThread())
    {
        return ListModelHelper<cSocket>(nullptr, 0);
    }
    return ListModelHelper<cSocket>(View(filter), mObjectRole);
}

ListModelHelper<cSocket> cSocketManager::GetInputSockets(cSocket::eSocketLocation location) const
{
    return Helper(FilterOf(location, cSocket::Input));
}

ListModelHelper<cSocket> cSocketManager::GetOutputSockets(cSocket::eSocketLocation location) const
{
    return Helper(FilterOf(location, cSocket::Output));
}

ListModelHelper<cSocket> cSocketManager::GetSockets(cSocket::eSocketLocation location,
                                                    cSocket::eDirection direction) const
{
    if (direction != cSocket::Input && direction != cSocket::Output)
    {
        DEBUG_ERR_TRACE("Invalid direction");
        return Helper(NO_FILTER);
    }
    return Helper(FilterOf(location, direction));
}

ListModelHelper<cSocket> cSocketManager::GetIOPortInputSockets(UBYTE port) const
{
    // Stops at 2 although IOPortToLocation knows port 2: the virtual sound-check inputs are not
    // handed out as an I/O port.
    return port < 2 ? GetInputSockets(cSocket::IOPortToLocation(port)) : Helper(NO_FILTER);
}

ListModelHelper<cSocket> cSocketManager::GetIOPortOutputSockets(UBYTE port) const
{
    return port < 2 ? GetOutputSockets(cSocket::IOPortToLocation(port)) : Helper(NO_FILTER);
}

QList<cSocket*> cSocketManager::SocketList(cSocket::eSocketLocation location, cSocket::eDirection direction) const
{
    QList<cSocket*> sockets;
    for (cSocket* socket : GetSockets(location, direction))
    {
        sockets.append(socket);
    }
    return sockets;
}

// The row is the place in the view, which need not be the socket's number: row 0 of the USB inputs
// is number 2. A row past the end is left to the view, and qobject_cast passes a null on.
cSocket* cSocketManager::GetSocket(cSocket::eSocketLocation location, cSocket::eDirection direction, int row) const
{
    const eFilter filter = FilterOf(location, direction);
    if (filter == NO_FILTER || row < 0 || !OnOwnThread())
    {
        return nullptr;
    }
    return qobject_cast<cSocket*>(View(filter)->get(row));
}

// ---------------------------------------------------------------- hardware

void cSocketManager::SizeSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count,
                                 int first, bool aes)
{
    for (cSocket* socket : GetSockets(location, direction))
    {
        const int index = socket->GetSocketIndex();
        // With first 0 and count 16, indices 0 to 15 exist and the rest are marked out of range.
        // With count 0 none exists, and none is marked out of range either.
        socket->setExists(index >= first && index < first + count);
        if (count != 0 && !socket->GetExists())
        {
            socket->setSocketOutOfRange(true);
        }
        else
        {
            socket->setSocketOutOfRange(false);
            if (aes)
            {
                socket->SetSocketType(cSocket::SOCKET_AES);
            }
        }
        // Comes after the type change because WritePortDigitalName picks an I/O port's name by the
        // kind of socket; made earlier, the name could still be that of the previous kind.
        if (direction == cSocket::Input ? socket->CouldHaveDigitalIn() : socket->CouldHaveDigitalOut())
        {
            if (direction == cSocket::Input)
            {
                socket->CreateDigitalInputName();
            }
            else
            {
                socket->CreateDigitalOutputName();
            }
        }
    }
}

void cSocketManager::SetIOPortSizeAndAES(int port, int numberOfInputs, int numberOfOutputs, int firstSocket, bool aes)
{
    const cSocket::eSocketLocation location = cSocket::IOPortToLocation(port);
    if (location == cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return;
    }
    SizeSockets(location, cSocket::Input, numberOfInputs, firstSocket, aes);
    if (location != cSocket::LOC_VIRTUAL_SOUND_CHECK)
    {
        SizeSockets(location, cSocket::Output, numberOfOutputs, firstSocket, aes);
    }
}

void cSocketManager::SetVirtualRecordSends(UBYTE port, UBYTE first, UBYTE end, bool enabled)
{
    // Walks both ports on every call so that marks left by an earlier call are cleared. With port
    // 0, first 8, end 16 and enabled, outputs 8 to 15 of I/O port 1 are set and all others go off,
    // those of I/O port 2 included.
    for (int i = 0; i < kSocketsPerIOPort; ++i)
    {
        const bool inWindow = first <= i && i < end && enabled;
        if (cSocket* const socket = qobject_cast<cSocket*>(View(IO_PORT_1_OUTPUTS)->get(i)))
        {
            socket->setVirtualRecordSendActive(port == 0 && inWindow);
        }
        if (cSocket* const socket = qobject_cast<cSocket*>(View(IO_PORT_2_OUTPUTS)->get(i)))
        {
            socket->setVirtualRecordSendActive(port == 1 && inWindow);
        }
    }
}

void cSocketManager::InputSocketTypeChanged(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType)
{
    // The port-B objects number 128 inputs; a larger channel from the network names no socket.
    if (PortNumber > 1 || ChannelNumber >= kSocketsPerIOPort)
    {
        return;
    }
    // The channel serves as the row, which works because each port's sockets were made in index
    // order from 0.
    cSimpleFilterModelObject* const sockets = View(PortNumber == 0 ? IO_PORT_1_INPUTS : IO_PORT_2_INPUTS);
    if (cSocket* const socket = qobject_cast<cSocket*>(sockets->get(ChannelNumber)))
    {
        socket->SetInputSocketType(SocketType);
    }
}
