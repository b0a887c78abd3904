// The tab-linked list box: the touch-screen font manager's four list styles, a press announced
// before the list box handles it, and the tab link's default.
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/Support/GLDriverResidency.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Sets up the font manager, builds a list box, compares its four styles with the manager's, then
// presses and releases the mouse on its first row. A slot on MousePressed notes the touched index
// at the moment of the signal, which shows whether the announcement precedes the list box's own
// handling.
TEST(QRMListboxTest, TakesTheTouchScreenListStylesAndAnnouncesPressesFirst)
{
    cTouchScreenFontManager::Init(1.0f);
    cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    ASSERT_NE(fonts->mListInactiveStyle.mFont, nullptr);
    {
        // The inner scope destroys the list before Cleanup() takes down the font manager whose
        // styles it was given.
        cQRMListboxWidget list({}, nullptr);
        EXPECT_EQ(list.GetSelectedStyle(), fonts->mListSelectedStyle);
        EXPECT_EQ(list.GetNormalStyle(), fonts->mListNormalStyle);
        EXPECT_EQ(list.GetTouchedStyle(), fonts->mListTouchedStyle);
        EXPECT_EQ(list.GetInactiveStyle(), fonts->mListInactiveStyle);
        EXPECT_TRUE(list.TabCanClose());

        list.resize(200, 200);
        list.AddItem(QStringLiteral("First"));
        list.AddItem(QStringLiteral("Second"));
        list.show();
        // -2 is neither a row nor the -1 for nothing touched, so a signal that never comes fails
        // the check too.
        int touchedWhenAnnounced = -2;
        QObject::connect(&list, &cQRMListboxWidget::MousePressed,
                         [&list, &touchedWhenAnnounced] { touchedWhenAnnounced = list.GetTouchedIndex(); });
        // The point 10 pixels down falls in the first row, hence index 0 below.
        QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        EXPECT_EQ(touchedWhenAnnounced, -1);
        EXPECT_EQ(list.GetTouchedIndex(), 0);
        QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        EXPECT_EQ(list.GetSelectedIndex(), 0);
    }
    cTouchScreenFontManager::Cleanup();
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    KeepGLDriversLoaded();
    return result;
}
