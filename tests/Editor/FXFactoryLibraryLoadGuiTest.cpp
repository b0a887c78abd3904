// Every effect type loaded offline from the factory libraries the build installs, as a user loads
// one: the left screen's FX tab, a unit's button on the rack's row, "Library", the effect's class and
// library in the factory view, "Recall". The engine's FX manager loads the library's program and
// values, and the unit's button (its effect, its program name), its front panel and the rack's
// library form follow; every unit of the row is reached. A user library whose effect type this
// version does not know loads as the empty rack, and one in an old status format is traced and
// filed under "Empty Rack". The run sees the editor's factory data (FactoryDataFolder.h).
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/FXRackRecall.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/WidgetPress.h"
#include "tests/TouchScreen/Forms/FX/FXLibraryTestSupport.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

using namespace nLibrary;
using namespace nFXLibraryTest;

namespace
{
using nEditorWindowItems::Named;

using nWidgetPress::Press;
using namespace nFXRackRecall;

class cFXFactoryLibraryLoadTest : public cOfflineLeftScreenTest
{
protected:
    // Offline on the left screen's FX tab, the rack shown.
    void ReachTheRack()
    {
        cUserInterfaceDialog* left = nullptr;
        ASSERT_NO_FATAL_FAILURE(RunOfflineToTheLeftScreen(left, mScreen));
        ASSERT_NO_FATAL_FAILURE(nFXRackRecall::ReachTheRack(left, mScreen, mFX));
        mHolder = mFX.mHolder;
        mRack = mFX.mRack;
        mLibrary = mFX.mLibrary;
    }
    void Recall(UBYTE unit, const sLibraryKey& key) { nFXRackRecall::Recall(mFX, unit, key); }
    // The engine's slot, the rack's unit, its button and its front panel all on the effect.
    bool Follows(UBYTE unit, UWORD program, const QString& name)
    {
        return WaitUntil([&] {
            return StoredProgram(unit) == program && StoredName(unit) == name.toStdString() &&
                   ShowsTheEffect(mFX, unit, program, name);
        });
    }

    sRack mFX;
    QQuickItem* mScreen = nullptr;
    cFormHolder* mHolder = nullptr;
    cFXForm* mRack = nullptr;
    cFXLibraryForm* mLibrary = nullptr;
};

TEST_F(cFXFactoryLibraryLoadTest, EveryEffectTypeLoadsFromTheFactoryLibraryIntoTheRacksUnits)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    ASSERT_TRUE(WaitUntil([] { return Keys(FACTORY_LIBRARIES).size() == 21; })) << Keys(FACTORY_LIBRARIES).size();
    const QList<sLibraryKey> factory = Keys(FACTORY_LIBRARIES);
    cFlickableScrollArea* const row = mRack->GetButtonScrollArea();
    // The empty rack first, so that every unit ends on an effect; the units in turn from the row's right end.
    QList<sLibraryKey> order = factory;
    const int empty = order.indexOf(sLibraryKey("Empty Rack", FACTORY_LIBRARIES, TYPE_FX));
    ASSERT_GE(empty, 0);
    order.move(empty, 0);
    for (int index = 0; index < order.size(); ++index)
    {
        const sLibraryKey& key = order[index];
        const UBYTE unit = UBYTE(cFXRack::kNumberOfUnits - 1 - index % cFXRack::kNumberOfUnits);
        SCOPED_TRACE(key.mName.toStdString() + " into unit " + std::to_string(unit + 1));
        const UWORD program = ProgramIn(key);
        ASSERT_NE(program, 0xFFFF);
        ASSERT_NO_FATAL_FAILURE(Recall(unit, key));
        EXPECT_TRUE(Follows(unit, program, key.mName))
            << "engine " << StoredProgram(unit) << " \"" << StoredName(unit) << "\", " << Shown(mFX, unit);
        if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
        {
            mHolder->grab().save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") +
                                 QStringLiteral("/fx-rack-%1.png").arg(key.mName).replace(' ', '-'));
        }
        // The row scrolls to the unit picked: its button lies inside the row's viewport.
        const QRect shown(mRack->GetUnitButton(unit)->mapTo(row->viewport(), QPoint(0, 0)),
                          mRack->GetUnitButton(unit)->size());
        EXPECT_TRUE(row->viewport()->rect().contains(shown)) << shown.x() << " in " << row->viewport()->width();
    }
    // The last unit's back panel, by its tab.
    Press(mRack->GetBackOverlay());
    ASSERT_TRUE(WaitUntil([&] {
        return mRack->IsShowingBackPanel() && mRack->GetBackPanel(mRack->GetSelectedUnit()) != nullptr &&
               mRack->GetBackPanel(mRack->GetSelectedUnit())->isVisible();
    }));
    const QImage shot = mHolder->grab().toImage();
    const QString folder = qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS") ? EditorTestFolder()
                                                                              : qEnvironmentVariable("OSTRAND_PAGE_SHOTS");
    shot.save(folder + "/fx-rack-factory-loaded-back-panel.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
}

// Written before the run, so that the offline surface's library manager reads them as the user's.
TEST_F(cFXFactoryLibraryLoadTest, AnUnknownEffectLoadsAsTheEmptyRackAndAnOldStatusIsFiledThere)
{
    QList<UBYTE> unknown = StatusRecord(99);
    QList<UBYTE> old = StatusRecord(ProgramOf(FX_UNIT_ECHO));
    old[0] = 4;
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(cFileLocations::UserLibraryFilePath(),
                                             {FXLibrary("Unknown FX", LOCAL_LIBRARIES, unknown),
                                              FXLibrary("Old FX", LOCAL_LIBRARIES, old)}));
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    ASSERT_TRUE(WaitUntil([] { return Keys(LOCAL_LIBRARIES).size() == 2 && Keys(FACTORY_LIBRARIES).size() == 21; }));
    const sLibraryKey unknownKey("Unknown FX", LOCAL_LIBRARIES, TYPE_FX);
    const sLibraryKey oldKey("Old FX", LOCAL_LIBRARIES, TYPE_FX);
    EXPECT_EQ(cFXUnit::GetFXClassTypeIndex(unknownKey, Client()->GetCopyOfLibraryDataList(unknownKey)),
              FX_CLASS_INDEX_EMPTY_RACK);
    // The program's event logger stands aside while the old status is read.
    cRecordingEventLogger traces;
    cEventLoggerInterface* const programLogger = cEventLoggerInterface::Instance();
    cEventLoggerInterface::SetInstance(&traces);
    const UBYTE oldClass = cFXUnit::GetFXClassTypeIndex(oldKey, Client()->GetCopyOfLibraryDataList(oldKey));
    cEventLoggerInterface::SetInstance(programLogger);
    EXPECT_EQ(oldClass, FX_CLASS_INDEX_EMPTY_RACK);
    EXPECT_TRUE(traces.HasErrorContaining("LibraryData invalid: Old FX"));

    // A unit holding an effect takes the unknown one as the empty rack.
    const UBYTE unit = 3;
    const sLibraryKey flanger("Flanger", FACTORY_LIBRARIES, TYPE_FX);
    ASSERT_NO_FATAL_FAILURE(Recall(unit, flanger));
    ASSERT_TRUE(Follows(unit, ProgramOf(FX_UNIT_FLANGER), "Flanger"));
    ASSERT_NO_FATAL_FAILURE(Recall(unit, unknownKey));
    EXPECT_TRUE(Follows(unit, 0, QString())) << StoredProgram(unit) << " \"" << StoredName(unit) << "\"";
}

// A factory effect's settings stored from one unit as a user library, named on the pop-up keyboard, and
// recalled into another unit.
TEST_F(cFXFactoryLibraryLoadTest, AnEffectStoredAsAUserLibraryLoadsIntoAnotherUnit)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    ASSERT_TRUE(WaitUntil([] { return Keys(FACTORY_LIBRARIES).size() == 21; }));
    const UWORD echo = ProgramOf(FX_UNIT_ECHO);
    ASSERT_NO_FATAL_FAILURE(Recall(1, sLibraryKey("Echo", FACTORY_LIBRARIES, TYPE_FX)));
    ASSERT_TRUE(Follows(1, echo, "Echo"));
    Press(mLibrary->GetLibraryButton());
    ASSERT_TRUE(WaitUntil([&] { return mLibrary->IsPopupOpen(); }));
    Press(mLibrary->GetUserUSBButton());
    Press(mLibrary->GetStoreNewButton());
    cKeyboardForm* const keyboard = mLibrary->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    ASSERT_TRUE(nKeyboardFormKeys::TypeText(keyboard, QStringLiteral("long echo")));
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply")));
    const sLibraryKey mine("long echo", LOCAL_LIBRARIES, TYPE_FX);
    ASSERT_TRUE(WaitUntil([&] { return Keys(LOCAL_LIBRARIES).contains(mine) && ProgramIn(mine) == echo; }));
    if (mLibrary->IsPopupOpen())
    {
        Press(mLibrary->GetLibraryButton());
    }
    ASSERT_TRUE(WaitUntil([&] { return !mLibrary->IsPopupOpen(); }));
    ASSERT_NO_FATAL_FAILURE(Recall(6, mine));
    EXPECT_TRUE(Follows(6, echo, "long echo")) << StoredProgram(6) << " \"" << StoredName(6) << "\"";
    // The unit it came from keeps its effect, now under the library's name.
    EXPECT_EQ(StoredProgram(1), echo);
}
} // namespace
