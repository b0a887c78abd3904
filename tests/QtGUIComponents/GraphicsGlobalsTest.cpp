// The widget library's graphics start-up and shut-down, the fonts, and the QML widget with its
// own context.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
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

TEST_F(GraphicsGlobalsTest, ShutDownReleasesEverySingletonAndAStartMakesThemAgain)
{
    cSwitchImageFactory::Instance();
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
    EXPECT_FALSE(cFontManager::HasInstance());
    EXPECT_EQ(cThemeColours::Instance(), nullptr);
    EXPECT_NE(TakeErrors().find("gThemeColours is NULL"), std::string::npos);
    // The QObject singletons go through the event loop.
    EXPECT_FALSE(theme.isNull());
    EXPECT_TRUE(WaitUntil([&theme, &settings, &interpreter] {
        return theme.isNull() && settings.isNull() && interpreter.isNull();
    }));

    InitWidgetGraphicsGlobals(1.0f);
    EXPECT_NE(gThemeColours, nullptr);
    EXPECT_NE(gQmlValueInterpreterSingleton, nullptr);
    EXPECT_EQ(gQmlIdentity, identity);
    EXPECT_EQ(cDrawingUtility::Instance(), gDrawingUtility);
    EXPECT_NE(gUISettings, nullptr);
    EXPECT_NE(gProjectSwitchImageFactory, nullptr);
    EXPECT_NE(cSwitchImageFactory::GetProjectSwitchImageFactory(), nullptr);
    EXPECT_TRUE(tProjectGraphicsFactory::HasInstance());
}

TEST_F(GraphicsGlobalsTest, FontsAreScaledOnceAndNeverBelowFourPoints)
{
    struct sCase
    {
        int mPoints;
        float mFactor;
        int mScaled;
    };
    const sCase cases[] = {{6, 1.0f, 8},   {12, 1.0f, 14}, {24, 1.0f, 26}, {6, 0.66f, 5}, {12, 0.66f, 9},
                           {24, 0.66f, 17}, {6, 0.25f, 4}, {24, 0.25f, 8},  {24, 0.0f, 4}};
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cFontManager::ScaledPointSize(entry.mPoints, entry.mFactor), entry.mScaled)
            << entry.mPoints << " at " << entry.mFactor;
    }
    cFontManager* const fonts = cFontManager::Instance();
    cFontManager::Init(0.25f);
    EXPECT_EQ(cFontManager::Instance(), fonts);
    EXPECT_EQ(fonts->mScaledFonts[15].mFont.pointSize(), 14);
    EXPECT_EQ(fonts->mScaledFonts[27].mFont.weight(), 75);
    EXPECT_EQ(fonts->mFonts[0].pointSize(), 6);
    EXPECT_EQ(fonts->mStyle12Grey.mFont, &fonts->mScaledFonts[15]);
    EXPECT_EQ(*fonts->mStyle12Grey.mColour, QColor(128, 128, 128));
    EXPECT_EQ(*fonts->mStyle12Black.mColour, QColor(0, 0, 0));
    fonts->mScaledFonts[15].ValidateMetrics();
    EXPECT_TRUE(fonts->mScaledFonts[15].mMetricsValid);
    EXPECT_EQ(fonts->mScaledFonts[15].mHeight,
              fonts->mScaledFonts[15].mAscent + fonts->mScaledFonts[15].mDescent + 1);
}

TEST_F(GraphicsGlobalsTest, QmlPageGetsItsOwnContextAndSeesItsVisibility)
{
    QQmlEngine engine;
    cQQuickWidgetWithOwnContext::SetQmlEngine(&engine);
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("Page.qml"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.15\nItem { width: 50; height: 40; property bool shown: _visible;"
               " property url from: _sourceUrl }\n");
    file.close();

    cQQuickWidgetWithOwnContext* const widget = new cQQuickWidgetWithOwnContext(mWindow);
    EXPECT_EQ(widget->engine(), &engine);
    EXPECT_TRUE(widget->testAttribute(Qt::WA_AcceptTouchEvents));
    EXPECT_NE(widget->GetContext(), widget->rootContext());
    widget->setSource(QUrl::fromLocalFile(page));
    ASSERT_NE(widget->rootObject(), nullptr);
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
    delete widget;
    delete broken;
    cQQuickWidgetWithOwnContext::SetQmlEngine(nullptr);
}
} // namespace
