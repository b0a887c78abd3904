// Tab bars, styled tabs, panes and tab widgets in a real X server: bar lengths, first and last
// marks, the images asked of the graphics factory, reuse of styled tabs, real mouse and touch
// input reaching the controller, and the meta tab widget driving an inner one.
#include "tests/QtGUIComponents/TabTestSupport.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/MetaTabWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StyledTab.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabPane.h"
#include "QtGUIComponents/Widgets/TabWidget.h"

#include <QPointer>
#include <QTemporaryDir>

namespace
{
// Builds real tab bars and tab widgets in the fixture's window and checks them from outside: by
// their lengths, the kinds of their styled tabs, grabbed pixels, the log of image requests, and
// the signals collected while mouse and touch input arrives. A lone bar needs SetStyle before
// ShowTabList, and takes loose tabs which the fixture keeps and deletes. A cTabWidget needs Init
// first, then AddTabGroup and ShowTabGroup, and its controller decides every change of tab. Trace
// texts gather across calls until TakeTraceTexts empties them, so a test takes them at the point
// where it wants a clean start.
class TabBarTest : public cWidgetTest
{
protected:
    void TearDown() override
    {
        // The environment variable and the scaling factor belong to the whole process, so both are
        // put back here even when a test leaves early on an ASSERT.
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
        // qDeleteAll frees the tabs but leaves their pointers in the list; gtest makes a new
        // fixture for each test, so nothing reads them again.
        qDeleteAll(mLooseTabs);
    }

    // Loose tabs for ShowTabList, deleted after the bars.
    QList<cTab*> MakeTabs(int count)
    {
        QList<cTab*> tabs;
        for (int i = 0; i < count; ++i)
        {
            tabs.append(new cTab(QStringLiteral("T%1").arg(i), nullptr));
        }
        // Added to the list rather than replacing it, because a test that loops over cases calls
        // this once per case and the tabs of earlier cases still have to be deleted.
        mLooseTabs += tabs;
        return tabs;
    }

    // The style has to be set before any tabs are shown, or the bar refuses them. It stays the
    // caller's, who must keep it as long as the bar.
    cTabBar* MakeBar(const sTabWidgetStyle* style)
    {
        auto* bar = new cTabBar(mWindow);
        bar->SetStyle(style);
        return bar;
    }

    // Starts recording the graphics requests into a fresh file.
    void StartGraphicsLog()
    {
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mLogFolder.isValid());
        mLogPath = StartGraphicsLogIn(mLogFolder.path());
    }
    // The requests of one painter so far.
    QStringList GraphicsRequests(const QString& painter) const
    {
        QStringList lines = GraphicsLogLines(mLogPath, painter);
        // A repaint asks for the same image again, so equal lines are reduced to the first. Tests
        // therefore compare which images were asked for and in what order, not how often.
        lines.removeDuplicates();
        return lines;
    }
    // Builds a line just as the log holds it, with the three parts separated by tab characters: a
    // 300 by 200 pane gives "TabPane", "300x200" and then the style text.
    static QString Request(const QString& painter, QSize size, const QString& style)
    {
        return QStringLiteral("%1\t%2x%3\t%4").arg(painter).arg(size.width()).arg(size.height()).arg(style);
    }

    QList<cTab*> mLooseTabs;
    QTemporaryDir mLogFolder;
    QString mLogPath;
};

// One row of the length table. Four tabs are made in every case, and mVisible says how many of
// them, counted from the front, stay visible. Tab lengths are given before scaling, mLength after
// it.
struct sLengthCase
{
    const char* mName;
    int mOrientation;
    double mScale;
    // Zero lets the tabs size themselves, and then the bar gets no fixed length either.
    UWORD mTabLength;
    // When this is 1, the bar's length is not tied to its tabs.
    int mKeepBarLength;
    int mVisible;
    int mLength; // -1: the bar keeps a free length
};

TEST_F(TabBarTest, BarLengthIsTabsAndSpacingsPlusThirteenScaledPixels)
{
    // At scale 1 four tabs of 70 with spacing 6 make 13 + 280 + 18 = 311. Each hidden tab takes 76
    // off, so three make 235; a single tab has no spacing left and makes 83.
    const sLengthCase cases[] = {
        {"four across", sTabWidgetStyle::kHorizontal, 1.0, 70, 0, 4, 13 + 4 * 70 + 3 * 6},
        {"three across", sTabWidgetStyle::kHorizontal, 1.0, 70, 0, 3, 13 + 3 * 70 + 2 * 6},
        {"one across", sTabWidgetStyle::kHorizontal, 1.0, 70, 0, 1, 13 + 70},
        {"none shown: the margins alone", sTabWidgetStyle::kHorizontal, 1.0, 70, 0, 0, 13},
        {"two stacked", sTabWidgetStyle::kVertical, 1.0, 40, 0, 2, 13 + 2 * 40 + 6},
        // Tab 105 and spacing 9 once scaled; the margins int(15 + 4.5) with the sum.
        {"two across at 1.5", sTabWidgetStyle::kHorizontal, 1.5, 70, 0, 2, 238},
        {"kept length", sTabWidgetStyle::kHorizontal, 1.0, 70, 1, 3, -1},
        {"self-sized tabs", sTabWidgetStyle::kHorizontal, 1.0, 0, 0, 3, -1},
    };
    for (const sLengthCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // At 1.5 two tabs make 2 * 105 + 9 = 219, and 219 + 19.5 = 238.5 is cut to 238. Rounding
        // to nearest would give 239, so this case also pins the truncation.
        cScreenScaling::SetScalingFactor(c.mScale);
        const auto style = MakeTabStyle(c.mOrientation, c.mTabLength, 6, "TRANSPARENT", c.mKeepBarLength);
        cTabBar* const bar = MakeBar(style.get());
        const QList<cTab*> tabs = MakeTabs(4);
        bar->ShowTabList(tabs);
        // Hidden after showing: each shortens the bar by a tab and a spacing.
        for (int i = c.mVisible; i < 4; ++i)
        {
            tabs[i]->SetVisibility(false);
        }
        EXPECT_EQ(bar->GetNumberOfVisibleTabs(), c.mVisible);
        const bool horizontal = c.mOrientation == sTabWidgetStyle::kHorizontal;
        // The length runs along the bar, so a stacked bar is measured by its height.
        const int minimum = horizontal ? bar->minimumWidth() : bar->minimumHeight();
        const int maximum = horizontal ? bar->maximumWidth() : bar->maximumHeight();
        if (c.mLength < 0)
        {
            // Zero and QWIDGETSIZE_MAX are Qt's own limits for a widget nobody has constrained.
            EXPECT_EQ(minimum, 0);
            EXPECT_EQ(maximum, QWIDGETSIZE_MAX);
        }
        else
        {
            // Equal minimum and maximum are how Qt expresses a fixed size, so both ends have to
            // match.
            EXPECT_EQ(minimum, c.mLength);
            EXPECT_EQ(maximum, c.mLength);
        }
        // The bar goes before the style it was given, which is freed at the end of this pass.
        delete bar;
        cScreenScaling::SetScalingFactor(1.0);
    }
    // The case with no tab visible leaves its "No visible tabs" text behind; it is dropped here,
    // as the next test checks that text.
    TakeTraceTexts();
}

TEST_F(TabBarTest, FirstAndLastMarksFollowTheVisibleTabs)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    cTabBar* const bar = MakeBar(style.get());
    const QList<cTab*> tabs = MakeTabs(3);
    bar->ShowTabList(tabs);
    // GetShownTabs also lists the hidden tabs, so each position keeps its tab throughout. A hidden
    // tab reads NORMAL_TAB once its mark has passed to another.
    const auto kinds = [bar] {
        QStringList kinds;
        for (cStyledTab* styled : bar->GetShownTabs())
        {
            kinds.append(styled->TabKind());
        }
        return kinds;
    };
    EXPECT_EQ(kinds(), QStringList({"FIRST_TAB", "NORMAL_TAB", "END_TAB"}));
    tabs[2]->SetVisibility(false);
    EXPECT_TRUE(bar->GetShownTabs()[2]->isHidden());
    EXPECT_EQ(bar->GetLastTab(), bar->GetShownTabs()[1]);
    EXPECT_EQ(kinds(), QStringList({"FIRST_TAB", "END_TAB", "NORMAL_TAB"}));
    tabs[0]->SetVisibility(false);
    // The middle tab is now first and last at once, which makes it SINGLE_TAB.
    EXPECT_EQ(kinds(), QStringList({"NORMAL_TAB", "SINGLE_TAB", "NORMAL_TAB"}));
    EXPECT_EQ(TakeTraceTexts(), "");

    // The last one hidden: traced, and the marks stay where they were.
    tabs[1]->SetVisibility(false);
    EXPECT_EQ(TakeTraceTexts(), "No visible tabs to show!\n");
    EXPECT_EQ(bar->GetFirstTab(), bar->GetShownTabs()[1]);

    // Shown with every tab hidden: no tab is drawn and no mark recorded.
    bar->ShowTabList(tabs);
    EXPECT_EQ(TakeTraceTexts(), "No visible tabs to show!\n");
    EXPECT_EQ(bar->GetFirstTab(), nullptr);
    EXPECT_EQ(bar->GetLastTab(), nullptr);
    for (cStyledTab* styled : bar->GetShownTabs())
    {
        EXPECT_TRUE(styled->isHidden());
    }
}

struct sImageCase
{
    const char* mName;
    int mOrientation;
    int mTabs;
    // One kind for each tab in bar order; the test indexes this by tab, so it needs mTabs entries.
    QStringList mKinds;
};

TEST_F(TabBarTest, TabImagesAreAskedForByStyleKindAndState)
{
    const sImageCase cases[] = {
        {"across", sTabWidgetStyle::kHorizontal, 3, {"FIRST_TAB", "NORMAL_TAB", "END_TAB"}},
        {"stacked, width and height exchanged", sTabWidgetStyle::kVertical, 2, {"FIRST_TAB", "END_TAB"}},
        {"a single tab", sTabWidgetStyle::kHorizontal, 1, {"SINGLE_TAB"}},
    };
    ShowWindow();
    for (const sImageCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each case gets its own log, since the exact comparison below would fail on the requests
        // of the case before.
        StartGraphicsLog();
        const auto style = MakeTabStyle(c.mOrientation, 60, 6);
        cTabBar* const bar = MakeBar(style.get());
        bar->ShowTabList(MakeTabs(c.mTabs));
        bar->SetActiveTabIndex(0);
        // The sizes are part of each request, so the bar is laid out before anything is painted.
        bar->adjustSize();
        bar->show();
        // grab() paints the bar at once, without waiting for the event loop to deliver a paint
        // event.
        bar->grab();
        QStringList expected;
        for (int i = 0; i < c.mTabs; ++i)
        {
            cStyledTab* const styled = bar->GetShownTabs()[i];
            // The image for a stacked tab is asked for as if it lay flat: a tab 40 wide and 60
            // high asks for 60x40.
            const QSize size = c.mOrientation == sTabWidgetStyle::kVertical ? styled->size().transposed()
                                                                           : styled->size();
            const QString base = style->mName + ' ' + c.mKinds[i];
            // Both states are expected for each tab, inactive first, although only tab 0 is
            // active.
            expected << Request("TabBackground", size, base + " INACTIVE")
                     << Request("TabBackground", size, base + " ACTIVE");
        }
        // Duplicates were removed from the log, so this works while each kind occurs once. Four
        // tabs across would have two equal NORMAL_TAB entries, which the log would give back as
        // one.
        EXPECT_EQ(GraphicsRequests("TabBackground"), expected);
        EXPECT_TRUE(GraphicsRequests("TabBar").contains(Request("TabBar", bar->size(), "TOP_RIGHT")));
        delete bar;
    }
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(TabBarTest, ActiveTabIsDrawnLitAndAVerticalLabelReadsUpwards)
{
    ShowWindow();
    const auto style = MakeTabStyle(sTabWidgetStyle::kVertical, 80, 6);
    cTabBar* const bar = MakeBar(style.get());
    // Two tabs of 80 need 13 + 160 + 6 = 179 pixels, which fits into the 200 given here.
    bar->setGeometry(0, 0, 60, 200);
    const QList<cTab*> tabs = MakeTabs(2);
    // The label has to be clearly longer than it is high, or its ink would not show which way the
    // text runs.
    tabs[0]->SetLabel("Routing");
    bar->ShowTabList(tabs);
    bar->SetActiveTabIndex(1);
    bar->show();
    RunEvents();
    cStyledTab* const inactive = bar->GetShownTabs()[0];
    cStyledTab* const active = bar->GetShownTabs()[1];
    // The inactive tab carries the longer light label, so the active one cannot win merely by
    // having more text.
    EXPECT_GT(MeanBrightness(active->grab().toImage()), MeanBrightness(inactive->grab().toImage()));
    // Rotated text runs along the tab's height: its ink spans more rows than columns.
    const QImage face = QPixmap(inactive->grab()).toImage();
    // A pixel near the corner stands for the plain face; ink is whatever is more than 30 grey
    // levels lighter.
    const QRgb background = face.pixel(1, 1);
    // The bounds start inside out, so the first ink pixel sets all four. If no ink is found,
    // bottom stays -1 and the ASSERT below stops before meaningless spans are compared.
    int top = face.height(), bottom = -1, left = face.width(), right = -1;
    for (int y = 0; y < face.height(); ++y)
    {
        for (int x = 0; x < face.width(); ++x)
        {
            // The label is lighter than the face; the separator is darker.
            if (qGray(face.pixel(x, y)) - qGray(background) > 30)
            {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    ASSERT_GE(bottom, 0);
    EXPECT_GT(bottom - top, right - left);
}

// Each tab at its own size: black, a grey separator at its far end, and on the active tab the
// theme's marker bar along the top, ending 4 pixels above the bottom.
TEST_F(TabBarTest, TabsShowTheirMarkerAndSeparatorAtTheirGeometry)
{
    ShowWindow();
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 80, 6);
    cTabBar* const bar = MakeBar(style.get());
    bar->ShowTabList(MakeTabs(3));
    bar->SetActiveTabIndex(1);
    bar->adjustSize();
    bar->show();
    RunEvents();
    // QColor compares its stored form and not just the visible colour, so the result of darker()
    // goes through rgb() to match the 8-bit colours read from the image.
    const QColor marker(gThemeColours->mainThemeColour.darker(133).rgb());
    for (int i = 0; i < 3; ++i)
    {
        cStyledTab* const tab = bar->GetShownTabs()[i];
        const QImage face = tab->grab().toImage();
        const int w = face.width();
        const int h = face.height();
        ASSERT_EQ(face.size(), tab->size());
        // With 12 rows the marker, ending 4 above the bottom, covers row 3 but not row h - 2 = 10.
        // On a much lower tab the two sample points would no longer lie on either side of its end.
        ASSERT_GE(h, 12);
        EXPECT_EQ(face.pixelColor(3, 3), i == 1 ? marker : QColor(Qt::black)) << i;
        EXPECT_EQ(face.pixelColor(3, h - 2), QColor(Qt::black)) << i;
        EXPECT_EQ(face.pixelColor(w - 1, h / 2), QColor(77, 77, 77)) << i;
        // The separator's column is still black in the top row, so the line does not run the full
        // height.
        EXPECT_EQ(face.pixelColor(w - 1, 0), QColor(Qt::black)) << i;
    }
    delete bar;
}

TEST_F(TabBarTest, ShowingAGroupAgainReusesItsStyledTabsWithOneConnectionEach)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    auto* widget = new cTabWidget(mWindow);
    widget->Init(UWORD(30), UWORD(0), style.get());
    widget->resize(400, 200);
    auto* first = new cTabGroup();
    first->AddTab("Mix", nullptr);
    first->AddTab("Routing", nullptr);
    auto* second = new cTabGroup();
    second->AddTab("Setup", nullptr);
    widget->AddTabGroup(first);
    widget->AddTabGroup(second);
    widget->ShowTabGroup(first);
    cTabBar* const bar = widget->GetTabBar();
    // These pointers are kept to prove below that the same objects come back, not merely equal
    // ones.
    cStyledTab* const mix = bar->GetStyledTab(first->GetTab(0));
    cStyledTab* const routing = bar->GetStyledTab(first->GetTab(1));
    widget->ShowTabGroup(second);
    EXPECT_TRUE(mix->isHidden());
    widget->ShowTabGroup(first);
    EXPECT_EQ(bar->GetShownTabs(), QList<cStyledTab*>({mix, routing}));
    // Mix, Routing and Setup make three. Building new styled tabs at each showing would leave 2 +
    // 1 + 2 = 5 children.
    EXPECT_EQ(bar->findChildren<cStyledTab*>().size(), 3);
    EXPECT_EQ(bar->GetActiveTab(), first->GetTab(0));

    // A hidden tab of another group stays off the bar when it is shown again.
    second->GetTab(0)->SetVisibility(false);
    second->GetTab(0)->SetVisibility(true);
    EXPECT_TRUE(bar->GetStyledTab(second->GetTab(0))->isHidden());

    ShowWindow();
    cTabSignalLog log;
    // Listening starts only now, so the changes made while the groups were set up are not in the
    // log.
    log.Listen(widget);
    MouseClick(routing, routing->rect().center());
    // A doubled connection would ask twice, and the second would announce About(1,1).
    EXPECT_EQ(log.Take(), QStringList({"About(0,1)", "Changed(1)"}));
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(TabBarTest, MouseAndTouchOnATabChangeItThroughTheController)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    auto* widget = new cTabWidget(mWindow);
    widget->Init(QRect(0, 0, 400, 40), QRect(0, 40, 400, 200), style.get());
    auto* group = new cTabGroup();
    QList<cRefusingContent*> contents;
    for (const char* label : {"Mix", "Routing", "Setup"})
    {
        // Each content can be told to refuse being left, which the last part of this test uses.
        contents.append(new cRefusingContent(label));
        group->AddTab(label, contents.last());
    }
    widget->AddTabGroup(group);
    widget->ShowTabGroup(group);
    ShowWindow();
    cTabSignalLog log;
    log.Listen(widget);
    const auto styled = [widget](int i) { return widget->GetTabBar()->GetShownTabs()[i]; };
    const auto centre = [&](int i) { return styled(i)->rect().center(); };

    MouseClick(styled(1), centre(1));
    EXPECT_EQ(log.Take(), QStringList({"About(0,1)", "Changed(1)"}));
    EXPECT_TRUE(styled(1)->IsActive());
    // The pane has to follow the bar; the signals alone would not show that.
    EXPECT_EQ(widget->GetPane()->GetCurrentTabContents(), contents[1]);

    // A touch changes the tab as the finger lands.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(styled(2), centre(2)), Window());
    // Taken before the release, which proves that the press alone changed the tab.
    EXPECT_EQ(log.Take(), QStringList({"About(1,2)", "Changed(2)"}));
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(styled(2), centre(2)), Window());

    // The active tab, or another button, asks for nothing.
    MouseClick(styled(2), centre(2));
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(1, InWindow(styled(2), centre(2)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(1, InWindow(styled(2), centre(2)), Window());
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, InWindow(styled(0), centre(0)));
    EXPECT_EQ(log.Take(), QStringList());

    // Refused by the content: the bar keeps its active tab until the change is resumed.
    contents[2]->mCanClose = false;
    MouseClick(styled(0), centre(0));
    EXPECT_EQ(log.Take(), QStringList({"Blocked"}));
    EXPECT_TRUE(styled(2)->IsActive());
    contents[2]->mCanClose = true;
    // Resuming needs no second click: the change to tab 0 was remembered, and it is announced only
    // now that the content agrees.
    widget->ResumeTabChangeSlot();
    EXPECT_EQ(log.Take(), QStringList({"About(2,0)", "Changed(0)"}));
    EXPECT_TRUE(styled(0)->IsActive());
    EXPECT_FALSE(styled(2)->IsActive());
}

// One pane style and the style text its image request should carry. The orientation is appended to
// the pane style, as in "TRANSPARENT Horizontal".
struct sPaneCase
{
    const char* mName;
    const char* mPaneStyle;
    int mOrientation;
    const char* mRequest; // null: nothing asked
};

TEST_F(TabBarTest, PaneImagesAndTheTransparentPane)
{
    const sPaneCase cases[] = {
        {"transparent pane", "TRANSPARENT_PANE", sTabWidgetStyle::kHorizontal, nullptr},
        {"transparent still asks", "TRANSPARENT", sTabWidgetStyle::kHorizontal, "TRANSPARENT Horizontal"},
        {"the exact text only", "transparent_pane", sTabWidgetStyle::kHorizontal, "transparent_pane Horizontal"},
        {"beside a vertical bar", "FAKE_QML_STYLE", sTabWidgetStyle::kVertical, "FAKE_QML_STYLE Vertical"},
    };
    ShowWindow();
    for (const sPaneCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        StartGraphicsLog();
        const auto style = MakeTabStyle(c.mOrientation, 70, 6, c.mPaneStyle);
        auto* widget = new cTabWidget(mWindow);
        // The bar gets an empty rectangle, so the pane is all that can paint in the 300 by 200
        // area.
        widget->Init(QRect(0, 0, 0, 0), QRect(0, 0, 300, 200), style.get());
        widget->setGeometry(0, 0, 300, 200);
        widget->show();
        RunEvents();
        // The window is grabbed rather than the pane, so that a pane which paints nothing shows up
        // as an untouched window.
        const QImage shown = mWindow->grab(QRect(0, 0, 300, 200)).toImage();
        if (c.mRequest == nullptr)
        {
            EXPECT_EQ(GraphicsRequests("TabPane"), QStringList());
            EXPECT_EQ(DrawnPixels(shown), 0);
        }
        else
        {
            EXPECT_EQ(GraphicsRequests("TabPane"), QStringList({Request("TabPane", QSize(300, 200), c.mRequest)}));
            // The pane shows the panel painter's image; a "TRANSPARENT" one shows nothing.
            const QColor centre = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabPane>(
                                      QSize(300, 200), QLatin1String(c.mRequest))
                                      .pixelColor(150, 100);
            if (centre.alpha() == 255)
            {
                EXPECT_EQ(shown.pixelColor(150, 100), centre);
            }
            else
            {
                // Only fully opaque or fully clear is accepted; a half-transparent centre fails
                // here.
                EXPECT_EQ(centre.alpha(), 0);
                EXPECT_EQ(DrawnPixels(shown), 0);
            }
        }
        delete widget;
    }
}

TEST_F(TabBarTest, ShowingTabsIsRefusedBeforeAStyleAndAListWhereAControllerDecides)
{
    cTabBar bare(mWindow);
    cTabGroup group;
    group.AddTab("Mix", nullptr);
    // Both ways of showing tabs are refused with their own text, and the bar stays empty.
    bare.ShowTabGroup(&group);
    bare.ShowTabList(group.GetTabs());
    EXPECT_EQ(TakeTraceTexts(), "Cannot ShowTabGroup() before SetStyle()\nCannot ShowTabList() before SetStyle()\n");
    EXPECT_TRUE(bare.GetShownTabs().isEmpty());

    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    cTabWidget widget(mWindow);
    widget.Init(UWORD(30), UWORD(0), style.get());
    // The bar of a tab widget has a controller, which works with groups, so a plain list is turned
    // away even though the style is set.
    widget.GetTabBar()->ShowTabList(MakeTabs(2));
    EXPECT_EQ(TakeTraceTexts(),
              "Cannot ShowTabList() where a TabController has been defined - use ShowTabGroup() instead.\n");
    EXPECT_TRUE(widget.GetTabBar()->GetShownTabs().isEmpty());
}

TEST_F(TabBarTest, ASecondInitOfAnyFormIsRefused)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    cTabBar external(mWindow);
    external.SetStyle(style.get());
    using tInit = void (*)(cTabWidget&, cTabBar&, const sTabWidgetStyle*);
    // Lambdas without captures convert to plain function pointers, which puts the three overloads
    // of Init into one table. The loops then try all nine pairs, including the same form twice.
    const tInit forms[] = {
        [](cTabWidget& w, cTabBar&, const sTabWidgetStyle* s) { w.Init(QRect(0, 0, 100, 30), QRect(0, 30, 100, 50), s); },
        [](cTabWidget& w, cTabBar&, const sTabWidgetStyle* s) { w.Init(UWORD(30), UWORD(2), s); },
        [](cTabWidget& w, cTabBar& bar, const sTabWidgetStyle* s) { w.Init(&bar, s); },
    };
    for (int first = 0; first < 3; ++first)
    {
        for (int second = 0; second < 3; ++second)
        {
            SCOPED_TRACE(testing::Message() << "form " << first << " then " << second);
            cTabWidget widget(mWindow);
            forms[first](widget, external, style.get());
            cTabBar* const bar = widget.GetTabBar();
            cTabPane* const pane = widget.GetPane();
            // Drops whatever the first Init traced, so the comparison below sees the second call
            // alone.
            TakeTraceTexts();
            forms[second](widget, external, style.get());
            EXPECT_EQ(TakeTraceTexts(), "Setup() called on TabWidget more than once.\n");
            // A refused Init must leave the bar and pane of the first one in place, as others may
            // hold pointers to them.
            EXPECT_EQ(widget.GetTabBar(), bar);
            EXPECT_EQ(widget.GetPane(), pane);
        }
    }
    // The outside bar outlives the widgets that used it.
    EXPECT_EQ(external.objectName(), "TabBar");
}

TEST_F(TabBarTest, NamesFollowTheGivenName)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    cTabWidget widget(mWindow);
    widget.Init(UWORD(30), UWORD(0), style.get());
    // The name goes in front for the widget and its bar, while the pane keeps its plain name. Tabs
    // are named after their label, so "Gate" gives "GateTab", and the styled tab adds " Styled".
    widget.SetObjectName("Processing");
    EXPECT_EQ(widget.objectName(), "ProcessingTabWidget");
    EXPECT_EQ(widget.GetTabBar()->objectName(), "ProcessingTabBar");
    EXPECT_EQ(widget.GetPane()->objectName(), "TabPane");
    cTabGroup* const group = new cTabGroup();
    group->AddTab("Gate", nullptr);
    widget.AddTabGroup(group);
    widget.ShowTabGroup(group);
    EXPECT_EQ(group->GetTab(0)->objectName(), "GateTab");
    EXPECT_EQ(widget.GetTabBar()->GetStyledTab(group->GetTab(0))->objectName(), "GateTab Styled");
}

// Sets up two widgets, one above the other. The contents of the outer tabs are the groups of the
// inner widget, so choosing Mixing or Config makes the inner widget show that group, and each
// inner tab has a content that can refuse.
class MetaTabWidgetTest : public TabBarTest
{
protected:
    void SetUp() override
    {
        TabBarTest::SetUp();
        mStyle = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
        mInner = new cTabWidget(mWindow);
        mInner->setGeometry(0, 40, 400, 260);
        mInner->Init(UWORD(30), UWORD(0), mStyle.get());
        for (int g = 0; g < 2; ++g)
        {
            mGroups[g] = new cTabGroup();
            for (int t = 0; t < 2; ++t)
            {
                mContents[g][t] = new cRefusingContent(QStringLiteral("Form%1%2").arg(g).arg(t));
                mGroups[g]->AddTab(QStringLiteral("Tab%1%2").arg(g).arg(t), mContents[g][t]);
            }
            mInner->AddTabGroup(mGroups[g]);
        }
        auto* outer = new cTabGroup();
        outer->AddTab("Mixing", mGroups[0]);
        outer->AddTab("Config", mGroups[1]);
        mMeta = new cMetaTabWidget(mWindow);
        mMeta->setGeometry(0, 0, 400, 40);
        // Connected before the meta widget's Init, because Init already makes the inner widget
        // show its first group and the first test expects that Changed(0).
        mInnerLog.Listen(mInner);
        mMeta->Init(outer, mInner, mStyle.get());
        // Connected after Init, so this log starts empty and holds only what the tests cause.
        mMetaLog.Listen(mMeta);
        ShowWindow();
    }

    cStyledTab* MetaTab(int i) const { return mMeta->GetTabBar()->GetShownTabs()[i]; }

    // A member, so that it lasts until TearDown has run; the widgets made in SetUp use it
    // throughout the test.
    std::unique_ptr<sTabWidgetStyle> mStyle;
    cTabWidget* mInner = nullptr;
    cMetaTabWidget* mMeta = nullptr;
    cTabGroup* mGroups[2] = {};
    cRefusingContent* mContents[2][2] = {};
    cTabSignalLog mInnerLog;
    cTabSignalLog mMetaLog;
};

TEST_F(MetaTabWidgetTest, ItsTabsShowTheInnerWidgetsGroups)
{
    EXPECT_EQ(mInner->GetActiveTabGroup(), mGroups[0]);
    // This entry comes from SetUp, where Init showed the first group.
    EXPECT_EQ(mInnerLog.Take(), QStringList({"Changed(0)"}));
    EXPECT_EQ(mMeta->GetTabBar()->height(), 40);

    MouseClick(MetaTab(1), MetaTab(1)->rect().center());
    EXPECT_EQ(mMetaLog.Take(), QStringList({"About(0,1)", "Changed(1)"}));
    // Switching the inner group announces only the new group's first tab. There is no About, as
    // that belongs to a change between tabs of one group.
    EXPECT_EQ(mInnerLog.Take(), QStringList({"Changed(0)"}));
    EXPECT_EQ(mInner->GetActiveTabGroup(), mGroups[1]);
    EXPECT_EQ(mInner->GetPane()->GetCurrentTabContents(), mContents[1][0]);
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(MetaTabWidgetTest, TheInnerContentsRefusalPassesThroughAndResumes)
{
    mInnerLog.Take();
    // The refusing content sits in the inner widget, yet it has to stop a change asked for on the
    // meta widget.
    mContents[0][0]->mCanClose = false;
    MouseClick(MetaTab(1), MetaTab(1)->rect().center());
    EXPECT_EQ(mMetaLog.Take(), QStringList({"Blocked"}));
    // Whoever listens to the inner widget hears the refusal.
    EXPECT_EQ(mInnerLog.Take(), QStringList({"Blocked"}));
    EXPECT_EQ(mInner->GetActiveTabGroup(), mGroups[0]);

    mContents[0][0]->mCanClose = true;
    mMeta->ResumeTabChangeSlot();
    EXPECT_EQ(mMetaLog.Take(), QStringList({"About(0,1)", "Changed(1)"}));
    EXPECT_EQ(mInner->GetActiveTabGroup(), mGroups[1]);

    // Nothing paused on the meta widget: it resumes the inner widget's change.
    mContents[1][0]->mCanClose = false;
    // Group 1 is active now, so this asks for its second tab directly on the inner widget and is
    // refused, which leaves a paused change there.
    mInner->RequestTabChangeSlot(UBYTE(1));
    mInnerLog.Take();
    mContents[1][0]->mCanClose = true;
    mMeta->ResumeTabChangeSlot();
    EXPECT_EQ(mMetaLog.Take(), QStringList());
    EXPECT_EQ(mInnerLog.Take(), QStringList({"About(0,1)", "Changed(1)"}));
    EXPECT_EQ(mInner->GetPane()->GetCurrentTabContents(), mContents[1][1]);

    // The group lies on the stack and the second Init is refused, so neither widget comes to use
    // it.
    cTabGroup spare;
    mMeta->Init(&spare, mInner, mStyle.get());
    EXPECT_EQ(TakeTraceTexts(), "Setup() called on SuperTabWidget more than once.\n");
}
} // namespace

namespace
{
TEST_F(TabBarTest, ABarOwnsOnlyTheLooseTabsAddedToItAndOutlivesTabsThatGo)
{
    const auto style = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
    auto* bar = MakeBar(style.get());
    auto* group = new cTabGroup();
    cTab* const held = group->AddTab("Held", nullptr);
    // QPointer turns null when the tab is destroyed, which lets the last check see who deleted it.
    QPointer<cTab> loose = new cTab("Loose", nullptr);
    bar->AddTab(held);
    // Inserting at 0 puts the loose tab in front, so it takes the first mark from the tab added
    // before it.
    bar->InsertTab(0, loose.data());
    EXPECT_EQ(bar->GetShownTabs().size(), 2);
    EXPECT_EQ(bar->GetShownTabs()[0]->GetTab(), loose.data());
    EXPECT_EQ(bar->GetFirstTab(), bar->GetShownTabs()[0]);
    EXPECT_EQ(bar->minimumWidth(), 13 + 2 * 70 + 6);
    // The bar becomes the parent of the loose tab and deletes it with itself; the group's tab gets
    // no parent and stays the group's.
    EXPECT_EQ(loose->parent(), bar);
    EXPECT_EQ(held->parent(), nullptr);

    // The group's tab goes with the group; its styled tab stays on the bar and draws no tab.
    ShowWindow();
    bar->show();
    // The group goes while its tab is still on the bar, so the bar has to drop its pointer before
    // the next paint.
    delete group;
    EXPECT_EQ(bar->GetShownTabs()[1]->GetTab(), nullptr);
    bar->grab();
    EXPECT_EQ(bar->GetNumberOfVisibleTabs(), 1);
    delete bar;
    EXPECT_TRUE(loose.isNull());
}
} // namespace
