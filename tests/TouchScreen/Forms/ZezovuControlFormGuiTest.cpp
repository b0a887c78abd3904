// The dynamics unit's control form in a real X server beside the in-process engine and the
// holder's real dynamics rack: its drivers named after the unit and linked to the engine's
// "Dynamics Unit %02d", the engine's values reaching both graphs and the meters, the graph modes
// reached by touch, stereo, bypass, three bands, unassign, the side chain, linked and relative
// editing of the bands, the side-chain source pop-up, and bad input traced.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "TouchScreen/Forms/DynamicsSideChainSelectPopup.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QImage>
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
using cForm = cZezovuControlForm;

// Puts the value in the form a two-byte network parameter takes, high byte first. For example
// 32800 is 0x8020, so the array holds 0x80 and then 0x20.
QByteArray Word(UWORD value) { return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF)); }

// Units are counted from 0 in the tests and from 1 in the names, so unit 0 gives "Dynamics Unit
// 01" and unit 9 gives "Dynamics Unit 10".
std::string EngineName(UBYTE unit)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Dynamics Unit %02d", int(unit) + 1);
    return name;
}

// A message to a named object of this process, as a peer with no handle sends it.
void SendTo(const std::string& name, UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    {
        // The lock covers both the lookup and the reading of the handle, because the object found
        // may be used only while the syscall thread cannot run. Only the handle leaves this block,
        // so the message is sent with the lock released.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = method;
    SyscallSendMessage(message);
}

// Runs read on the engine object of a unit while message polling is locked out, and hands back
// what read returns. The engine must not be kept past the call, so read has to return values and
// not pointers into it. If the unit is not found, the expectation fails but read still runs, with
// a null pointer.
template <class tRead>
auto Engine(UBYTE unit, tRead read)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(EngineName(unit)));
    EXPECT_NE(engine, nullptr);
    return read(engine);
}

UWORD EnginePoint(UBYTE unit, UBYTE point)
{
    // Null is answered with 0 so that a missing engine ends in a failed comparison and not in a
    // crash. The explicit UWORD gives both branches of the conditional one type.
    return Engine(unit, [&](const cDynamicsUnit* e) { return e != nullptr ? e->GetPoint(point) : UWORD(0); });
}

// Waits for something the form shows. Each poll first delivers the queued Qt events, since values
// heard from the network reach the widgets through this thread's event loop. Conditions that read
// the engine alone can use WaitUntil directly, as EngineHolds does.
bool Until(const std::function<bool()>& condition)
{
    return WaitUntil(
        [&]
        {
            QCoreApplication::processEvents();
            return condition();
        });
}

// A user profile that holds every permission but the ones it is told to refuse.
class cRefusingPermissions : public cUserPermissionSource
{
public:
    // Takes over as the current permission source from the moment it is constructed, so a test has
    // only to create one to lose the permission and to destroy it to get the permission back.
    explicit cRefusingPermissions(nPermissions::eUserPermissions refused) : mRefused(refused) { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != mRefused;
    }

private:
    const nPermissions::eUserPermissions mRefused;
};

// Holds one form holder with its parent form, and the control form under test inside them. The
// rack and the engine units belong to the process and outlive each test, so whatever a test
// changes there has to be put back in TearDown.
class cZezovuControlFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // The tests compare sizes and positions in plain pixels, such as a form of 1161 by 823,
        // which holds only at a scale of one.
        cScreenScaling::SetScalingFactor(1.0);
        mRack = cUIManagerHolder::Instance()->GetDynamicsRack();
        ASSERT_NE(mRack, nullptr);
        mParent = new cFormBase(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mParent, QSize(1200, 900));
        mHolder->setParent(mWindow);
        mHolder->show();
        // The window is larger than the form's 1161 by 823, so every control that a test touches
        // lies inside it.
        ShowWindow(QSize(1200, 900));
        mHolder->AboutToShowForm();
        RunEvents();
        // Drops the traces made while the holder was set up, so that a later check of the errors
        // sees only what the test itself caused.
        TakeErrors();
    }

    void TearDown() override
    {
        // The refusing profile goes first, so that the clean-up below runs with full permissions
        // again.
        mPermissions.reset();
        // The form is null when the test stopped before making one or has already dropped it. It
        // has to leave its parent before the holder is deleted.
        if (mForm != nullptr)
        {
            DropForm();
        }
        delete mHolder;
        mHolder = nullptr;
        mForm = nullptr;
        nHolderEngineBeside::Settle();
        // Every unit back to its defaults and four bands for the next test.
        for (UBYTE unit : mUsedUnits)
        {
            // The type is set before the reset, as the default of a point is looked up by dynamics
            // type. A unit used twice in a test is listed twice and is simply reset again.
            mRack->GetDynamicsUnitClient(unit)->UISetDynamicsType(DYNAMICS_MBC_FOUR_BAND);
            mRack->GetDynamicsUnitClient(unit)->ResetUnit();
        }
        // The resets travel as messages, so they are waited for here. Otherwise a late one could
        // arrive during the next test and overwrite a value it had set.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        nHolderEngineBeside::Settle();
        cWidgetTest::TearDown();
    }

    // Makes the form for a unit counted from 0 and returns once its drivers are linked and the
    // engine's first values have been delivered. Without that wait, a value set by the test could
    // be overwritten by an initial one still on its way. A test may call it again after DropForm.
    void MakeForm(UBYTE unit = 0, bool stereo = false)
    {
        // Noted before anything can fail, so that TearDown knows of the unit however far the test
        // gets.
        mUsedUnits.push_back(unit);
        mClient = mRack->GetDynamicsUnitClient(unit);
        ASSERT_NE(mClient, nullptr);
        mForm = new cForm("Insert A", mParent, mClient, stereo);
        mParent->AddChildForm(mForm);
        mParent->UpdateActiveChildAndInform(mForm);
        mForm->move(0, 0);
        mForm->show();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        nHolderEngineBeside::Settle();
        RunEvents();
    }

    // As the insert form drops a form: out of the child forms, then deleted.
    void DropForm()
    {
        // The parent keeps a list of its child forms, so the form is taken out of it before it is
        // deleted.
        mParent->RemoveChildForm(mForm);
        delete mForm;
        mForm = nullptr;
    }

    // A value set at the engine unit as a peer sets it, and the form's driver hearing it.
    void SetEnginePoint(UBYTE point, UWORD value)
    {
        // Each parameter point has a method number of its own, the first one plus the point. As
        // the tests below use them, points 1 to 4 are the multiband thresholds, 9 to 12 the gains,
        // 13 to 16 the ratios and 17 and 18 the first two crossovers, so point 9 is the gain of
        // the first band.
        SendTo(EngineName(mClient->GetDynamicsUnitNumber()), UWORD(cDynamicsUnitClient::kFirstPointMethod + point),
               Word(value));
    }
    // Waits until the engine has the value and returns false if it never does. It asks the engine
    // and not the form, so it proves that a value went all the way through.
    bool EngineHolds(UBYTE point, UWORD value) const
    {
        return WaitUntil([&] { return EnginePoint(mClient->GetDynamicsUnitNumber(), point) == value; });
    }
    void Tap(QWidget* widget) { MouseClick(widget, widget->rect().center()); }
    // Mode 0 is the overview, 1 the multiband page and 2 the dynamic-EQ page. Selecting the button
    // takes the same path as the user's switch, and the events are run so that the layout is
    // finished on return.
    void ShowPage(UBYTE mode)
    {
        mForm->GetModeGroup()->SetSelectedButtonIndex(mode);
        RunEvents();
    }
    // The traces of this form's unit; the holder's links to the absent surface trace as well.
    static std::string FormErrors()
    {
        std::string mine;
        std::string all = TakeErrors();
        size_t start = 0;
        while (start < all.size())
        {
            size_t end = all.find('\n', start);
            // The last line may have no line break; then the end is the length of the text, and
            // the step past it below ends the loop.
            end = end == std::string::npos ? all.size() : end;
            const std::string line = all.substr(start, end - start);
            // A line is dropped if it holds any of these words. A new trace of the form that
            // contained one of them would go unnoticed here.
            if (line.find("Surface") == std::string::npos && line.find("Bank Switcher") == std::string::npos &&
                line.find("SourceParam") == std::string::npos && line.find("mSourcePath") == std::string::npos)
            {
                mine += line + "\n";
            }
            start = end + 1;
        }
        return mine;
    }

    // The holder and the parent form are given a pointer to this record, so it has to outlive
    // both. As a member of the fixture it does, since TearDown deletes the holder before the
    // members go.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cDynamicsRack* mRack = nullptr;
    cFormHolder* mHolder = nullptr;
    cFormBase* mParent = nullptr;
    cForm* mForm = nullptr;
    cDynamicsUnitClient* mClient = nullptr;
    // Every unit that MakeForm was asked for, in order and with repeats. TearDown walks this list
    // to reset them.
    std::vector<UBYTE> mUsedUnits;
    // Set only while a test wants a permission refused; null means that every permission is
    // granted as usual.
    std::unique_ptr<cRefusingPermissions> mPermissions;
};

// ---------------------------------------------------------------- frame

TEST_F(cZezovuControlFormTest, EveryPointHasAControlNamedAfterTheUnitAndLinkedToTheEngine)
{
    MakeForm(0);
    EXPECT_EQ(mForm->objectName(), QStringLiteral("ZezovuControlForm: Le Insert A: Unit: 1"));
    EXPECT_EQ(mForm->size(), QSize(1161, 823));
    EXPECT_EQ(mForm->dynamicsUnitNumber(), 0);
    // The points are counted from 0 and the control names from 1, so point 0 must be registered as
    // "Dyn ParamControl 1".
    for (int point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Le Insert A: Unit: 1 Dyn ParamControl %d", point + 1);
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
    // A sample of the other drivers. Some of these names count from 0 and some from 1, and peers
    // find the objects by name, so a change of the numbering breaks the links.
    for (const char* name : {"Le Insert A: Unit: 1 Left In Meter", "Le Insert A: Unit: 1 Left Out Meter",
                             "Le Insert A: Unit: 1 Meter Netobject", "Le Insert A: Unit: 1 DynEQ Meter Netobject",
                             "Le Insert A: Unit: 1 RizAzu4 Threshold Meter 3", "Le Insert A: Unit: 1 Zezovu MBC 0 GR Meter",
                             "Le Insert A: Unit: 1 Zezovu Thresh Meter 2", "Le Insert A: Unit: 1 Zezovu Link TFT Control",
                             "Le Insert A: Unit: 1 Zezovu Rel TFT Control"})
    {
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
    // Linked both ways: the engine's value reaches the control, the control's reaches the engine.
    SetEnginePoint(9, 32800);
    EXPECT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->GetGain(0) == 32800; }));
    // Band index 1 is the second band, whose gain is point 10. Using another point than the one
    // just received shows that this value came from the control and is not the first one coming
    // back.
    mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_GAIN, 1)->PostContinuousControllerValue(32900);
    EXPECT_TRUE(EngineHolds(10, 32900));
    const QImage shot = mForm->grab().toImage();
    // A form that failed to paint would give a picture of one or two colours; more than eight
    // means that its images and controls were drawn.
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    shot.save(QStringLiteral("ZezovuControlForm.png"));
    EXPECT_EQ(FormErrors(), "");
}

// Follows the form from the overview to each graph page and back. The side-chain button is a
// single widget that moves into the lower panel of the page shown, so its parent tells whether the
// layout was switched completely.
TEST_F(cZezovuControlFormTest, TouchingAGraphInTheOverviewOpensItsPage)
{
    MakeForm(0);
    EXPECT_EQ(mForm->GetGraphMode(), 0);
    EXPECT_FALSE(mForm->showingDynEqControls());
    EXPECT_FALSE(mForm->showingMBCControls());
    QSignalSpy dynEQShown(mForm, &cForm::showingDynEqControlsChanged);
    Tap(mForm->GetDynEQGraphClickArea());
    EXPECT_TRUE(Until([&] { return mForm->GetGraphMode() == 2; }));
    EXPECT_TRUE(mForm->showingDynEqControls());
    EXPECT_FALSE(mForm->showingMBCControls());
    EXPECT_EQ(mForm->GetSideChainButton()->parentWidget(), mForm->GetDynEQLowerPanel());
    EXPECT_EQ(mForm->GetSideChainButton()->pos(), QPoint(19, 142));
    EXPECT_EQ(mForm->GetDynEQGraph()->geometry(), QRect(170, 14, 977, 470));
    EXPECT_TRUE(mForm->GetDynEQGraph()->DrawsDragPoints());
    // The signal's last record is read next, and last() on an empty list is not allowed, so the
    // test has to stop here if nothing was emitted.
    ASSERT_FALSE(dynEQShown.isEmpty());
    EXPECT_TRUE(dynEQShown.last().at(0).toBool());

    // Back to the overview by its switch, then the multiband graph.
    mForm->GetModeGroup()->SetSelectedButtonIndex(0);
    RunEvents();
    // In the overview the button sits in a panel of its own that is a sibling of the multiband
    // lower panel, hence the comparison of the button's grandparent with that panel's parent.
    EXPECT_EQ(mForm->GetSideChainButton()->parentWidget()->parentWidget(), mForm->GetMultiBandLowerPanel()->parentWidget());
    Tap(mForm->GetMBCGraphClickArea());
    EXPECT_TRUE(Until([&] { return mForm->GetGraphMode() == 1; }));
    EXPECT_TRUE(mForm->showingMBCControls());
    EXPECT_EQ(mForm->GetSideChainButton()->parentWidget(), mForm->GetMultiBandLowerPanel());
    EXPECT_FALSE(mForm->GetBypassSwitch()->isVisible());

    // A mode that is none of the three: traced, every page hidden.
    mForm->LayoutGraphsByMode(7);
    // The mode number comes out in the trace unchanged. Both page flags must then be false, so an
    // unknown mode does not leave the page shown before it half active.
    EXPECT_NE(TakeErrors().find("Unhandled GraphMode: 7"), std::string::npos);
    EXPECT_FALSE(mForm->showingMBCControls());
    EXPECT_FALSE(mForm->showingDynEqControls());
}

// The columns of a graph's picture that a grid line crosses from top to bottom, in the graphs' minor or
// major line colour.
int GridColumns(QWidget* graph)
{
    // Counts from the painted picture, so it sees what the user sees and not what the graph
    // believes it drew.
    const QImage picture = graph->grab().toImage();
    // With this variable set to a directory, the picture is also saved there under the graph's
    // class name. Without it nothing is written.
    if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
    {
        picture.save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") + "/" + graph->metaObject()->className() + ".png");
    }
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x)
    {
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
        {
            const QColor colour = picture.pixelColor(x, y);
            // The match is exact, so a pixel blended with the curve or with smoothed text does not
            // count.
            lit += colour == QColor(0, 70, 80) || colour == QColor(0, 89, 99) ? 1 : 0;
        }
        // More than half the height has to be lit, so over 235 pixels in a graph 470 high. A
        // horizontal grid line adds one pixel to each column and cannot reach that, while a
        // vertical line still counts where a curve or a drag point covers part of it. A line two
        // pixels wide counts as two columns, which is why the callers check for a minimum.
        columns += lit > picture.height() / 2 ? 1 : 0;
    }
    return columns;
}

// Each graph on its own page draws the octave grid: the dynamic-EQ graph its lines up to 9 kHz and
// 10 kHz as a major line (26 lines, a major one among them), the multiband graph all 27.
TEST_F(cZezovuControlFormTest, EachGraphDrawsTheOctaveGrid)
{
    MakeForm(0);
    Tap(mForm->GetDynEQGraphClickArea());
    ASSERT_TRUE(Until([&] { return mForm->GetGraphMode() == 2; }));
    RunEvents();
    const int dynEQ = GridColumns(mForm->GetDynEQGraph());
    // The lower limit finds missing lines. The upper one is an eighth of the width, about 122
    // columns for a graph 977 wide, and would be passed if an area were filled with a line colour.
    EXPECT_GE(dynEQ, 26);
    // Lines, not a filled area.
    EXPECT_LT(dynEQ, mForm->GetDynEQGraph()->width() / 8);
    // The graphs open their pages by touch from the overview, so the form returns there before the
    // other graph is tapped.
    mForm->GetModeGroup()->SetSelectedButtonIndex(0);
    RunEvents();
    Tap(mForm->GetMBCGraphClickArea());
    ASSERT_TRUE(Until([&] { return mForm->GetGraphMode() == 1; }));
    RunEvents();
    EXPECT_GE(GridColumns(mForm->GetMultiBandGraph()), 27);
    EXPECT_EQ(FormErrors(), "");
}

// The right-hand meters are made only when the unit first becomes stereo and are kept when it goes
// back to mono. A change from stereo to mono and back must therefore find them in place.
TEST_F(cZezovuControlFormTest, StereoFollowsTheUnitPairAndMakesTheRightMetersOnce)
{
    MakeForm(0, false);
    EXPECT_EQ(mForm->GetTitle()->GetText(), QStringLiteral("Wistro: 1"));
    EXPECT_FALSE(mForm->IsRightMeterDriverMade());
    QSignalSpy stereo(mForm, &cForm::dynamicsUnitStereoChanged);
    mForm->SetDynamicsUnitStereo(true);
    EXPECT_EQ(mForm->GetTitle()->GetText(), QStringLiteral("Wistro: 1/2"));
    EXPECT_TRUE(mForm->dynamicsUnitStereo());
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Le Insert A: Unit: 1 Right In Meter"));
    mForm->SetDynamicsUnitStereo(false);
    // Goes through the Qt property and not the setter, to show that both lead to the same change.
    // Together with the two calls above that makes three signals.
    mForm->setProperty("dynamicsUnitStereo", true);
    EXPECT_EQ(stereo.count(), 3);
    // Made once: a second driver of the same name would be refused by the registry and traced.
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(FormErrors(), "");

    // An odd unit is the right half of a pair: mono whatever it is told.
    DropForm();
    // Unit 3 counted from 0 is the fourth, hence the title. Stereo is asked for at construction
    // here and by the setter below, because both ways have to refuse it.
    MakeForm(3, true);
    EXPECT_FALSE(mForm->dynamicsUnitStereo());
    EXPECT_EQ(mForm->GetTitle()->GetText(), QStringLiteral("Wistro: 4"));
    mForm->SetDynamicsUnitStereo(true);
    EXPECT_FALSE(mForm->dynamicsUnitStereo());
    EXPECT_FALSE(mForm->IsRightMeterDriverMade());
}

// A band's overlay is shown when the band is out or the whole unit is bypassed. The test takes one
// band out first, so that after the bypass ends it can tell a band that is still out from one that
// was only greyed by the bypass.
TEST_F(cZezovuControlFormTest, BypassGreysEveryBandAndLeavesTheBandInSwitchesAlone)
{
    MakeForm(0);
    // Band 2 of the multiband page out, from the engine.
    SetEnginePoint(6, 32768);
    ASSERT_TRUE(Until([&] { return mForm->GetMBCBandInSwitch(1)->GetCurrentState() == 0; }));
    EXPECT_TRUE(Until([&] { return !mForm->GetMBCOverlay(1)->isHidden(); }));
    EXPECT_TRUE(mForm->GetMBCOverlay(0)->isHidden());

    Tap(mForm->GetBypassSwitch());
    // The bypass is on at the maximum of its parameter, so the expected value is taken from the
    // parameter table and not written out here.
    const UWORD bypassed =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(cDynamicsUnitClient::kBypassPoint))
            .mMaximum;
    ASSERT_TRUE(EngineHolds(cDynamicsUnitClient::kBypassPoint, bypassed));
    ASSERT_TRUE(Until([&] { return mForm->GetDynEQGraph()->IsBypassed(); }));
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        EXPECT_FALSE(mForm->GetMBCOverlay(b)->isHidden());
        EXPECT_FALSE(mForm->GetDynEQOverlay(b)->isHidden());
        // The overlay only greys the band. It must let touches through, or the controls below it
        // could not be used while the unit is bypassed.
        EXPECT_TRUE(mForm->GetDynEQOverlay(b)->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The first band was in before the bypass and has to say so still; a bypass that wrote to the
    // in switches would lose the user's settings.
    EXPECT_EQ(mForm->GetMBCBandInSwitch(0)->GetCurrentState(), 1);
    EXPECT_TRUE(mForm->GetMultiBandGraph()->IsBypassed());

    Tap(mForm->GetBypassSwitch());
    ASSERT_TRUE(Until([&] { return !mForm->GetDynEQGraph()->IsBypassed(); }));
    // The bypass is over but the second band is still out, so its overlay stays while those of the
    // others go.
    EXPECT_FALSE(mForm->GetMBCOverlay(1)->isHidden());
    EXPECT_TRUE(mForm->GetMBCOverlay(0)->isHidden());
    EXPECT_TRUE(mForm->GetDynEQOverlay(2)->isHidden());
}

// With three bands the third panel is hidden and the other three are spread over the width. Index
// 3 stays the last band, so the indices of the controls do not move up when a band is hidden.
TEST_F(cZezovuControlFormTest, TheThreeBandTypeShowsBandsOneTwoAndFour)
{
    MakeForm(0);
    mClient->UISetDynamicsType(DYNAMICS_MBC_THREE_BAND);
    ASSERT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->IsThreeBand(); }));
    mForm->GetModeGroup()->SetSelectedButtonIndex(1);
    RunEvents();
    EXPECT_EQ(mForm->GetMBCBandPanel(0)->x(), 242);
    EXPECT_EQ(mForm->GetMBCBandPanel(1)->x(), 540);
    EXPECT_EQ(mForm->GetMBCBandPanel(3)->x(), 839);
    // isVisibleTo asks whether the panel itself is hidden within the form, so the answer does not
    // depend on the state of the window around it.
    EXPECT_FALSE(mForm->GetMBCBandPanel(2)->isVisibleTo(mForm));
    EXPECT_EQ(mForm->GetMBCBandInSwitch(1)->geometry(), QRect(0, 82, 144, 49));
    EXPECT_FALSE(mForm->GetMBCBandInSwitch(2)->isVisibleTo(mForm));
    // The hidden band still follows its parameter.
    SetEnginePoint(11, 32850);
    EXPECT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->GetGain(2) == 32850; }));

    mClient->UISetDynamicsType(DYNAMICS_MBC_FOUR_BAND);
    ASSERT_TRUE(Until([&] { return !mForm->GetMultiBandGraph()->IsThreeBand(); }));
    // Going back to four bands has to restore both the hidden panel and the earlier positions; the
    // in switch returns from 82 to 57.
    EXPECT_EQ(mForm->GetMBCBandPanel(2)->x(), 664);
    EXPECT_EQ(mForm->GetMBCBandInSwitch(1)->geometry(), QRect(0, 57, 144, 49));
}

TEST_F(cZezovuControlFormTest, UnassignAsksFirstAndNeedsTheInsertPatchingPermission)
{
    MakeForm(0);
    // A gain that differs from its default, so that the later return to the default can be seen.
    SetEnginePoint(12, 32850);
    ASSERT_TRUE(EngineHolds(12, 32850));
    mForm->UnassignPressed();
    ASSERT_TRUE(mForm->GetUnassignPopup()->IsDisplaying());
    // The answer is handed to the form as the pop-up would deliver it. A refusal closes the
    // question and must leave the engine's value as it was.
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), NEGATIVE_ACTION);
    EXPECT_FALSE(mForm->GetUnassignPopup()->IsDisplaying());
    RunEvents();
    EXPECT_EQ(EnginePoint(0, 12), 32850);

    mForm->UnassignPressed();
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    // Unassigning resets the unit, so the point ends at the default for the four-band type, and
    // the client then reports the unit as free.
    const UWORD initial = cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_MBC_FOUR_BAND,
                                                                               eZezovuParamPoint(12));
    EXPECT_TRUE(EngineHolds(12, initial));
    EXPECT_TRUE(mClient->IsFree());

    // Without the permission neither the question nor the side-chain pop-up opens.
    mPermissions = std::make_unique<cRefusingPermissions>(nPermissions::eUserPermissions(31));
    mForm->UnassignPressed();
    EXPECT_FALSE(mForm->GetUnassignPopup()->IsDisplaying());
    MouseClick(mForm->GetSideChainButton(), mForm->GetSideChainButton()->rect().center());
    RunEvents();
    EXPECT_FALSE(mForm->GetSideChainPopup()->IsDisplaying());
    mPermissions.reset();
    MouseClick(mForm->GetSideChainButton(), mForm->GetSideChainButton()->rect().center());
    RunEvents();
    EXPECT_TRUE(mForm->GetSideChainPopup()->IsDisplaying());
    // Hiding the form closes its pop-ups.
    mForm->AboutToHideForm();
    EXPECT_FALSE(mForm->GetSideChainPopup()->IsDisplaying());
}

// ---------------------------------------------------------------- pages

TEST_F(cZezovuControlFormTest, TheEnginesBandValuesReachTheGraphsAndMeters)
{
    MakeForm(0);
    cDynamicsDynEQWidget* const eq = mForm->GetDynEQGraph();
    cDynamicsMultiBCompWidget* const mbc = mForm->GetMultiBandGraph();
    struct sCase
    {
        const char* mWhat;
        UBYTE mPoint;
        UWORD mValue;
        std::function<bool()> mArrived;
    };
    // The rows run in order on one form, so each starts from what the earlier ones left. That is
    // why "below" comes before "above": the second row then has a change to see. A threshold of
    // 32768 is 0 dB with 32 raw steps to the dB, and the graph counts 256 to the dB: 48 steps are
    // 1.5 dB, or 384. 40 steps would be 320, which the graph cuts down to a half-dB step, 256.
    const sCase cases[] = {
        {"band 1 width step 0 is a low shelf", 31, 32768,
         [&] { return eq->GetBand(0)->GetEQType() == cDynamicsDynEQBand::ZEZOVU_DYN_EQ_LOW_SHELF && eq->GetBand(0)->GetQ() == 148; }},
        {"band 4 width step 0 is a high shelf", 34, 32768,
         [&] { return eq->GetBand(3)->GetEQType() == cDynamicsDynEQBand::ZEZOVU_DYN_EQ_HIGH_SHELF && eq->GetBand(3)->GetQ() == 148; }},
        {"band 2 width step 0 is a bell", 32, 32768,
         [&] { return eq->GetBand(1)->GetEQType() == cDynamicsDynEQBand::ZEZOVU_DYN_EQ_BELL && eq->GetBand(1)->GetQ() == 148; }},
        {"band 3 widest", 33, 33280, [&] { return eq->GetBand(2)->GetQ() == 3077; }},
        {"cut/boost 54 is flat", 40, 54, [&] { return eq->GetBand(1)->GetRatioG() == 0.0; }},
        {"cut/boost 0 is the strongest cut", 40, 0, [&] { return std::abs(eq->GetBand(1)->GetRatioG() + 0.96) < 1e-9; }},
        {"cut/boost 108 the strongest boost", 40, 108,
         [&] { return std::abs(eq->GetBand(1)->GetRatioG() - 0.96) < 1e-9; }},
        {"dynamic-EQ threshold 0 dB", 43, 32768,
         [&] { return eq->GetBand(0)->GetThreshdBFS() == -18.0 && mForm->GetDynEQThresholdMeter(0)->GetDynamicsThreshold() == 0; }},
        {"band 2 frequency", 36, 30000, [&] { return eq->GetBand(1)->GetFreq() == 30000; }},
        {"band 1 below", 47, 32784, [&] { return !eq->GetBand(0)->IsAbove(); }},
        {"band 1 above", 47, 32768, [&] { return eq->GetBand(0)->IsAbove(); }},
        {"multiband threshold 1.5 dB", 1, 32768 + 48,
         [&] { return mbc->GetThreshold(0) == 384 && mForm->GetMBCThresholdMeter(0)->GetDynamicsThreshold() == 384; }},
        {"multiband threshold 1.25 dB is shown in half steps", 2, 32768 + 40, [&] { return mbc->GetThreshold(1) == 256; }},
        {"ratio 33600 is step 52", 14, 33600, [&] { return mbc->GetRatio(1) == 52; }},
        {"gain", 12, 32900, [&] { return mbc->GetGain(3) == 32900; }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        SetEnginePoint(c.mPoint, c.mValue);
        EXPECT_TRUE(Until(c.mArrived));
    }
    EXPECT_EQ(FormErrors(), "");
}

// RatioStep and SnapRatio both work on a grid of 16 from 32768 to 33600, but they round
// differently, so one cannot stand in for the other.
TEST_F(cZezovuControlFormTest, RatioAndCutBoostConversionsHoldToTheirRanges)
{
    struct sRatio
    {
        int mRaw;
        UWORD mStep;
        UWORD mSnapped;
    };
    // 33000 lies 232 above the bottom, which is 14.5 steps. RatioStep cuts that to 14, while
    // SnapRatio goes to the nearest, 15 steps or 33008. 32775 and 32776 lie on either side of the
    // halfway point, 8, and so snap to 32768 and 32784. 40000 and 1000 are held to the ends.
    const sRatio ratios[] = {{32768, 0, 32768}, {33600, 52, 33600}, {40000, 52, 33600}, {1000, 0, 32768},
                             {33000, 14, 33008}, {32775, 0, 32768}, {32776, 0, 32784}};
    for (const sRatio& r : ratios)
    {
        SCOPED_TRACE(r.mRaw);
        EXPECT_EQ(cForm::RatioStep(UWORD(r.mRaw)), r.mStep);
        EXPECT_EQ(cForm::SnapRatio(r.mRaw), r.mSnapped);
    }
    MakeForm(0);
    // Values outside 0 to 108 give the same ratio as the nearest end, so a bad value from outside
    // cannot read past the conversion's range.
    EXPECT_EQ(mForm->DynEQGetRatioForCutBoost(-5), mForm->DynEQGetRatioForCutBoost(0));
    EXPECT_EQ(mForm->DynEQGetRatioForCutBoost(SBYTE(120)), mForm->DynEQGetRatioForCutBoost(108));
    // The conversion is symmetrical around 54, the flat setting: one step up and one step down
    // give the same size with opposite signs.
    EXPECT_NEAR(cForm::CutBoostRatio(55), 1.0 - 1.0 / 1.04, 1e-12);
    EXPECT_NEAR(cForm::CutBoostRatio(53), -(1.0 - 1.0 / 1.04), 1e-12);
}

// The callbacks are called directly, as the graphs would call them. The band enumerators count
// from 0, so ZEZOVU_MBC_BAND_2 is index 2, the third band, and its gain lands in point 11.
TEST_F(cZezovuControlFormTest, GraphCallbacksPostToTheEngineAndRefuseBandsPastTheLast)
{
    MakeForm(0);
    mForm->MultiBandCompGainDragged(ZEZOVU_MBC_BAND_2, 32880);
    EXPECT_TRUE(EngineHolds(11, 32880));
    mForm->DynEQFrequencyDragged(ZEZOVU_DYN_EQ_BAND_1, 30100);
    EXPECT_TRUE(EngineHolds(36, 30100));
    mForm->DynEQCutBoostDragged(ZEZOVU_DYN_EQ_BAND_3, 70);
    EXPECT_TRUE(EngineHolds(42, 70));

    // Dragging crossover 1 past crossover 2 posts what the graph keeps for crossover 1; the graph
    // pushes crossover 2 ahead of it.
    const UWORD second = EnginePoint(0, 18);
    // Asks for 2000 steps above the second crossover. The exact result is left to the graph, so
    // the test checks that the engine holds what the graph kept and that the two crossovers are
    // still in order.
    mForm->MultiBCompFrequencyDragged(DYN_MBC_FREQ_1, UWORD(second + 2000));
    ASSERT_TRUE(WaitUntil([&] { return EnginePoint(0, 17) != 0 && nVXBoxTest::WaitForLinks(); }));
    EXPECT_TRUE(Until([&] { return EnginePoint(0, 17) == mForm->GetMultiBandGraph()->GetFreq(0); }));
    EXPECT_GT(mForm->GetMultiBandGraph()->GetFreq(1), mForm->GetMultiBandGraph()->GetFreq(0));

    struct sBad
    {
        const char* mWhat;
        std::function<void()> mCall;
        const char* mTrace;
    };
    // Each row casts a number past the last band to the enumeration. An empty trace means that the
    // call has to be ignored without a word, as with the crossover drag; the other rows must name
    // the bad index.
    const sBad bad[] = {
        {"gain drag", [&] { mForm->MultiBandCompGainDragged(eZezovuMBCBandSubType(4), 32900); }, "Unhandled Band Index: 4"},
        {"gain point", [&] { mForm->MultiBandCompGainDragpointActive(eZezovuMBCBandSubType(7)); }, "Unhandled Band Index: 7"},
        {"frequency drag", [&] { mForm->DynEQFrequencyDragged(eZezovuDynEQBandSubType(4), 30000); }, "Unhandled Band Index: 4"},
        {"cut/boost drag", [&] { mForm->DynEQCutBoostDragged(eZezovuDynEQBandSubType(9), 3); }, "Unhandled Band Index: 9"},
        {"crossover point", [&] { mForm->MultiBCompFrequencyDragpointActive(eDynMBCFreqParam(3)); }, "Unhandled Band Index: 3"},
        {"crossover drag", [&] { mForm->MultiBCompFrequencyDragged(eDynMBCFreqParam(5), 30000); }, ""},
        {"graph band", [&] { mForm->GetMultiBandGraph()->SetGain(4, 32800); }, "Band out of range! MBCBand: 4"},
    };
    for (const sBad& b : bad)
    {
        SCOPED_TRACE(b.mWhat);
        b.mCall();
        const std::string errors = TakeErrors();
        if (*b.mTrace == '\0')
        {
            EXPECT_EQ(errors, "");
        }
        else
        {
            EXPECT_NE(errors.find(b.mTrace), std::string::npos) << errors;
        }
    }
    // The selection still holds the 7 from the second row: the bad index is traced but stored all
    // the same. Code that reads the selected band therefore has to check its range before using it
    // as an index.
    EXPECT_EQ(mForm->GetSelectedMBCBand(), 7);
}

// Hover text mode 1 goes with dragging the gain and 0 with dragging the frequency. The button, the
// graph and the text have to change together, and a second tap must bring all of them back.
TEST_F(cZezovuControlFormTest, DragModeButtonSwitchesBetweenGainAndFrequencyDragging)
{
    MakeForm(0);
    EXPECT_EQ(mForm->GetHoverTextMode(), 1u);
    EXPECT_TRUE(mForm->GetDynEQGraph()->IsDragModeGain());
    mForm->GetModeGroup()->SetSelectedButtonIndex(2);
    RunEvents();
    // A single pixel near the corner is enough to tell which picture the button shows.
    EXPECT_EQ(mForm->GetDragModeImage()->grab().toImage().pixelColor(5, 5),
              cDynamicsImages::Instance().GetDynEQGainTFTInactive().pixelColor(5, 5));
    Tap(mForm->GetDragModeArea());
    EXPECT_EQ(mForm->GetHoverTextMode(), 0u);
    EXPECT_FALSE(mForm->GetDynEQGraph()->IsDragModeGain());
    Tap(mForm->GetDragModeArea());
    EXPECT_EQ(mForm->GetHoverTextMode(), 1u);
}

// ---------------------------------------------------------------- side chain

TEST_F(cZezovuControlFormTest, APressSendsEveryBandsChoiceWithTheUnitsSource)
{
    // One press sends the whole side-chain setting, not just the band touched. The form must
    // therefore fill in the other bands and the source from what it last heard, or a press would
    // overwrite them.
    MakeForm(0);
    // A usable source: input 3, every band self keyed.
    QByteArray side(16, char(1));
    side.append(char(INPUT_CHANNEL));
    side.append(char(2));
    // The message has 18 bytes: sixteen flags of one byte, where 1 is self keyed, then the type of
    // the strip and its number counted from 0, so 2 is input 3.
    SendTo(EngineName(0), cDynamicsUnitClient::kSideChainMethod, side);
    ASSERT_TRUE(Until([&] { return mClient->GetSideChainSource().mChannelStripType == INPUT_CHANNEL; }));
    cSwitchWidget* const band2 = mForm->GetSideChainSwitch(true, false, 1);
    // The switches are enabled only once the form has judged the source to be usable, which
    // happens after the client has heard it. A tap before that would do nothing.
    ASSERT_TRUE(Until([&] { return band2->isEnabled(); }));
    // The press area lies over a switch only while there is no source to choose, so it has to be
    // gone here or it would take the tap.
    EXPECT_TRUE(mForm->GetSideChainPressArea(true, 1)->isHidden());
    mForm->GetModeGroup()->SetSelectedButtonIndex(2);
    RunEvents();
    Tap(band2);
    EXPECT_TRUE(WaitUntil([] {
        return Engine(0, [](const cDynamicsUnit* e) {
            const cDynamicsUnit::sSideChain s = e->GetSideChain();
            // Only the second dynamic-EQ flag has changed to false; the other flags and the source
            // are the ones sent at the start.
            return s.mEqKey == std::array<bool, 4>{{true, false, true, true}} &&
                   s.mCompKey == std::array<bool, 4>{{true, true, true, true}} && s.mStripType == INPUT_CHANNEL &&
                   s.mNumber == 2;
        });
    }));
    EXPECT_TRUE(Until([&] { return !mForm->IsSelectedDynEQBandSelfKeyed(ZEZOVU_DYN_EQ_BAND_1); }));
    // An index past the last band is answered with true, the state of a band without a side chain,
    // so callers need no check of their own.
    EXPECT_TRUE(mForm->IsSelectedDynEQBandSelfKeyed(eZezovuDynEQBandSubType(4)));
    EXPECT_TRUE(mForm->IsSelectedMBCBandWide(eZezovuMBCBandSubType(4)));
}

// The flags sent are all 0, which asks for the side chain on every band. As the source cannot be
// used, the form has to show every band as self keyed in spite of them.
TEST_F(cZezovuControlFormTest, WithoutAUsableSourceEveryBandIsSelfKeyedAndPointsAtTheButton)
{
    MakeForm(0);
    // A mono aux the mixer configuration does not hold.
    QByteArray side(16, char(0));
    side.append(char(MONO_AUX_CHANNEL));
    side.append(char(60));
    SendTo(EngineName(0), cDynamicsUnitClient::kSideChainMethod, side);
    ASSERT_TRUE(Until([&] { return mClient->GetSideChainSource().mChannelStripType == MONO_AUX_CHANNEL; }));
    ASSERT_TRUE(Until([&] { return !mForm->GetSideChainSwitch(true, false, 0)->isEnabled(); }));
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        for (bool dynEQ : {false, true})
        {
            EXPECT_FALSE(mForm->GetSideChainSwitch(dynEQ, false, b)->isEnabled());
            EXPECT_FALSE(mForm->GetSideChainSwitch(dynEQ, false, b)->GetIsOn());
            // The press area is shown over each disabled switch and takes the touches that the
            // switch itself would ignore.
            EXPECT_FALSE(mForm->GetSideChainPressArea(dynEQ, b)->isHidden());
            EXPECT_TRUE(mForm->GetSideChainSwitch(dynEQ, true, b)->isEnabled());
        }
    }
    mForm->GetModeGroup()->SetSelectedButtonIndex(1);
    RunEvents();
    const QImage normal = cDynamicsImages::Instance().GetZezovuSideChain();
    const QImage active = cDynamicsImages::Instance().GetZezovuSideChainActive();
    cColouredWidget* const area = mForm->GetSideChainPressArea(false, 0);
    // While the area is held down, the side-chain button shows its active picture to point the
    // user to where a source is chosen. Press and release are sent separately so that the picture
    // can be checked in between.
    MousePress(area, area->rect().center());
    RunEvents();
    EXPECT_EQ(mForm->GetSideChainImage()->grab().toImage().pixelColor(10, 10), active.pixelColor(10, 10));
    MouseRelease(area, area->rect().center());
    RunEvents();
    EXPECT_EQ(mForm->GetSideChainImage()->grab().toImage().pixelColor(10, 10), normal.pixelColor(10, 10));
    EXPECT_EQ(mForm->GetSideChainText()->GetText(), QStringLiteral("Self Keyed"));
}

TEST_F(cZezovuControlFormTest, ThePopupAppliesTheSourceWithTheFlagsAsRead)
{
    MakeForm(0);
    cDynamicsSideChainSelectPopup* const popup = mForm->GetSideChainPopup();
    EXPECT_EQ(popup->objectName(), QStringLiteral("Compressor Sidechain Select Popup"));
    // Self keyed: nothing to apply or cancel, no channel list.
    EXPECT_EQ(popup->GetTargetKey().mChannelStripType, NO_CHANNEL);
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled());
    EXPECT_FALSE(popup->GetCancelButton()->isEnabled());
    EXPECT_FALSE(popup->GetNoChannelsLabel()->isVisibleTo(popup));

    popup->Display();
    ASSERT_TRUE(popup->IsDisplaying());
    // Inputs, the first one chosen: Apply sends the flags the popup read and that input.
    const std::array<bool, 16> flags = popup->GetTargetFlags();
    // Entry 1 of the type list is the inputs. Selecting it also chooses the first channel, which
    // is what enables Apply.
    popup->GetTypeList()->SetCurrentIndex(1);
    RunEvents();
    ASSERT_FALSE(popup->GetPainters().isEmpty());
    EXPECT_TRUE(popup->GetApplyButton()->isEnabled());
    Tap(popup->GetApplyButton());
    EXPECT_FALSE(popup->IsDisplaying());
    EXPECT_TRUE(Until([&] { return mClient->GetSideChainSource().mChannelStripType == INPUT_CHANNEL; }));
    EXPECT_EQ(mClient->GetSideChainBands(), flags);
    EXPECT_TRUE(Until([&] { return mForm->GetSideChainText()->GetText() != QStringLiteral("Self Keyed"); }));

    // A touch outside the pop-up's rectangle closes it, one inside does not.
    popup->Display();
    popup->ExternalCloseRequest(cDynamicsSideChainSelectPopup::Location().center());
    EXPECT_TRUE(popup->IsDisplaying());
    popup->ExternalCloseRequest(QPoint(5, 5));
    EXPECT_FALSE(popup->IsDisplaying());
}

// A unit may report its source again at any moment. A repeat of the known source must leave the
// user's pending choice alone, while a different source replaces it.
TEST_F(cZezovuControlFormTest, ThePopupKeepsAChoiceNotYetAppliedWhenTheSameSourceIsHeardAgain)
{
    MakeForm(0);
    cDynamicsSideChainSelectPopup* const popup = mForm->GetSideChainPopup();
    popup->Display();
    ASSERT_TRUE(popup->IsDisplaying());
    popup->GetTypeList()->SetCurrentIndex(1);
    RunEvents();
    ASSERT_TRUE(popup->GetApplyButton()->isEnabled());
    const sChannelStripKey chosen = popup->GetSelectedChannelStripKey();
    const auto heard = [&] { return mClient->GetSideChainBands(); };
    QByteArray same;
    // The message is built from the bands the client holds at present, so that the first row
    // really repeats the current state and changes nothing.
    for (bool band : heard())
    {
        same.append(char(band ? 1 : 0));
    }
    same.append(char(NO_CHANNEL));
    same.append(char(0));
    const struct
    {
        const char* mWhat;
        // The row that changes the source has to come last, because it discards the choice that
        // the first row checks.
        bool mChanged;
    } rows[] = {{"the same self-keyed source heard again", false}, {"input 4 set elsewhere", true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mWhat);
        QByteArray side = same;
        if (row.mChanged)
        {
            // Bytes 16 and 17 follow the sixteen flags and hold the type and the number of the
            // strip; number 3 is input 4.
            side[16] = char(INPUT_CHANNEL);
            side[17] = char(3);
        }
        int sources = 0;
        // In the first row nothing visible changes, so the signal is the only proof that the
        // message was heard. The connection refers to a counter local to this pass and is cut
        // before the pass ends.
        const QMetaObject::Connection counting =
            QObject::connect(mClient, &cDynamicsUnitClient::NetworkSelectedSource, [&] { ++sources; });
        SendTo(EngineName(0), cDynamicsUnitClient::kSideChainMethod, side);
        ASSERT_TRUE(Until([&] { return sources > 0; }));
        RunEvents();
        QObject::disconnect(counting);
        if (row.mChanged)
        {
            EXPECT_EQ(popup->GetTargetKey().mChannelStripType, INPUT_CHANNEL);
            EXPECT_EQ(popup->GetSelectedChannelStripKey().mChannelStripTypeNumber, 3);
            EXPECT_FALSE(popup->GetApplyButton()->isEnabled()) << "the pop-up shows the new source, nothing to apply";
        }
        else
        {
            EXPECT_TRUE(IsSameStripKey(popup->GetSelectedChannelStripKey(), chosen));
            EXPECT_TRUE(popup->GetApplyButton()->isEnabled()) << "the user's choice waits for Apply";
        }
    }
}

// ---------------------------------------------------------------- linked and relative

TEST_F(cZezovuControlFormTest, LinkedGainWritesOneValueHeldToTheRangeToEveryBand)
{
    // In linked mode a single control writes the same value to every band. Choosing a band only
    // loads its value into that control, and this loading must not count as a turn.
    MakeForm(0);
    const UWORD start[4] = {32760, 32800, 32900, 32940};
    for (int b = 0; b < 4; ++b)
    {
        SetEnginePoint(UBYTE(9 + b), start[b]);
    }
    ASSERT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->GetGain(3) == 32940; }));
    ShowPage(1);
    Tap(mForm->GetLinkSwitch());
    ASSERT_EQ(mForm->GetMultiBCompControlMode(), cForm::MBC_CONTROL_LINKED);
    mForm->SetMultiBCompActiveControl(cForm::MBC_ACTIVE_GAIN, 1);
    EXPECT_EQ(mForm->GetMultiBCompActiveControl(), cForm::MBC_ACTIVE_GAIN);
    // The echo of the loaded value writes nothing.
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetLinkDriver()) == 32800; }));
    RunEvents();
    // The first band still has its own gain. Had the loaded 32800 been taken for a turn, all four
    // bands would hold it by now.
    EXPECT_EQ(EnginePoint(0, 9), 32760);

    struct sCase
    {
        UWORD mTurned;
        UWORD mWritten;
    };
    // The gain range runs from 32708 to 32948: the upper end is written as it is, 32700 is raised
    // to 32708, and a value in the middle passes unchanged.
    for (const sCase& c : {sCase{32948, 32948}, sCase{32700, 32708}, sCase{32850, 32850}})
    {
        SCOPED_TRACE(c.mTurned);
        mForm->GetLinkDriver()->PostContinuousControllerValue(c.mTurned);
        for (UBYTE point = 9; point <= 12; ++point)
        {
            EXPECT_TRUE(EngineHolds(point, c.mWritten)) << int(point);
        }
    }

    // Ratios land on their grid.
    mForm->SetMultiBCompActiveControl(cForm::MBC_ACTIVE_RATIO, 0);
    // The ratio range reaches the link control through the syscall thread: a value posted before
    // it lands is held to the gain range.
    ASSERT_TRUE(Until([&] { return mForm->GetLinkDriver()->GetControllerRangeUpper() > 32948; }));
    // 33000 lies between two ratio steps, 14.5 steps above the bottom, so 33008, the nearest step
    // at 15, is what every band receives.
    mForm->GetLinkDriver()->PostContinuousControllerValue(33000);
    for (UBYTE point = 13; point <= 16; ++point)
    {
        EXPECT_TRUE(EngineHolds(point, 33008)) << int(point) << " " << EnginePoint(0, point) << " link "
                                               << cForm::CurrentValue(mForm->GetLinkDriver()) << " active "
                                               << int(mForm->GetMultiBCompActiveControl());
    }
    Tap(mForm->GetLinkSwitch());
    EXPECT_EQ(mForm->GetMultiBCompControlMode(), cForm::MBC_CONTROL_NORMAL);
    EXPECT_FALSE(mForm->GetLinkSwitch()->GetIsOn());
    EXPECT_FALSE(mForm->GetRelativeSwitch()->GetIsOn());
}

// In relative mode the four bands move by the same amount. The amount is cut to what the band
// nearest its limit can still take, so the distances between the bands are never squeezed.
TEST_F(cZezovuControlFormTest, RelativeStepsKeepTheBandsApartAndStopTogetherAtALimit)
{
    MakeForm(0);
    const UWORD start[4] = {33300, 33200, 33100, 33000};
    for (int b = 0; b < 4; ++b)
    {
        SetEnginePoint(UBYTE(1 + b), start[b]);
    }
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_THRESHOLD, 3)) == 33000; }));
    ShowPage(1);
    Tap(mForm->GetRelativeSwitch());
    ASSERT_EQ(mForm->GetMultiBCompControlMode(), cForm::MBC_CONTROL_RELATIVE);
    mForm->SetMultiBCompActiveControl(cForm::MBC_ACTIVE_THRESHOLD, 0);
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetRelativeDriver()) == 33300; }));
    RunEvents();

    // Asks for 100 more, but the first band is at 33300 and the maximum is 33344. All four
    // therefore move by 44, and the fourth goes from 33000 to 33044.
    mForm->GetRelativeDriver()->PostContinuousControllerValue(33400);
    const UWORD cut[4] = {33344, 33244, 33144, 33044};
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_TRUE(EngineHolds(UBYTE(1 + b), cut[b])) << b;
    }
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_THRESHOLD, 0)) == 33344; }));
    // The relative control holds the threshold's range: it stopped at the maximum too.
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetRelativeDriver()) == 33344; }));
    // Band 1 is at the maximum: a further step up moves nothing.
    std::array<cUserControlDriverWrapper*, 4> drivers{};
    for (int b = 0; b < 4; ++b)
    {
        drivers[size_t(b)] = mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_THRESHOLD, b);
    }
    // Calls the step directly with the drivers, a step of 10 and the threshold's range. The first
    // band has no room left, so the step becomes 0 for all.
    cForm::SetMultiBComp4ToRelativeValue(drivers[0], drivers[1], drivers[2], drivers[3], 10, 31296, 33344);
    RunEvents();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(EnginePoint(0, 4), 33044);
    // The turn is measured from where the relative control stands. It was waited for at 33344
    // above, so 33324 is a step of 20 down for every band.
    mForm->GetRelativeDriver()->PostContinuousControllerValue(33324);
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_TRUE(EngineHolds(UBYTE(1 + b), UWORD(cut[b] - 20))) << b;
    }

    // Attack has no relative form: pressing one leaves the mode.
    emit mForm->GetMBCBandControl(cForm::MBC_ACTIVE_ATTACK, 2)->Pressed();
    EXPECT_EQ(mForm->GetMultiBCompControlMode(), cForm::MBC_CONTROL_NORMAL);
    EXPECT_EQ(mForm->GetMultiBCompActiveControl(), cForm::MBC_ACTIVE_NONE);
}

// The third band is hidden in this type, so a relative step must neither move it nor let it limit
// the others.
TEST_F(cZezovuControlFormTest, RelativeStepsOfTheThreeBandTypeLeaveBandThreeAlone)
{
    MakeForm(0);
    mClient->UISetDynamicsType(DYNAMICS_MBC_THREE_BAND);
    ASSERT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->IsThreeBand(); }));
    const UWORD band2 = EnginePoint(0, 10);
    const UWORD band3 = EnginePoint(0, 11);
    const UWORD band4 = EnginePoint(0, 12);
    ShowPage(1);
    Tap(mForm->GetRelativeSwitch());
    mForm->SetMultiBCompActiveControl(cForm::MBC_ACTIVE_GAIN, 0);
    const UWORD loaded = cForm::CurrentValue(mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_GAIN, 0));
    // The relative control has to show the loaded gain before it is turned; otherwise the step
    // would be counted from an older value and would not be 30.
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetRelativeDriver()) == loaded; }));
    RunEvents();
    mForm->GetRelativeDriver()->PostContinuousControllerValue(UWORD(loaded + 30));
    // Bands one, two and four step together; band three keeps its gain.
    EXPECT_TRUE(EngineHolds(9, UWORD(loaded + 30)));
    EXPECT_TRUE(EngineHolds(10, UWORD(band2 + 30))) << EnginePoint(0, 10);
    EXPECT_TRUE(EngineHolds(12, UWORD(band4 + 30))) << EnginePoint(0, 12);
    // Checked after the other three have arrived, so that a step sent to the third band as well
    // would have had time to show.
    EXPECT_EQ(EnginePoint(0, 11), band3);
}

TEST_F(cZezovuControlFormTest, RelativeRatioStepsMoveWholeRatioSteps)
{
    MakeForm(0);
    // The bands start at ratio steps 0, 2, 4 and 6, each step being 16 raw values.
    const UWORD start[4] = {32768, 32800, 32832, 32864};
    for (int b = 0; b < 4; ++b)
    {
        SetEnginePoint(UBYTE(13 + b), start[b]);
    }
    ASSERT_TRUE(Until([&] { return mForm->GetMultiBandGraph()->GetRatio(3) == 6; }));
    ShowPage(1);
    Tap(mForm->GetRelativeSwitch());
    mForm->SetMultiBCompActiveControl(cForm::MBC_ACTIVE_RATIO, 1);
    ASSERT_TRUE(Until([&] { return cForm::CurrentValue(mForm->GetRelativeDriver()) == 32800; }));
    RunEvents();
    // 20 is one whole step and a remainder; the remainder waits for the next turn.
    mForm->GetRelativeDriver()->PostContinuousControllerValue(32820);
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_TRUE(EngineHolds(UBYTE(13 + b), UWORD(start[b] + 16))) << b;
    }
    // The control has moved 12 further, and with the 4 left over from the first turn that makes a
    // second whole step. Dropping the remainder would leave the bands one step behind the control.
    mForm->GetRelativeDriver()->PostContinuousControllerValue(32832);
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_TRUE(EngineHolds(UBYTE(13 + b), UWORD(start[b] + 32))) << b;
    }
}

// In linked mode a drag on a band's own control is passed on to the link control. Dragging the
// third band must therefore change the first and fourth as well.
TEST_F(cZezovuControlFormTest, TheEditorsBandControlsDragTheLinkControl)
{
    MakeForm(0);
    ShowPage(1);
    Tap(mForm->GetLinkSwitch());
    cFXMouseRedirectingValueWidget* const gain = mForm->GetMBCBandControl(cForm::MBC_ACTIVE_GAIN, 2);
    EXPECT_TRUE(gain->IsMouseRedirectingEnabled());
    MousePress(gain, gain->rect().center());
    RunEvents();
    EXPECT_EQ(mForm->GetSelectedMBCBand(), 2);
    EXPECT_EQ(mForm->GetMultiBCompActiveControl(), cForm::MBC_ACTIVE_GAIN);
    // The link control takes the gain's range and band 2's value by a posted update; a drag before
    // it lands moves the control from where it was, maybe the top of a range, and changes nothing.
    cUserControlDriverWrapper* const link = mForm->GetLinkDriver();
    EXPECT_TRUE(Until([&] {
        const UWORD wanted = cForm::CurrentValue(mForm->GetMBCBandDriver(cForm::MBC_ACTIVE_GAIN, 2));
        const UWORD shown = cUserControl::GetUWORDForFloat(mForm->GetLinkControl()->GetPosition(),
                                                           link->GetControllerRangeLower(),
                                                           link->GetControllerRangeUpper(), false);
        // Both the driver's value and the position of the control have to be in place, as the drag
        // starts from the position. The position is a fraction of the range, so converting it back
        // may be off by one.
        return cForm::CurrentValue(link) == wanted && std::abs(int(shown) - int(wanted)) <= 1;
    })) << cForm::CurrentValue(link) << " " << mForm->GetLinkControl()->GetPosition();
    const UWORD before = EnginePoint(0, 9);
    for (int step = 1; step <= 6; ++step)
    {
        // The drag goes up in six moves of 10 pixels, and the release is at the last point, so
        // that it adds no movement of its own.
        MouseMove(gain, gain->rect().center() - QPoint(0, 10 * step));
    }
    MouseRelease(gain, gain->rect().center() - QPoint(0, 60));
    EXPECT_TRUE(Until([&] { return EnginePoint(0, 9) != before && EnginePoint(0, 9) == EnginePoint(0, 12); }));
}

// Units are counted from 0, so 16 is the first one past the last that a control form serves. The
// rack still has a client for it; the form must refuse that client, trace the unit number and stay
// without one.
TEST_F(cZezovuControlFormTest, AUnitPastFifteenGetsNoLinkedForm)
{
    MakeForm(16);
    EXPECT_EQ(mForm->GetClient(), nullptr);
    EXPECT_NE(TakeErrors().find("Dynamics unit 16 has no control form"), std::string::npos);
}
} // namespace
