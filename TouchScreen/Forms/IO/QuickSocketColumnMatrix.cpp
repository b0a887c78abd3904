/*
 * Keeps one cell per output socket and lets it follow the socket's patch. CreateCells() takes the
 * cells from the pool, fixes their columns, has the derived PlaceCell() choose the row and starts
 * listening to the sockets; OutputAssignmentChanged() places the same cell again on a signal.
 * SetOutputSource() is the shared way to patch and touches no cell itself. CleanupCells() gives
 * the cells back but leaves the signals connected, so a signal may arrive while its socket has no
 * cell.
 */
#include "TouchScreen/Forms/IO/QuickSocketColumnMatrix.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/IO/IOCell.h"

#include <cmath>

namespace
{
constexpr cSocket::eSocketLocation kOutputLocations[] = {cSocket::LOC_LOCAL,     cSocket::LOC_PZ,
                                                         cSocket::LOC_ZY,        cSocket::LOC_IO_PORT_1,
                                                         cSocket::LOC_IO_PORT_2, cSocket::LOC_USB};
} // namespace

cQuickSocketColumnMatrix::cQuickSocketColumnMatrix(ePatchingMatrixType type, QQuickItem* parent)
    : cQuickMatrix(type, nPermissions::OUTPUT_INSERT_FX_ROUTING, parent)
{
}

cQuickSocketColumnMatrix::~cQuickSocketColumnMatrix() = default;

void cQuickSocketColumnMatrix::InitOutputSocketTabs()
{
    // Tab ids follow kOutputLocations, from 0 for LOC_LOCAL to 5 for LOC_USB.
    int tab = 0;
    for (cSocket::eSocketLocation location : kOutputLocations)
    {
        mSocketTabs.insert(tab++, location);
    }
    InitSocketTabModel();
}

void cQuickSocketColumnMatrix::DestroyCells()
{
    // Has to be set before CleanupCells() runs, which reads it to choose between cancelPending()
    // and CancelConfirmations().
    mDestroying = true;
    CleanupCells();
}

cQuickMatrix::eDragDirection cQuickSocketColumnMatrix::OutputDirectionFromAngle(double angle)
{
    // NaN is caught here because its comparisons are false and it would otherwise fall through to
    // RIGHT. The tests below go from low to high, and a bound belongs to the lower band: -3.0
    // gives LEFT, 3.0 gives DOWN_RIGHT and 5.0 still gives RIGHT.
    if (std::isnan(angle) || angle > 5.0)
    {
        return UP_RIGHT;
    }
    if (angle <= -5.0)
    {
        return UP_LEFT;
    }
    if (angle <= -3.0)
    {
        return LEFT;
    }
    if (angle <= 0.0)
    {
        return DOWN_LEFT;
    }
    if (angle <= 3.0)
    {
        return DOWN_RIGHT;
    }
    return RIGHT;
}

cQuickMatrix::eDragDirection cQuickSocketColumnMatrix::GetDirectionFromAngle(double angle) const
{
    return OutputDirectionFromAngle(angle);
}

bool cQuickSocketColumnMatrix::SetOutputSource(cSocket* socket, cAudioSendPoint* source)
{
    cAudioSendReceivePointManager* const patching = Patching();
    if (socket == nullptr || socket->IsInput() || socket->GetReceivePoint() == nullptr)
    {
        DEBUG_ERR_TRACE("cQuickMatrix: %s is no output socket to patch",
                        socket != nullptr ? qPrintable(socket->GetName()) : "(null)");
        return false;
    }
    // The socket is known to be non-null by now, so the trace can name it.
    if (patching == nullptr || source == nullptr)
    {
        DEBUG_ERR_TRACE("cQuickMatrix: no source to patch to %s", qPrintable(socket->GetName()));
        return false;
    }
    QList<cAudioSendReceivePointManager::sASRPMTask> tasks;
    socket->AddSetOutputSourceTask(source, tasks);
    patching->PerformTasks(tasks);
    return true;
}

void cQuickSocketColumnMatrix::CreateCells()
{
    cSocketManager* const sockets = Sockets();
    if (sockets == nullptr)
    {
        return;
    }
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        const QList<cSocket*> outputs = sockets->SocketList(location, cSocket::Output);
        // The position restarts at 0 for each location, because x is relative to the location's
        // region: the third output of any location sits at two cell sizes.
        for (int k = 0; k < outputs.size(); ++k)
        {
            cSocket* const socket = outputs.at(k);
            cIOCell* const cell = CreateCell();
            cell->SetStereo(false);
            cell->setX(k * ScreenCellSize());
            PlaceCell(cell, socket);
            mCells.insert(socket, cell);
            mCellOrder.append(socket);
            // Connected once: a rebuild finds the socket's signal still connected.
            if (!mHeard.contains(socket))
            {
                // The set outlives CleanupCells(). A second connection would place the cell twice
                // for one signal.
                mHeard.insert(socket);
                connect(socket, &cSocket::SocketAudioChanged, this, &cQuickSocketColumnMatrix::OutputAssignmentChanged);
            }
        }
    }
}

void cQuickSocketColumnMatrix::CleanupCells()
{
    // The rows go with their header regions on a rebuild: nothing asked about may be patched later.
    if (mDestroying)
    {
        cancelPending();
    }
    else
    {
        CancelConfirmations();
    }
    // Back to the pool last socket first, so that the next build hands each socket the cell it had:
    // the cells then keep their sockets and places, and only their parents change.
    QList<cIOCell*> cells;
    for (auto socket = mCellOrder.crbegin(); socket != mCellOrder.crend(); ++socket)
    {
        cells.append(mCells.value(*socket));
    }
    mCells.clear();
    mCellOrder.clear();
    ReleaseCells(cells);
}

void cQuickSocketColumnMatrix::OutputAssignmentChanged()
{
    auto* const socket = qobject_cast<cSocket*>(sender());
    cIOCell* const cell = CellOf(socket);
    // Between CleanupCells() and the next CreateCells() the socket has no cell; the new cell is
    // then placed from the patch as it stands.
    if (cell == nullptr)
    {
        return;
    }
    PlaceCell(cell, socket);
}
