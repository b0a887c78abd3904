#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeKeys.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"

QString HashHeaderData(UBYTE type, UBYTE index)
{
    QString key;
    key.reserve(8);
    key += QString::number(type);
    key += QLatin1Char(',');
    key += QString::number(index);
    key += QLatin1Char(';');
    return key;
}

QString HashHeaderPair(const cSceneSafeColumnHeader* column, const cSceneSafeRowHeader* row)
{
    // Sized once: a rebuild makes a key for every cell it reaches.
    const QString columnKey = column->Hash();
    const QString rowKey = row->Hash();
    QString key;
    key.reserve(columnKey.size() + 1 + rowKey.size());
    key += columnKey;
    key += QLatin1Char('|');
    key += rowKey;
    return key;
}
