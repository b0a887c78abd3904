#pragma once

// The safes families' tests read a header tree as text: one line per header,
// indented two spaces a level, its display name and, for a leaf, its key
// ("type,index;"). And the count of a model's leaf cells that exist.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include <QStringList>

namespace nSafesTreeText
{
inline void Append(const cSceneSafeHeader* header, int depth, QStringList& lines)
{
    QString line = QString(depth * 2, QLatin1Char(' ')) + header->displayName();
    if (!header->hasChildren())
    {
        line += QLatin1Char(' ') + header->Hash();
    }
    lines.push_back(line);
    if (header->hasChildren())
    {
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            if (const cSceneSafeHeader* const child = header->GetChildHeaders()[i])
            {
                Append(child, depth + 1, lines);
            }
        }
    }
}

inline QStringList Tree(const cSceneSafeNode* root)
{
    QStringList lines;
    if (root != nullptr)
    {
        Append(static_cast<const cSceneSafeHeader*>(root), 0, lines);
    }
    return lines;
}

// The lines of the headers directly below the root, without their subtrees.
inline QStringList TopLevel(const cSceneSafeNode* root)
{
    QStringList lines;
    const auto* const header = static_cast<const cSceneSafeHeader*>(root);
    for (int i = 0; header != nullptr && i < header->GetChildHeaderCount(); ++i)
    {
        lines.push_back(header->GetChildHeaders()[i]->displayName());
    }
    return lines;
}

// Leaf lines only, as "display name key".
inline QStringList Leaves(const cSceneSafeNode* root)
{
    QStringList leaves;
    for (const QString& line : Tree(root))
    {
        if (line.endsWith(QLatin1Char(';')))
        {
            leaves.push_back(line.trimmed());
        }
    }
    return leaves;
}

// The model's leaf cells, and how many of them exist.
inline int LeafCells(const cSafesModel& model, bool existingOnly = false)
{
    int count = 0;
    for (const cSceneSafeCell* cell : model.cells())
    {
        if (cell->GetChildren().isEmpty() && (!existingOnly || cell->GetExists()))
        {
            ++count;
        }
    }
    return count;
}
} // namespace nSafesTreeText
