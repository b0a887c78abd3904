/*
 * Patches input channels to virtual sound-check sockets and tells which socket feeds which
 * channel. The lookups read the channel's virtual input source each time, so no copy of the patch
 * is kept here. A change enters through requestAssign, which goes straight to assign or puts the
 * question to the page's popup, or through assign itself. For a stereo channel assign moves to the
 * left channel and left socket, then frees the sockets through the patching manager and only after
 * that sets the new source.
 */
#include "TouchScreen/Forms/IO/QuickVirtualSoundCheckMatrix.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include <QStringList>

#include <climits>
#include <cmath>

namespace
{
constexpr const char* kBreakText =
    "This assignment will break the following existing assignments:\n%1\n\nDo you want to reassign?";

// Gives null for a point whose parent is not a socket, so the lookups treat such a source as no
// socket rather than as an error.
cSocket* SocketOfPoint(const cAudioSendPoint* point)
{
    if (point == nullptr || point->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(point->GetParent());
}

// A socket whose audio number is odd is the right-hand socket of a pair.
bool IsRightOfPair(const cSocket* socket)
{
    return (socket->GetNumber() & 1U) != 0;
}

// Only reports: the caller goes on with the FX send as with another channel, so this is no guard.
void TraceFXSend(const cChannel* channel, const char* text)
{
    if (channel != nullptr && channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("%s", text);
    }
}
} // namespace

cQuickVirtualSoundCheckMatrix::cQuickVirtualSoundCheckMatrix(QQuickItem* parent)
    : cQuickChannelRowMatrix(VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, nPermissions::VIRTUAL_SOUNDCHECK, parent)
{
    setObjectName(QStringLiteral("cQuickVirtualSoundCheckMatrix"));
    mChannelTabs.insert(0, PATCH_GROUP_INPUT_CHANNELS);
    InitChannelTabModel();
    mSocketTabs.insert(0, cSocket::LOC_VIRTUAL_SOUND_CHECK);
    InitSocketTabModel();
}

cQuickVirtualSoundCheckMatrix::~cQuickVirtualSoundCheckMatrix()
{
    // While this body runs, virtual calls still reach this class's overrides; once it ends they
    // would resolve to the base.
    DestroyCells();
}

// ---------------------------------------------------------------- lookups

cSocket* cQuickVirtualSoundCheckMatrix::lookupRowAssignment(cIORow* Row) const
{
    cChannel* const channel = ChannelOf(Row);
    TraceFXSend(channel, "cQuickVirtualSoundCheckMatrix::lookupRowAssignment incorrectly asking an FX for GetInputSource");
    if (channel == nullptr || !channel->HasVirtualInputAssigned())
    {
        return nullptr;
    }
    return SocketOfPoint(channel->GetVirtualInputSource());
}

cSocket* cQuickVirtualSoundCheckMatrix::lookupChannelAssignment(cChannel* Channel) const
{
    TraceFXSend(Channel,
                "cQuickVirtualSoundCheckMatrix::lookupChannelAssignment incorrectly asking an FX for GetInputSource");
    if (Channel == nullptr || !Channel->HasVirtualInputAssigned())
    {
        return nullptr;
    }
    return SocketOfPoint(Channel->GetVirtualInputSource());
}

// A mono channel gives the bare description of its source, a stereo one two lines. A missing
// partner or partner source leaves the text after "Right:" empty instead of dropping the line.
QString cQuickVirtualSoundCheckMatrix::lookupAssignmentString(cChannel* Channel) const
{
    TraceFXSend(Channel,
                "cQuickVirtualSoundCheckMatrix::lookupAssignmentString incorrectly asking an FX for GetInputSource");
    if (Channel == nullptr || !Channel->HasVirtualInputAssigned())
    {
        return QString();
    }
    const cAudioSendPoint* const own = Channel->GetVirtualInputSource();
    const QString left = own != nullptr ? own->GetDescription() : QString();
    if (!Channel->IsStereo())
    {
        return left;
    }
    const cChannel* const partner = Channel->GetPairedChannel();
    const cAudioSendPoint* const other = partner != nullptr ? partner->GetVirtualInputSource() : nullptr;
    return QStringLiteral("Left: %1\nRight: %2").arg(left, other != nullptr ? other->GetDescription() : QString());
}

bool cQuickVirtualSoundCheckMatrix::CrosspointAssigned(cChannel* channel, cSocket* socket) const
{
    TraceFXSend(channel, "cQuickVirtualSoundCheckMatrix:CrosspointAssigned incorrectly asking an FX for GetInputSource");
    if (channel == nullptr || socket == nullptr)
    {
        return false;
    }
    // Send points are compared by address. The null test is needed because a channel without a
    // source and a socket without a send point would otherwise count as patched to each other.
    const cAudioSendPoint* const source = channel->GetVirtualInputSource();
    return source != nullptr && source == socket->GetSendPoint();
}

bool cQuickVirtualSoundCheckMatrix::CrosspointAssigned(cIORow* row, cSocket* socket) const
{
    return CrosspointAssigned(ChannelOf(row), socket);
}

// An angle of 5 gives UP_RIGHT, 2 DOWN_RIGHT, 0 and -2 DOWN_LEFT, -4 UP_LEFT. NaN is caught first,
// since comparisons with it are false and it would end as DOWN_RIGHT.
cQuickMatrix::eDragDirection cQuickVirtualSoundCheckMatrix::GetDirectionFromAngle(double angle) const
{
    // Only diagonals: consecutive channels onto consecutive sockets.
    if (std::isnan(angle) || angle > 4.0)
    {
        return UP_RIGHT;
    }
    if (angle <= -4.0)
    {
        return UP_LEFT;
    }
    return angle <= 0.0 ? DOWN_LEFT : DOWN_RIGHT;
}

// ---------------------------------------------------------------- patching

cSocket* cQuickVirtualSoundCheckMatrix::Neighbour(const cSocket* socket, int index)
{
    cSocketManager* const sockets = Sockets();
    // Below 0 or past the list's end there is no socket, rather than one read past the list.
    return sockets != nullptr && index >= 0 ? sockets->GetSocket(socket->GetLocation(), cSocket::Input, index)
                                            : nullptr;
}

void cQuickVirtualSoundCheckMatrix::UnassignEverywhere(const cSocket* socket)
{
    cAudioSendReceivePointManager* const patching = Patching();
    // A null socket does nothing, so assign can pass on what Neighbour returns without testing it.
    cAudioSendPoint* const send = socket != nullptr ? socket->GetSendPoint() : nullptr;
    if (patching == nullptr || send == nullptr)
    {
        return;
    }
    cAudioSendReceivePointManager::sASRPMTask task;
    task.mKind = cAudioSendReceivePointManager::sASRPMTask::UNASSIGN_SEND_POINT;
    task.mSendPoint = send;
    patching->PerformTask(task);
}

void cQuickVirtualSoundCheckMatrix::assign(cIORow* Row, cSocket* Socket, bool Assign)
{
    if (!MayPatch("assign"))
    {
        return;
    }
    cChannel* channel = ChannelOf(Row);
    TraceFXSend(channel, "cQuickVirtualSoundCheckMatrix::assign incorrectly asking an FX for GetInputSource");
    cAudioSendReceivePointManager* const patching = Patching();
    // The muted send point is the source of an unpatched channel, so without it assign refuses to
    // start.
    const cAudioSendPoint* const none = patching != nullptr ? patching->GetMutedSendPoint() : nullptr;
    if (channel == nullptr || Socket == nullptr || !Socket->IsInput() || !KnowsRow(Row) || none == nullptr)
    {
        DEBUG_ERR_TRACE("cQuickVirtualSoundCheckMatrix: assign of a row or socket the matrix does not hold");
        return;
    }
    // A crosspoint already in the requested state must stop here: a patched one would be found
    // equal to its target further down and be unpatched.
    if (CrosspointAssigned(channel, Socket) == Assign)
    {
        return;
    }
    int index = Socket->GetSocketIndex();
    if (IsRightOfPair(Socket))
    {
        if (channel->IsStereo())
        {
            // A stereo channel starts on the pair's left socket.
            Socket = Neighbour(Socket, index - 1);
            if (Socket == nullptr)
            {
                DEBUG_ERR_TRACE("cQuickVirtualSoundCheckMatrix: no left socket of the pair to patch");
                return;
            }
            // Kept in step with Socket, because index + 1 must later name the right socket of the
            // same pair. If a stereo channel is dropped on the right socket at index 7, both
            // become 6, and the sockets at 6 and 7 are freed.
            --index;
        }
        else
        {
            // A mono channel on the right socket of a pair a stereo channel uses breaks that pair.
            const cAudioSendPoint* const send = Socket->GetSendPoint();
            const QList<cAudioReceivePoint*> fed = send != nullptr ? send->GetReceivePoints() : QList<cAudioReceivePoint*>();
            const cChannel* const user =
                !fed.isEmpty() && fed.first()->GetParentType() == AUDIO_POINT_PARENT_CHANNEL
                    ? dynamic_cast<const cChannel*>(fed.first()->GetParent())
                    : nullptr;
            // Only the left socket is freed here; the right one is freed below in any case. A mono
            // user of the right socket leaves the left one untouched.
            if (user != nullptr && user->IsStereo() && !user->LeftHandSide())
            {
                UnassignEverywhere(Neighbour(Socket, index - 1));
            }
        }
    }
    // A stereo pair is patched through its left channel, to match the left socket chosen above.
    if (!channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
    {
        channel = channel->GetPairedChannel();
    }
    const cAudioSendPoint* const target = Socket->GetSendPoint();
    // Decided before anything is freed: UnassignEverywhere takes the target from this channel,
    // after which an unpatch request would no longer see source equal to target and would patch
    // the socket again.
    const cAudioSendPoint* const source =
        (target == nullptr || channel->GetVirtualInputSource() == target) ? none : target;
    UnassignEverywhere(Socket);
    if (channel->IsStereo())
    {
        UnassignEverywhere(Neighbour(Socket, index + 1));
    }
    channel->SetVirtualInputSource(source, none);
}

void cQuickVirtualSoundCheckMatrix::requestAssign(cIORow* Row, cSocket* Socket, bool Assign)
{
    if (!MayPatch("requestAssign"))
    {
        return;
    }
    if (!Assign || !Reassigning(Row, Socket))
    {
        assign(Row, Socket, Assign);
        return;
    }
    // Lists up to two pairs, one per line. If row 3 is on socket A and takes socket B from channel
    // 5, the text names 3 with A and 5 with B.
    QStringList broken;
    const QString arrow = QString::fromUtf8(" \u2194 ");
    if (Row->Assigned())
    {
        broken.append(Row->ShortName() + arrow + Row->AssignmentString());
    }
    const cChannel* const user = Socket->Assigned() ? Socket->GetChannel() : nullptr;
    if (user != nullptr)
    {
        broken.append(user->ShortName() + arrow + Socket->GetName());
    }
    QObject* const popup = ConfirmPopup();
    if (popup == nullptr)
    {
        // Without the page's popup nobody could agree: nothing is patched.
        return;
    }
    // Nothing is patched on this path; row and socket travel with the message. The popup's
    // function is found by name at run time, so renaming it there gives no build error here.
    QMetaObject::invokeMethod(popup, "showConfirmationMessage",
                              Q_ARG(QVariant, QString::fromLatin1(kBreakText).arg(broken.join(QLatin1Char('\n')))),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(Row)),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(Socket)));
}

bool cQuickVirtualSoundCheckMatrix::AssignForSquish(uint ChannelIndex, uint SocketIndex, bool Assign)
{
    // Indexes above INT_MAX are refused because the casts to int below could not hold them.
    if (!MayPatch("AssignForSquish") || ChannelIndex > uint(INT_MAX) || SocketIndex > uint(INT_MAX))
    {
        return false;
    }
    cIORow* const row = RowToChannel(int(ChannelIndex));
    cSocket* const socket = ColumnToSocket(int(SocketIndex));
    if (row == nullptr || socket == nullptr)
    {
        return false;
    }
    assign(row, socket, Assign);
    return true;
}

// ---------------------------------------------------------------- cells

void cQuickVirtualSoundCheckMatrix::CreateCells()
{
    // Asks for the group the constructor put under channel tab 0, so the cells cover the one row
    // tab of this matrix.
    const QList<cIORow*> rows = cPatchingMatrixRegion::GetChannelsForTab(
        PATCH_GROUP_INPUT_CHANNELS, VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, cSocket::NUMBER_OF_SOCKET_LOCATIONS);
    LayRowCells(rows);
}
