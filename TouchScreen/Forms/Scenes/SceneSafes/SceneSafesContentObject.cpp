/*
 * Turns the spans of two root headers into content sizes, the column root giving the width and the
 * row root the height. The setters move a rowCountChanged connection from the old root to the new,
 * so a change in span goes straight out as a size change.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesContentObject.h"

#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

namespace
{
// The header band, in cells at zoom 1.
constexpr double kHeaderCells = 4.0;
} // namespace

cSceneSafesContentObject::cSceneSafesContentObject(QObject* parent) : cZoomedContentObject(parent) {}

cSceneSafesContentObject::~cSceneSafesContentObject() = default;

double cSceneSafesContentObject::Extent(const cSceneSafeHeader* root, double zoom)
{
    const double lines = root != nullptr ? double(root->rowCount()) : 0.0;
    // The band stands outside the zoom factor: 10 lines at zoom 2 give 4 + 2 * 11 = 26 cell sizes,
    // no root gives 6.
    return double(cIOScreenCellSize::mIOScreenCellSize) * (kHeaderCells + zoom * (lines + 1.0));
}

double cSceneSafesContentObject::contentWidth(double zoom) const
{
    return Extent(mRootColumn.data(), zoom);
}

double cSceneSafesContentObject::contentHeight(double zoom) const
{
    return Extent(mRootRow.data(), zoom);
}

void cSceneSafesContentObject::setRootColumn(cSceneSafeHeader* header)
{
    if (header == mRootColumn.data())
    {
        return;
    }
    if (!mRootColumn.isNull())
    {
        // Otherwise the replaced root, if still alive, would go on announcing width changes.
        disconnect(mRootColumn.data(), nullptr, this, nullptr);
    }
    mRootColumn = header;
    if (header != nullptr)
    {
        connect(header, &cSceneSafeHeader::rowCountChanged, this, &cZoomedContentObject::contentWidthChanged);
    }
    emit rootColumnChanged(header);
}

void cSceneSafesContentObject::setRootRow(cSceneSafeHeader* header)
{
    if (header == mRootRow.data())
    {
        return;
    }
    if (!mRootRow.isNull())
    {
        disconnect(mRootRow.data(), nullptr, this, nullptr);
    }
    mRootRow = header;
    if (header != nullptr)
    {
        connect(header, &cSceneSafeHeader::rowCountChanged, this, &cZoomedContentObject::contentHeightChanged);
    }
    emit rootRowChanged(header);
}
