#pragma once

// The column header of one socket location of a patch matrix: a title row with the location's
// name and one header cell per socket (the location's inputs for the input and virtual
// sound-check matrices, its outputs for the others). GUI thread only; made and owned by the
// matrix, the sockets by the socket manager, which outlives it.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Forms/IO/PatchingMatrixHeaderRegion.h"

#include <QHash>
#include <QPointer>

class cPatchingMatrixColumnHeaderRegion : public cPatchingMatrixHeaderRegion
{
    Q_OBJECT
    Q_PROPERTY(cSocket::eSocketLocation socketLocation READ socketLocation WRITE setSocketLocation NOTIFY
                   socketLocationChanged)
public:
    static constexpr const char* kCellUrl = "qrc:/Forms/IO/ColumnHeaderCell.qml";
    static constexpr const char* kTitleUrl = "qrc:/Forms/IO/GroupHeader.qml";

    cPatchingMatrixColumnHeaderRegion(const QUrl& cellUrl, ePatchingMatrixType type,
                                      cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent, double cellSize);
    cPatchingMatrixColumnHeaderRegion(double cellSize, cSocket::eSocketLocation location, ePatchingMatrixType type,
                                      cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixColumnHeaderRegion() override;

    cSocket::eSocketLocation socketLocation() const { return mLocation; }
    void setSocketLocation(cSocket::eSocketLocation location);
    int SocketCount() const { return mSockets.size(); }
    // The socket of a column of the region; null outside 0 to SocketCount() - 1.
    cSocket* SocketAt(int column) const;
    // The left socket of the stereo pair whose right socket this is: the one before it in the
    // location; null when there is none (the first socket, or one not in this region).
    cSocket* PairLeftSocket(const cSocket* socket) const;
    // The direction of the sockets a matrix of the type shows as columns.
    static cSocket::eDirection ColumnDirection(ePatchingMatrixType type);

public slots:
    QQuickItem* headerItem(cSocket* socket) const;
    void CleanupCells() override;
    void CreateCells() override;

signals:
    void socketLocationChanged(cSocket::eSocketLocation location);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void LoadSockets();
    // The socket cells, made as the region is first shown (or asked for one): a matrix holds a
    // region per location and shows one or a few.
    void MakeCells();

    cSocket::eSocketLocation mLocation = cSocket::NUMBER_OF_SOCKET_LOCATIONS;
    QList<QPointer<cSocket>> mSockets;
    QHash<const cSocket*, QQuickItem*> mCells;
    QPointer<QQuickItem> mTitle;
    bool mCellsPending = false;
};
