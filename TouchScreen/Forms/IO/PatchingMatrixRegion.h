#pragma once

// The cell region of one socket location and one row group of a patch matrix: as wide as the
// location has sockets and as high as the group has rows, covered by one tiled item of empty cells
// on which the matrix lays its crosspoint cells. It also knows which rows each group holds for
// each kind of matrix. GUI thread only; made and owned by the matrix; the models it reads belong
// to the UI manager holder and outlive it.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Forms/IO/IOQmlItemFactory.h"
#include "TouchScreen/Forms/IO/SubSurface.h"

#include <QList>
#include <QPointer>

class cIORow;

class cPatchingMatrixRegion : public cSubSurface
{
    Q_OBJECT
    Q_PROPERTY(cSocket::eSocketLocation socketLocation READ socketLocation CONSTANT)
    Q_PROPERTY(ePatchScreenGroupings channelType READ channelType CONSTANT)
public:
    static constexpr const char* kCellRegionUrl = "qrc:/Forms/IO/CellRegion.qml";
    // The rows of the output matrix's PAFL group besides the PAFL legs: the monitor channels.
    static constexpr int kMonitorRows = 3;
    static constexpr int kRackFXRows = 24;
    static constexpr int kPAFLObjects = 56;

    cPatchingMatrixRegion(double cellSize, cSocket::eSocketLocation location, ePatchScreenGroupings grouping,
                          ePatchingMatrixType type, cQtIntegerSwitchDriver* vsModeDriver,
                          cSocket::eSocketLocation rowLocation);

    cSocket::eSocketLocation socketLocation() const { return mLocation; }
    ePatchScreenGroupings channelType() const { return mGrouping; }
    cSocket::eSocketLocation RowLocation() const { return mRowLocation; }

    // New rows of the group, which the caller owns; none for the groups a matrix has no rows in.
    static QList<cIORow*> GetChannelsForTab(ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                            cSocket::eSocketLocation location);
    // How many rows the group has, counted without making them.
    static int GetRowCountForTab(ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                 cSocket::eSocketLocation location);

    int GetSocketCount() const;
    int GetRowCount() const;
    void UpdateSize();
    void CreateCells();
    QQuickItem* Background() const { return mBackground; }

public slots:
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

private:
    const cSocket::eSocketLocation mLocation;
    const ePatchScreenGroupings mGrouping;
    const cSocket::eSocketLocation mRowLocation;
    cIOQmlItemFactory mFactory;
    QPointer<QQuickItem> mBackground;
};
