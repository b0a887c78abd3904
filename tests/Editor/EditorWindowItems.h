#pragma once

// The editor window's QML items and objects by object name, as the GUI tests look them up.
#include "Editor/MainWidget.h"
#include "tests/Support/EventLoopWait.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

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

// The part of a frame an item covers.
inline QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

// The first item below below with that object name, or null.
inline QQuickItem* Named(QQuickItem* below, const QString& name)
{
    std::vector<QQuickItem*> found;
    Collect(below, [&](QQuickItem* item) { return item->objectName() == name; }, found);
    return found.empty() ? nullptr : found.front();
}
// The show-recall question an offline run asks once its engine and surface are built: a whole
// system's start, seconds on a quiet machine and tens of seconds on one running twice as many tests
// as it has cores, so its wait is a minute where an answer's is the event loop's 15 s.
constexpr int kOfflineStartTimeOutMilliseconds = 60000;
inline bool ShowRecallQuestionOpens(cMainWidget& window)
{
    return WaitUntil(
        [&] {
            QObject* const popup = Object(window, "showRecallPopup");
            return popup != nullptr && popup->property("opened").toBool();
        },
        kOfflineStartTimeOutMilliseconds);
}
// The window as the screen shows it: the scene's window with the widgets' own windows (the menu bar,
// the hosted forms) over it, read back from the X server once the scene has drawn a frame of what
// changed last. Null when the scene draws none.
inline QImage OnScreen(cMainWidget& window)
{
    QQuickWindow* const scene = window.quickWindow();
    bool swapped = false;
    const QMetaObject::Connection frames =
        QObject::connect(scene, &QQuickWindow::frameSwapped, scene, [&swapped] { swapped = true; });
    scene->update();
    const bool drawn = WaitUntil([&] { return swapped; });
    QObject::disconnect(frames);
    QScreen* const screen = window.windowHandle() != nullptr ? window.windowHandle()->screen() : nullptr;
    return drawn && screen != nullptr ? screen->grabWindow(window.winId()).toImage() : QImage();
}

// A switch's or check box's name drawn whole beside its indicator: not elided, and no wider than
// the room its label leaves after the indicator.
inline ::testing::AssertionResult NameIsWhole(QQuickItem* control, const QString& text)
{
    const QQuickItem* const label = control != nullptr ? control->property("contentItem").value<QQuickItem*>() : nullptr;
    if (label == nullptr)
    {
        return ::testing::AssertionFailure() << "no control or label for \"" << text.toStdString() << "\"";
    }
    const qreal room = label->width() - label->property("leftPadding").toReal() - label->property("rightPadding").toReal();
    const qreal drawn = label->property("contentWidth").toReal();
    if (control->property("text").toString() != text || label->property("truncated").toBool() || drawn > room + 0.5)
    {
        return ::testing::AssertionFailure()
               << control->objectName().toStdString() << " shows \"" << control->property("text").toString().toStdString()
               << "\"" << (label->property("truncated").toBool() ? " elided" : "") << ", " << drawn << " wide in " << room;
    }
    return ::testing::AssertionSuccess();
}

// The entry of that row in the list an opened combo box shows, as a finger finds it by its text
// (the row's text, or shown where the box draws its entries otherwise): among the shown entries, or
// once the list is flicked to it (a long list opens at its current entry); null while the list
// shows no such entry.
inline QQuickItem* ComboBoxEntry(QQuickItem* box, int row, const QString& shown = QString())
{
    QObject* const popup = box != nullptr ? box->property("popup").value<QObject*>() : nullptr;
    QQuickItem* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    if (content == nullptr)
    {
        return nullptr;
    }
    QString text = shown;
    if (text.isNull())
    {
        QMetaObject::invokeMethod(box, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, row));
    }
    const auto find = [&]() -> QQuickItem* {
        std::vector<QQuickItem*> entries;
        Collect(
            content,
            [&](QQuickItem* item) {
                return item->inherits("QQuickItemDelegate") && item->isVisible() && item->property("text").toString() == text;
            },
            entries);
        return entries.empty() ? nullptr : entries.front();
    };
    QQuickItem* entry = find();
    if (entry == nullptr && content->inherits("QQuickListView"))
    {
        QMetaObject::invokeMethod(content, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* ListView.Center */));
        QMetaObject::invokeMethod(content, "forceLayout");
        entry = find();
    }
    return entry;
}
// A click at the item's centre with the pointer brought there first, as a finger's touch comes:
// a pop-up's overlay takes a press only after the pointer has come to the item. With hold, the
// press and the release each come that many milliseconds after the event before.
inline void ClickWithThePointerThere(cMainWidget& window, QQuickItem* item, int hold = -1)
{
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(&window, centre - QPoint(2, 2));
    QCoreApplication::processEvents();
    QTest::mouseMove(&window, centre);
    QCoreApplication::processEvents();
    if (hold < 0)
    {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
        return;
    }
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre, hold);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, centre, hold);
}

} // namespace nEditorWindowItems
