/*
 * Holds what header regions share: the active and alternate-colour flags, the title suffixes and a
 * pool of cells. A cell goes from CreateCell to the derived class, which keeps track of it and
 * hands it back through ReleaseCells; a later CreateCell reuses it before asking the factory for a
 * new one.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixHeaderRegion.h"

#include <QQuickItem>

cPatchingMatrixHeaderRegion::cPatchingMatrixHeaderRegion(const QUrl& cellUrl, double cellSize,
                                                         ePatchingMatrixType type,
                                                         cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent)
    : cSubSurface(cellSize, type, vsModeDriver, parent), mFactory(this), mCellUrl(cellUrl)
{
}

cPatchingMatrixHeaderRegion::~cPatchingMatrixHeaderRegion()
{
    // The pooled cells are the region's children and would go with it; later is safer for QML
    // that may still hold them this turn.
    for (QQuickItem* cell : qAsConst(mPool))
    {
        // Detached first, because the QObject destructor deletes its children at once and would
        // not wait for deleteLater.
        cell->setParent(nullptr);
        cell->deleteLater();
    }
}

QString cPatchingMatrixHeaderRegion::SocketLocationSuffix(ePatchingMatrixType type)
{
    switch (type)
    {
    case INPUT_PATCHING_MATRIX:
        return QStringLiteral(" Inputs");
    case OUTPUT_PATCHING_MATRIX:
    case TIE_LINE_PATCHING_MATRIX:
        return QStringLiteral(" Outputs");
    default:
        return QString();
    }
}

void cPatchingMatrixHeaderRegion::setActive(bool active)
{
    if (active == mActive)
    {
        return;
    }
    // Set before the signal goes out, so slots run with the new state already in place.
    mActive = active;
    emit ActiveChanged(active);
}

void cPatchingMatrixHeaderRegion::setAlternateColour(bool alternate)
{
    if (alternate == mAlternateColour)
    {
        return;
    }
    mAlternateColour = alternate;
    emit alternateColourChanged(alternate);
}

QQuickItem* cPatchingMatrixHeaderRegion::CreateCell(const cIOQmlItemFactory::tProperties& properties,
                                                    QQuickItem* parent, bool visible)
{
    cIOQmlItemFactory::tProperties all;
    all.append({"cellSize", cellSize()});
    all.append(properties);
    if (!mPool.isEmpty())
    {
        // The cell still has the backend and position of its last use, so the whole property set
        // is applied again.
        QQuickItem* const cell = mPool.takeLast();
        cIOQmlItemFactory::Apply(cell, all, parent, visible);
        return cell;
    }
    return mFactory.Create(mCellUrl, all, parent, visible);
}

void cPatchingMatrixHeaderRegion::ReleaseCells(const QList<QQuickItem*>& cells)
{
    for (QQuickItem* cell : cells)
    {
        if (cell == nullptr)
        {
            continue;
        }
        cell->setVisible(false);
        cell->setParentItem(this);
        // A cell must be released only once per use: pooled twice, it would be handed out for two
        // headers.
        mPool.append(cell);
    }
}

// Goes past the pool, as pooled cells are made from mCellUrl and this item may have another URL.
QQuickItem* cPatchingMatrixHeaderRegion::CreateItem(const QUrl& url, const cIOQmlItemFactory::tProperties& properties)
{
    cIOQmlItemFactory::tProperties all;
    all.append({"cellSize", cellSize()});
    all.append(properties);
    return mFactory.Create(url, all, this, true);
}
