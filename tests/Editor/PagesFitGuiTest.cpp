// Pages that ran past their screen's right edge or cut their texts, in the editor's window in a
// real X server on a 2560 x 1600 display, each reached as a user reaches it (side tab, tab,
// button), on both screens, with the window at its minimum size and filling the display. On each
// page every visible item lies inside the screen's page area, no text is elided or cut by the item
// that clips it, and a hosted form shows only inside the area with none of its controls cut at the
// form's edge. With OSTRAND_FIT_SHOTS=<folder> each page's frame is saved there for a look by eye.
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QRegion>
#include <QScreen>
#include <QTest>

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

// The smallest text a sound engineer reads on the screen, in drawn pixels.
constexpr qreal kReadablePixels = 9;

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
        else if (IsText(item) && DrawnFontPixels(item) < kReadablePixels)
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

// The faults of a hosted form: what it shows outside the area, and controls cut at the form's edge
// where the page does not scroll over the form.
std::vector<std::string> FormFaults(QWidget* holder, const QRect& area, bool scrolled)
{
    std::vector<std::string> faults;
    if (holder == nullptr || !holder->isVisible())
    {
        faults.push_back("the hosted form does not show");
        return faults;
    }
    const QRect geometry = holder->geometry();
    const QRect shown = holder->mask().isEmpty() ? geometry : holder->mask().boundingRect().translated(geometry.topLeft());
    if (!area.adjusted(-1, -1, 1, 1).contains(shown))
    {
        faults.push_back("the hosted form shows at " + Describe(QRectF(shown)) + ", past the page area " +
                         Describe(QRectF(area)));
    }
    if (scrolled)
    {
        return faults;
    }
    // The form itself is as large as its holder's design size: its parts are looked at.
    for (QWidget* child : holder->findChildren<QWidget*>())
    {
        if (!child->isVisibleTo(holder) || child->width() <= 0 || child->height() <= 0 || child->parentWidget() == holder)
        {
            continue;
        }
        const QRect rect(child->mapTo(holder->parentWidget(), QPoint(0, 0)), child->size());
        if (!shown.adjusted(-1, -1, 1, 1).contains(rect) && shown.intersects(rect))
        {
            faults.push_back(std::string(child->metaObject()->className()) + " " + child->objectName().toStdString() +
                             " is cut at the form's edge: " + Describe(QRectF(rect)) + " in " + Describe(QRectF(shown)));
        }
    }
    return faults;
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
            const std::vector<std::string> form = FormFaults(holder, area.toAlignedRect(), !holder->mask().isEmpty());
            faults.insert(faults.end(), form.begin(), form.end());
            // The form lies where the page draws its picture, which is what the user touches.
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
                const QRectF geometry(holder->geometry());
                if (std::abs(where.left() - geometry.left()) > 1 || std::abs(where.top() - geometry.top()) > 1)
                {
                    faults.push_back("the hosted form lies at " + Describe(geometry) + ", its picture at " +
                                     Describe(where));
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
    nTouchScreen::ePosition mSide = nTouchScreen::Left;
};

TEST_P(cPagesFitTest, EveryPageLiesInsideItsScreenWithItsTextsWhole)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    SizeTheWindow(GetParam());
    if (HasFatalFailure())
    {
        return;
    }
    VisitEveryPage("leftScreenPage", nTouchScreen::Left, "left");
    VisitEveryPage("rightScreenPage", nTouchScreen::Right, "right");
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
