// The texts of the hosted widget forms the pages draw shrunk, in the editor's window in a real X
// server on a 2560 x 1600 display, each form reached by touch as a user reaches it: every text a form
// shows is drawn at least as high as a QML page's smallest readable text, inside the form; the AMM
// form, whose switches and logos draw their labels in the project's fonts, has each text whole
// inside its own widget, and labels on its switches at last.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// The smallest text the page-fit checks read as readable on a QML page, in the window's pixels.
constexpr double kReadablePixels = 9;

struct sFormRoute
{
    const char* mName;
    std::vector<const char*> mTouches;
    cLegacyWidgetManager::eLegacyWidgetID mForm;
    // Texts checked whole inside their widgets too, and every shown switch showing a label.
    bool mWhole;
};

class cHostedFormTextsTest : public cOfflineLeftScreenTest
{
protected:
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
            const sFontStyle& style = text->GetFontStyle();
            const QFont font = style.mFont != nullptr ? style.mFont->mFont : text->font();
            const double drawn = QFontInfo(font).pixelSize() * scale;
            smallest = std::min(smallest, drawn);
            const std::string name =
                (text->objectName().isEmpty() ? std::string("text") : text->objectName().toStdString()) + " \"" +
                text->GetText().simplified().toStdString() + "\"";
            if (drawn < kReadablePixels)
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

TEST_F(cHostedFormTextsTest, EveryShrunkFormsTextsAreReadableAndWhole)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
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
        const std::vector<std::string> faults = TextFaults(form, scale, route.mWhole, smallest);
        for (size_t i = 0; i < faults.size() && i < 12; ++i)
        {
            ADD_FAILURE() << faults[i];
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults at scale " << scale;
        std::printf("%s: scale %.3f, smallest text %.1f px\n", route.mName, scale, smallest);
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
