// The source-select form in the editor's window in a real X server, reached as a user reaches it:
// an offline run, the left screen's Setup tab (id 6), "Source Select". The screen's hosted form
// (widget 5) comes over the page's placeholder, is shown and is drawn; its slots read the
// holder's real source selector.
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

class cSourceSelectPageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cSourceSelectPageTest, TheSetupTabShowsTheScreensHostedSourceSelectForm)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    cFormHolder* holder = nullptr;
    cSourceSelectForm* form = nullptr;
    RunOfflineToTheSourceSelectForm(left, screen, holder, form);
    if (HasFatalFailure())
    {
        return;
    }
    EXPECT_EQ(form->objectName(), QStringLiteral("SourceSelectForm"));
    EXPECT_FALSE(holder->isVisible());
    ASSERT_TRUE(Click(Named(screen, "tab6")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectButton") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "sourceSelectButton")));
    // The entry's page holds the screen's placeholder for widget 5.
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectPlaceholder") != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    // Twenty slots of selector 1, as its client holds them.
    cSourceSelectorManager* const manager = cUIManagerHolder::Instance()->GetSourceSelectorManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(form->GetCurrentSelector(), 0);
    EXPECT_NE(form->GetDropWidget()->GetReceiver(19), nullptr);
    EXPECT_GT(form->GetNumberOfInputPages(), 0);
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/source-select.png");
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(127, 127, 127));
}
} // namespace
