// The FX rack's library form in the editor's window in a real X server, reached as a user reaches
// it: an offline run, the left screen's FX tab, a unit picked on the row and the "Library" button
// pressed; the pop-up is drawn over the rack, its user and USB view stores a new library named on
// the pop-up keyboard from that unit's engine FX manager into the offline surface's libraries, and
// "Exit Library" closes it.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/WidgetPress.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

namespace
{
using nEditorWindowItems::Named;

using nWidgetPress::Press;

bool HoldsLocal(const QString& name)
{
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    QList<sLibraryKey> keys;
    if (client != nullptr)
    {
        client->GetLibraries(keys, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_FX);
    }
    return keys.contains(sLibraryKey(name, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_FX));
}

class cFXLibraryPageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cFXLibraryPageTest, TheRacksLibraryButtonOpensThePopupWhereANewLibraryIsStoredFromTheUnit)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* const holder = qobject_cast<cFormHolder*>(manager->GetWidget(left->GetPosition(), cLegacyWidgetManager::FXForm));
    ASSERT_NE(holder, nullptr);
    auto* const rack = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(rack, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    Press(rack->GetUnitButton(3));
    cFXLibraryForm* const library = rack->GetLibraryForm();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(library->GetFXManagerName(), QStringLiteral("FX Manager 04"));

    Press(library->GetLibraryButton());
    ASSERT_TRUE(WaitUntil([&] { return library->IsPopupOpen() && library->GetPopupPanel()->isVisible(); }));
    EXPECT_EQ(library->GetClassTypeList()->GetItemCount(), 15u);
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-library.png");
    const QRect popup = library->GetPopupPanel()->geometry();
    EXPECT_GT(nImageContent::DistinctColours(shot.copy(popup)), 8);

    // Store New from the user and USB view, named on the keyboard.
    Press(library->GetUserUSBButton());
    EXPECT_FALSE(library->IsFactoryView());
    Press(library->GetStoreNewButton());
    cKeyboardForm* const keyboard = library->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    ASSERT_TRUE(nKeyboardFormKeys::TypeText(keyboard, QStringLiteral("editor fx 4")));
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply")));
    EXPECT_TRUE(WaitUntil([] { return HoldsLocal(QStringLiteral("editor fx 4")); }));
    EXPECT_TRUE(WaitUntil([&] {
        return library->GetKeys(cFXLibraryForm::kUserList)
            .contains(sLibraryKey(QStringLiteral("editor fx 4"), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_FX));
    }));

    Press(library->GetLibraryButton());
    EXPECT_FALSE(library->IsPopupOpen());
    EXPECT_TRUE(WaitUntil([&] { return !library->GetPopupPanel()->isVisible(); }));
}
} // namespace
