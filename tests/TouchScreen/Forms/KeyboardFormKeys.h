#pragma once

// The pop-up keyboard's page as a user meets it: its keys and buttons found by their object names
// in the page's item tree, pressed and released with the mouse on the keyboard widget at their
// centres, and the text its field holds and draws. Typing a character that only a key's shifted
// face has presses Shift first. GUI thread.
#include "TouchScreen/Forms/KeyboardForm.h"
#include "tests/Support/HostedFormPoints.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QTest>

#include <algorithm>

namespace nKeyboardFormKeys
{
inline QQuickItem* Find(QQuickItem* item, const QString& name)
{
    if (item == nullptr)
    {
        return nullptr;
    }
    if (item->objectName() == name)
    {
        return item;
    }
    for (QQuickItem* const child : item->childItems())
    {
        if (QQuickItem* const found = Find(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

// "Apply", "Close", "Shift", "Back", "Keyboard Text", or "Key_" and a character's code.
inline QQuickItem* Item(const cKeyboardForm* keyboard, const QString& name)
{
    return keyboard != nullptr ? Find(keyboard->rootObject(), name) : nullptr;
}

inline QQuickItem* Key(const cKeyboardForm* keyboard, QChar character)
{
    return Item(keyboard, QStringLiteral("Key_%1").arg(int(character.unicode())));
}

// The key whose plain or shifted face is the character, whichever face it shows now.
inline QQuickItem* FindFace(QQuickItem* item, const char* face, QChar character)
{
    if (item == nullptr)
    {
        return nullptr;
    }
    if (item->property(face).toString() == QString(character))
    {
        return item;
    }
    for (QQuickItem* const child : item->childItems())
    {
        if (QQuickItem* const found = FindFace(child, face, character))
        {
            return found;
        }
    }
    return nullptr;
}

// How a click reaches the keyboard: sent to the keyboard widget, or given to its top-level window at
// the point, which routes it to whatever the window shows there (a key clipped or covered is missed).
enum class eRoute
{
    WIDGET,
    WINDOW,
};

// A real press and release at the item's centre; false when it is missing, hidden or disabled, or,
// through the window, when the window shows something else there.
inline bool Click(cKeyboardForm* keyboard, QQuickItem* item, eRoute route = eRoute::WIDGET)
{
    if (keyboard == nullptr || item == nullptr || !item->isVisible() || !item->isEnabled() || !keyboard->isVisible())
    {
        return false;
    }
    // A frame first: the page lays its rows out when it renders.
    keyboard->grabFramebuffer();
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (route == eRoute::WIDGET)
    {
        QTest::mouseClick(keyboard, Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
        return true;
    }
    // A keyboard in a form that a graphics view draws shrunk is reached where the view draws it.
    QWidget* const top = nHostedFormPoints::DrawingWindow(keyboard);
    const QPoint at = nHostedFormPoints::InWindow(*top, keyboard, centre);
    if (nHostedFormPoints::TopmostAt(*top, at) != keyboard)
    {
        return false;
    }
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    return true;
}

inline bool Click(cKeyboardForm* keyboard, const QString& name, eRoute route = eRoute::WIDGET)
{
    return Click(keyboard, Item(keyboard, name), route);
}

// Whether the key of the character (either face) is there and takes presses.
inline bool KeyEnabled(const cKeyboardForm* keyboard, QChar character)
{
    if (character == QChar(' '))
    {
        QQuickItem* const space = Key(keyboard, character);
        return space != nullptr && space->isEnabled();
    }
    QQuickItem* const root = keyboard != nullptr ? keyboard->rootObject() : nullptr;
    QQuickItem* key = FindFace(root, "plain", character);
    if (key == nullptr)
    {
        key = FindFace(root, "shiftedCharacter", character);
    }
    if (key == nullptr)
    {
        return false;
    }
    // A key greys out by the face it shows: ask with that face showing.
    const bool shiftedFace = key->property("shiftedCharacter").toString() == QString(character) &&
                             key->property("plain").toString() != QString(character);
    QQuickItem* const page = Find(root, QStringLiteral("keyboard"));
    const bool wasShifted = page != nullptr && page->property("shifted").toBool();
    if (page != nullptr)
    {
        page->setProperty("shifted", shiftedFace);
    }
    const bool enabled = key->isEnabled();
    if (page != nullptr)
    {
        page->setProperty("shifted", wasShifted);
    }
    return enabled;
}

// Presses the key of the character (Shift first for a shifted face); false when there is none to press.
inline bool Type(cKeyboardForm* keyboard, QChar character, eRoute route = eRoute::WIDGET)
{
    if (character == QChar(' '))
    {
        return Click(keyboard, Key(keyboard, character), route);
    }
    QQuickItem* const root = keyboard != nullptr ? keyboard->rootObject() : nullptr;
    QQuickItem* const page = Find(root, QStringLiteral("keyboard"));
    const bool isShifted = page != nullptr && page->property("shifted").toBool();
    QQuickItem* key = FindFace(root, "plain", character);
    bool wantShifted = false;
    if (key == nullptr)
    {
        key = FindFace(root, "shiftedCharacter", character);
        wantShifted = true;
    }
    if (key == nullptr)
    {
        return false;
    }
    if (wantShifted != isShifted && !Click(keyboard, QStringLiteral("Shift"), route))
    {
        return false;
    }
    return Click(keyboard, key, route);
}

inline bool TypeText(cKeyboardForm* keyboard, const QString& text, eRoute route = eRoute::WIDGET)
{
    for (const QChar character : text)
    {
        if (!Type(keyboard, character, route))
        {
            return false;
        }
    }
    return true;
}

// What the page's field shows (not yet applied).
inline QString ShownText(const cKeyboardForm* keyboard)
{
    QQuickItem* const field = Item(keyboard, QStringLiteral("Keyboard Text"));
    return field != nullptr ? field->property("text").toString() : QString();
}

// The inside of the page's field, in the keyboard widget's coordinates: its border left out.
inline QRect FieldInside(const cKeyboardForm* keyboard)
{
    QQuickItem* const field = Item(keyboard, QStringLiteral("Keyboard Text"));
    if (field == nullptr)
    {
        return QRect();
    }
    const QRectF scene = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    return scene.toAlignedRect().adjusted(6, 6, -6, -6);
}

// Dark pixels inside the rectangle (logical pixels) of an image grabbed from a widget: the field's
// text is drawn dark on light, so an empty field has next to none, the cursor's line aside.
inline int DarkPixels(const QImage& image, const QRect& logical)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect area = QRect(QPoint(int(logical.left() * ratio), int(logical.top() * ratio)),
                             QSize(int(logical.width() * ratio), int(logical.height() * ratio)))
                           .intersected(image.rect());
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor colour = image.pixelColor(x, y);
            dark += std::max({colour.red(), colour.green(), colour.blue()}) < 128 ? 1 : 0;
        }
    }
    return dark;
}

// Whether the field draws text now: a fresh frame of the keyboard, read inside the field.
inline bool FieldDrawsText(cKeyboardForm* keyboard, int leastPixels = 150)
{
    return DarkPixels(keyboard->grabFramebuffer(), FieldInside(keyboard)) >= leastPixels;
}
} // namespace nKeyboardFormKeys
