#pragma once

// A cell of one safes family, over the family's column enumeration C and row
// enumeration R: the cell of one column header and one row header of the
// family's trees, which it holds weakly. It leaves both headers' children
// when it goes, or when its builder keeps it aside for later. Made by the cell builder (SceneSafeCellBuilder.h); GUI thread
// only; owned by its safes model.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeaderImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeaderImpl.h"

#include <QPointer>

template <class C, class R>
class cSceneSafeCellImpl : public cSceneSafeCell
{
public:
    typedef cSceneSafeColumnHeaderImpl<C> tColumnHeader;
    typedef cSceneSafeRowHeaderImpl<R> tRowHeader;

    // A leaf cell.
    cSceneSafeCellImpl(tColumnHeader* column, tRowHeader* row, bool exists, QObject* parent)
        : cSceneSafeCell(exists, parent), mColumnHeader(column), mRowHeader(row)
    {
    }
    // A group cell.
    cSceneSafeCellImpl(tColumnHeader* column, tRowHeader* row, const NodeList& children, eOrientation orientation,
                       QObject* parent)
        : cSceneSafeCell(children, orientation, parent), mColumnHeader(column), mRowHeader(row)
    {
    }
    ~cSceneSafeCellImpl() override
    {
        if (mColumnHeader)
        {
            mColumnHeader->removeChild(this);
        }
        if (mRowHeader)
        {
            mRowHeader->removeChild(this);
        }
        mColumnHeader.clear();
        mRowHeader.clear();
    }

    // Kept aside by its builder, which lays its headers' lists of cells anew: out of every link, no
    // All cell.
    void Park()
    {
        mColumnHeader.clear();
        mRowHeader.clear();
        Detach();
        ClearAllCell();
    }
    // Taken back as the cell of two headers, as a cell made anew would be (a leaf cell when children
    // is empty).
    void Reuse(tColumnHeader* column, tRowHeader* row, bool exists, const NodeList& children,
               eOrientation orientation)
    {
        mColumnHeader = column;
        mRowHeader = row;
        Reset(children.isEmpty() ? exists : true, children, orientation);
    }

    tColumnHeader* columnHeader() const override { return mColumnHeader.data(); }
    tRowHeader* rowHeader() const override { return mRowHeader.data(); }
    // A cell whose header is gone is not drawn.
    bool rowVisible() const override { return GetExists() && mRowHeader && mRowHeader->cellsVisible(); }
    bool columnVisible() const override { return GetExists() && mColumnHeader && mColumnHeader->cellsVisible(); }

private:
    QPointer<tColumnHeader> mColumnHeader;
    QPointer<tRowHeader> mRowHeader;
};
