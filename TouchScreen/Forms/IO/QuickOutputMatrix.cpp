/*
 * Finds the source row that feeds an output socket, and patches or mutes that socket for the
 * screen and for scripts. assign() and the scripted calls pick a send point, or the muted one to
 * unassign, and hand it to SetOutputSource(), which has the patching model perform the task. No
 * cell is moved on that path. The socket's SocketAudioChanged signal leads to PlaceCell(), which
 * asks lookupSocketAssignment() for the row and puts the cell in the matching region, or hides it
 * when there is none.
 */
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/IO/FXUnitIORow.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

#include <cmath>

namespace
{
// Highest numbers the scripted calls accept, counted from zero: 95 admits 96 inputs, 1 admits two
// PAFL channels and 31 admits 32 rack FX outputs.
constexpr uint kHighestInputChannelIndex = 95;
constexpr uint kHighestPAFLChannel = 1;
constexpr uint kHighestRackFXChannel = 31;
constexpr UBYTE kPAFLSourceType = 16;
constexpr UBYTE kRackFXSourceType = 25;
// An FX unit owns this many consecutive rack FX numbers, so unit n has 2n and 2n + 1.
constexpr int kFXOutputs = 2;

// The row tabs in tab-id order.
constexpr ePatchScreenGroupings kChannelTabs[] = {PATCH_GROUP_MIX_OUT, PATCH_GROUP_INPUT_DIRECT_OUT,
                                                  PATCH_GROUP_RACK_FX, PATCH_GROUP_PAFL_OUT};

// Strip types no output socket takes as a source in a scripted patch.
bool RefusedScriptedType(uint type)
{
    // A type of 16 or more passes this test, so AssignForSquish() still has to find a channel for
    // it.
    return type < 16 && (type == NO_CHANNEL || type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL ||
                         type == FX_RETURN_CHANNEL || type == DCA_CHANNEL || type == MIDI_CHANNEL);
}

// Whether a send point feeds the receive point.
bool Feeds(const cAudioSendPoint* send, const cAudioReceivePoint* receive)
{
    // The const_cast just matches the list's element type for the comparison; neither point is
    // changed.
    return send != nullptr && receive != nullptr && send->GetReceivePoints().contains(const_cast<cAudioReceivePoint*>(receive));
}
} // namespace

cQuickOutputMatrix::cQuickOutputMatrix(QQuickItem* parent)
    : cQuickSocketColumnMatrix(OUTPUT_PATCHING_MATRIX, parent)
{
    setObjectName(QStringLiteral("QuickOutputMatrix"));
    // Tab ids are the positions in kChannelTabs: 0 for the mix outputs up to 3 for the PAFL
    // outputs.
    int tab = 0;
    for (ePatchScreenGroupings group : kChannelTabs)
    {
        mChannelTabs.insert(tab++, group);
    }
    InitChannelTabModel();
    InitOutputSocketTabs();
}

cQuickOutputMatrix::~cQuickOutputMatrix()
{
    // The cells go back to the pool while the base class's maps that track them still exist.
    DestroyCells();
}

// ---------------------------------------------------------------- lookups

cIORow* cQuickOutputMatrix::lookupSocketAssignment(cSocket* Socket) const
{
    if (Socket == nullptr)
    {
        return nullptr;
    }
    switch (Socket->GetAudioPointParentType())
    {
    case AUDIO_POINT_PARENT_PAFL:
    {
        const cPatchingMatrixRowHeaderRegion* const header = RowHeaderRegion(PATCH_GROUP_PAFL_OUT);
        return header != nullptr ? header->RowFromData(static_cast<QObject*>(Socket->GetPAFLObject())) : nullptr;
    }
    case AUDIO_POINT_PARENT_FX_UNIT:
    {
        const cFXUnit* const unit = Socket->GetFXUnit();
        cAudioSendReceivePointManager* const patching = Patching();
        const cPatchingMatrixRowHeaderRegion* const header = RowHeaderRegion(PATCH_GROUP_RACK_FX);
        if (unit == nullptr || patching == nullptr || header == nullptr)
        {
            return nullptr;
        }
        const cAudioReceivePoint* const receive = Socket->GetReceivePoint();
        // The socket knows its FX unit but not which output feeds it, so both send points are
        // tried. For unit 3 these are numbers 6 and 7; if 7 feeds the socket, the result is row 7
        // of the rack FX header.
        for (int output = 0; output < kFXOutputs; ++output)
        {
            const int number = unit->GetIndex() * kFXOutputs + output;
            if (Feeds(patching->GetSendPoint(kRackFXSourceType, UWORD(number)), receive))
            {
                return header->RowFromRowNumber(number);
            }
        }
        return nullptr;
    }
    case AUDIO_POINT_PARENT_CHANNEL:
    {
        cChannel* const channel = Socket->GetChannel();
        if (channel == nullptr)
        {
            return nullptr;
        }
        // The strip type picks the row group, and that group's header finds the row by the channel
        // object. A type whose group has no header ends in a trace and a null row, which
        // PlaceCell() turns into a hidden cell.
        const cPatchingMatrixRowHeaderRegion* const header =
            RowHeaderRegion(cIORow::GetOutputPatchSourceType(channel->GetChannelStripType()));
        if (header == nullptr)
        {
            DEBUG_ERR_TRACE("lookupSocketAssignment failed for %s, assignment was: %s",
                            Socket->GetName().toLocal8Bit().constData(),
                            channel->GetChannelTypeShortName().toLocal8Bit().constData());
            return nullptr;
        }
        return header->RowFromData(channel);
    }
    // Other kinds of source, such as the input socket of a tie line, have no row in this matrix.
    default:
        return nullptr;
    }
}

cSocket* cQuickOutputMatrix::lookupRowAssignment(cIORow*) const
{
    // A source may feed many sockets: no one socket answers for a row.
    return nullptr;
}

cSocket* cQuickOutputMatrix::lookupChannelAssignment(cChannel*) const
{
    // Null for the same reason as for a row: one channel may feed several output sockets.
    return nullptr;
}

bool cQuickOutputMatrix::CrosspointAssigned(cIORow* row, cSocket* socket) const
{
    if (row == nullptr || socket == nullptr)
    {
        return false;
    }
    // Tests one crosspoint from the socket's side, without searching the rows: the kind of source
    // that feeds the socket decides what the row is compared with.
    switch (socket->GetAudioPointParentType())
    {
    case AUDIO_POINT_PARENT_PAFL:
        return row->raw() == static_cast<QObject*>(socket->GetPAFLObject());
    case AUDIO_POINT_PARENT_FX_UNIT:
    {
        // A rack FX row is matched by send point, because the FX unit alone does not tell its two
        // outputs apart. A row of another kind fails the cast and counts as not assigned.
        const auto* const fxRow = qobject_cast<const cFXUnitIORow*>(row);
        cAudioSendReceivePointManager* const patching = Patching();
        const cAudioReceivePoint* const receive = socket->GetReceivePoint();
        if (fxRow == nullptr || patching == nullptr || receive == nullptr)
        {
            return false;
        }
        const cAudioSendPoint* const send = patching->GetSendPoint(kRackFXSourceType, UWORD(fxRow->SourceNumber()));
        return send != nullptr && receive->GetSendPoint() == send;
    }
    case AUDIO_POINT_PARENT_CHANNEL:
        return row->raw() == static_cast<QObject*>(socket->GetChannel());
    default:
        return false;
    }
}



// ---------------------------------------------------------------- patching


void cQuickOutputMatrix::assign(cIORow* Channel, cSocket* Socket, bool Assign)
{
    if (!MayPatch("assign"))
    {
        return;
    }
    if (Channel == nullptr || Socket == nullptr || !KnowsRow(Channel))
    {
        // A confirmation answered after the rows were rebuilt names a row that is gone.
        DEBUG_ERR_TRACE("cQuickOutputMatrix: assign of a row or socket the matrix does not hold");
        return;
    }
    cAudioSendReceivePointManager* const patching = Patching();
    if (patching == nullptr)
    {
        return;
    }
    // Unassigning patches the muted send point, so the row's source type and number matter only
    // when assigning. A null send point is turned down by SetOutputSource().
    cAudioSendPoint* const source = Assign ? patching->GetSendPoint(UBYTE(Channel->SourceType()),
                                                                    UWORD(Channel->SourceNumber()))
                                           : patching->GetMutedSendPoint();
    SetOutputSource(Socket, source);
}

// Common end of the three scripted calls. It does not ask MayPatch(), so the caller has to do that
// first. The location is checked before it is cast to the enum, and the index against the outputs
// at that location: with 8 outputs, 7 is the last one accepted. Without Assign, the source type
// and number are ignored.
bool cQuickOutputMatrix::PatchNumbered(uint SocketLocation, uint SocketIndex, UBYTE sourceType, UWORD sourceNumber,
                                       bool Assign)
{
    cSocketManager* const sockets = Sockets();
    cAudioSendReceivePointManager* const patching = Patching();
    if (sockets == nullptr || patching == nullptr || SocketLocation >= cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return false;
    }
    const QList<cSocket*> outputs = sockets->SocketList(cSocket::eSocketLocation(SocketLocation), cSocket::Output);
    if (outputs.isEmpty() || SocketIndex >= uint(outputs.size()))
    {
        return false;
    }
    cAudioSendPoint* const source =
        Assign ? patching->GetSendPoint(sourceType, sourceNumber) : patching->GetMutedSendPoint();
    // A source the model does not have patches nothing, and says so.
    return SetOutputSource(outputs.at(int(SocketIndex)), source);
}

bool cQuickOutputMatrix::AssignForSquish(uint ChannelType, uint ChannelIndex, uint SocketLocation, uint SocketIndex,
                                         bool Assign)
{
    if (!MayPatch("AssignForSquish"))
    {
        return false;
    }
    // The numbers are checked before they are narrowed, because a cast to UWORD would wrap 65536
    // to 0. Inputs have a tighter limit: 95 passes and 96 is refused.
    if (RefusedScriptedType(ChannelType) || (ChannelType == INPUT_CHANNEL && ChannelIndex > kHighestInputChannelIndex) ||
        ChannelIndex > 0xFFFF)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (channels == nullptr ||
        channels->GetChannel(eChannelStripType(ChannelType), UBYTE(ChannelIndex & 0xFFU)) == nullptr)
    {
        return false;
    }
    // Send points are looked up by audio source type, not by strip type, hence the translation.
    const eAudioSourceType source = cIORow::TranslateChannelStripTypeToAudioSourceType(eChannelStripType(ChannelType));
    return PatchNumbered(SocketLocation, SocketIndex, UBYTE(source), UWORD(ChannelIndex), Assign);
}

bool cQuickOutputMatrix::AssignPAFLOutForSquish(uint PAFLChannel, uint SocketLocation, uint SocketIndex, bool Assign)
{
    // The range test comes before the cast to UWORD, so a large number cannot wrap into a valid
    // one.
    if (!MayPatch("AssignPAFLOutForSquish") || PAFLChannel > kHighestPAFLChannel)
    {
        return false;
    }
    return PatchNumbered(SocketLocation, SocketIndex, kPAFLSourceType, UWORD(PAFLChannel), Assign);
}

bool cQuickOutputMatrix::AssignRackFXForSquish(uint RackFXChannel, uint SocketLocation, uint SocketIndex, bool Assign)
{
    // The number counts outputs, not units: 5 is the second output of unit 2, and the highest, 31,
    // is the second output of unit 15.
    if (!MayPatch("AssignRackFXForSquish") || RackFXChannel > kHighestRackFXChannel)
    {
        return false;
    }
    return PatchNumbered(SocketLocation, SocketIndex, kRackFXSourceType, UWORD(RackFXChannel), Assign);
}

// ---------------------------------------------------------------- cells

void cQuickOutputMatrix::PlaceCell(cIOCell* cell, cSocket* socket)
{
    // The row gives the group, and the group together with the socket's location gives the region.
    // Without a row the lookups run with PATCH_GROUP_NONE, and the test below catches a null from
    // any of the three.
    cIORow* const row = lookupSocketAssignment(socket);
    const ePatchScreenGroupings group = row != nullptr ? row->Grouping() : PATCH_GROUP_NONE;
    const cPatchingMatrixRowHeaderRegion* const header = RowHeaderRegion(group);
    cPatchingMatrixRegion* const region = CellRegion(socket->GetLocation(), group);
    if (row == nullptr || header == nullptr || region == nullptr)
    {
        // A source without a row here (a tie line, a group without a tab): no cell shows.
        cell->setParentItem(this);
        cell->setVisible(false);
        return;
    }
    // Rows are counted within the group's region, so row 3 sits three cell sizes below its top.
    // The column was set in CreateCells() and stays. The cell is shown last, once its place,
    // socket and parent are right.
    cell->setY(header->RowNumberFromRow(row) * ScreenCellSize());
    cell->setSocket(socket);
    cell->setParentItem(region);
    cell->setVisible(true);
}



