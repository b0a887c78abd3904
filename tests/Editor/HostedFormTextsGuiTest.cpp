// The hosted widget forms the pages draw at their page's scale, in the editor's window in a real X
// server, the window at its minimum size and filling the display (a 2560 x 1600 one, and a 1600 x 1000
// one too small for Qt's scaling, where the program draws at its own factor), each form reached by
// touch as a user reaches it: the form fills its page once, whole and inside it, and every text it
// shows is drawn at least as high as a QML page's smallest readable text, inside the form; the AMM
// form, whose switches and logos draw their labels in the project's fonts, has each text whole
// inside its own widget, and labels on its switches at last.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/WidgetTextChecks.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// The smallest text the page-fit checks read as readable on a QML page, in the window's pixels, where
// Qt scales; where the program draws at its own factor, that much smaller.
constexpr double kReadablePixels = 9;
double ReadablePixels()
{
    return kReadablePixels * std::min(1.0, cScreenScaling::GetScalingFactor());
}

struct sFormRoute
{
    const char* mName;
    std::vector<const char*> mTouches;
    cLegacyWidgetManager::eLegacyWidgetID mForm;
    // Texts checked whole inside their widgets too, and every shown switch showing a label.
    bool mWhole;
};

// The parameter: the window fills the display, else it stands at its minimum size.
class cHostedFormTextsTest : public cOfflineLeftScreenTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SizeTheWindow(bool full)
    {
        const QSize size = full ? QGuiApplication::primaryScreen()->availableGeometry().size() : Window().minimumSize();
        Window().resize(size);
        ASSERT_TRUE(WaitUntil([&] { return Window().size() == size; }));
    }
    // What is wrong with where the form is drawn: the view drawing it lies inside its placeholder,
    // and the form's controls (shown widgets holding no others) it draws span most of the width or
    // the height of the placeholder (a form drawn twice shrunk leaves most of it empty). Controls
    // parked or scrolled out of the form's area are not drawn.
    static std::vector<std::string> PlaceFaults(QWidget* holder, QWidget* frame, const QRectF& placeholder)
    {
        const QRect laidOut(QPoint(0, 0), cLegacyWidgetManager::LaidOutSize(holder));
        QRect shown;
        for (QWidget* const child : holder->findChildren<QWidget*>())
        {
            bool holdsOthers = false;
            for (QWidget* const below : child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            {
                holdsOthers = holdsOthers || below->isVisibleTo(holder);
            }
            if (child->isVisibleTo(holder) && !holdsOthers && child->width() > 0 && child->height() > 0)
            {
                shown |= QRect(child->mapTo(holder, QPoint(0, 0)), child->size()).intersected(laidOut);
            }
        }
        const QRectF drawn = frame->geometry();
        // The frame is a graphics view drawing the form at its scale.
        const double scale = static_cast<QGraphicsView*>(frame)->transform().m11();
        const QRectF content(drawn.topLeft() + QPointF(shown.topLeft()) * scale, QSizeF(shown.size()) * scale);
        std::vector<std::string> faults;
        const auto describe = [](const QRectF& r) {
            return std::to_string(int(r.left())) + ", " + std::to_string(int(r.top())) + " " +
                   std::to_string(int(r.width())) + " x " + std::to_string(int(r.height()));
        };
        if (!placeholder.adjusted(-1, -1, 1, 1).contains(drawn))
        {
            faults.push_back("the form is drawn at " + describe(drawn) + ", past its placeholder at " +
                             describe(placeholder));
        }
        // The controls keep a margin from the form's edges.
        const double share = 0.85;
        if (content.width() < placeholder.width() * share && content.height() < placeholder.height() * share)
        {
            faults.push_back("the form is drawn at " + describe(content) + ", filling neither the width nor the " +
                             "height of its placeholder at " + describe(placeholder));
        }
        return faults;
    }
    static QTouchDevice* Device()
    {
        static QTouchDevice* const device = QTest::createTouchDevice();
        return device;
    }
    // A finger's tap where the item is drawn, once it stays put.
    ::testing::AssertionResult Touch(QQuickItem* screen, const char* name)
    {
        QQuickItem* item = nullptr;
        QRectF last;
        if (!WaitUntil([&] {
                item = Named(screen, name);
                if (item == nullptr || !item->isVisible() || item->width() <= 0 || !item->isEnabled())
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
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::touchEvent(&Window(), Device()).press(0, at, &Window());
        QTest::touchEvent(&Window(), Device()).release(0, at, &Window());
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    // What is wrong with the shown texts of the form drawn at the scale.
    static std::vector<std::string> TextFaults(QWidget* form, double scale, bool whole, double& smallest)
    {
        std::vector<std::string> faults;
        smallest = 1e9;
        for (cTextDisplay* const text : form->findChildren<cTextDisplay*>())
        {
            if (!text->isVisibleTo(form) || text->GetText().trimmed().isEmpty() || text->width() <= 0)
            {
                continue;
            }
            // The font the label draws in: its style's, or the smaller one a label that shrinks takes.
            const QFont font = text->DrawnFont();
            const double drawn = QFontInfo(font).pixelSize() * scale;
            smallest = std::min(smallest, drawn);
            const std::string name =
                (text->objectName().isEmpty() ? std::string("text") : text->objectName().toStdString()) + " \"" +
                text->GetText().simplified().toStdString() + "\"";
            if (drawn < ReadablePixels())
            {
                faults.push_back(name + " is drawn " + std::to_string(drawn) + " pixels high");
            }
            // The text, on as many lines as it has, inside its widget; the widget inside the form.
            const QFontMetrics metrics(font);
            const QRect needed = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                                      text->GetText());
            const bool onEnd = text->GetTextOrientation() == Qt::Vertical;
            const int across = onEnd ? needed.height() : needed.width();
            const int down = onEnd ? needed.width() : needed.height();
            const QRect room = text->DocumentRect();
            if (whole && (across > (onEnd ? room.height() : room.width()) + 1 ||
                          down > (onEnd ? room.width() : room.height()) + 2))
            {
                faults.push_back(name + " needs " + std::to_string(across) + " x " + std::to_string(down) +
                                 " pixels, its widget gives " + std::to_string(room.width()) + " x " +
                                 std::to_string(room.height()));
            }
            // A text a scroll area of the form moves is shown only inside that area.
            bool scrolled = false;
            for (QWidget* above = text->parentWidget(); above != nullptr && above != form; above = above->parentWidget())
            {
                scrolled = scrolled || above->inherits("QAbstractScrollArea");
            }
            const QRect placed(text->mapTo(form, QPoint(0, 0)), text->size());
            if (!scrolled && !form->rect().contains(placed))
            {
                faults.push_back(name + " lies outside the form");
            }
        }
        return faults;
    }
};

TEST_P(cHostedFormTextsTest, EveryFormFillsItsPageOnceWithItsTextsReadableAndWhole)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    SizeTheWindow(GetParam());
    if (HasFatalFailure())
    {
        return;
    }
    if (qEnvironmentVariableIsSet("OSTRAND_TEST_OWN_SCALING"))
    {
        ASSERT_LT(cScreenScaling::GetScalingFactor(), 1.0) << "a display too large for the program's own scaling";
    }
    const std::vector<sFormRoute> routes = {
        {"insert-a", {"tab9", "insertASection"}, cLegacyWidgetManager::InsertAForm, false},
        {"fx-rack", {"tab2"}, cLegacyWidgetManager::FXForm, false},
        {"amm", {"tab6", "setupTab1", "audioTab6"}, cLegacyWidgetManager::AMMForm, true},
        {"source-select", {"tab6", "sourceSelectButton"}, cLegacyWidgetManager::SourceSelectForm, false},
        {"roles", {"tab6", "rolesButton"}, cLegacyWidgetManager::RolesForm, false},
    };
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    ASSERT_NE(legacy, nullptr);
    for (const sFormRoute& route : routes)
    {
        SCOPED_TRACE(route.mName);
        for (const char* touch : route.mTouches)
        {
            ASSERT_TRUE(Touch(screen, touch));
        }
        QWidget* const form = legacy->GetWidget(nTouchScreen::Left, route.mForm);
        ASSERT_TRUE(WaitUntil([&] {
            QWidget* const shown = legacy->GetShownWidget(nTouchScreen::Left, route.mForm);
            return form != nullptr && form->isVisible() && shown != nullptr && shown->isVisible();
        }));
        QTest::qWait(300);
        const double scale = legacy->GetDrawnScale(nTouchScreen::Left, route.mForm);
        EXPECT_LT(scale, 1.0) << "the form is drawn shrunk at this display";
        std::vector<QQuickItem*> placeholders;
        nEditorWindowItems::Collect(
            screen,
            [&](QQuickItem* item) {
                return item->isVisible() && item->inherits("cWidgetPlaceHolder") &&
                       item->property("widgetID").toInt() == int(route.mForm);
            },
            placeholders);
        ASSERT_FALSE(placeholders.empty()) << "no placeholder shows the form";
        QQuickItem* const placeholder = placeholders.front();
        const QRectF where = placeholder->mapRectToScene(QRectF(0, 0, placeholder->width(), placeholder->height()));
        QWidget* const frame = legacy->GetShownWidget(nTouchScreen::Left, route.mForm);
        ASSERT_NE(frame, form) << "the form is not drawn at its page's scale";
        for (const std::string& fault : PlaceFaults(form, frame, where))
        {
            ADD_FAILURE() << fault;
        }
        double smallest = 0;
        // The AMM form's switch pictures carry no text: a shown switch says what it does by its label.
        int switches = 0;
        for (cSwitchWidget* const button : route.mWhole ? form->findChildren<cSwitchWidget*>() : QList<cSwitchWidget*>())
        {
            if (button->isVisibleTo(form) && button->width() > 0)
            {
                ++switches;
                EXPECT_TRUE(button->GetLabel() != nullptr && !button->GetLabelText().isEmpty() &&
                            button->GetLabel()->isVisibleTo(form))
                    << button->objectName().toStdString() << " shows no label";
            }
        }
        EXPECT_TRUE(!route.mWhole || switches >= 4) << switches << " switches shown";
        std::vector<std::string> faults = TextFaults(form, scale, route.mWhole, smallest);
        // Every form's labels as drawn, in the font each label draws in: inside its box, uncut.
        QStringList drawn;
        nWidgetTextChecks::CheckTexts(form, drawn);
        for (const QString& fault : drawn)
        {
            faults.push_back(fault.toStdString());
        }
        for (size_t i = 0; i < faults.size() && i < 12; ++i)
        {
            ADD_FAILURE() << faults[i];
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults at scale " << scale;
        std::printf("%s: scale %.3f, smallest text %.1f px\n", route.mName, scale, smallest);
    }
}

// The label check sees a text as the label draws it: a text whose line is wider than the box inside
// the label's margins is clipped to that box by the painter, though the label's own box would hold it;
// the same label shrinking draws it whole; a label its parent cuts is cut.
TEST(cWidgetTextChecksTest, FindsTextsClippedToTheirBoxOrCutByTheirParent)
{
    struct sCase
    {
        const char* mName;
        int mMargin;
        bool mShrink;
        int mParentWidth;
        const char* mFault;
    };
    const QString text = QStringLiteral("Priority Level");
    const sCase cases[] = {
        {"fits", 0, false, 400, nullptr},
        {"wider than its box inside the margins", 6, false, 400, " draws at "},
        {"the same, shrinking", 6, true, 400, nullptr},
        {"cut by its parent", 0, false, 20, " is cut by "},
    };
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(item.mName);
        QWidget form;
        auto* const parent = new QWidget(&form);
        parent->setGeometry(0, 0, item.mParentWidth, 100);
        auto* const label = new cTextDisplay(parent);
        label->SetText(text);
        label->SetMargin(item.mMargin);
        label->SetShrinkToFit(item.mShrink);
        const QFontMetrics metrics(label->DrawnFont());
        // Wide enough for the line in the label's own box, one line high with room to spare.
        label->setGeometry(0, 0, metrics.horizontalAdvance(text) + 4, metrics.lineSpacing() + 2 * item.mMargin + 4);
        form.resize(400, 100);
        QStringList faults;
        nWidgetTextChecks::CheckTexts(&form, faults);
        if (item.mFault == nullptr)
        {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
        else
        {
            ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(faults.front().contains(QLatin1String(item.mFault))) << faults.front().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, cHostedFormTextsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FillingTheDisplay" : "AtTheMinimumSize";
                         });
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
