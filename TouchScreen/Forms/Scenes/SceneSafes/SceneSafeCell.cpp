/*
 * Builds leaf and group cells as nodes without a name, and extends the base class's upward
 * notification to the two headers that cross at the cell.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"

cSceneSafeCell::cSceneSafeCell(bool exists, QObject* parent) : cSceneSafeNode(QString(), exists, parent) {}

cSceneSafeCell::cSceneSafeCell(const NodeList& children, eOrientation orientation, QObject* parent)
    : cSceneSafeNode(QString(), children, orientation, true, parent)
{
}

void cSceneSafeCell::informParents(void (*fn)(cSceneSafeNode*))
{
    cSceneSafeNode::informParents(fn);
    // Fetched once, so the pointer tested is the one handed to fn.
    if (cSceneSafeColumnHeader* const column = columnHeader())
    {
        fn(column);
    }
    if (cSceneSafeRowHeader* const row = rowHeader())
    {
        fn(row);
    }
}
