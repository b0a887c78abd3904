// The quick-name grid and the colour picker on real widgets in a real X
// server, touched with real mouse events. The grid reads and renames the
// names of the surface's own "Quick Name Manager", run in this process on a
// real registry and syscall thread, through the quick-name manager client.
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "Surface/Core/QuickNameManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/ChannelColourSelectWidget.h"
#include "TouchScreen/Core/QuickNameWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// Pads the given names with empty strings up to 15, the number of cells, so a test can compare a
// whole list at once. Six names give six texts and nine empty ones.
QStringList NamesOf(std::initializer_list<const char*> first)
{
    QStringList names;
    for (const char* name : first)
    {
        names << QString::fromLatin1(name);
    }
    while (names.size() < 15)
    {
        names << QString();
    }
    return names;
}

// Reads the cells in index order, so the result lines up with a NamesOf list. The store button is
// not among the cells and has no entry here.
QStringList Labels(const cQuickNameWidget& grid)
{
    QStringList labels;
    for (const cSwitchWidget* cell : grid.GetCells())
    {
        labels << cell->GetLabelText();
    }
    return labels;
}

// A touch as the screen gives it: press and release in the middle of the widget.
void Touch(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    // QTest delivers both events to the widget before it returns, so callers check signal counts
    // straight after a touch without waiting.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre);
}

// Runs the surface and the client in one process, joined by real links. The tests read the client
// and the grid directly, but take the poll lock whenever they touch the surface's objects, since
// the syscall thread works on those too.
class cQuickNameGridTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // QSettings::setPath affects objects made afterwards, so both formats are pointed at the
        // temporary folder before anything is built. Otherwise the tests could read and write the
        // user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        // Installed before the base SetUp, so that errors raised while the net objects are built
        // go to the recorder as well.
        cEventLoggerInterface::SetInstance(&mErrors);
        nSyscallTest::cSyscallThreadFixture::SetUp();
        // Nothing of the engine runs here: the surface's links to it give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        SyscallSetStartTicks(true);
        // mTicks is made in CreateNetObjects, so it can be used only once the base SetUp has run.
        mTicks->StartTimer();
        {
            // The braces end this lock before the waits below. Linked() takes the lock itself, and
            // the links need the messages to move.
            cSyscallMessagesPollLocker pollLock;
            mSurface->InitialEnquiryComplete();
            mServer = mSurface->GetQuickNameManager();
            ASSERT_NE(mServer, nullptr);
            // The names the surface holds before the touch screen comes.
            const QStringList names = NamesOf({"Kick", "Snare", "Hat", "Tom", "Bass", "Keys"});
            // Writes all 15 names, so indices 6 to 14 are explicitly set to empty rather than left
            // as the surface had them.
            for (UBYTE index = 0; index < 15; ++index)
            {
                mServer->SetQuickNameAndInform(0, index, names[index]);
            }
        }
        // The grid's client is the holder's, built on first use.
        cUIManagerHolder::CreateInstance();
        mClient = cUIManagerHolder::Instance()->GetQuickNameManager();
        ASSERT_NE(mClient, nullptr);
        // Links come first and names second: a finished link does not mean that the names have
        // arrived. Index 5 is the last name that is not empty, so "Keys" stands for the six being
        // in.
        ASSERT_TRUE(WaitUntil([this] { return Linked(); })) << "the client's links and its seek";
        ASSERT_TRUE(WaitUntil([this] { return mClient->GetQuickNames(CHANNEL_QUICK_NAMES)[5] == "Keys"; }));
        mGrid = std::make_unique<cQuickNameWidget>(CHANNEL_QUICK_NAMES, nullptr);
        mGrid->move(20, 20);
        mGrid->resize(760, 110);
        mGrid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mGrid.get()));
        // Drops whatever was recorded during the start, so that each test counts its own errors
        // from zero.
        mErrors.Take();
    }
    void TearDown() override
    {
        // The order matters: the grid works through the holder's client, so it goes before the
        // holder deletes that client. The surface outlives both and falls to DestroyNetObjects.
        // The recorder is detached last, to catch errors from the teardown itself.
        mGrid.reset();
        // The holder tears its client down and deletes it.
        cUIManagerHolder::DeleteInstance();
        mClient = nullptr;
        SyscallSetStartTicks(false);
        mTicks.reset();
        nSyscallTest::cSyscallThreadFixture::TearDown();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void CreateNetObjects() override
    {
        // The registry is there; the system builder joins it, as in the program.
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        // The surface keeps its files inside the temporary folder, so each test starts without
        // names stored by an earlier one.
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.filePath("Surface")));
        mTicks = std::make_unique<cActionTickDriver>(nullptr);
    }
    void DestroyNetObjects() override { mSurface.reset(); }

    // True once each of the 15 methods from 4096 to 4110 has exactly one entry in its inform list
    // and the client holds the server's handle. It is polled through WaitUntil, so it takes the
    // lock anew on each call and lets go of it between tries.
    bool Linked()
    {
        cSyscallMessagesPollLocker pollLock;
        for (UWORD method = 4096; method <= 4110; ++method)
        {
            if (mServer->GetNumberOfInformListItems(method) != 1)
            {
                return false;
            }
        }
        return mClient->GetServerHandle() == mServer->GetHandle();
    }
    // Returns the list by value, so the caller can compare it after the lock has been released.
    QStringList ServerNames()
    {
        cSyscallMessagesPollLocker pollLock;
        return mServer->GetNames();
    }

    // Declared before the surface, so it is destroyed after it: QTemporaryDir removes the folder
    // in its destructor, and the surface's files live there.
    QTemporaryDir mFolder;
    cErrorRecorder mErrors;
    std::unique_ptr<cSurface> mSurface;
    std::unique_ptr<cActionTickDriver> mTicks;
    // Borrowed from mSurface and valid only while that lives; never deleted here. mClient below is
    // borrowed from the holder in the same way.
    cQuickNameManager* mServer = nullptr;
    cQuickNameManagerClient* mClient = nullptr;
    std::unique_ptr<cQuickNameWidget> mGrid;
};

TEST_F(cQuickNameGridTest, TheGridShowsTheSurfacesNamesTwoRowsOfEightWithStoreLast)
{
    ASSERT_EQ(mGrid->GetCells().size(), 15);
    EXPECT_TRUE(WaitUntil([this] { return Labels(*mGrid) == NamesOf({"Kick", "Snare", "Hat", "Tom", "Bass", "Keys"}); }))
        << Labels(*mGrid).join(',').toStdString();
    for (int index = 0; index < 15; ++index)
    {
        const cSwitchWidget* const cell = mGrid->GetCells()[index];
        // The -1 start values make a missing cell fail: getItemPosition leaves its arguments alone
        // when indexOf has found nothing.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        mGrid->GetGrid()->getItemPosition(mGrid->GetGrid()->indexOf(const_cast<cSwitchWidget*>(cell)), &row, &column,
                                          &rowSpan, &columnSpan);
        // Rows fill from the left, eight to a row. Index 7 lands in row 0, column 7, and index 14
        // in row 1, column 6, which leaves row 1, column 7 for Store.
        EXPECT_EQ(row, index / 8) << index;
        EXPECT_EQ(column, index % 8) << index;
        EXPECT_EQ(cell->objectName(), QStringLiteral("Cell%1").arg(index));
        EXPECT_EQ(cell->size(), QSize(80, 35));
        EXPECT_EQ(cell->GetStyle(), QStringLiteral("QUICK_NAME_BUTTON"));
    }
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    mGrid->GetGrid()->getItemPosition(mGrid->GetGrid()->indexOf(mGrid->GetStoreButton()), &row, &column, &rowSpan,
                                      &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(mGrid->GetStoreButton()->GetLabelText(), QStringLiteral("Store"));
    EXPECT_EQ(mGrid->GetStoreButton()->size(), QSize(80, 35));
    // The minimum is one 80 by 35 cell plus 10 pixels each way, not room for all cells. The size
    // hint simply follows the present size.
    EXPECT_EQ(mGrid->minimumSizeHint(), QSize(90, 45));
    EXPECT_EQ(mGrid->sizeHint(), mGrid->size());
    EXPECT_EQ(mGrid->GetSelectedCell(), nullptr);
}

TEST_F(cQuickNameGridTest, TouchingCellsOffersTheirNamesAndMovesTheSelection)
{
    // Each entry of the spy is one emission, and the second index picks its argument:
    // selected[1][0] is the name offered by the second touch.
    QSignalSpy selected(mGrid.get(), &cQuickNameWidget::QuickNameSelected);
    Touch(mGrid->GetCells()[3]);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toString(), QStringLiteral("Tom"));
    EXPECT_EQ(mGrid->GetSelectedCell(), mGrid->GetCells()[3]);
    EXPECT_EQ(mGrid->GetCells()[3]->GetStateProperty(), 1u);

    Touch(mGrid->GetCells()[5]);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[1][0].toString(), QStringLiteral("Keys"));
    EXPECT_EQ(mGrid->GetCells()[3]->GetStateProperty(), 0u) << "the earlier cell is let go";
    EXPECT_EQ(mGrid->GetCells()[5]->GetStateProperty(), 1u);

    // The same cell again stays selected.
    Touch(mGrid->GetCells()[5]);
    EXPECT_EQ(mGrid->GetCells()[5]->GetStateProperty(), 1u);
    // Touching the grid's own cells leaves no trace, unlike the unknown cells passed to
    // CellReleased in a later test.
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cQuickNameGridTest, EditingAfterATouchRenamesThatIndexOnTheSurface)
{
    Touch(mGrid->GetCells()[3]);
    // The edit carries no index: it applies to the cell touched last. The label and the client's
    // copy change within this call, while the surface learns of it by message and has to be waited
    // for.
    mGrid->QuickNameEditSetText(QStringLiteral("Floor"));
    EXPECT_EQ(mGrid->GetCells()[3]->GetLabelText(), QStringLiteral("Floor"));
    EXPECT_EQ(mClient->GetQuickNames(CHANNEL_QUICK_NAMES)[3], QStringLiteral("Floor")) << "the client's copy at once";
    ASSERT_TRUE(WaitUntil([this] { return ServerNames()[3] == "Floor"; }));
    EXPECT_EQ(ServerNames(), NamesOf({"Kick", "Snare", "Hat", "Floor", "Bass", "Keys"}));
    // The server's echo changes nothing more.
    ASSERT_TRUE(Flush());
    // Flush lets the messages through, then processEvents delivers what they queued for the
    // widgets. Without both, the check below could pass before the echo had reached the grid.
    QCoreApplication::processEvents();
    EXPECT_EQ(Labels(*mGrid), NamesOf({"Kick", "Snare", "Hat", "Floor", "Bass", "Keys"}));
}

TEST_F(cQuickNameGridTest, ALongNameTravelsAsItsFirstEightBytesAndTheEchoReplacesIt)
{
    Touch(mGrid->GetCells()[1]);
    mGrid->QuickNameEditSetText(QStringLiteral("LeadVocalist"));
    // "LeadVocalist" is 12 bytes, of which 8 travel. The shortened name is awaited on the surface,
    // then in the client, then on the label, the path that the echo takes.
    ASSERT_TRUE(WaitUntil([this] { return ServerNames()[1] == "LeadVoca"; }));
    EXPECT_TRUE(WaitUntil([this] { return mClient->GetQuickNames(CHANNEL_QUICK_NAMES)[1] == "LeadVoca"; }));
    EXPECT_TRUE(WaitUntil([this] { return mGrid->GetCells()[1]->GetLabelText() == "LeadVoca"; }));
    // A cut never splits a character: the 'ä' whose second byte would be the ninth is left out whole.
    EXPECT_EQ(cQuickNameManagerClient::WireName(QString::fromUtf8("Gitarrä")), QByteArray("Gitarr\xC3\xA4"));
    // Seven single-byte letters and the two bytes of 'ä' make 9, so the name stops at 7 bytes, one
    // short of the limit. In the line above, 6 and 2 make exactly 8 and the name goes whole.
    EXPECT_EQ(cQuickNameManagerClient::WireName(QString::fromUtf8("Gitarreä")), QByteArray("Gitarre"));
}

TEST_F(cQuickNameGridTest, RenamingWithNoCellTouchedDoesNothing)
{
    mGrid->QuickNameEditSetText(QStringLiteral("Nobody"));
    // A check that nothing happened needs time for it to happen, so messages and events are run
    // through before the names are compared.
    ASSERT_TRUE(Flush());
    QCoreApplication::processEvents();
    EXPECT_EQ(ServerNames(), NamesOf({"Kick", "Snare", "Hat", "Tom", "Bass", "Keys"}));
    EXPECT_EQ(Labels(*mGrid), NamesOf({"Kick", "Snare", "Hat", "Tom", "Bass", "Keys"}));
}

TEST_F(cQuickNameGridTest, ANameChangedOnTheSurfaceReachesTheGrid)
{
    {
        cSyscallMessagesPollLocker pollLock;
        // Index 14 is the last cell and was empty until now. No touch is involved: the name
        // travels from the surface through the client to the label.
        mServer->SetQuickNameAndInform(0, 14, QStringLiteral("Talk"));
    }
    EXPECT_TRUE(WaitUntil([this] { return mGrid->GetCells()[14]->GetLabelText() == "Talk"; }));
}

TEST_F(cQuickNameGridTest, ShorterListsAndForeignCellsAreTracedAndChangeNothing)
{
    const QStringList before = Labels(*mGrid);
    // No names of another kind: fewer than the cells.
    mGrid->SetQuickNameType(eQuickNameType(1));
    EXPECT_EQ(mErrors.Count("More buttons than quick names"), 1);
    EXPECT_EQ(Labels(*mGrid), before);
    // Back to the kind that has 15 names, so that the steps below work on a grid and names that
    // match.
    mGrid->SetQuickNameType(CHANNEL_QUICK_NAMES);

    cSwitchWidget stranger;
    QSignalSpy selected(mGrid.get(), &cQuickNameWidget::QuickNameSelected);
    // An unknown cell is traced but does not stop the handler: the selection signal still goes out
    // once. A null cell, tried below, takes the same trace, so the count rises to 2.
    mGrid->CellReleased(&stranger);
    EXPECT_EQ(mErrors.Count("A button has been linked that we have no record of!"), 1);
    EXPECT_EQ(selected.count(), 1) << "it goes on";
    mGrid->CellReleased(nullptr);
    EXPECT_EQ(mErrors.Count("A button has been linked that we have no record of!"), 2);

    // Valid indices run from 0 to 14, so 15 is the first one refused. The comparison after Flush
    // shows that the surface kept all its names.
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Fifteen"), 15);
    EXPECT_EQ(mErrors.Count("Invalid quick name index: 15"), 1);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ServerNames(), NamesOf({"Kick", "Snare", "Hat", "Tom", "Bass", "Keys"})) << "nothing sent";
}

TEST_F(cQuickNameGridTest, StoreAsksForANewName)
{
    QSignalSpy requested(mGrid.get(), &cQuickNameWidget::RequestNewQuickName);
    Touch(mGrid->GetStoreButton());
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(mGrid->GetStoreButton()->GetStateProperty(), 0u) << "momentary";
}

// ---------------------------------------------------------------- colour picker

class cColourPickerTest : public ::testing::Test
{
protected:
    // The picker needs no surface and no syscall thread: the tests call it directly. The recorder
    // is in place before the picker is built and stays until it is gone.
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mErrors);
        mPicker = std::make_unique<cChannelColourSelectWidget>();
        mPicker->move(20, 200);
        mPicker->SetButtonSize(30);
        mPicker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPicker.get()));
    }
    void TearDown() override
    {
        mPicker.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // Collects the glowing indices in rising order, so comparing with {5} checks both that button
    // 5 glows and that the other seven do not.
    std::vector<int> Glowing() const
    {
        std::vector<int> glowing;
        for (int index = 0; index < 8; ++index)
        {
            if (mPicker->IsGlowing(index))
            {
                glowing.push_back(index);
            }
        }
        return glowing;
    }

    cErrorRecorder mErrors;
    std::unique_ptr<cChannelColourSelectWidget> mPicker;
};

TEST_F(cColourPickerTest, ButtonSizeThirtyGivesEightThirtyPixelButtonsFiveApart)
{
    // Eight buttons of 30, seven gaps of 5 and a margin of 10 at each end make 240 + 35 + 20 =
    // 295. The height is 30 + 20 = 50. The hints below do not match this size.
    EXPECT_EQ(mPicker->size(), QSize(295, 50));
    EXPECT_EQ(mPicker->minimumSizeHint(), QSize(355, 40));
    EXPECT_EQ(mPicker->sizeHint(), QSize(355, 40));
    for (int index = 0; index < 8; ++index)
    {
        const cSwitchWidget* const button = mPicker->GetButton(index);
        // Named "mColourSelectButton%1"; the widget library keeps object names without a member prefix.
        EXPECT_EQ(button->objectName(), QStringLiteral("ColourSelectButton%1").arg(index));
        EXPECT_EQ(button->geometry(), QRect(index * 35 + 10, 10, 30, 30)) << index;
    }
    EXPECT_EQ(mPicker->GetButton(7)->x(), 255);
    EXPECT_TRUE(Glowing().empty()) << "no glow at the start";
}

TEST_F(cColourPickerTest, EachButtonIsARoundButtonOfItsColour)
{
    // The picture covers the whole picker, so the buttons' geometry, which is relative to the
    // picker, gives pixel positions in it.
    const QImage shot = mPicker->grab().toImage();
    for (int index = 1; index < 8; ++index)
    {
        const QRect button = mPicker->GetButton(index)->geometry();
        const QColor expected = cProjectUIUtility::GetQColour(eRGBLEDColours(index));
        const QColor centre = shot.pixelColor(button.center());
        // The limit of 30 is for the three channel differences added together, for instance 10 in
        // each, not for one channel.
        EXPECT_LE(std::abs(centre.red() - expected.red()) + std::abs(centre.green() - expected.green()) +
                      std::abs(centre.blue() - expected.blue()),
                  30)
            << index;
        // A round button leaves its corners to what is behind it.
        EXPECT_NE(shot.pixelColor(button.topLeft() + QPoint(1, 1)), centre) << index;
    }
}

TEST_F(cColourPickerTest, SelectingAColourMakesOnlyItsButtonGlow)
{
    QSignalSpy changed(mPicker.get(), &cChannelColourSelectWidget::ColourSelectionChanged);
    QSignalSpy user(mPicker.get(), &cChannelColourSelectWidget::UserColourSelection);
    // Magenta is colour 5, and the colour's number is also its button's index, hence the glow at
    // 5. Setting the colour from code announces the change but not a user selection; a touch
    // announces both.
    mPicker->SetSelectedColour(RGB_LED_MAGENTA);
    EXPECT_EQ(Glowing(), std::vector<int>{5});
    EXPECT_EQ(mPicker->GetSelectedColour(), RGB_LED_MAGENTA);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<eRGBLEDColours>(), RGB_LED_MAGENTA);
    EXPECT_EQ(user.count(), 0);

    // A touch selects and reports, but the glow stays where the form put it.
    Touch(mPicker->GetButton(2));
    EXPECT_EQ(mPicker->GetSelectedColour(), RGB_LED_GREEN);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user[0][0].value<eRGBLEDColours>(), RGB_LED_GREEN);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].value<eRGBLEDColours>(), RGB_LED_GREEN);
    EXPECT_EQ(Glowing(), std::vector<int>{5});
}

TEST_F(cColourPickerTest, IndicesPastTheButtonsAreTracedAndEmitNothing)
{
    QSignalSpy changed(mPicker.get(), &cChannelColourSelectWidget::ColourSelectionChanged);
    QSignalSpy user(mPicker.get(), &cChannelColourSelectWidget::UserColourSelection);
    // The buttons are 0 to 7, so 8 is the first index past them. Each of the two handlers traces
    // once, which makes the count 2.
    mPicker->RadioSelectionChanged(8);
    mPicker->UserRadioSelection(200);
    EXPECT_EQ(mErrors.Count("Too many buttons"), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(user.count(), 0);
}

TEST_F(cColourPickerTest, AtScaleOneAndAHalfTheButtonsAndHintsGrow)
{
    cScreenScaling::SetScalingFactor(1.5);
    // The hint at scale 1 is 355 by 40. Times 1.5 that is 532.5, rounded up to 533, by 60.
    EXPECT_EQ(mPicker->minimumSizeHint(), QSize(533, 60));
    // Rebuilt on the resize: (400 - 52.5 - 30) / 8 wide, 80 - 30 high, 7.5 apart, 15 in.
    mPicker->setFixedSize(400, 80);
    // 317.5 / 8 is 39.69, cut to 39. The 52.5 taken off is seven gaps of 7.5, and the 30 is two
    // margins of 15. The next button then starts at 61.5, cut to 61.
    EXPECT_EQ(mPicker->GetButtonWidth(), 39);
    EXPECT_EQ(mPicker->GetButtonHeight(), 50);
    EXPECT_EQ(mPicker->GetButton(1)->pos(), QPoint(int(39 + 7.5 + 15), 15));
    // The factor is shared by the whole process, so it must go back to 1 for later tests. The
    // checks above are EXPECTs, which carry on after a failure; a failing ASSERT would skip this
    // line.
    cScreenScaling::SetScalingFactor(1.0);
}
} // namespace

// The font library that the widgets' fonts load keeps its caches for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its exact C name. The pattern drops leaks whose
    // stack passes through the fontconfig library and leaves others reported.
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    // Qt needs the application object before the first widget or font, so it comes ahead of the
    // graphics and font set-up.
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    cTouchScreenFontManager::Init(1.0f);
    ::testing::InitGoogleTest(&argc, argv);
    // Kept in a variable so that the cleanup runs while the application still exists and the exit
    // code still tells of failed tests.
    const int result = RUN_ALL_TESTS();
    cTouchScreenFontManager::Cleanup();
    KeepGLDriversLoaded();
    return result;
}
