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
    return column->Hash() + QLatin1Char('|') + row->Hash();
}
