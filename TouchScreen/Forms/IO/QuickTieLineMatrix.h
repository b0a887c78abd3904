#pragma once

// The patch matrix of the I/O page's "Tie Lines" tab: input sockets of five locations as rows
// against the output sockets of six, an output socket fed straight from an input socket's send
// point. An output socket has one source, so there is one cell per output socket, on the row of the
// input socket that feeds it, moved whenever the socket reports SocketAudioChanged. Its row groups
// are socket locations, so it keeps its own row tabs, row header regions and cell-region maps and
// overrides every operation of the base on the row side. Made by "TieLinePatchingMatrix.qml" as
// "TieLineMatrix"; GUI thread only; the row header regions own their rows, the socket manager the
// sockets; the cell regions are released by the base.
#include "TouchScreen/Forms/IO/PatchingMatrixSocketRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/QuickSocketColumnMatrix.h"

#include <QList>
#include <QMap>
#include <QPointer>

class cQuickTieLineMatrix : public cQuickSocketColumnMatrix
{
    Q_OBJECT
public:
    explicit cQuickTieLineMatrix(QQuickItem* parent = nullptr);
    ~cQuickTieLineMatrix() override;

    bool CrosspointAssigned(cIORow* row, cSocket* socket) const override;
    cIORow* RowToChannel(int row) const override;
    // The tab ids of the row tabs, in order.
    QList<int> channelTypesData() const { return mRowTabs.keys(); }
    const QMap<int, cSocket::eSocketLocation>& RowTabs() const { return mRowTabs; }
    cPatchingMatrixSocketRowHeaderRegion* SocketRowHeaderRegion(cSocket::eSocketLocation location) const
    {
        return mRowHeaders.value(location, nullptr);
    }
    // The cell region of (input location, output location).
    cPatchingMatrixRegion* TieLineRegion(cSocket::eSocketLocation rowLocation,
                                         cSocket::eSocketLocation columnLocation) const
    {
        return mRegionsByRow.value(rowLocation).value(columnLocation, nullptr);
    }

public slots:
    cIORow* lookupSocketAssignment(cSocket* Socket) const;
    cSocket* lookupRowAssignment(cIORow* Row) const override;
    cSocket* lookupChannelAssignment(cChannel* Channel) const override;
    void assign(cIORow* Channel, cSocket* Socket, bool Assign) override;
    // For automating the user interface: tie the input socket at a position of its location to the
    // output socket at a position of its own; false for an index outside its list, nothing changed.
    bool AssignForSquish(uint InputSocketLocation, uint InputSocketIndex, uint OutputSocketLocation,
                         uint OutputSocketIndex, bool Assign);
    void socketLocationTabActivated(int Location, bool Active, bool NoRelayout) override;
    void socketLocationTabActivated(int Location, bool Active) { socketLocationTabActivated(Location, Active, false); }
    void channelTypeTabActivated(int TabIndex, bool Active, bool NoRelayout) override;
    void channelTypeTabActivated(int TabIndex, bool Active) { channelTypeTabActivated(TabIndex, Active, false); }
    void relayoutSubRegionsHorizontally() override;
    void relayoutSubRegionsVertically() override;
    void radioModeChangedSlot(bool RadioMode) override;

protected:
    void InitChannelTabModel() override;
    void CreateChannelHeaders() override;
    void CreateSubSurfaces() override;
    bool KnowsRow(const cIORow* row) const override;
    void PlaceCell(cIOCell* cell, cSocket* socket) override;

private:
    // The input socket a row stands for; null for another kind of row.
    static cSocket* InputSocketOf(const cIORow* row);
    // Fades the regions of one location of one side by both sides' headers.
    void FadeRegions(const QMap<cSocket::eSocketLocation, cPatchingMatrixRegion*>& regions, bool active, bool byRow);

    QMap<int, cSocket::eSocketLocation> mRowTabs;
    QMap<cSocket::eSocketLocation, QMap<cSocket::eSocketLocation, cPatchingMatrixRegion*>> mRegionsByColumn;
    QMap<cSocket::eSocketLocation, QMap<cSocket::eSocketLocation, cPatchingMatrixRegion*>> mRegionsByRow;
    // Owned by the row header surface, which the page may destroy before the matrix.
    QMap<cSocket::eSocketLocation, QPointer<cPatchingMatrixSocketRowHeaderRegion>> mRowHeaders;
};
