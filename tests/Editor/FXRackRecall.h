#pragma once

// The FX rack on a screen's FX tab worked as a user works it, offline or online: the tab touched, a
// unit's button pressed, "Library", the effect's class and library in the factory view (or the
// user view), "Recall"; and whether the rack's model, the unit's button and its front panel follow
// the effect loaded. The rack's model hears the FX manager's words, the in-process engine's offline
// and the console's online. Main thread, in an X server; each test program includes it once.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/WidgetPress.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQuickItem>

namespace nFXRackRecall
{
inline cLibraryManagerClient* Client()
{
    return cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->libraryManager() : nullptr;
}

inline QList<sLibraryKey> Keys(nLibrary::eLocation location)
{
    QList<sLibraryKey> keys;
    if (Client() != nullptr)
    {
        Client()->GetLibraries(keys, location, nLibrary::TYPE_FX);
    }
    return keys;
}

// The program a library's FX manager status names; 0xFFFF where it names none.
inline UWORD ProgramIn(const sLibraryKey& key)
{
    const QList<QList<UBYTE>> data = Client()->GetCopyOfLibraryDataList(key);
    return data.isEmpty() || data[0].size() < 4 ? 0xFFFF : UWORD((data[0][2] << 8) | data[0][3]);
}

// The rack form of a screen and its library form.
struct sRack
{
    cFormHolder* mHolder = nullptr;
    cFXForm* mRack = nullptr;
    cFXLibraryForm* mLibrary = nullptr;
};

// The screen's FX tab touched and the rack shown.
inline void ReachTheRack(cUserInterfaceDialog* screenDialog, QQuickItem* screen, sRack& rack)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    ASSERT_NE(manager, nullptr);
    rack.mHolder =
        qobject_cast<cFormHolder*>(manager->GetWidget(screenDialog->GetPosition(), cLegacyWidgetManager::FXForm));
    ASSERT_NE(rack.mHolder, nullptr);
    rack.mRack = qobject_cast<cFXForm*>(rack.mHolder->GetForm());
    ASSERT_NE(rack.mRack, nullptr);
    QQuickItem* const tab = nEditorWindowItems::Named(screen, "tab2");
    ASSERT_TRUE(tab != nullptr && QMetaObject::invokeMethod(tab, "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return rack.mHolder->isVisible(); }));
    rack.mLibrary = rack.mRack->GetLibraryForm();
    ASSERT_NE(rack.mLibrary, nullptr);
}

// The unit's button pressed and the library recalled into it from the pop-up's view of its location.
inline void Recall(const sRack& rack, UBYTE unit, const sLibraryKey& key)
{
    using nWidgetPress::Press;
    cFXLibraryForm* const library = rack.mLibrary;
    ASSERT_TRUE(WaitUntil([&] { return rack.mRack->GetUnitButton(unit) != nullptr; }))
        << "no button of unit " << int(unit) << "; the holder's form " << (rack.mHolder->GetForm() == rack.mRack ? "is" : "is not")
        << " the rack's, the rack model " << (cUIManagerHolder::Instance()->GetFXRack() != nullptr ? "is" : "is not") << " there";
    Press(rack.mRack->GetUnitButton(unit));
    ASSERT_EQ(rack.mRack->GetSelectedUnit(), unit);
    // Online the console's manager, behind its address.
    ASSERT_TRUE(library->GetFXManagerName().endsWith(QString::asprintf("FX Manager %02d", unit + 1)))
        << qPrintable(library->GetFXManagerName());
    Press(library->GetLibraryButton());
    ASSERT_TRUE(WaitUntil([&] { return library->IsPopupOpen() && library->GetPopupPanel()->isVisible(); }));
    const bool factory = key.mLocation == nLibrary::FACTORY_LIBRARIES;
    if (factory && !library->IsFactoryView())
    {
        Press(library->GetFactoryButton());
    }
    else if (!factory && library->IsFactoryView())
    {
        Press(library->GetUserUSBButton());
    }
    const int list = factory ? cFXUnit::GetFXClassTypeIndex(key, Client()->GetCopyOfLibraryDataList(key))
                             : cFXLibraryForm::kUserList;
    cQRMListboxWidget* const rows = factory ? library->GetFactoryList(list) : library->GetUserUSBList();
    // What Recall takes: the class picked, and the row of the key in the class's list.
    const auto picked = [&] {
        const int row = rows->GetSelectedIndex();
        return (!factory || library->GetClassTypeList()->GetSelectedIndex() == list) &&
               row >= 0 && row < library->GetKeys(list).size() && library->GetKeys(list).at(row) == key;
    };
    // A burst of the client's changes refreshes the pop-up's lists once it is heard, and a factory
    // refresh picks the first class again: the pick is made again until it holds, then pressed with
    // no event between.
    for (int attempt = 0; attempt < 3 && !picked(); ++attempt)
    {
        if (factory)
        {
            library->GetClassTypeList()->SetSelectedIndex(list);
            ASSERT_TRUE(WaitUntil([&] { return rows->isVisible(); }));
        }
        ASSERT_TRUE(WaitUntil([&] { return library->GetKeys(list).contains(key); }))
            << qPrintable(key.mName) << " in list " << list;
        rows->SetSelectedIndex(library->GetKeys(list).indexOf(key));
        ASSERT_TRUE(WaitUntil([&] { return library->GetRecallButton()->isEnabled(); })) << qPrintable(key.mName);
    }
    ASSERT_TRUE(picked()) << qPrintable(key.mName) << " stays unpicked in list " << list;
    Press(library->GetRecallButton());
    ASSERT_TRUE(WaitUntil([&] { return !library->IsPopupOpen(); }));
}

// The rack's model of the unit (the FX manager's program word), its button (its effect, its program
// name) and its front panel on the effect, now.
inline bool ShowsTheEffect(const sRack& rack, UBYTE unit, UWORD program, const QString& name)
{
    const eFXUnitType type = cFXGUIIdentity::GetEffectTypeOfProgram(program);
    cFXUnitButton* const button = rack.mRack->GetUnitButton(unit);
    const cFXControlUnitBase* const panel = rack.mRack->GetFrontPanel(unit);
    return cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(unit)->GetProgramType() == program &&
           button->GetShownFXUnitType() == type && button->GetProgramNameDisplay()->GetText() == name &&
           panel != nullptr && panel->GetFXUnitType() == type && panel->isVisible();
}

// What the rack shows of the unit, for a failure's message.
inline std::string Shown(const sRack& rack, UBYTE unit)
{
    cFXUnitButton* const button = rack.mRack->GetUnitButton(unit);
    return "model " + std::to_string(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(unit)->GetProgramType()) +
           ", button " + std::to_string(int(button->GetShownFXUnitType())) + " \"" +
           button->GetProgramNameDisplay()->GetText().toStdString() + "\"";
}
} // namespace nFXRackRecall
