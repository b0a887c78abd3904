// Pages that ran past their screen's right edge or cut their texts, in the editor's window in a
// real X server on a 2560 x 1600 display, each reached as a user reaches it (side tab, tab,
// button), on both screens, with the window at its minimum size and filling the display. On each
// page every visible item lies inside the screen's page area, no text is elided or cut by the item
// that clips it, and a hosted form is drawn whole inside the area at the scale that fills it, never
// scrolled, with its picture where it lies; touches on a scaled form's controls land where they are
// drawn. With OSTRAND_FIT_SHOTS=<folder> each page's frame (and a hosted form's window, widgets
// included) is saved there for a look by eye.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/RolesForm.h"
#include "TouchScreen/Forms/RolesPanel.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Collect;
using nEditorWindowItems::Named;

struct sPageRoute
{
    const char* mName;
    // Object names touched in order, below the screen; "a/b" is b below the first shown a.
    std::vector<const char*> mTouches;
    // The page's own item, whose visible items are looked at.
    const char* mPage;
    // The hosted form the page shows, or -1.
    int mFormID;
};

const std::vector<sPageRoute>& Routes()
{
    static const std::vector<sPageRoute> routes = {
        // A strip's section on the bank's page opens that tab of the strip's channel.
        {"peq", {"peqSection"}, "PEQForm", -1},
        {"insert-a", {"insertASection"}, "InsertForm", cLegacyWidgetManager::InsertAForm},
        {"fx-rack", {"tab2"}, "FXRackPage", cLegacyWidgetManager::FXForm},
        {"ganging", {"tab5"}, "GangingForm", -1},
        {"amm", {"tab6", "setupTab1", "audioTab6"}, "ammHost", cLegacyWidgetManager::AMMForm},
        {"source-select", {"tab6", "sourceSelectButton"}, "sourceSelectHost", cLegacyWidgetManager::SourceSelectForm},
        {"roles", {"tab6", "rolesButton"}, "rolesHost", cLegacyWidgetManager::RolesForm},
        {"io-outputs", {"tab3", "ioTab0"}, "outputPatchingMatrixPage", -1},
        {"io-inputs", {"tab3", "ioTab1"}, "inputPatchingMatrixPage", -1},
        {"io-tie-lines", {"tab3", "ioTab2"}, "tieLinePatchingMatrixPage", -1},
        {"io-virtual-soundcheck", {"tab3", "ioTab3"}, "virtualSoundcheckPatchingMatrixPage", -1},
        // Pages whose labels were cut: the whole page area is looked at.
        {"preamp", {"preampSection"}, "tabPage", -1},
        {"soft-keys", {"tab6", "setupTab0", "controlTab1"}, "tabPage", -1},
        {"mixer-config", {"tab6", "setupTab2", "configTab0"}, "tabPage", -1},
        {"input-stereos", {"tab6", "setupTab2", "configTab1"}, "tabPage", -1},
        {"rf-devices", {"tab6", "setupTab2", "configTab6"}, "tabPage", -1},
        {"scene-safes", {"tab4", "scenesTab3"}, "scenesGlobalSafesPage", -1},
        {"meters", {"tab1"}, "tabPage", -1},
        {"midi", {"tab7", "utilityTab3"}, "tabPage", -1},
    };
    return routes;
}

bool IsText(const QQuickItem* item)
{
    return item->metaObject()->indexOfProperty("truncated") >= 0 &&
           item->metaObject()->indexOfProperty("contentWidth") >= 0 &&
           item->metaObject()->indexOfProperty("horizontalAlignment") >= 0;
}

std::string Describe(const QQuickItem* item)
{
    std::string path;
    for (const QQuickItem* each = item; each != nullptr && path.size() < 160; each = each->parentItem())
    {
        if (!each->objectName().isEmpty())
        {
            path = each->objectName().toStdString() + (path.empty() ? "" : "/" + path);
        }
    }
    const std::string text = IsText(item) ? " \"" + item->property("text").toString().toStdString() + "\"" : "";
    return std::string(item->metaObject()->className()) + text + " in " + path;
}

std::string Describe(const QRectF& rect)
{
    return "(" + std::to_string(int(rect.left())) + ", " + std::to_string(int(rect.top())) + ") to (" +
           std::to_string(int(rect.right())) + ", " + std::to_string(int(rect.bottom())) + ")";
}

// What a text item draws: its box, widened to its text where the text does not fit and is not
// wrapped or elided.
QRectF Drawn(const QQuickItem* item)
{
    QRectF rect(0, 0, item->width(), item->height());
    if (!IsText(item))
    {
        return rect;
    }
    const qreal wide = item->property("contentWidth").toReal();
    const qreal high = item->property("contentHeight").toReal();
    if (wide > rect.width())
    {
        const int alignment = item->property("horizontalAlignment").toInt();
        const qreal extra = wide - rect.width();
        if (alignment == Qt::AlignHCenter)
        {
            rect.adjust(-extra / 2, 0, extra / 2, 0);
        }
        else if (alignment == Qt::AlignRight)
        {
            rect.adjust(-extra, 0, 0, 0);
        }
        else
        {
            rect.adjust(0, 0, extra, 0);
        }
    }
    if (high > rect.height())
    {
        rect.adjust(0, -(high - rect.height()) / 2, 0, (high - rect.height()) / 2);
    }
    return rect;
}

// A scrolled view or a zoom area, or a clip inside one: what it cuts off is brought into view by
// a drag.
bool PansItsContent(const QQuickItem* item)
{
    for (const QQuickItem* each = item; each != nullptr; each = each->parentItem())
    {
        if (each->inherits("QQuickFlickable") || each->inherits("cQuickPinchZoom"))
        {
            return true;
        }
    }
    return false;
}

// The smallest text a sound engineer reads on the screen, in drawn pixels, at a scale of 1. On a
// display too small for Qt to scale the program draws everything at its own factor, texts too.
constexpr qreal kReadablePixels = 9;
qreal ReadablePixels()
{
    return kReadablePixels * std::min(1.0, cScreenScaling::GetScalingFactor());
}

// The height of a text item's font as drawn, after every scale above it (a zoomed matrix's).
qreal DrawnFontPixels(const QQuickItem* item)
{
    const QFont font = item->property("font").value<QFont>();
    // Along the text's own vertical, which a turned tab's text turns with it.
    const QPointF top = item->mapToScene(QPointF(0, 0));
    const QPointF bottom = item->mapToScene(QPointF(0, 100));
    const qreal scale = std::hypot(bottom.x() - top.x(), bottom.y() - top.y()) / 100;
    return QFontInfo(font).pixelSize() * scale;
}

// The faults of one shown page: visible items outside the area, texts elided, too small to read or
// cut by the item that clips them (a scrolled view may hide what lies beyond it).
std::vector<std::string> ItemFaults(QQuickItem* page, const QRectF& area)
{
    std::vector<std::string> faults;
    std::vector<QQuickItem*> items{page};
    Collect(page, [](QQuickItem*) { return true; }, items);
    const QRectF room = area.adjusted(-1, -1, 1, 1);
    for (QQuickItem* item : items)
    {
        if (!item->isVisible() || item->opacity() <= 0 || item->width() <= 0 || item->height() <= 0)
        {
            continue;
        }
        if (IsText(item) && item->property("text").toString().trimmed().isEmpty())
        {
            continue;
        }
        const QRectF drawn = item->mapRectToScene(Drawn(item));
        QRectF shown = drawn;
        bool cutByScroll = false;
        for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem())
        {
            if (above->clip())
            {
                const QRectF clip = above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
                if (!clip.contains(shown) && PansItsContent(above))
                {
                    cutByScroll = true;
                }
                shown &= clip;
            }
        }
        if (shown.isEmpty())
        {
            continue;
        }
        if (!room.contains(shown))
        {
            faults.push_back(Describe(item) + " shows at " + Describe(shown) + ", past the page area " +
                             Describe(area));
        }
        if (IsText(item) && item->property("truncated").toBool())
        {
            faults.push_back(Describe(item) + " is elided");
        }
        else if (IsText(item) && DrawnFontPixels(item) < ReadablePixels())
        {
            faults.push_back(Describe(item) + " is drawn " + std::to_string(DrawnFontPixels(item)) + " pixels high");
        }
        else if (IsText(item) && !cutByScroll && (shown.width() < drawn.width() - 1 || shown.height() < drawn.height() - 1))
        {
            faults.push_back(Describe(item) + " is cut to " + Describe(shown) + " of " + Describe(drawn));
        }
    }
    return faults;
}

// The faults of a hosted form: it is drawn whole, unmasked, at one scale whose width or height
// fills its placeholder, inside the page area, in a frame that covers just the drawn form; none of
// its controls (widgets holding no others) is cut at the form's edge (a scroll area of the form's
// own clips what it scrolls).
std::vector<std::string> FormFaults(nTouchScreen::ePosition side, int id, const QRect& area, const QRectF& placeholder)
{
    std::vector<std::string> faults;
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    const auto key = cLegacyWidgetManager::eLegacyWidgetID(id);
    QWidget* const holder = manager->GetWidget(side, key);
    QWidget* const frame = manager->GetShownWidget(side, key);
    if (holder == nullptr || !holder->isVisible() || frame == nullptr || !frame->isVisible())
    {
        faults.push_back("the hosted form does not show");
        return faults;
    }
    if (!holder->mask().isEmpty())
    {
        faults.push_back("the hosted form shows only " + Describe(QRectF(holder->mask().boundingRect())) + " of itself");
    }
    // The part of the holder its form is laid out on fills the placeholder, not the holder itself.
    const QRect laidOut(QPoint(0, 0), manager->GetLaidOutSize(side, key));
    const QRectF drawn(manager->MapFromWidget(side, key, QPointF(0, 0)),
                       manager->MapFromWidget(side, key, QPointF(laidOut.width(), laidOut.height())));
    const QRectF room = QRectF(area).adjusted(-1, -1, 1, 1);
    if (!room.contains(drawn))
    {
        faults.push_back("the hosted form is drawn at " + Describe(drawn) + ", past the page area " +
                         Describe(QRectF(area)));
    }
    if (std::abs(drawn.width() - placeholder.width()) > 2 && std::abs(drawn.height() - placeholder.height()) > 2)
    {
        faults.push_back("the hosted form is drawn at " + Describe(drawn) +
                         ", filling neither the width nor the height of its placeholder at " + Describe(placeholder));
    }
    const double across = drawn.width() / laidOut.width();
    const double down = drawn.height() / laidOut.height();
    if (std::abs(across - down) > 0.002)
    {
        faults.push_back("the hosted form is drawn at " + std::to_string(across) + " across and " + std::to_string(down) +
                         " down");
    }
    const QRectF covered(frame->geometry());
    if (!covered.adjusted(-1, -1, 1, 1).contains(drawn) || !drawn.adjusted(-1, -1, 1, 1).contains(covered))
    {
        faults.push_back("the form's frame lies at " + Describe(covered) + ", the form is drawn at " + Describe(drawn));
    }
    for (QWidget* child : holder->findChildren<QWidget*>())
    {
        if (!child->isVisibleTo(holder) || child->width() <= 0 || child->height() <= 0 || child->parentWidget() == holder)
        {
            continue;
        }
        bool scrolledByTheForm = false;
        for (QWidget* above = child->parentWidget(); above != nullptr && above != holder; above = above->parentWidget())
        {
            scrolledByTheForm = scrolledByTheForm || above->inherits("QAbstractScrollArea");
        }
        // A container larger than its parent (a strip panel's backdrop) is no control: the controls
        // in it are looked at.
        bool holdsControls = false;
        for (QWidget* below : child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            holdsControls = holdsControls || below->isVisibleTo(holder);
        }
        if (scrolledByTheForm || holdsControls)
        {
            continue;
        }
        const QRect rect(child->mapTo(holder, QPoint(0, 0)), child->size());
        if (!laidOut.adjusted(-1, -1, 1, 1).contains(rect) && laidOut.intersects(rect))
        {
            faults.push_back(std::string(child->metaObject()->className()) + " " + child->objectName().toStdString() +
                             " is cut at the form's edge: " + Describe(QRectF(rect)));
        }
    }
    return faults;
}

QTouchDevice* TouchScreenDevice()
{
    static QTouchDevice* const device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return device;
}

class cPagesFitTest : public cSetupPagesTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Minimum size, or the whole display.
    void SizeTheWindow(bool full)
    {
        const QSize size = full ? QGuiApplication::primaryScreen()->availableGeometry().size() : Window().minimumSize();
        Window().resize(size);
        ASSERT_TRUE(WaitUntil([&] { return Window().size() == size; }));
    }
    // The shown item the path names ("a/b": b below the first shown a), or null.
    QQuickItem* Find(const char* path) const
    {
        QQuickItem* item = mScreen;
        for (const QString& name : QString::fromLatin1(path).split(QLatin1Char('/')))
        {
            std::vector<QQuickItem*> found;
            Collect(item, [&](QQuickItem* each) { return each->objectName() == name && each->isVisible(); }, found);
            item = found.empty() ? nullptr : found.front();
            if (item == nullptr)
            {
                return nullptr;
            }
        }
        return item;
    }
    QQuickItem* ShownItem(const char* path) const
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = Find(path);
            return item != nullptr && item->width() > 0;
        });
        return item;
    }
    // A real click at the centre of the item the path names, once it shows enabled.
    ::testing::AssertionResult Touch(const char* path)
    {
        QQuickItem* item = nullptr;
        // A page still being laid out moves its buttons: the click waits until the target stays put.
        QRectF last;
        if (!WaitUntil([&] {
                item = Find(path);
                if (item == nullptr || item->width() <= 0 || !item->isEnabled())
                {
                    return false;
                }
                const QRectF where = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                const bool settled = where == last;
                last = where;
                QTest::qWait(50);
                return settled;
            }))
        {
            return ::testing::AssertionFailure() << path << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    QRectF PageArea() const
    {
        QQuickItem* const area = Named(mScreen, "mainArea");
        return area != nullptr ? area->mapRectToScene(QRectF(0, 0, area->width(), area->height())) : QRectF();
    }
    void Visit(const sPageRoute& route, const char* side)
    {
        const std::string name = std::string(side) + "-" + (GetParam() ? "full" : "minimum") + "-" + route.mName;
        SCOPED_TRACE(name);
        // Every route starts from the bank's page, as a finger on another side tab does.
        ASSERT_TRUE(Touch("tab9"));
        for (const char* touch : route.mTouches)
        {
            ASSERT_TRUE(Touch(touch));
        }
        QQuickItem* const page = ShownItem(route.mPage);
        ASSERT_NE(page, nullptr) << route.mPage;
        QWidget* holder = nullptr;
        if (route.mFormID >= 0)
        {
            holder = cLegacyWidgetManager::Instance()->GetWidget(
                mSide, cLegacyWidgetManager::eLegacyWidgetID(route.mFormID));
            ASSERT_TRUE(WaitUntil([&] { return holder != nullptr && holder->isVisible(); }));
        }
        // Let bindings and the hosted form settle on the page's size.
        QTest::qWait(300);
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        const QString folder = qEnvironmentVariable("OSTRAND_FIT_SHOTS");
        frame.save((folder.isEmpty() ? EditorTestFolder() : folder) + "/" + QString::fromStdString(name) + ".png");
        const QRectF area = PageArea();
        ASSERT_FALSE(area.isEmpty());
        std::vector<std::string> faults = ItemFaults(page, area);
        if (holder != nullptr)
        {
            // The window with its widgets, where the hosted form is drawn over its picture.
            if (!folder.isEmpty())
            {
                nEditorWindowItems::OnScreen(Window()).save(folder + "/" + QString::fromStdString(name) + "-window.png");
            }
            // The form lies where the page draws its picture, which is what the user touches, and the
            // page does not scroll over it.
            std::vector<QQuickItem*> placeholders;
            Collect(page, [&](QQuickItem* each) {
                return each->inherits("cWidgetPlaceHolder") && each->isVisible() &&
                       each->property("widgetID").toInt() == route.mFormID;
            }, placeholders);
            if (placeholders.size() != 1)
            {
                faults.push_back(std::to_string(placeholders.size()) + " placeholders show the form");
            }
            else
            {
                QQuickItem* const placeholder = placeholders.front();
                const QRectF where =
                    placeholder->mapRectToScene(QRectF(0, 0, placeholder->width(), placeholder->height()));
                const std::vector<std::string> form = FormFaults(mSide, route.mFormID, area.toAlignedRect(), where);
                faults.insert(faults.end(), form.begin(), form.end());
                const QPointF drawn = cLegacyWidgetManager::Instance()->MapFromWidget(
                    mSide, cLegacyWidgetManager::eLegacyWidgetID(route.mFormID), QPointF(0, 0));
                if (std::abs(where.left() - drawn.x()) > 1 || std::abs(where.top() - drawn.y()) > 1)
                {
                    faults.push_back("the hosted form is drawn from " + std::to_string(int(drawn.x())) + ", " +
                                     std::to_string(int(drawn.y())) + ", its picture at " + Describe(where));
                }
                if (PansItsContent(placeholder))
                {
                    faults.push_back("the page scrolls over the hosted form");
                }
            }
        }
        // No form another page showed stays over this one.
        for (const nTouchScreen::ePosition side : {nTouchScreen::Left, nTouchScreen::Right})
        {
            for (int id = cLegacyWidgetManager::FXForm; id < cLegacyWidgetManager::kNumberOfIDs; ++id)
            {
                QWidget* const shown = cLegacyWidgetManager::Instance()->GetShownWidget(
                    side, cLegacyWidgetManager::eLegacyWidgetID(id));
                if (shown != nullptr && shown->isVisible() && (side != mSide || id != route.mFormID) &&
                    QRectF(shown->geometry()).intersects(area))
                {
                    faults.push_back("hosted form " + std::to_string(id) + " of screen " + std::to_string(int(side)) +
                                     " shows over the page at " + Describe(QRectF(shown->geometry())));
                }
            }
        }
        for (size_t i = 0; i < faults.size() && i < 12; ++i)
        {
            ADD_FAILURE() << faults[i];
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
    }
    void VisitEveryPage(const char* screenName, nTouchScreen::ePosition side, const char* sideName)
    {
        mScreen = nEditorWindowItems::Item(Window(), screenName);
        ASSERT_NE(mScreen, nullptr);
        mSide = side;
        for (const sPageRoute& route : Routes())
        {
            // A page that cannot be reached fails alone; the next is reached from the side tabs again.
            Visit(route, sideName);
        }
    }
    // A real touch on the window where the hosted form draws a point of one of its widgets; the
    // window must show the form's frame there.
    ::testing::AssertionResult TouchTheForm(cLegacyWidgetManager::eLegacyWidgetID id, QWidget* widget, QPoint local)
    {
        cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
        QWidget* const holder = manager->GetWidget(mSide, id);
        QWidget* const frame = manager->GetShownWidget(mSide, id);
        const QPoint inForm = widget->mapTo(holder, local);
        const QPoint at = manager->MapFromWidget(mSide, id, QPointF(inForm)).toPoint();
        QWidget* const under = Window().childAt(at);
        if (under == nullptr || (under != frame && !frame->isAncestorOf(under)))
        {
            return ::testing::AssertionFailure() << "the window shows "
                                                 << (under != nullptr ? under->metaObject()->className() : "nothing")
                                                 << " at " << at.x() << ", " << at.y() << " where the form draws "
                                                 << inForm.x() << ", " << inForm.y();
        }
        QTest::touchEvent(&Window(), TouchScreenDevice()).press(0, at, &Window());
        QTest::touchEvent(&Window(), TouchScreenDevice()).release(0, at, &Window());
        return ::testing::AssertionSuccess();
    }
    // The left screen of an offline run, the window at the test's size.
    void RunOfflineAtTheSize()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (!HasFatalFailure())
        {
            SizeTheWindow(GetParam());
        }
    }
    nTouchScreen::ePosition mSide = nTouchScreen::Left;
};

TEST_P(cPagesFitTest, EveryPageLiesInsideItsScreenWithItsTextsWhole)
{
    RunOfflineAtTheSize();
    if (HasFatalFailure())
    {
        return;
    }
    VisitEveryPage("leftScreenPage", nTouchScreen::Left, "left");
    VisitEveryPage("rightScreenPage", nTouchScreen::Right, "right");
}

// The roles panel's Close lies past the page's right edge at the form's own size (its keyboard's
// Close key too): drawn at the page's scale, each is touched where the window shows it. "Rename"
// brings the keyboard for a role that has a name; the keyboard's Close puts it away and the page
// stays; the panel's Close closes the page.
TEST_P(cPagesFitTest, TheRolesPanelsCloseAndItsKeyboardsCloseAreTouchedWhereDrawn)
{
    RunOfflineAtTheSize();
    if (HasFatalFailure())
    {
        return;
    }
    mSide = nTouchScreen::Left;
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    cUIRoleManager* const roles = cUIManagerHolder::Instance()->GetRoleManager();
    ASSERT_NE(roles, nullptr);
    // Role 0 has no name to edit.
    roles->PostCurrentRoleID(1);
    ASSERT_TRUE(WaitUntil([&] { return roles->GetCurrentRoleID() == 1; }));
    ASSERT_TRUE(Touch("tab9"));
    ASSERT_TRUE(Touch("tab6"));
    ASSERT_TRUE(Touch("rolesButton"));
    auto* const holder = qobject_cast<cFormHolder*>(manager->GetWidget(mSide, cLegacyWidgetManager::RolesForm));
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const frame = manager->GetShownWidget(mSide, cLegacyWidgetManager::RolesForm);
        return holder->isVisible() && frame != nullptr && frame->isVisible();
    }));
    auto* const form = qobject_cast<cRolesForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    cRolesPanel* const panel = form->GetPanel();
    ASSERT_NE(panel, nullptr);
    cKeyboardForm* const keyboard = panel->GetKeyboard();
    EXPECT_FALSE(keyboard->isVisible()) << "the page opens under its keyboard";
    const QRectF area = PageArea();
    // Where the widget's point would lie at the form's own size, and a touch where it is drawn.
    const auto touch = [&](QWidget* target, QPoint local, bool pastThePage) {
        const QPoint inForm = target->mapTo(holder, local);
        const QPointF origin = manager->MapFromWidget(mSide, cLegacyWidgetManager::RolesForm, QPointF(0, 0));
        if (pastThePage)
        {
            EXPECT_FALSE(area.contains(origin + QPointF(inForm))) << "at the form's own size it would lie past the page";
        }
        return TouchTheForm(cLegacyWidgetManager::RolesForm, target, local);
    };
    EXPECT_LT(manager->GetDrawnScale(mSide, cLegacyWidgetManager::RolesForm), 1.0);
    ASSERT_TRUE(WaitUntil([&] { return panel->GetRenameButton()->isEnabled(); }));
    ASSERT_TRUE(touch(panel->GetRenameButton(), panel->GetRenameButton()->rect().center(), false));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    QQuickItem* key = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        key = keyboard->rootObject() != nullptr ? Named(keyboard->rootObject(), "Close") : nullptr;
        return key != nullptr && key->isVisible() && key->width() > 0;
    }));
    QSignalSpy closed(form, &cRolesForm::panelClosed);
    ASSERT_TRUE(touch(keyboard, key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint(), true));
    EXPECT_TRUE(WaitUntil([&] { return !keyboard->isVisible(); }));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(holder->isVisible());
    ASSERT_TRUE(touch(panel->GetCloseButton(), panel->GetCloseButton()->rect().center(), true));
    EXPECT_TRUE(WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return Find("rolesPlaceholder") == nullptr && !holder->isVisible(); }));
}

// On a display too small for Qt to scale the program draws at its own factor: the pages, the
// overlay its pop-ups lie on and their texts are drawn at it over the whole window, at each window
// size, the screens start below the menu bar rather than under it, and the application's font is not
// enlarged by the factor as it is where Qt scales (where it would be drawn larger again by Qt). Where
// Qt scales, all of this is drawn at 1.
TEST_P(cPagesFitTest, ThePagesTheirPopUpsAndTextsAreDrawnAtTheProgramsOwnFactor)
{
    const QFont platformFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    RunOfflineAtTheSize();
    if (HasFatalFailure())
    {
        return;
    }
    const double factor = cScreenScaling::GetScalingFactor();
    const double scale = gScaleFactor;
    if (qEnvironmentVariableIsSet("OSTRAND_TEST_OWN_SCALING"))
    {
        ASSERT_LT(factor, 1.0) << "a display too large for the program's own scaling";
    }
    const double drawn = factor < 1.0 ? factor : 1.0;
    // At the whole pixel size nearest that point size, where Qt Quick draws a changed word whole.
    QFont expected = platformFont;
    if (factor >= 1.0)
    {
        expected.setPointSizeF(double(platformFont.pointSize()) / scale);
    }
    EXPECT_EQ(QApplication::font().pixelSize(), QFontInfo(expected).pixelSize());
    const QRectF window(QPointF(0, 0), QSizeF(Window().size()));
    const auto drawnScale = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, 1000, 1000)).width() / 1000;
    };
    QQuickItem* const pages = nEditorWindowItems::Item(Window(), "scaledRoot");
    ASSERT_NE(pages, nullptr);
    EXPECT_NEAR(drawnScale(pages), drawn, 1e-6);
    const QRectF pagesDrawn = pages->mapRectToScene(QRectF(0, 0, pages->width(), pages->height()));
    EXPECT_NEAR(pagesDrawn.width(), window.width(), 0.5);
    EXPECT_NEAR(pagesDrawn.height(), window.height(), 0.5);
    const QMenuBar* const bar = Window().findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QRectF screen = mScreen->mapRectToScene(QRectF(0, 0, mScreen->width(), mScreen->height()));
    EXPECT_GE(screen.top(), bar->geometry().bottom() + 1 - 0.5) << "the screen starts under the menu bar";
    EXPECT_LE(screen.top(), bar->geometry().bottom() + 1 + 2);
    // A main tab, drawn at the factor.
    QQuickItem* const tab = Find("tab9");
    ASSERT_NE(tab, nullptr);
    EXPECT_NEAR(drawnScale(tab), drawn, 1e-6);
    // The east panel's scene choice opens its list on the overlay: drawn at the factor, inside the window.
    QQuickItem* const choice = Find("eastSceneSelection");
    ASSERT_NE(choice, nullptr);
    QObject* const popup = choice->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Touch("eastSceneSelection"));
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    auto* const list = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(drawnScale(list), drawn, 1e-6);
    const QRectF listDrawn = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    EXPECT_TRUE(window.adjusted(-1, -1, 1, 1).contains(listDrawn)) << Describe(listDrawn);
    const QRectF choiceDrawn = choice->mapRectToScene(QRectF(0, 0, choice->width(), choice->height()));
    EXPECT_LT(std::abs(listDrawn.left() - choiceDrawn.left()), choiceDrawn.width()) << "the list opens beside its choice";
    QQuickItem* overlay = nullptr;
    for (QQuickItem* child : Window().quickWindow()->contentItem()->childItems())
    {
        overlay = child->inherits("QQuickOverlay") ? child : overlay;
    }
    ASSERT_NE(overlay, nullptr);
    const QRectF overlayDrawn = overlay->mapRectToScene(QRectF(0, 0, overlay->width(), overlay->height()));
    EXPECT_NEAR(overlayDrawn.width(), window.width(), 0.5) << "the overlay, which dims the window under a modal pop-up";
    EXPECT_NEAR(overlayDrawn.height(), window.height(), 0.5);
    QMetaObject::invokeMethod(popup, "close");
    EXPECT_TRUE(WaitUntil([&] { return !popup->property("visible").toBool(); }));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, cPagesFitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FillingTheDisplay" : "AtTheMinimumSize";
                         });
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
