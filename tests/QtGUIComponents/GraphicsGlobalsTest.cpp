// The widget library's graphics start-up and shut-down, the fonts, and the QML widget with its
// own context.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/QmlIdentity.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

namespace
{
using GraphicsGlobalsTest = cWidgetTest;

// The order of the checks carries the meaning here. The globals turn null at once, the objects
// behind three of them live until deferred deletion runs, and the fonts go only with their own
// clean-up.
TEST_F(GraphicsGlobalsTest, ShutDownReleasesEverySingletonAndAStartMakesThemAgain)
{
    // Asking for the instance before the shut-down gives the later HasInstance() check something
    // to have been released.
    cSwitchImageFactory::Instance();
    // A QPointer turns null when its object is destroyed. These three can therefore tell a cleared
    // global from a deleted object, which the globals alone cannot.
    QPointer<QObject> theme(gThemeColours);
    QPointer<QObject> settings(gUISettings);
    QPointer<QObject> interpreter(gQmlValueInterpreterSingleton);
    const cQmlIdentity* const identity = gQmlIdentity;
    ASSERT_NE(identity, nullptr);
    UnInitWidgetGraphicsGlobals();
    EXPECT_EQ(gThemeColours, nullptr);
    EXPECT_EQ(gQmlValueInterpreterSingleton, nullptr);
    // The identity has no state: it stays, and a new start keeps it.
    EXPECT_EQ(gQmlIdentity, identity);
    EXPECT_EQ(gDrawingUtility, nullptr);
    EXPECT_EQ(gFontStyles, nullptr);
    EXPECT_EQ(gUISettings, nullptr);
    EXPECT_EQ(gProjectSwitchImageFactory, nullptr);
    EXPECT_FALSE(cSwitchImageFactory::HasInstance());
    EXPECT_FALSE(tProjectGraphicsFactory::HasInstance());
    // The font chain stays until its top link is cleaned, after the event loop.
    EXPECT_TRUE(cProjectFontManager::HasInstance());
    EXPECT_TRUE(cFontManager::HasInstance());
    EXPECT_EQ(cThemeColours::Instance(), nullptr);
    // Asking for the theme while there is none returns null and also logs an error. The text is
    // searched for, not compared whole, so other messages around it do no harm.
    EXPECT_NE(TakeErrors().find("gThemeColours is NULL"), std::string::npos);
    // The QObject singletons go through the event loop.
    EXPECT_FALSE(theme.isNull());
    // One wait covers all three objects, in whatever order they are destroyed.
    EXPECT_TRUE(WaitUntil([&theme, &settings, &interpreter] {
        return theme.isNull() && settings.isNull() && interpreter.isNull();
    }));
    // Cleaning the project font manager also takes the base font manager with it, which the next
    // check shows.
    cProjectFontManager::Cleanup();
    EXPECT_FALSE(cFontManager::HasInstance());

    InitWidgetGraphicsGlobals(1.0f);
    EXPECT_NE(gThemeColours, nullptr);
    EXPECT_NE(gQmlValueInterpreterSingleton, nullptr);
    EXPECT_EQ(gQmlIdentity, identity);
    EXPECT_EQ(cDrawingUtility::Instance(), gDrawingUtility);
    EXPECT_NE(gUISettings, nullptr);
    EXPECT_NE(gProjectSwitchImageFactory, nullptr);
    EXPECT_NE(cSwitchImageFactory::GetProjectSwitchImageFactory(), nullptr);
    EXPECT_TRUE(tProjectGraphicsFactory::HasInstance());
    EXPECT_TRUE(cProjectFontManager::HasInstance());
    // Compares addresses, not colour values. A font style points into the theme object, so fonts
    // kept from before the restart would still point into the deleted theme.
    EXPECT_EQ(cProjectFontManager::Instance()->GetFontStyle(96).mColour, &gThemeColours->virtualSoundCheckColour);
}

TEST_F(GraphicsGlobalsTest, TheStartMakesEachGlobalInItsOrderAndTellsTheHookAfterEach)
{
    // Brings the globals back to nothing before the recorded start. Without the font clean-up the
    // first snapshot would read "TFP" instead of "T".
    UnInitWidgetGraphicsGlobals();
    // Carries out the pending deletions now, so no old QObject singleton is left over when the new
    // start runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cProjectFontManager::Cleanup();
    // Drops what the shut-down logged, so that the empty error text expected at the end speaks for
    // the start alone.
    TakeErrors();
    // What each step finds made, one letter a global: Theme, Interpreter, base Fonts, Project fonts,
    // Drawing utility, font Styles, UI settings, graphics factory (G), switch image factories (W).
    const auto made = [] {
        // The letters are appended in the order of the start, so a correct start only ever adds to
        // the right-hand end of the string.
        std::string globals;
        globals += gThemeColours != nullptr ? "T" : "";
        globals += gQmlValueInterpreterSingleton != nullptr ? "I" : "";
        globals += cFontManager::HasInstance() ? "F" : "";
        globals += cProjectFontManager::HasInstance() ? "P" : "";
        globals += gDrawingUtility != nullptr ? "D" : "";
        globals += gFontStyles != nullptr ? "S" : "";
        globals += gUISettings != nullptr ? "U" : "";
        globals += tProjectGraphicsFactory::HasInstance() ? "G" : "";
        globals += gProjectSwitchImageFactory != nullptr ? "W" : "";
        return globals;
    };
    std::vector<std::pair<eGraphicsStartStep, std::string>> steps;
    // The hook runs inside the start, and made() is called at that moment. Each entry therefore
    // records the globals as they stood right after that step.
    InitWidgetGraphicsGlobals(1.0f, [&](eGraphicsStartStep step) { steps.emplace_back(step, made()); });
    // FONTS adds two letters because both font managers are made in that step. IDENTITY adds none:
    // the identity survives a shut-down, so made() does not track it.
    const std::vector<std::pair<eGraphicsStartStep, std::string>> expected = {
        {eGraphicsStartStep::THEME, "T"},
        {eGraphicsStartStep::VALUE_INTERPRETER, "TI"},
        {eGraphicsStartStep::FONTS, "TIFP"},
        {eGraphicsStartStep::IDENTITY, "TIFP"},
        {eGraphicsStartStep::DRAWING_UTILITY, "TIFPD"},
        {eGraphicsStartStep::FONT_STYLES, "TIFPDS"},
        {eGraphicsStartStep::UI_SETTINGS, "TIFPDSU"},
        {eGraphicsStartStep::GRAPHICS_FACTORY, "TIFPDSUG"},
        {eGraphicsStartStep::SWITCH_IMAGE_FACTORIES, "TIFPDSUGW"},
    };
    // Must stop the test on a mismatch, because the loop indexes steps by the length of expected.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(steps[index].first, expected[index].first) << index;
        EXPECT_EQ(steps[index].second, expected[index].second) << index;
    }
    // The fonts were made for this start's theme.
    EXPECT_EQ(cProjectFontManager::Instance()->GetFontStyle(96).mColour, &gThemeColours->virtualSoundCheckColour);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(GraphicsGlobalsTest, FontsAreScaledOnceAndNeverBelowFourPoints)
{
    struct sCase
    {
        int mPoints;
        float mFactor;
        int mScaled;
    };
    // The expected sizes fit points times factor plus 2, cut to a whole number and held at 4 or
    // more. So 12 at 0.66 gives 9.92 and becomes 9, while 24 at 0.0 gives 2 and is raised to 4.
    const sCase cases[] = {{6, 1.0f, 8},   {12, 1.0f, 14}, {24, 1.0f, 26}, {6, 0.66f, 5}, {12, 0.66f, 9},
                           {24, 0.66f, 17}, {6, 0.25f, 4}, {24, 0.25f, 8},  {24, 0.0f, 4}};
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cFontManager::ScaledPointSize(entry.mPoints, entry.mFactor), entry.mScaled)
            << entry.mPoints << " at " << entry.mFactor;
    }
    cFontManager* const fonts = cFontManager::Instance();
    // A second Init() with another factor must change nothing. Slot 15 stays at 14, which is 12
    // points at factor 1.0; scaled again at 0.25 it would be 5.
    cFontManager::Init(0.25f);
    EXPECT_EQ(cFontManager::Instance(), fonts);
    EXPECT_EQ(fonts->mScaledFonts[15].mFont.pointSize(), 14);
    EXPECT_EQ(fonts->mScaledFonts[27].mFont.weight(), 75);
    // The unscaled fonts are kept beside the scaled ones with their nominal size, here 6 and not
    // 8.
    EXPECT_EQ(fonts->mFonts[0].pointSize(), 6);
    // The style refers to the scaled font in its slot and holds no copy, hence the comparison of
    // addresses.
    EXPECT_EQ(fonts->mStyle12Grey.mFont, &fonts->mScaledFonts[15]);
    EXPECT_EQ(*fonts->mStyle12Grey.mColour, QColor(128, 128, 128));
    EXPECT_EQ(*fonts->mStyle12Black.mColour, QColor(0, 0, 0));
    // The metrics are read only after this call, which leaves mMetricsValid set. The height is one
    // more than ascent and descent together.
    fonts->mScaledFonts[15].ValidateMetrics();
    EXPECT_TRUE(fonts->mScaledFonts[15].mMetricsValid);
    EXPECT_EQ(fonts->mScaledFonts[15].mHeight,
              fonts->mScaledFonts[15].mAscent + fonts->mScaledFonts[15].mDescent + 1);
}

TEST_F(GraphicsGlobalsTest, QmlPageGetsItsOwnContextAndSeesItsVisibility)
{
    QQmlEngine engine;
    // The engine is set on the class, not on one widget, and has to be in place before a widget is
    // constructed for that widget to use it.
    cQQuickWidgetWithOwnContext::SetQmlEngine(&engine);
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("Page.qml"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The page reads _visible and _sourceUrl as bare names, so both must be found in the context
    // it is loaded with. Copying them into properties lets the test read them from outside.
    file.write("import QtQuick 2.15\nItem { width: 50; height: 40; property bool shown: _visible;"
               " property url from: _sourceUrl }\n");
    file.close();

    cQQuickWidgetWithOwnContext* const widget = new cQQuickWidgetWithOwnContext(mWindow);
    EXPECT_EQ(widget->engine(), &engine);
    EXPECT_TRUE(widget->testAttribute(Qt::WA_AcceptTouchEvents));
    // The root context belongs to the engine and is shared by its widgets. Values such as _visible
    // differ from widget to widget, so each needs a context of its own.
    EXPECT_NE(widget->GetContext(), widget->rootContext());
    widget->setSource(QUrl::fromLocalFile(page));
    ASSERT_NE(widget->rootObject(), nullptr);
    // The page is loaded but the window is not shown yet. The later checks see the binding follow
    // the widget without the page being loaded again.
    EXPECT_FALSE(widget->rootObject()->property("shown").toBool());
    EXPECT_EQ(widget->rootObject()->property("from").toUrl(), QUrl::fromLocalFile(page));
    ShowWindow();
    EXPECT_TRUE(widget->rootObject()->property("shown").toBool());
    widget->hide();
    EXPECT_FALSE(widget->rootObject()->property("shown").toBool());

    // A page that does not load leaves the widget empty.
    cQQuickWidgetWithOwnContext* const broken = new cQQuickWidgetWithOwnContext(mWindow);
    broken->setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Missing.qml"))));
    EXPECT_EQ(broken->rootObject(), nullptr);
    // Both widgets have mWindow as their parent and would outlive this function, but the engine is
    // a local. They are deleted by hand while it still exists.
    delete widget;
    delete broken;
    // Takes the pointer to the local engine back out of the class before the engine is destroyed,
    // so no later widget can pick it up.
    cQQuickWidgetWithOwnContext::SetQmlEngine(nullptr);
}
} // namespace
