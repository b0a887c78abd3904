#pragma once

// The base of a patch matrix's row headers: the rows of one row group, which it builds and owns,
// and one header cell per row. A configuration change that can alter the group's rows rebuilds
// them: an input configuration change keeps the cells in the pool for the rebuild; a mixer
// configuration change hands the cells and titles in use to the rebuild in their order (the row at
// a position keeps its item, so that an unchanged row draws nothing new), makes only the extra
// ones and deletes the surplus (a cell is either kept, pooled or deleted, never two of them). GUI
// thread only; made and owned by the matrix's row header surface.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Forms/IO/PatchingMatrixHeaderRegion.h"

#include <QList>
#include <QPointer>

class cIORow;

class cPatchingMatrixRowHeaderRegion : public cPatchingMatrixHeaderRegion
{
    Q_OBJECT
    Q_PROPERTY(ePatchScreenGroupings channelType READ channelType CONSTANT)
public:
    static constexpr const char* kTitleUrl = "qrc:/Forms/IO/ChannelGroupHeader.qml";

    cPatchingMatrixRowHeaderRegion(const QUrl& cellUrl, double cellSize, ePatchScreenGroupings grouping,
                                   cSocket::eSocketLocation location, ePatchingMatrixType type,
                                   cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixRowHeaderRegion() override;

    virtual ePatchScreenGroupings channelType() const { return mGrouping; }
    // The row at a position of the region's row list; null outside it.
    virtual cIORow* RowFromRowNumber(int row) const;
    // The row that wraps the object; null when none does.
    virtual cIORow* RowFromData(QObject* object) const = 0;
    virtual int RowNumberFromRow(cIORow* row) const = 0;
    virtual void ClearRowMap() = 0;

    cSocket::eSocketLocation SocketLocation() const { return mLocation; }
    int RowCount() const { return mRows.size(); }
    const QList<cIORow*>& Rows() const { return mRows; }
    // The cells in use; those a build left for the region's first showing are made first.
    const QList<QQuickItem*>& CellsInUse() const;

public slots:
    void CleanupCells() override;
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

protected:
    // The rows built for the next cells; the old ones must be gone first.
    void SetRows(QList<cIORow*> rows) { mRows = std::move(rows); }
    void AddCell(QQuickItem* cell) { mCells.append(cell); }
    void AddTitle(QQuickItem* title) { mTitles.append(title); }
    // The next cell or title kept from before a mixer configuration change, the properties set, or
    // a new one as CreateCell and CreateItem make it; null when none can be made (traced).
    QQuickItem* TakeCell(const cIOQmlItemFactory::tProperties& properties, QQuickItem* parent, bool visible);
    QQuickItem* TakeTitle(const QUrl& url, const cIOQmlItemFactory::tProperties& properties);
    void DeleteRows();
    void DeleteCellsInUse();
    // A build of a region neither shown nor active leaves its cells to MakeCells, called once it
    // turns active or shown (or its cells are asked for): a matrix makes a header for every group
    // and shows one. A rebuild that keeps cells for its new rows makes them at once. A build
    // starts with CancelPendingCells.
    void DeferCells();
    void CancelPendingCells() { mCellsPending = false; }
    virtual void MakeCells() {}
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void MakePendingCells();

    bool mCellsPending = false;
    const ePatchScreenGroupings mGrouping;
    const cSocket::eSocketLocation mLocation;
    QList<cIORow*> mRows;
    QList<QQuickItem*> mCells;
    QList<QPointer<QQuickItem>> mTitles;
    // The items of the last build offered to a rebuild after a mixer configuration change.
    QList<QQuickItem*> mKeptCells;
    QList<QPointer<QQuickItem>> mKeptTitles;
};
