// The widget helpers: touches near a widget, location deltas, padding, key labels, the
// touch-to-mouse converter and the settings singleton.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include <climits>
#include <memory>

namespace
{
using UIUtilityTest = cWidgetTest;

// The widget covers columns 0 to 99, so a margin of twenty accepts 119 (99 + 20) and refuses 120,
// and on the left accepts -20 and refuses -21. Any change to the margin, or a right edge taken as
// 100 instead of 99, fails one of the boundary cases.
TEST_F(UIUtilityTest, ReleaseCountsWithinTwentyPixelsOfTheWidget)
{
    QWidget widget;
    widget.resize(100, 50);
    struct sCase
    {
        int mX;
        bool mNear;
    };
    const sCase cases[] = {{119, true}, {120, false}, {-20, true}, {-21, false}, {50, true}};
    for (const sCase& entry : cases)
    {
        // Qt reports a release with the left button as its cause and no button still held, hence
        // LeftButton followed by NoButton. The y of 25 lies inside the height of 50, which leaves
        // x alone to decide.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(entry.mX, 25), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        EXPECT_EQ(cUIUtility::IsNearBounds(&widget, &event), entry.mNear) << entry.mX;
    }
    // The margin widens the rectangle on each axis and is no round distance: (12, 12) lies about
    // 4.2 from the corner pixel (9, 9), yet counts as near with a margin of 3, since 9 + 3 = 12 on
    // both axes.
    EXPECT_TRUE(cUIUtility::IsNearBounds(QRect(0, 0, 10, 10), QPoint(12, 12), 3));
    EXPECT_FALSE(cUIUtility::IsNearBounds(QRect(0, 0, 10, 10), QPoint(13, 5), 3));
}

TEST_F(UIUtilityTest, LocationDeltaNamesTheNearestPointOfTheRectangle)
{
    struct sCase
    {
        QPoint mPoint;
        int mDistance;
        int mOffsetX;
        int mOffsetY;
    };
    // Rectangle at (10, 20), 30 wide and 40 high: right edge R = 40, bottom edge B = 60.
    const QRect rect(10, 20, 30, 40);
    // Distance and offset use different right and bottom edges. The distance runs to 40 and 60, so
    // (43, 64) is 3 and 4 away and gives 5. The offset stops at the last column and row inside, 29
    // and 39, so it can index a pixel of the rectangle wherever the point lies.
    const sCase cases[] = {
        {{15, 25}, 0, 5, 5},    // inside
        {{7, 16}, 5, 0, 0},     // above left: distance to (10, 20)
        {{20, 15}, 5, 10, 0},   // above
        {{43, 16}, 5, 29, 0},   // above right: to (40, 20)
        {{5, 30}, 5, 0, 10},    // left
        {{7, 64}, 5, 0, 39},    // below left: to (10, 60)
        {{25, 62}, 2, 15, 39},  // below
        {{40, 30}, 0, 29, 10},  // one past the last column: on the right edge
        {{43, 64}, 5, 29, 39},  // below right: to (40, 60)
    };
    for (const sCase& entry : cases)
    {
        const sLocationDelta delta = cUIUtility::GetFullLocationDelta(entry.mPoint, rect);
        EXPECT_EQ(delta.mDistance, entry.mDistance) << entry.mPoint.x() << "," << entry.mPoint.y();
        EXPECT_EQ(delta.mOffsetX, entry.mOffsetX) << entry.mPoint.x() << "," << entry.mPoint.y();
        EXPECT_EQ(delta.mOffsetY, entry.mOffsetY) << entry.mPoint.x() << "," << entry.mPoint.y();
        EXPECT_EQ(cUIUtility::GetLocationDelta(entry.mPoint, rect), entry.mDistance);
    }
    // A rectangle without width has no nearest point. INT_MAX in all three fields keeps it from
    // winning a search for the smallest distance; a caller has to check for it before adding to an
    // offset.
    const sLocationDelta empty = cUIUtility::GetFullLocationDelta(QPoint(1, 1), QRect(0, 0, 0, 5));
    EXPECT_EQ(empty.mDistance, INT_MAX);
    EXPECT_EQ(empty.mOffsetX, INT_MAX);
    EXPECT_EQ(empty.mOffsetY, INT_MAX);
    EXPECT_EQ(cUIUtility::DistanceInt(0, 0, 3, 4), 5);
    // The square root of 2, about 1.41, comes back as the whole number 1.
    EXPECT_EQ(cUIUtility::DistanceInt(0, 0, 1, 1), 1);
}

TEST_F(UIUtilityTest, NumbersArePaddedBeforeThePointAfterTheSign)
{
    struct sCase
    {
        const char* mNumber;
        int mWidth;
        bool mTruncate;
        const char* mPadded;
    };
    // The width counts only the digits before the point: "-5.25" has one, gets two zeros after the
    // sign, and its fraction stays. A longer number is left whole unless truncation is asked for,
    // which keeps the leading digits, so "12345" becomes "123".
    const sCase cases[] = {
        {"5", 3, false, "005"},   {"-5.25", 3, false, "-005.25"}, {"12345", 3, false, "12345"},
        {"12345", 3, true, "123"}, {"7.5", 1, false, "7.5"},
    };
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cUIUtility::PadNumberString(QString::fromLatin1(entry.mNumber), entry.mWidth, entry.mTruncate),
                  QString::fromLatin1(entry.mPadded))
            << entry.mNumber;
    }
}

TEST_F(UIUtilityTest, KeyboardLabelsNameTheKeysAndTraceUnknownOnes)
{
    struct sCase
    {
        uint mKey;
        const char* mLabel;
    };
    // Besides the named keys, codes of printable ASCII are their own label; 32 and 126 are the
    // first and last of that range, and 127 below is the first code past it.
    const sCase cases[] = {
        {Qt::Key_Tab, "Tab"},   {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Return, "Return"},
        {Qt::Key_Shift, "Shift"}, {Qt::Key_Control, "Ctrl"},       {Qt::Key_Alt, "Alt"},
        {Qt::Key_CapsLock, "Caps"}, {32, " "}, {65, "A"}, {126, "~"},
    };
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cUIUtility::GetKeyboardButtonLabel(entry.mKey), QString::fromLatin1(entry.mLabel));
    }
    // Read before the unknown key is tried, so that a trace caused by one of the known keys shows
    // up here.
    EXPECT_EQ(TakeErrors(), "");
    EXPECT_EQ(cUIUtility::GetKeyboardButtonLabel(127), QString());
    EXPECT_NE(TakeErrors().find("127 is an unknown key Id"), std::string::npos);
}

TEST_F(UIUtilityTest, TouchEventsBecomeLeftButtonMouseEventsAndOthersNull)
{
    QTouchEvent::TouchPoint point(0);
    point.setPos(QPointF(12, 34));
    struct sCase
    {
        QEvent::Type mTouch;
        QEvent::Type mMouse;
        Qt::MouseButton mButton;
        Qt::MouseButtons mButtons;
    };
    // The pairs follow Qt's mouse convention: button is what caused the event, buttons is what is
    // held after it. A move therefore has no causing button but the left one held, and a release
    // has the reverse.
    const sCase cases[] = {
        {QEvent::TouchBegin, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
        {QEvent::TouchUpdate, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton},
        {QEvent::TouchEnd, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton},
    };
    for (const sCase& entry : cases)
    {
        QTouchEvent touch(entry.mTouch, WidgetTestTouchDevice(), Qt::ShiftModifier, Qt::TouchPointMoved, {point});
        // The caller owns the returned event, so the test puts it straight into a unique_ptr.
        std::unique_ptr<QMouseEvent> mouse(cUIUtility::SynthesiseMouseEvent(&touch));
        ASSERT_NE(mouse, nullptr);
        EXPECT_EQ(mouse->type(), entry.mMouse);
        EXPECT_EQ(mouse->button(), entry.mButton);
        EXPECT_EQ(mouse->buttons(), entry.mButtons);
        EXPECT_EQ(mouse->pos(), QPoint(12, 34));
        EXPECT_EQ(mouse->modifiers(), Qt::ShiftModifier);
    }
    QTouchEvent cancel(QEvent::TouchCancel, WidgetTestTouchDevice(), Qt::NoModifier, Qt::TouchPointMoved, {point});
    EXPECT_EQ(cUIUtility::SynthesiseMouseEvent(&cancel), nullptr);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Not a touch event"), std::string::npos);
    // Equal first and last positions mean that the message occurs once. Both would also be equal
    // if it were missing, which the check before this one rules out.
    EXPECT_EQ(errors.find("Not a touch event"), errors.rfind("Not a touch event"));
}

TEST_F(UIUtilityTest, PastelsLiftEveryComponentAndNamelessParentsAreTraced)
{
    QColor colour(10, 200, 250, 40);
    // Red goes from 10 to 60 and green from 200 to 250, while blue would reach 300 and stops at
    // 255. The alpha of 40 is not lifted to 90: the result is opaque.
    EXPECT_EQ(cUIUtility::GetPastel(colour, 50), QColor(60, 250, 255, 255));
    QObject top;
    top.setObjectName(QStringLiteral("Top"));
    // Parents are declared before their children, so the children are destroyed first and detach
    // themselves; in the reverse order a parent would delete an object that lives on the stack.
    // Only this one has no name, hence a single trace.
    QObject middle(&top);
    QObject leaf(&middle);
    leaf.setObjectName(QStringLiteral("Leaf"));
    cUIUtility::PrintObjectParentPath(&leaf);
    EXPECT_EQ(WidgetTestErrors().Count("Invalid Object Path: Empty object name in path"), 1);
    TakeErrors();
    QWidget parent;
    new QObject(&parent);
    new QObject(&parent);
    cUIUtility::DeleteAllChildren(&parent);
    // No event loop runs between the call and this check, so children merely marked with
    // deleteLater would still be listed here.
    EXPECT_TRUE(parent.children().isEmpty());
}

TEST_F(UIUtilityTest, SettingsAreOneInstanceWithTheirDefaults)
{
    ASSERT_NE(cUISettings::Instance(), nullptr);
    EXPECT_EQ(cUISettings::Instance(), gUISettings);
    EXPECT_TRUE(gUISettings->property("enableDisplayAsConnected").toBool());
    EXPECT_EQ(gUISettings->property("listboxBackGroundColour").value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(cUISettings::UISettingsSingletonProvider(nullptr, nullptr), gUISettings);
    cUISettings* const settings = gUISettings;
    // With the global pointer cleared, Instance returns null and leaves a trace instead of making
    // a second object. The check before the restore is an EXPECT because a failing ASSERT would
    // return at once and leave the pointer null for the tests that follow.
    gUISettings = nullptr;
    EXPECT_EQ(cUISettings::Instance(), nullptr);
    gUISettings = settings;
    EXPECT_NE(TakeErrors().find("gUISettings is NULL"), std::string::npos);
}
} // namespace
