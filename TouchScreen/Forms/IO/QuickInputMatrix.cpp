/*
 * Patches sockets onto channels as their input sources and answers which socket feeds a channel.
 * The constructor fills the tab maps of the base class from two tables, and CreateCells lays the
 * rows of each channel tab. Patches arrive through assign or AssignForSquish, which check the
 * permission and the arguments and compare the crosspoint with the wanted state before they call
 * Patch. Patch changes only the model; no cell is touched there, as the cells catch up through
 * their rows' signals.
 */
#include "TouchScreen/Forms/IO/QuickInputMatrix.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include <cmath>

namespace
{
// Checked before the number is cast to eChannelStripType.
constexpr uint kHighestChannelType = 17;
constexpr uint kHighestInputChannelIndex = 95;

// The tab id is not stored: it is the entry's place in kSocketTabs, so reordering the table
// renumbers the tabs.
struct sSocketTab
{
    cSocket::eSocketLocation mLocation;
};

// The socket tabs in tab-id order.
constexpr sSocketTab kSocketTabs[] = {
    {cSocket::LOC_LOCAL}, {cSocket::LOC_PZ}, {cSocket::LOC_IO_PORT_1}, {cSocket::LOC_IO_PORT_2}, {cSocket::LOC_USB},
};

constexpr ePatchScreenGroupings kChannelTabs[] = {PATCH_GROUP_INPUT_CHANNELS, PATCH_GROUP_MIX_EXT_IN};

// A source may belong to something other than a socket. It then has no column here, and the answer
// is null just as for no source at all.
cSocket* SocketOfPoint(const cAudioSendPoint* point)
{
    if (point == nullptr || point->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(point->GetParent());
}
} // namespace

cQuickInputMatrix::cQuickInputMatrix(QQuickItem* parent)
    : cQuickChannelRowMatrix(INPUT_PATCHING_MATRIX, nPermissions::INPUT_SOURCE, parent)
{
    setObjectName(QStringLiteral("QuickInputMatrix"));
    // The base constructors have run with empty tab maps, so the maps are filled here, and each
    // before its Init call, which builds the model from it.
    int tab = 0;
    for (ePatchScreenGroupings group : kChannelTabs)
    {
        mChannelTabs.insert(tab++, group);
    }
    InitChannelTabModel();
    tab = 0;
    for (const sSocketTab& socketTab : kSocketTabs)
    {
        mSocketTabs.insert(tab++, socketTab.mLocation);
    }
    InitSocketTabModel();
}

// The cells must be back in the pool before the destructor of cQuickMatrix runs, because it
// deletes only the pooled ones.
cQuickInputMatrix::~cQuickInputMatrix()
{
    // The page and its popup go with the matrix: nothing there to close.
    DestroyCells();
}

// ---------------------------------------------------------------- lookups

cSocket* cQuickInputMatrix::lookupRowAssignment(cIORow* Row) const
{
    cChannel* const channel = ChannelOf(Row);
    if (channel == nullptr || !channel->HasInputAssigned())
    {
        return nullptr;
    }
    // The trace only reports the wrong kind of channel; the lookup still goes on.
    if (channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix:lookupRowAssignment incorectly asking an FX for GetInputSource");
    }
    return SocketOfPoint(channel->GetInputSource());
}

cSocket* cQuickInputMatrix::lookupChannelAssignment(cChannel* Channel) const
{
    if (Channel == nullptr || !Channel->HasInputAssigned())
    {
        return nullptr;
    }
    if (Channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix:lookupChannelAssignment incorectly asking an FX for GetInputSource");
    }
    return SocketOfPoint(Channel->GetInputSource());
}

QString cQuickInputMatrix::lookupAssignmentString(cChannel* Channel) const
{
    if (Channel == nullptr || !Channel->HasInputAssigned())
    {
        return QString();
    }
    if (Channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix:lookupAssignmentString incorectly asking an FX for GetInputSource");
    }
    const cAudioSendPoint* const own = Channel->GetInputSource();
    const QString left = own != nullptr ? own->GetDescription() : QString();
    if (!Channel->IsStereo())
    {
        return left;
    }
    const cChannel* const partner = Channel->GetPairedChannel();
    const cAudioSendPoint* const other = partner != nullptr ? partner->GetInputSource() : nullptr;
    // Both texts go in with one arg call, so a "%2" inside the left description is not taken for a
    // placeholder. A missing partner or partner source leaves the text after "Right: " empty.
    return QStringLiteral("Left: %1\nRight: %2").arg(left, other != nullptr ? other->GetDescription() : QString());
}

bool cQuickInputMatrix::CrosspointAssigned(cChannel* channel, cSocket* socket) const
{
    if (channel == nullptr || socket == nullptr)
    {
        return false;
    }
    if (channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix:CrosspointAssigned incorectly asking an FX for GetInputSource");
    }
    const cAudioSendPoint* const source = channel->GetInputSource();
    // Send points are compared by address. The null test matters: a channel without a source would
    // otherwise match a socket without a send point.
    return source != nullptr && source == socket->GetSendPoint();
}

bool cQuickInputMatrix::CrosspointAssigned(cIORow* row, cSocket* socket) const
{
    return CrosspointAssigned(ChannelOf(row), socket);
}

cQuickMatrix::eDragDirection cQuickInputMatrix::GetDirectionFromAngle(double angle) const
{
    // NaN fails every comparison below and would fall through to UP_RIGHT, so it is caught first.
    // Each band excludes its lower bound and includes its upper one: 1.0 is DOWN, 1.5 and 4.0 are
    // DOWN_RIGHT, 5.0 is UP_RIGHT, and -7.0 is still UP.
    if (std::isnan(angle) || angle <= -7.0 || angle > 7.0)
    {
        return UP;
    }
    if (angle <= -4.0)
    {
        return UP_LEFT;
    }
    if (angle <= -1.0)
    {
        return DOWN_LEFT;
    }
    if (angle <= 1.0)
    {
        return DOWN;
    }
    if (angle <= 4.0)
    {
        return DOWN_RIGHT;
    }
    return UP_RIGHT;
}

// ---------------------------------------------------------------- patching

bool cQuickInputMatrix::Patch(cChannel* channel, cSocket* socket)
{
    // A stereo channel takes a socket pair, which starts at an even number. Dropped on number 5,
    // it is moved to the socket one index lower; a mono channel keeps the socket it was given.
    if (channel->IsStereo() && (socket->GetNumber() & 1U) != 0)
    {
        cSocketManager* const sockets = Sockets();
        cSocket* const left = sockets != nullptr ? sockets->GetSocket(socket->GetLocation(), cSocket::Input,
                                                                      socket->GetSocketIndex() - 1)
                                                 : nullptr;
        if (left == nullptr)
        {
            DEBUG_ERR_TRACE("cQuickInputMatrix: no left socket beside %s", qPrintable(socket->GetName()));
            return false;
        }
        socket = left;
    }
    // The source is set on one leg only, the left one whenever the channel has a partner.
    if (!channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
    {
        channel = channel->GetPairedChannel();
    }
    cAudioSendReceivePointManager* const patching = Patching();
    // The muted send point stands for "no source", so without it nothing could be taken off again.
    const cAudioSendPoint* const none = patching != nullptr ? patching->GetMutedSendPoint() : nullptr;
    if (none == nullptr)
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix: no patching model to patch %s", qPrintable(channel->ShortName()));
        return false;
    }
    if (channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cQuickInputMatrix:assign incorectly asking an FX for GetInputSource");
    }
    const cAudioSendPoint* const target = socket->GetSendPoint();
    // Patch has no Assign argument, it toggles: a channel already fed by this send point goes to
    // the muted one. Callers therefore compare the crosspoint with the wanted state first.
    const cAudioSendPoint* const source =
        (target == nullptr || channel->GetInputSource() == target) ? none : target;
    channel->SetInputSource(source, none);
    return true;
}

void cQuickInputMatrix::assign(cIORow* Row, cSocket* Socket, bool Assign)
{
    if (!MayPatch("assign"))
    {
        return;
    }
    // KnowsRow only compares the address, so it can be asked about a row already deleted. It has
    // to come before ChannelOf, which dereferences the row.
    if (Row == nullptr || Socket == nullptr || !KnowsRow(Row))
    {
        // A confirmation answered after the rows were rebuilt names a row that is gone.
        DEBUG_ERR_TRACE("cQuickInputMatrix: assign of a row or socket the matrix does not hold");
        return;
    }
    cChannel* const channel = ChannelOf(Row);
    if (channel == nullptr || CrosspointAssigned(channel, Socket) == Assign)
    {
        return;
    }
    Patch(channel, Socket);
}

bool cQuickInputMatrix::AssignForSquish(uint ChannelType, uint ChannelIndex, uint SocketLocation, uint SocketIndex,
                                        bool Assign)
{
    if (!MayPatch("AssignForSquish"))
    {
        return false;
    }
    // The limits come before the casts below: an index of 256 would wrap to 0 in the UBYTE cast
    // and reach the wrong channel.
    if (ChannelType > kHighestChannelType ||
        (ChannelType == INPUT_CHANNEL && ChannelIndex > kHighestInputChannelIndex) || ChannelIndex > 255 ||
        SocketLocation >= cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    cChannel* const channel =
        channels != nullptr ? channels->GetChannel(eChannelStripType(ChannelType), UBYTE(ChannelIndex)) : nullptr;
    // Besides input channels only mix outputs are accepted, matching the two channel tabs.
    if (channel == nullptr || (ChannelType != INPUT_CHANNEL && !channel->isMixOutput()))
    {
        return false;
    }
    cSocketManager* const sockets = Sockets();
    const QList<cSocket*> inputs =
        sockets != nullptr ? sockets->SocketList(cSocket::eSocketLocation(SocketLocation), cSocket::Input)
                           : QList<cSocket*>();
    // The empty list also stands for a missing socket manager. With 64 sockets, index 63 is the
    // last one accepted.
    if (inputs.isEmpty() || SocketIndex >= uint(inputs.size()))
    {
        return false;
    }
    cSocket* const socket = inputs.at(int(SocketIndex));
    bool answer = true;
    // A crosspoint already in the wanted state counts as success with nothing changed. An FX send
    // is refused only when there is something to change.
    if (CrosspointAssigned(channel, socket) != Assign)
    {
        if (channel->IsFXSend())
        {
            return false;
        }
        answer = Patch(channel, socket);
    }
    return answer;
}

// ---------------------------------------------------------------- cells

void cQuickInputMatrix::CreateCells()
{
    // One call for each tab, because the row count in LayRowCells starts at 0 again for every
    // region. The rows of the list belong to the matrix from then on.
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        const QList<cIORow*> rows = cPatchingMatrixRegion::GetChannelsForTab(group, INPUT_PATCHING_MATRIX,
                                                                             cSocket::NUMBER_OF_SOCKET_LOCATIONS);
        LayRowCells(rows);
    }
}
