#pragma once

// A cell of a scene-safes grid: the node where a column header and a row
// header cross. A leaf cell (two leaf headers) stands for one safe; a group
// cell combines the cells one level down in either direction. Besides its
// column and row parent cells it tells its two headers when its values
// change. The All cell is the cell of the two root headers. Never owns its
// headers, which may go first (it then reads them as null). GUI thread
// only; owned by its safes model.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QHash>
#include <QMetaType>
#include <QString>

class cSceneSafeColumnHeader;
class cSceneSafeRowHeader;

class cSceneSafeCell : public cSceneSafeNode
{
    Q_OBJECT
public:
    // A leaf cell.
    cSceneSafeCell(bool exists, QObject* parent);
    // A group cell over children (Column: they become its QObject children and it their column parent;
    // Row: their row parent).
    cSceneSafeCell(const NodeList& children, eOrientation orientation, QObject* parent);

    bool isHeader() const override { return false; }
    // The column parent, the row parent, then the column header and the row header, each while alive.
    void informParents(void (*fn)(cSceneSafeNode*)) override;

    // Null once gone.
    virtual cSceneSafeColumnHeader* columnHeader() const = 0;
    virtual cSceneSafeRowHeader* rowHeader() const = 0;
    // Whether the grid draws and hit-tests the cell: both, and only for a cell that exists.
    virtual bool rowVisible() const = 0;
    virtual bool columnVisible() const = 0;

    bool IsAllCell() const { return mIsAllCell; }
    // Once chosen, a cell stays its model's All cell, until it is kept aside (see SceneSafeCellBuilder.h).
    void SetAllCell() { mIsAllCell = true; }
    void ClearAllCell() { mIsAllCell = false; }

private:
    bool mIsAllCell = false;
};

// Every cell of one safes model under its key, HashHeaderPair of its headers; owns none of them.
typedef QHash<QString, cSceneSafeCell*> CellModel;
Q_DECLARE_METATYPE(CellModel)
