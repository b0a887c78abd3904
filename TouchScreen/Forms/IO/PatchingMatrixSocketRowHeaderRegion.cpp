/*
 * Builds the tie-line rows from the input sockets of one location, with a cell beside each row and
 * one title down the left side. CreateCells also fills a map from socket to list position, which
 * RowFromData uses to get back from a socket to its row. The map has to be rebuilt together with
 * the rows, since a stale position would lead to another row or to none.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixSocketRowHeaderRegion.h"

#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include <QQuickItem>

cPatchingMatrixSocketRowHeaderRegion::cPatchingMatrixSocketRowHeaderRegion(double cellSize,
                                                                           cSocket::eSocketLocation location,
                                                                           ePatchingMatrixType type,
                                                                           cQtIntegerSwitchDriver* vsModeDriver,
                                                                           QQuickItem* parent)
    : cPatchingMatrixRowHeaderRegion(QUrl(QString::fromLatin1(kCellUrl)), cellSize, PATCH_GROUP_SOCKET_SOURCE,
                                     location, type, vsModeDriver, parent)
{
}

cPatchingMatrixSocketRowHeaderRegion::~cPatchingMatrixSocketRowHeaderRegion() = default;

cIORow* cPatchingMatrixSocketRowHeaderRegion::RowFromData(QObject* object) const
{
    // An object that is not a socket is looked up as null. The position found counts hidden rows
    // too, as RowFromRowNumber expects.
    const auto found = mRowMap.constFind(qobject_cast<cSocket*>(object));
    return found != mRowMap.constEnd() ? RowFromRowNumber(found.value()) : nullptr;
}

int cPatchingMatrixSocketRowHeaderRegion::RowNumberFromRow(cIORow* row) const
{
    return row != nullptr ? row->SourceNumber() : -1;
}

void cPatchingMatrixSocketRowHeaderRegion::CreateCells()
{
    // Skipped after MixerConfigurationChanged, which has already moved the old cells to the kept
    // list for TakeCell.
    if (!Rows().isEmpty() || !CellsInUse().isEmpty())
    {
        DeleteRows();
        CleanupCells();
    }
    ClearRowMap();
    const bool output = MatrixType() == OUTPUT_PATCHING_MATRIX;
    const double cell = cellSize();
    SetRows(cPatchingMatrixRegion::GetChannelsForTab(PATCH_GROUP_SOCKET_SOURCE, MatrixType(), SocketLocation()));
    int visibleRows = 0;
    for (int index = 0; index < Rows().size(); ++index)
    {
        cIORow* const row = Rows().at(index);
        // Stores the list position, not the visible row: the two part after the first hidden row.
        mRowMap.insert(qobject_cast<cSocket*>(row->raw()), index);
        // The cell starts one cell in, leaving the first of the three columns to the title.
        QQuickItem* const item = TakeCell({{"output", output},
                                             {"backend", QVariant::fromValue<QObject*>(row->raw())},
                                             {"row", visibleRows},
                                             {"x", cell},
                                             {"y", visibleRows * cell}},
                                            this, true);
        if (item != nullptr)
        {
            AddCell(item);
        }
        // Off the output matrix a hidden row takes no height: for visible, hidden, visible at a
        // cell size of 40 the y values are 0, 40 and 40, and the total is 2 rows.
        if (row->Visible() || output)
        {
            ++visibleRows;
        }
    }
    QString title = cSocket::GetLocationName(SocketLocation());
    // The USB location's name is used as it is, without the suffix.
    if (SocketLocation() != cSocket::LOC_USB)
    {
        title += QStringLiteral(" Inputs");
    }
    // Made after the loop because its height is the final count of visible rows.
    if (QQuickItem* const titleItem = TakeTitle(QUrl(QString::fromLatin1(kTitleUrl)),
                                                 {{"titleText", title}, {"heightInCells", visibleRows},
                                                  {"x", 0.0}, {"y", 0.0}}))
    {
        AddTitle(titleItem);
    }
    setSize(QSizeF(kWidthInCells * cell, visibleRows * cell));
}
