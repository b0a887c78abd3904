/*
 * Patches input sockets straight to output sockets, with input locations as the row tabs. It
 * builds its own row headers and a grid of regions, one for each pair of output and input
 * location, found by column and by row. A tab change sets the header's state, fades the regions
 * along it and lays out the matrix again; a region shows while both of its headers are active.
 * Patching goes through SetOutputSource(), and the socket's signal then has PlaceCell() move the
 * cell.
 */
#include "TouchScreen/Forms/IO/QuickTieLineMatrix.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixSocketRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"

namespace
{
// The input locations of the rows, in tab-id order.
constexpr cSocket::eSocketLocation kRowTabs[] = {cSocket::LOC_LOCAL, cSocket::LOC_PZ, cSocket::LOC_IO_PORT_1,
                                                 cSocket::LOC_IO_PORT_2, cSocket::LOC_USB};

// A tab's header region takes the tab's state and fades in or out with it.
void ShowHeader(cPatchingMatrixHeaderRegion* header, bool active)
{
    if (header == nullptr)
    {
        return;
    }
    // The relayout and FadeRegions() read Active(), so the state is set at once and does not wait
    // for the fade to end.
    header->setActive(active);
    if (active)
    {
        header->FadeIn();
    }
    else
    {
        header->FadeOut();
    }
}
} // namespace

cQuickTieLineMatrix::cQuickTieLineMatrix(QQuickItem* parent)
    : cQuickSocketColumnMatrix(TIE_LINE_PATCHING_MATRIX, parent)
{
    setObjectName(QStringLiteral("QuickTieLineMatrix"));
    // The row tabs have to be filled before InitChannelTabModel(), which builds its entries from
    // them.
    int tab = 0;
    for (cSocket::eSocketLocation location : kRowTabs)
    {
        mRowTabs.insert(tab++, location);
    }
    InitChannelTabModel();
    InitOutputSocketTabs();
}

cQuickTieLineMatrix::~cQuickTieLineMatrix()
{
    // Placed cells are children of the regions, so they go back to the pool before the regions are
    // destroyed.
    DestroyCells();
    // The regions themselves go with the base's list; the row headers with their surface.
    mRegionsByColumn.clear();
    mRegionsByRow.clear();
    mRowHeaders.clear();
}

// ---------------------------------------------------------------- building

void cQuickTieLineMatrix::InitChannelTabModel()
{
    auto* const model = new tTabModel(nullptr, QByteArray(), QByteArray());
    // The map is walked in key order, so the index given to a tab equals its key in mRowTabs: 0
    // for LOC_LOCAL up to 4 for LOC_USB.
    int index = 0;
    for (cSocket::eSocketLocation location : qAsConst(mRowTabs))
    {
        model->append(new cTabInfo(cSocket::GetShortLocationName(location), index++, true, true, QVariant()));
    }
    SetChannelTabModel(model);
}

void cQuickTieLineMatrix::CreateChannelHeaders()
{
    for (cSocket::eSocketLocation location : qAsConst(mRowTabs))
    {
        // One header per input location, kept by location so that the tab, layout and lookup code
        // can find it. The map only borrows the header, which its surface owns.
        auto* const header =
            new cPatchingMatrixSocketRowHeaderRegion(cellSize(), location, type(), vsModeDriver(), rowHeaderSurface());
        header->setParent(rowHeaderSurface());
        header->setParentItem(rowHeaderSurface());
        header->CreateCells();
        mRowHeaders.insert(location, header);
    }
}

void cQuickTieLineMatrix::CreateSubSurfaces()
{
    // Six output locations by five input locations make 30 regions. Each is entered in both maps,
    // so that a column tab and a row tab can both reach the regions along them without a search.
    for (cSocket::eSocketLocation column : qAsConst(mSocketTabs))
    {
        for (cSocket::eSocketLocation row : qAsConst(mRowTabs))
        {
            auto* region =
                new cPatchingMatrixRegion(cellSize(), column, PATCH_GROUP_SOCKET_SOURCE, type(), vsModeDriver(), row);
            region->setParent(this);
            region->setParentItem(this);
            region->CreateCells();
            mRegionsByColumn[column].insert(row, region);
            mRegionsByRow[row].insert(column, region);
            AdoptCellRegion(region);
        }
    }
}

// ---------------------------------------------------------------- tabs and layout

void cQuickTieLineMatrix::FadeRegions(const QMap<cSocket::eSocketLocation, cPatchingMatrixRegion*>& regions,
                                      bool active, bool byRow)
{
    // Closing a tab fades out its whole line of regions. Opening one fades in just the regions
    // whose other header is active too: with one row tab open, a newly opened column tab shows one
    // region. A missing header counts as inactive.
    for (cPatchingMatrixRegion* region : regions)
    {
        // The other side's header of the region decides together with the tab's own state.
        const cPatchingMatrixHeaderRegion* other =
            byRow ? static_cast<const cPatchingMatrixHeaderRegion*>(ColumnHeaderRegion(region->socketLocation()))
                  : SocketRowHeaderRegion(region->RowLocation());
        if (active && other != nullptr && other->Active())
        {
            region->FadeIn();
        }
        else
        {
            region->FadeOut();
        }
    }
}

void cQuickTieLineMatrix::socketLocationTabActivated(int Location, bool Active, bool NoRelayout)
{
    emit socketTabChangeResponse(Location, Active);
    CancelDragAssignment();
    const cSocket::eSocketLocation location = mSocketTabs.value(Location, cSocket::eSocketLocation(0));
    ShowHeader(ColumnHeaderRegion(location), Active);
    FadeRegions(mRegionsByColumn.value(location), Active, false);
    if (NoRelayout)
    {
        return;
    }
    // In radio mode the tab that was current is closed by a nested call. Its NoRelayout makes it
    // return before this block, so the nesting stops at one level and the layout runs once, at the
    // end. The old tab has to be read before the new one is stored: going from tab 0 to 2 closes
    // 0.
    if (radioMode() && Active && Location != CurrentSocketTab())
    {
        const int previous = CurrentSocketTab();
        SetCurrentSocketTab(Location);
        socketLocationTabActivated(previous, false, true);
    }
    relayoutSubRegionsHorizontally();
}

void cQuickTieLineMatrix::channelTypeTabActivated(int TabIndex, bool Active, bool NoRelayout)
{
    // Unlike a column tab, a row tab leaves a running drag alone.
    emit channelTabChangeResponse(TabIndex, Active);
    const cSocket::eSocketLocation location = mRowTabs.value(TabIndex, cSocket::eSocketLocation(0));
    ShowHeader(SocketRowHeaderRegion(location), Active);
    FadeRegions(mRegionsByRow.value(location), Active, true);
    if (NoRelayout)
    {
        return;
    }
    // Same scheme as for the column tabs: the previous row tab is closed without a relayout, and
    // the single relayout below sees the final state of both headers.
    if (radioMode() && Active && TabIndex != CurrentChannelTab())
    {
        const int previous = CurrentChannelTab();
        SetCurrentChannelTab(TabIndex);
        channelTypeTabActivated(previous, false, true);
    }
    relayoutSubRegionsVertically();
}

void cQuickTieLineMatrix::radioModeChangedSlot(bool RadioMode)
{
    // The base keeps the value and settles the column tabs; its row-group map is empty here.
    cQuickMatrix::radioModeChangedSlot(RadioMode);
    if (!RadioMode || !Initialised())
    {
        return;
    }
    // Radio mode allows one open row tab. The first active one in tab order stays and becomes
    // current, and later ones are closed without a relayout: with tabs 1 and 3 open, 1 is kept and
    // 3 closes.
    bool found = false;
    for (auto tab = mRowTabs.cbegin(); tab != mRowTabs.cend(); ++tab)
    {
        const cPatchingMatrixSocketRowHeaderRegion* header = SocketRowHeaderRegion(tab.value());
        if (header == nullptr || !header->Active())
        {
            continue;
        }
        if (!found)
        {
            found = true;
            SetCurrentChannelTab(tab.key());
        }
        else
        {
            channelTypeTabActivated(tab.key(), false, true);
        }
    }
    // With no row tab open, the first one becomes current but is not opened.
    if (!found && !mRowTabs.isEmpty())
    {
        SetCurrentChannelTab(mRowTabs.firstKey());
    }
    relayoutSubRegionsVertically();
}

void cQuickTieLineMatrix::relayoutSubRegionsHorizontally()
{
    // Headers and their regions are moved to the running x, but only active headers advance it.
    // With an active header 100 wide, an inactive one and an active one 200 wide, they go to 0,
    // 100 and 100, and the width becomes 300.
    double x = 0.0;
    bool alternate = false;
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        cPatchingMatrixColumnHeaderRegion* header = ColumnHeaderRegion(location);
        if (header == nullptr)
        {
            continue;
        }
        header->setAlternateColour(alternate);
        header->MoveToX(x);
        for (cPatchingMatrixRegion* region : mRegionsByColumn.value(location))
        {
            region->MoveToX(x);
        }
        // The colour flips only after an active header, so the columns on show alternate even with
        // closed ones between them.
        if (header->Active())
        {
            alternate = !alternate;
            x += header->width();
        }
    }
    // The implicit width is one cell larger than the width, which covers just the open columns.
    setImplicitWidth(cellSize() + x);
    setWidth(x);
}

void cQuickTieLineMatrix::relayoutSubRegionsVertically()
{
    // The vertical counterpart: closed rows are moved to the running y as well but take no height,
    // so the open ones stand without gaps.
    double y = 0.0;
    bool alternate = false;
    for (cSocket::eSocketLocation location : qAsConst(mRowTabs))
    {
        cPatchingMatrixSocketRowHeaderRegion* header = SocketRowHeaderRegion(location);
        if (header == nullptr)
        {
            continue;
        }
        header->setAlternateColour(alternate);
        header->MoveToY(y);
        for (cPatchingMatrixRegion* region : mRegionsByRow.value(location))
        {
            region->MoveToY(y);
        }
        if (header->Active())
        {
            alternate = !alternate;
            y += header->height();
        }
    }
    setImplicitHeight(cellSize() + y);
    setHeight(y);
}

// ---------------------------------------------------------------- index mapping and lookups

cIORow* cQuickTieLineMatrix::RowToChannel(int row) const
{
    if (row < 0)
    {
        return nullptr;
    }
    // Rows are numbered through the visible headers in tab order, and hidden ones are skipped. If
    // the visible headers have 8 and 16 rows, row 10 is row 2 of the second, and row 24 is past
    // the end and gives null.
    int start = 0;
    for (cSocket::eSocketLocation location : qAsConst(mRowTabs))
    {
        const cPatchingMatrixSocketRowHeaderRegion* header = SocketRowHeaderRegion(location);
        if (header == nullptr || !header->isVisible())
        {
            continue;
        }
        const int rows = header->RowCount();
        if (row < start + rows)
        {
            return header->RowFromRowNumber(row - start);
        }
        start += rows;
    }
    return nullptr;
}

bool cQuickTieLineMatrix::KnowsRow(const cIORow* row) const
{
    // The row is searched for by pointer and is not read itself, so the answer is about the rows
    // the headers hold now.
    for (const cPatchingMatrixSocketRowHeaderRegion* header : qAsConst(mRowHeaders))
    {
        if (header != nullptr && header->Rows().contains(const_cast<cIORow*>(row)))
        {
            return true;
        }
    }
    return false;
}

cSocket* cQuickTieLineMatrix::InputSocketOf(const cIORow* row)
{
    // Null for a null row, for a row that stands for something other than a socket, and for an
    // output socket, so callers need a single test.
    auto* const socket = row != nullptr ? qobject_cast<cSocket*>(row->raw()) : nullptr;
    return socket != nullptr && socket->IsInput() ? socket : nullptr;
}

cIORow* cQuickTieLineMatrix::lookupSocketAssignment(cSocket* Socket) const
{
    // An output fed by a channel, an FX unit or a PAFL object is not a tie line and has no row
    // here.
    if (Socket == nullptr || Socket->GetAudioPointParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    cSocket* const input = Socket->GetTieLineSocket();
    // The input socket's location picks the header. A location without a row tab has none, and the
    // result is null.
    const cPatchingMatrixSocketRowHeaderRegion* const header =
        input != nullptr ? SocketRowHeaderRegion(input->GetLocation()) : nullptr;
    return header != nullptr ? header->RowFromData(input) : nullptr;
}

cSocket* cQuickTieLineMatrix::lookupRowAssignment(cIORow*) const
{
    // An input socket may feed many output sockets: no one socket answers for a row.
    return nullptr;
}

cSocket* cQuickTieLineMatrix::lookupChannelAssignment(cChannel*) const
{
    // The rows here are input sockets, so no channel has an assignment to report.
    return nullptr;
}

bool cQuickTieLineMatrix::CrosspointAssigned(cIORow* row, cSocket* socket) const
{
    const cAudioReceivePoint* const receive = socket != nullptr ? socket->GetReceivePoint() : nullptr;
    const cSocket* const input = InputSocketOf(row);
    if (receive == nullptr || input == nullptr)
    {
        return false;
    }
    // The two ends match when the output's receive point holds the very send point of the input.
    // The null test matters because two missing send points would otherwise compare as equal.
    const cAudioSendPoint* const source = receive->GetSendPoint();
    return source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_SOCKET &&
           source == input->GetSendPoint();
}


// ---------------------------------------------------------------- patching

void cQuickTieLineMatrix::assign(cIORow* Channel, cSocket* Socket, bool Assign)
{
    if (!MayPatch("assign"))
    {
        return;
    }
    cSocket* const input = InputSocketOf(Channel);
    cAudioSendReceivePointManager* const patching = Patching();
    if (input == nullptr || Socket == nullptr || !KnowsRow(Channel) || patching == nullptr)
    {
        DEBUG_ERR_TRACE("cQuickTieLineMatrix: assign of a row or socket the matrix does not hold");
        return;
    }
    // Unassigning patches the muted send point, so the input then serves just to check that the
    // row is an input socket.
    SetOutputSource(Socket, Assign ? input->GetSendPoint() : patching->GetMutedSendPoint());
}

bool cQuickTieLineMatrix::AssignForSquish(uint InputSocketLocation, uint InputSocketIndex, uint OutputSocketLocation,
                                          uint OutputSocketIndex, bool Assign)
{
    if (!MayPatch("AssignForSquish"))
    {
        return false;
    }
    cSocketManager* const sockets = Sockets();
    cAudioSendReceivePointManager* const patching = Patching();
    // The locations are checked as plain numbers before they are cast to the enum that
    // SocketList() takes.
    if (sockets == nullptr || patching == nullptr || InputSocketLocation >= cSocket::NUMBER_OF_SOCKET_LOCATIONS ||
        OutputSocketLocation >= cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return false;
    }
    const QList<cSocket*> inputs = sockets->SocketList(cSocket::eSocketLocation(InputSocketLocation), cSocket::Input);
    const QList<cSocket*> outputs =
        sockets->SocketList(cSocket::eSocketLocation(OutputSocketLocation), cSocket::Output);
    // An empty list refuses every index, since even 0 is not below its size. Both indexes are
    // checked when unassigning too, although the input is not used then.
    if (InputSocketIndex >= uint(inputs.size()) || OutputSocketIndex >= uint(outputs.size()))
    {
        return false;
    }
    cAudioSendPoint* const source =
        Assign ? inputs.at(int(InputSocketIndex))->GetSendPoint() : patching->GetMutedSendPoint();
    return SetOutputSource(outputs.at(int(OutputSocketIndex)), source);
}

// ---------------------------------------------------------------- cells

void cQuickTieLineMatrix::PlaceCell(cIOCell* cell, cSocket* socket)
{
    // A socket that is no tie line skips the lookup. The null row passes through InputSocketOf()
    // and leaves the region null, so the one test below covers a missing row, input or region.
    cIORow* const row = socket->TieLineAssigned() ? lookupSocketAssignment(socket) : nullptr;
    cSocket* const input = InputSocketOf(row);
    cPatchingMatrixRegion* const region =
        input != nullptr ? TieLineRegion(input->GetLocation(), socket->GetLocation()) : nullptr;
    if (region == nullptr)
    {
        // Fed by no socket, or by one of a location without a row tab (a virtual sound-check socket).
        cell->setParentItem(this);
        cell->setVisible(false);
        return;
    }
    // The row inside the region is the input's own index at its location, so index 4 sits four
    // cell sizes down. The column set in CreateCells() stays.
    cell->setY(input->GetSocketIndex() * ScreenCellSize());
    cell->setSocket(socket);
    // The cell carries both ends of the tie line: the output as its first socket and the input as
    // its second.
    cell->setSocket2(input);
    cell->setParentItem(region);
    cell->setVisible(true);
}



