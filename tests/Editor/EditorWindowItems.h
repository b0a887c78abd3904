#pragma once

// The editor window's QML items and objects by object name, as the GUI tests look them up.
#include "Editor/MainWidget.h"

#include <QObject>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <vector>

namespace nEditorWindowItems
{
inline QQuickItem* Item(cMainWidget& window, const char* name)
{
    return window.rootObject() != nullptr ? window.rootObject()->findChild<QQuickItem*>(name) : nullptr;
}

// Pop-ups are not items, and their content hangs below them in the object tree.
inline QObject* Object(cMainWidget& window, const char* name)
{
    return window.rootObject() != nullptr ? window.rootObject()->findChild<QObject*>(name) : nullptr;
}

// Every item of the visual tree below item that matches, depth first.
inline void Collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& match, std::vector<QQuickItem*>& found)
{
    if (item == nullptr)
    {
        return;
    }
    for (QQuickItem* child : item->childItems())
    {
        if (match(child))
        {
            found.push_back(child);
        }
        Collect(child, match, found);
    }
}

// The first item below below with that object name, or null.
inline QQuickItem* Named(QQuickItem* below, const QString& name)
{
    std::vector<QQuickItem*> found;
    Collect(below, [&](QQuickItem* item) { return item->objectName() == name; }, found);
    return found.empty() ? nullptr : found.front();
}
} // namespace nEditorWindowItems
