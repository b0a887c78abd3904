/*
 * Builds each key by appending to a string reserved up front, with separators that keep different
 * inputs from running into the same text.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeKeys.h"

#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"

QString HashHeaderData(UBYTE type, UBYTE index)
{
    QString key;
    // Room for the longest key, "255,255;". The comma keeps type 1, index 23 ("1,23;") apart from
    // type 12, index 3 ("12,3;").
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

QString HashHeaderGroup(const QString& name, int occurrence)
{
    // "A|B#2" as the third of its name gives "_A\pB\h2#3". The backslash is escaped as well, or a
    // name spelled "A\pB" would share the key of "A|B".
    QString key;
    key.reserve(name.size() + 4);
    key += QLatin1Char('_');
    for (const QChar c : name)
    {
        // A name never splits a cell's key in two, nor passes for another name's count.
        if (c == QLatin1Char('|'))
        {
            key += QLatin1String("\\p");
        }
        else if (c == QLatin1Char('#'))
        {
            key += QLatin1String("\\h");
        }
        else if (c == QLatin1Char('\\'))
        {
            key += QLatin1String("\\\\");
        }
        else
        {
            key += c;
        }
    }
    // The first header of a name keeps the bare key.
    if (occurrence > 1)
    {
        key += QLatin1Char('#');
        key += QString::number(occurrence);
    }
    return key;
}
