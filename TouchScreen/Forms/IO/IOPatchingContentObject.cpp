/*
 * Reports the zoomed size of a patch matrix plus its header strips, and signals when a part of
 * that size changes. The matrix's implicit-size signals are forwarded straight to the base class's
 * content-size signals, while the header setters emit them directly.
 */
#include "TouchScreen/Forms/IO/IOPatchingContentObject.h"

#include "TouchScreen/Forms/IO/QuickMatrix.h"

cIOPatchingContentObject::cIOPatchingContentObject(QObject* parent) : cZoomedContentObject(parent) {}

cIOPatchingContentObject::~cIOPatchingContentObject() = default;

double cIOPatchingContentObject::contentWidth(double zoom) const
{
    if (mMatrix.isNull())
    {
        return 0.0;
    }
    // Headers are counted in cells and scaled with the matrix: an implicit width of 400, a header
    // of 3 cells of 20 and a zoom of 2 give (400 + 60) * 2 = 920.
    return (mMatrix->implicitWidth() + mRowHeaderWidth * mMatrix->cellSize()) * zoom;
}

double cIOPatchingContentObject::contentHeight(double zoom) const
{
    if (mMatrix.isNull())
    {
        return 0.0;
    }
    return (mMatrix->implicitHeight() + mColumnHeaderHeight * mMatrix->cellSize()) * zoom;
}

void cIOPatchingContentObject::setContentMatrix(cQuickMatrix* matrix)
{
    if (matrix == mMatrix)
    {
        return;
    }
    if (!mMatrix.isNull())
    {
        // Drops every connection from the old matrix to this object, so its later resizes no
        // longer count here.
        mMatrix->disconnect(this);
    }
    mMatrix = matrix;
    if (matrix != nullptr)
    {
        connect(matrix, &QQuickItem::implicitWidthChanged, this, &cZoomedContentObject::contentWidthChanged);
        connect(matrix, &QQuickItem::implicitHeightChanged, this, &cZoomedContentObject::contentHeightChanged);
    }
    emit contentMatrixChanged();
}

void cIOPatchingContentObject::setColumnHeaderHeight(int height)
{
    if (height == mColumnHeaderHeight)
    {
        return;
    }
    mColumnHeaderHeight = height;
    emit columnHeaderHeightChanged();
    // The header is part of the content height, so both signals are due.
    emit contentHeightChanged();
}

void cIOPatchingContentObject::setRowHeaderWidth(int width)
{
    if (width == mRowHeaderWidth)
    {
        return;
    }
    mRowHeaderWidth = width;
    emit rowHeaderWidthChanged();
    emit contentWidthChanged();
}
