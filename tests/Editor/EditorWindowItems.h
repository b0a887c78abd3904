#pragma once

// The editor window's QML items and objects by object name, as the GUI tests look them up.
#include "Editor/MainWidget.h"

#include <QObject>
#include <QQuickItem>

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
} // namespace nEditorWindowItems
