/*
 * Shows the sockets of one location as a row of header cells under a title. CreateCells loads the
 * socket list, makes the title and sets the size, but leaves the cells pending until the region is
 * visible, turns active or headerItem asks for one; whichever comes first runs MakeCells. A
 * socket's column is its index in the loaded list. CleanupCells returns the cells to the base
 * class's pool, from which the next build takes them first.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"

#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <QQuickItem>

// This constructor sets no location, so CreateCells finds no sockets until setSocketLocation has
// been called.
cPatchingMatrixColumnHeaderRegion::cPatchingMatrixColumnHeaderRegion(const QUrl& cellUrl, ePatchingMatrixType type,
                                                                     cQtIntegerSwitchDriver* vsModeDriver,
                                                                     QQuickItem* parent, double cellSize)
    : cPatchingMatrixHeaderRegion(cellUrl, cellSize, type, vsModeDriver, parent)
{
    connect(this, &cPatchingMatrixHeaderRegion::ActiveChanged, this, [this](bool active) {
        if (active && mCellsPending)
        {
            MakeCells();
        }
    });
}

cPatchingMatrixColumnHeaderRegion::cPatchingMatrixColumnHeaderRegion(double cellSize, cSocket::eSocketLocation location,
                                                                     ePatchingMatrixType type,
                                                                     cQtIntegerSwitchDriver* vsModeDriver,
                                                                     QQuickItem* parent)
    : cPatchingMatrixHeaderRegion(QUrl(QString::fromLatin1(kCellUrl)), cellSize, type, vsModeDriver, parent),
      mLocation(location)
{
    connect(this, &cPatchingMatrixHeaderRegion::ActiveChanged, this, [this](bool active) {
        if (active && mCellsPending)
        {
            MakeCells();
        }
    });
}

cPatchingMatrixColumnHeaderRegion::~cPatchingMatrixColumnHeaderRegion()
{
    // Done here because the cell map is gone by the time the base destructor runs; that one then
    // disposes of the pooled cells.
    CleanupCells();
}

void cPatchingMatrixColumnHeaderRegion::setSocketLocation(cSocket::eSocketLocation location)
{
    if (location == mLocation)
    {
        return;
    }
    mLocation = location;
    emit socketLocationChanged(location);
}

cSocket::eDirection cPatchingMatrixColumnHeaderRegion::ColumnDirection(ePatchingMatrixType type)
{
    return type == OUTPUT_PATCHING_MATRIX || type == TIE_LINE_PATCHING_MATRIX ? cSocket::Output : cSocket::Input;
}

void cPatchingMatrixColumnHeaderRegion::LoadSockets()
{
    mSockets.clear();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    if (sockets == nullptr || mLocation >= cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return;
    }
    for (cSocket* socket : sockets->SocketList(mLocation, ColumnDirection(MatrixType())))
    {
        mSockets.append(socket);
    }
}

cSocket* cPatchingMatrixColumnHeaderRegion::SocketAt(int column) const
{
    // An entry whose socket was destroyed reads null too, but keeps its column, so the others do
    // not shift.
    return column >= 0 && column < mSockets.size() ? mSockets.at(column).data() : nullptr;
}

cSocket* cPatchingMatrixColumnHeaderRegion::PairLeftSocket(const cSocket* socket) const
{
    if (socket == nullptr)
    {
        return nullptr;
    }
    for (int column = 0; column < mSockets.size(); ++column)
    {
        if (mSockets.at(column) == socket)
        {
            // Column 3 gives the socket of column 2, and column 0 asks for -1, which SocketAt
            // answers with null. Whether the two really form a stereo pair is not checked, so the
            // caller must pass a right socket.
            return SocketAt(column - 1);
        }
    }
    return nullptr;
}

QQuickItem* cPatchingMatrixColumnHeaderRegion::headerItem(cSocket* socket) const
{
    if (mCellsPending)
    {
        const_cast<cPatchingMatrixColumnHeaderRegion*>(this)->MakeCells();
    }
    return mCells.value(socket, nullptr);
}

void cPatchingMatrixColumnHeaderRegion::CreateCells()
{
    // Clean-up comes first because it clears mCellsPending, which has to be set after it; the
    // sockets must be loaded before MakeCells walks them.
    CleanupCells();
    LoadSockets();
    mCellsPending = true;
    if (Active() || isVisible())
    {
        MakeCells();
    }
    const double cell = cellSize();
    QString title = cSocket::GetLocationName(mLocation);
    if (mLocation != cSocket::LOC_USB)
    {
        title += SocketLocationSuffix(MatrixType());
    }
    mTitle = CreateItem(QUrl(QString::fromLatin1(kTitleUrl)),
                        {{"titleText", title}, {"widthInCells", SocketCount()}, {"x", 0.0}, {"y", 0.0}});
    // 16 sockets at a cell size of 20 give 320 by 40: one row for the title, one for the cells.
    setSize(QSizeF(SocketCount() * cell, 2 * cell));
}

void cPatchingMatrixColumnHeaderRegion::itemChange(ItemChange change, const ItemChangeData& value)
{
    cPatchingMatrixHeaderRegion::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && mCellsPending)
    {
        MakeCells();
    }
}

void cPatchingMatrixColumnHeaderRegion::MakeCells()
{
    // Cleared before the loop, so a headerItem call made while cells are being created does not
    // start a second set.
    mCellsPending = false;
    const double cell = cellSize();
    for (int column = 0; column < mSockets.size(); ++column)
    {
        cSocket* const socket = mSockets.at(column);
        cIOQmlItemFactory::tProperties properties{
            {"backend", QVariant::fromValue<QObject*>(socket)},
            {"column", column},
            {"x", column * cell},
            {"y", cell},
        };
        if (MatrixType() == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX)
        {
            properties.append({"virtual", true});
        }
        if (QQuickItem* const item = CreateCell(properties, this, true))
        {
            mCells.insert(socket, item);
        }
    }
}

void cPatchingMatrixColumnHeaderRegion::CleanupCells()
{
    mCellsPending = false;
    ReleaseCells(mCells.values());
    mCells.clear();
    // A rebuild makes its own title: the old one would stay on top of it.
    if (mTitle != nullptr)
    {
        // Hidden at once, since deleteLater would leave it showing until control returns to the
        // event loop.
        mTitle->setVisible(false);
        mTitle->deleteLater();
        mTitle = nullptr;
    }
}
