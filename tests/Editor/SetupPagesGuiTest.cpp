// The set-up pages the Setup tab lists until the set-up forms come, in the editor's window in a real
// X server, reached as a user reaches them: an offline run, the left screen's Setup tab, then each
// page's button. The name-and-colour page renames and colours the first input through the
// keyboard and a colour circle (a real mouse click) and resets the colour after asking; the
// metering page shows the repeater's ballistics and the chromatic bands; "PAFL" opens the whole PAFL
// page, whose "Set Mix" pop-up applies a choice; the source-select page stands where the hosted form
// (widget 5) shows, and so does the Audio tab's "Source Selector" on each screen, giving way to a
// global overlay and to the window's pop-ups. Each page is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

class cSetupPagesTest : public cOfflineLeftScreenTest
{
protected:
    // The Setup tab, then the page's button; the page's item once it is there.
    QQuickItem* Open(const char* button, const char* page)
    {
        cUserInterfaceDialog* left = nullptr;
        RunOfflineToTheLeftScreen(left, mScreen);
        if (::testing::Test::HasFatalFailure() || mScreen == nullptr)
        {
            return nullptr;
        }
        EXPECT_TRUE(Click(Named(mScreen, "tab6")));
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, button) != nullptr; }));
        // The User Profiles button stays beside the new ones.
        EXPECT_NE(Named(mScreen, "userProfilesButton"), nullptr);
        // What the page's QML says when it does not load.
        QStringList warnings;
        QQmlEngine* const engine = qmlEngine(mScreen);
        const QMetaObject::Connection heard =
            engine != nullptr ? QObject::connect(engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
                for (const QQmlError& error : errors)
                {
                    warnings.append(error.toString());
                }
            })
                              : QMetaObject::Connection();
        EXPECT_TRUE(Click(Named(mScreen, button)));
        QQuickItem* item = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            item = Named(mScreen, page);
            return item != nullptr && item->isVisible();
        })) << warnings.join(QLatin1Char('\n')).toStdString();
        QObject::disconnect(heard);
        return item;
    }
    // A real click at an item's centre.
    void ClickAt(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // A drawn frame, saved under name.
    void Shot(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        EXPECT_GT(nImageContent::DistinctColours(frame), 8);
        frame.save(EditorTestFolder() + "/" + name);
        // For a look by eye: a folder of one's choosing.
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            frame.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }
    static cChannel* FirstInput()
    {
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr ? channels->GetChannel(INPUT_CHANNEL, 0) : nullptr;
    }

    QQuickItem* mScreen = nullptr;
};

TEST_F(cSetupPagesTest, TheNameAndColourPageRenamesAndColoursTheSelectedInput)
{
    QQuickItem* const form = Open("nameAndColourButton", "nameAndColourForm");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->property("backend").value<QObject*>(), nullptr);
    EXPECT_EQ(Named(form, "typeList")->property("count").toInt(), 15);
    cChannel* const input = FirstInput();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return form->property("selection").toList().size() == 1; }));

    // A colour circle, clicked with the mouse.
    ClickAt(Named(form, "colour4"));
    EXPECT_TRUE(WaitUntil([&] { return input->GetColour() == RGB_LED_BLUE; })) << int(input->GetColour());

    // The keyboard: a name of eight characters at most, no backslash; it stays open after Apply.
    ASSERT_TRUE(Click(Named(form, "nameButton")));
    QObject* const keyboard = Object(Window(), "nameKeyboard");
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->property("opened").toBool(); }));
    QObject* const text = Object(Window(), "nameKeyboardText");
    QObject* const apply = Object(Window(), "nameKeyboardApply");
    text->setProperty("text", QStringLiteral("Over\\head"));
    EXPECT_FALSE(apply->property("enabled").toBool());
    text->setProperty("text", QStringLiteral("Kick drum in"));
    EXPECT_EQ(text->property("text").toString().size(), 8);
    text->setProperty("text", QStringLiteral("Kick"));
    ASSERT_TRUE(apply->property("enabled").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));
    EXPECT_TRUE(WaitUntil([&] { return input->GetName() == QLatin1String("Kick"); })) << input->GetName().toStdString();
    EXPECT_TRUE(keyboard->property("opened").toBool());
    Shot("setup-name-and-colour.png");
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "nameKeyboardClose"), "clicked"));

    // Reset asks first, naming the selection and the default colour.
    ASSERT_TRUE(WaitUntil([&] { return !keyboard->property("opened").toBool(); }));
    ASSERT_TRUE(Click(Named(form, "resetColourButton")));
    QObject* const confirm = Object(Window(), "resetConfirm");
    ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
    EXPECT_EQ(Object(Window(), "resetConfirmTitle")->property("text").toString(), QStringLiteral("Reset Colour?"));
    const QString question = Object(Window(), "resetConfirmText")->property("text").toString();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Reset colour of "))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral(".\nContinue?"))) << question.toStdString();
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "resetConfirmOk"), "clicked"));
    EXPECT_TRUE(WaitUntil([&] { return input->GetColour() == input->defaultColour(); }));
}

TEST_F(cSetupPagesTest, TheMeteringPageShowsTheRepeatersBallisticsAndTheChromaticBands)
{
    QQuickItem* const screen = Open("meteringBallisticsButton", "meteringBallisticsScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->property("backend").value<QObject*>(), nullptr);
    // The repeater's 40 dB a frame is the fastest attack the page shows, its 25 frames half a second.
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const attack = Named(screen, "attackControl Value");
        return attack != nullptr && attack->property("text").toString() == QStringLiteral("5.00 ms");
    }));
    QQuickItem* const hold = Named(screen, "peakHoldControl Value");
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return hold->property("text").toString() == QStringLiteral("500 ms"); }))
        << hold->property("text").toString().toStdString();
    EXPECT_NE(Named(screen, "Metering Ballistics Peak Hold Reset Button"), nullptr);
    EXPECT_NE(Named(screen, "Metering Ballistics Library Button"), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Named(screen, "chromaticBand5") != nullptr; }));
    // Both panels inside the page, whatever its width.
    const QRectF page = screen->mapRectToScene(QRectF(0, 0, screen->width(), screen->height()));
    for (const char* panel : {"ballisticsPanel", "chromaticMeterPanel"})
    {
        QQuickItem* const item = Named(screen, panel);
        ASSERT_NE(item, nullptr) << panel;
        const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(page.contains(drawn)) << panel << " runs to x " << drawn.right() << " of the page's " << page.right();
    }
    Shot("setup-metering-ballistics.png");
}

// The top row's "PAFL" opens the Audio tab's whole PAFL page, whose "Set Mix" pop-up applies a mix.
TEST_F(cSetupPagesTest, ThePAFLButtonOpensThePAFLPageWhosePopupAppliesTheChosenMix)
{
    QQuickItem* const page = Open("paflTargetButton", "paflScreen");
    ASSERT_NE(page, nullptr);
    for (const char* name : {"PAFL Number", "PAFL Delay", "PFL Trim", "Ext Ip Source List", "Mix To PAFL Panel"})
    {
        EXPECT_NE(Named(page, name), nullptr) << name;
    }
    ASSERT_TRUE(Click(Named(page, "Mix to PAFL Set Mix Button")));
    QObject* const popup = Object(Window(), "paflFormTargetPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(Object(Window(), "paflPopupTitle")->property("text").toString(), QStringLiteral("Set Mix To PAFL"));
    EXPECT_EQ(Object(Window(), "paflMixTypeList")->property("count").toInt(), 7);
    Shot("setup-pafl-target.png");
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "paflApplyButton"), "clicked"));
    EXPECT_TRUE(WaitUntil([&] { return !popup->property("opened").toBool(); }));
    EXPECT_TRUE(WaitUntil([&] { return !Named(page, "Mix To PAFL Panel")->property("title").toString().isEmpty(); }));
}

TEST_F(cSetupPagesTest, TheSourceSelectPageStandsWhereTheHostedFormShows)
{
    QQuickItem* const placeholder = Open("sourceSelectButton", "sourceSelectPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->property("widgetID").toInt(), 5);
    EXPECT_GT(placeholder->width(), 0);
    Shot("setup-source-select.png");
}

// Setup > Audio > "Source Selector" on each screen: that screen's hosted source-select form over the
// tab's page, drawn whole inside it, and put away while a global overlay lights the strips.
TEST_F(cSetupPagesTest, TheAudioTabsSourceSelectorHostsItsScreensFormAndGivesWayToAnOverlay)
{
    cUserInterfaceDialog* left = nullptr;
    cUserInterfaceDialog* right = nullptr;
    QQuickItem* rightScreen = nullptr;
    RunOfflineToBothScreens(left, mScreen, right, rightScreen);
    ASSERT_FALSE(HasFatalFailure());
    auto* const overlays = qobject_cast<cOverlayManager*>(cUIManagerHolder::Instance()->overlayManager());
    ASSERT_NE(overlays, nullptr);
    for (QQuickItem* const screen : {mScreen, rightScreen})
    {
        const nTouchScreen::ePosition position = screen == mScreen ? nTouchScreen::Left : nTouchScreen::Right;
        SCOPED_TRACE(int(position));
        for (const char* tab : {"tab6", "setupTab1", "audioTab5"})
        {
            QQuickItem* item = nullptr;
            ASSERT_TRUE(WaitUntil([&] { return (item = Named(screen, tab)) != nullptr && item->isVisible(); })) << tab;
            QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        }
        QQuickItem* placeholder = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (placeholder = Named(screen, "sourceSelectPlaceholder")) != nullptr && placeholder->isVisible();
        }));
        EXPECT_EQ(placeholder->property("widgetID").toInt(), 5);
        EXPECT_EQ(placeholder->property("position").toInt(), int(position));
        auto* const holder = qobject_cast<cFormHolder*>(
            cLegacyWidgetManager::Instance()->GetWidget(position, cLegacyWidgetManager::SourceSelectForm));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
        EXPECT_FALSE(placeholder->property("suppress").toBool());
        overlays->addOverlay(nOverlays::Listen);
        EXPECT_TRUE(WaitUntil([&] { return placeholder->property("suppress").toBool(); }));
        overlays->removeOverlay(nOverlays::Listen);
        EXPECT_TRUE(WaitUntil([&] { return !placeholder->property("suppress").toBool(); }));
        EXPECT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    }
    Shot("setup-audio-source-selector.png");
}

// The left screen's Setup > Audio > "Source Selector" gives way while the window shows a pop-up,
// which the hosted form, a widget over the window, would cover: the surface lock's question and
// the name-and-colour pop-up, each opened on the right screen and closed by touch, after which the
// form shows again.
TEST_F(cSetupPagesTest, TheAudioTabsSourceSelectorGivesWayToTheWindowsPopUps)
{
    cUserInterfaceDialog* left = nullptr;
    cUserInterfaceDialog* right = nullptr;
    QQuickItem* rightScreen = nullptr;
    RunOfflineToBothScreens(left, mScreen, right, rightScreen);
    ASSERT_FALSE(HasFatalFailure());
    const auto touch = [&](QQuickItem* item) {
        if (item == nullptr || !WaitUntil([&] { return item->isVisible() && item->width() > 0; }))
        {
            return false;
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    // A pop-up's overlay takes the first press unless the pointer comes to the item first.
    const auto touchInPopUp = [&](QQuickItem* item) {
        if (item == nullptr || !WaitUntil([&] { return item->isVisible() && item->width() > 0; }))
        {
            return false;
        }
        nEditorWindowItems::ClickWithThePointerThere(Window(), item);
        return true;
    };
    const auto shown = [](QQuickItem* below, const char* name) {
        QQuickItem* item = nullptr;
        WaitUntil([&] { return (item = Named(below, name)) != nullptr && item->isVisible() && item->width() > 0; });
        return item;
    };
    for (const char* tab : {"tab6", "setupTab1", "audioTab5"})
    {
        ASSERT_TRUE(touch(shown(mScreen, tab))) << tab;
    }
    QQuickItem* const placeholder = shown(mScreen, "sourceSelectPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    auto* const holder = qobject_cast<cFormHolder*>(
        cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::SourceSelectForm));
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    EXPECT_FALSE(placeholder->property("suppress").toBool());

    struct sPopUpCase
    {
        const char* mName;
        const char* mPopUp;
        std::function<bool()> mOpen;
        const char* mClose;
    };
    const sPopUpCase cases[] = {
        {"the surface lock's question", "lockSurfaceQuestion",
         [&] { return touch(shown(rightScreen, "tab7")) && touch(shown(rightScreen, "lockSurfaceButton")); },
         "lockSurfaceCancel"},
        {"the name-and-colour pop-up", "ioNameAndColourPopup",
         [&] {
             if (!touch(shown(rightScreen, "tab3")) || shown(rightScreen, "ioScreen") == nullptr)
             {
                 return false;
             }
             cChannel* const first = *cUIManagerHolder::Instance()->GetChannelManager()->GetAllInputChannels().begin();
             // As the I/O pages' channel press does.
             emit right->GetIOFormBackend()->showNameAndColourPopup(first);
             return true;
         },
         // The input's pop-up has no "Close" (a monitor's has): a touch beside it closes it.
         nullptr},
    };
    for (const sPopUpCase& popUpCase : cases)
    {
        SCOPED_TRACE(popUpCase.mName);
        ASSERT_TRUE(popUpCase.mOpen());
        QObject* const popUp = Object(Window(), popUpCase.mPopUp);
        ASSERT_NE(popUp, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return popUp->property("opened").toBool(); }));
        EXPECT_TRUE(WaitUntil([&] { return placeholder->property("suppress").toBool(); }));
        EXPECT_TRUE(WaitUntil([&] { return !holder->isVisible(); }));
        Shot("setup-audio-source-selector-gives-way.png");
        if (popUpCase.mClose != nullptr)
        {
            ASSERT_TRUE(touchInPopUp(shown(popUp->property("contentItem").value<QQuickItem*>(), popUpCase.mClose)));
        }
        else
        {
            // A touch beside it, on the right screen's corner, closes it.
            const QPoint corner = rightScreen->mapToScene(QPointF(8, 8)).toPoint();
            QTest::mouseMove(&Window(), corner);
            QCoreApplication::processEvents();
            QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, corner);
        }
        ASSERT_TRUE(WaitUntil([&] { return !popUp->property("visible").toBool(); }));
        EXPECT_TRUE(WaitUntil([&] { return !placeholder->property("suppress").toBool(); }));
        EXPECT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    }
}
} // namespace
