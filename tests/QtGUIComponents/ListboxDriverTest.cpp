// List box drivers over a real registry, action ticks and system builder: a list bound by name
// as a multi-pole switch or as a delta controller follows the engine's parameter and sets it,
// rotary deltas move it (as a table), the external-controller requests, the wrapper's lifetime
// and refusals, and the tab-linked list box.
#include "tests/QtGUIComponents/ProbeEngineParameters.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Drivers/ListboxCCDeltaDriverQObject.h"
#include "QtGUIComponents/Drivers/ListboxSwitchDriverQObject.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/SwitchObject.h"

#include <QPointer>

#include <string>
#include <vector>

namespace
{
// Notes what the list boxes ask for and answers at once, as if the rotary had been connected or
// released. Without the answers a list would not know its state, and its next request would come
// out differently.
class cRecordingManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType type) override
    {
        // Writes the numbers in decimal: name, value parameter, range parameter and type, for
        // example "Widget Test Rotary 4097 0 1".
        mConnects.push_back(std::string(objectName) + " " + std::to_string(valueParameter) + " " +
                            std::to_string(rangeParameter) + " " + std::to_string(int(type)));
        // The method is found by its name at run time and, within one thread, runs before this
        // call returns.
        QMetaObject::invokeMethod(widget, "ConnectedToExternalControl");
    }
    void DisconnectWidget(QObject* widget) override
    {
        ++mDisconnects;
        QMetaObject::invokeMethod(widget, "DisconnectedFromExternalControl");
    }
    void WidgetDriverDeleted(QObject*) override {}
    std::vector<std::string> mConnects;
    int mDisconnects = 0;
};

// Fixture that adds a visible window to the registry and builder. A wrapper goes away with its
// list, so a test that keeps one on the stack must let it end first; here the lists last until
// TearDown deletes the window.
class ListboxDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(300, 260);
        mWindow->show();
        // Tap needs a native window on the screen. A fatal failure in SetUp makes googletest skip
        // the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    }
    // The order matters: the window takes the lists and their remaining drivers with it while the
    // registry still exists, then pending events run, and the registry goes after that.
    void TearDown() override
    {
        delete mWindow;
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
        // Set after the base class has finished, so that later tests find the shared error
        // collector in place.
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }
    cListboxWidget* List(int count)
    {
        cListboxWidget* const list = new cListboxWidget({}, mWindow);
        list->setGeometry(10, 10, 200, 240);
        QList<QString> texts;
        for (int i = 0; i < count; ++i)
        {
            texts << QStringLiteral("Row %1").arg(i);
        }
        list->AddAndAllocateItems(texts);
        list->show();
        return list;
    }
    static void Ticks(int count = 3)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // Linking is an exchange of messages and is not complete when Link returns. Delivery, two
    // ticks and the Qt events bring the engine's present value into the list, so a test can check
    // it straight after this call.
    static void LinkAndSettle(cListboxControlDriverWrapper& wrapper, const char* name, UWORD parameter)
    {
        Tick();
        wrapper.Link(name, parameter, 0);
        DeliverAll();
        Ticks(2);
        QCoreApplication::processEvents();
    }
    void Tap(cListboxWidget* list, int row)
    {
        // The middle of the row: 4 pixels above the first row, the rows before it, less what has
        // been scrolled away. With rows of 30 and no scrolling, row 1 is hit at 4 + 30 + 15 = 49.
        // The row must be in view, or the click lands elsewhere.
        const QPoint point(60, 4 + row * list->GetItemHeight() - list->GetPixelsOffset() + list->GetItemHeight() / 2);
        QTest::mouseClick(mWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, list->mapTo(mWindow, point));
    }

    QWidget* mWindow = nullptr;
};

TEST_F(ListboxDriverTest, AMultipoleListFollowsTheEngineAndSetsIt)
{
    cProbeSwitch engine("Probe Engine Input");
    // Set before linking, so the list has to fetch the value 2 and can't have it from a later
    // change.
    engine.mSwitch = 2;
    cListboxWidget* const list = List(5);
    cListboxControlDriverWrapper wrapper(list, "Widget Test Input", nullptr,
                                         cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    EXPECT_EQ(list->objectName(), QStringLiteral("Widget Test Input"));
    EXPECT_EQ(list->GetListboxBoxWidget()->objectName(), QStringLiteral("Widget Test InputListboxBoxWidget"));
    LinkAndSettle(wrapper, "Probe Engine Input", cSwitchObject::M_SWITCH_STATE);
    EXPECT_EQ(list->GetSelectedIndex(), 2);

    // A value past the items selects the last one.
    engine.mSwitch = 200;
    Ticks();
    EXPECT_EQ(list->GetSelectedIndex(), 4);
    // The fine position counts 256 per item, so it is held at the last item as well: 4 x 256 =
    // 1024, not 200 x 256.
    EXPECT_EQ(wrapper.GetSwitchDriver()->GetFinePosition(), 4 * 256);

    // The user's tap reaches the engine on the next ticks.
    engine.mWrites.clear();
    // The list shows the tapped row at once, before the engine has heard of it. The write follows
    // with the ticks and must come exactly once.
    Tap(list, 1);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    Ticks();
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{1}));
    EXPECT_EQ(wrapper.GetSwitchDriver()->GetFinePosition(), 256);
}

// Two taps before the first one's echo has come back: the echo of the first selects nothing, the
// second tap reaches the engine and stays shown. A selection from the engine with no tap unread is
// followed as before.
TEST_F(ListboxDriverTest, ASecondTapOutlivesTheEchoOfTheFirst)
{
    cProbeSwitch engine("Probe Engine Source");
    cListboxWidget* const list = List(5);
    cListboxControlDriverWrapper wrapper(list, "Widget Test Source", nullptr,
                                         cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    LinkAndSettle(wrapper, "Probe Engine Source", cSwitchObject::M_SWITCH_STATE);
    const UWORD handle = wrapper.GetSwitchDriver()->GetSwitchObject()->GetHandle();
    engine.mWrites.clear();

    Tap(list, 1);
    // One tick sends the first tap out, but its echo is still to come when the second tap is made.
    Ticks(1);
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{1}));
    Tap(list, 3);
    // From the engine's object, as its echo comes.
    Deliver(kLocalConnection, engine.GetSwitchObject()->GetHandle(), handle, cSwitchObject::M_SWITCH_STATE,
            QByteArray(1, char(1)));
    QCoreApplication::processEvents();
    Ticks();
    QCoreApplication::processEvents();
    // The late echo of 1 must neither replace the selection of 3 nor be sent out again.
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{1, 3}));
    EXPECT_EQ(list->GetSelectedIndex(), 3);

    // No tap is waiting now, so the engine's change wins. The writes stay as they were: a
    // selection that came from the engine is not sent back to it.
    engine.mSwitch = 4;
    Ticks();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetSelectedIndex(), 4);
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{1, 3}));
}

TEST_F(ListboxDriverTest, RotaryStepsOnAMultipoleListAccumulateInTheFinePosition)
{
    cListboxWidget* const list = List(4);
    cListboxControlDriverWrapper wrapper(list, "Widget Test Steps", nullptr,
                                         cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    const UWORD handle = wrapper.GetSwitchDriver()->GetSwitchObject()->GetHandle();
    list->SetSelectedIndex(0, true);
    // One unit is 9 / 256 of an item on four items: 29 steps cross to the next.
    for (int i = 0; i < 28; ++i)
    {
        Deliver(kLocalConnection, handle, handle, cSwitchObject::M_SWITCH_DELTA, Word(1));
    }
    // 28 x 9 = 252 stays below the 256 of one item. The next step gives 261 and crosses to item 1.
    EXPECT_EQ(wrapper.GetSwitchDriver()->GetFinePosition(), 28 * 9);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    Deliver(kLocalConnection, handle, handle, cSwitchObject::M_SWITCH_DELTA, Word(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // Beyond either end the fine position stops.
    Deliver(kLocalConnection, handle, handle, cSwitchObject::M_SWITCH_DELTA, Word(UWORD(-2000)));
    // The cast carries -2000 as 63536 in the unsigned word, and the receiver takes it as negative
    // again. At 9 per step it would reach far below 0, where the position is held.
    EXPECT_EQ(wrapper.GetSwitchDriver()->GetFinePosition(), 0);
    Deliver(kLocalConnection, handle, handle, cSwitchObject::M_SWITCH_DELTA, Word(2000));
    QCoreApplication::processEvents();
    // 2000 x 9 = 18000 is held at 768, the start of the last of the four items.
    EXPECT_EQ(wrapper.GetSwitchDriver()->GetFinePosition(), 3 * 256);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
}

// A multi-pole switch carries its item in one byte, so 255 is the highest it can send. A longer
// list is reported when the wrapper is built and still works up to that item.
TEST_F(ListboxDriverTest, AMultipoleListPublishesNoItemAboveAByte)
{
    cProbeSwitch engine("Probe Engine Long");
    cListboxWidget* const list = List(300);
    cListboxControlDriverWrapper wrapper(list, "Widget Test Long", nullptr,
                                         cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    EXPECT_NE(mErrors.Take().find(
                  "cListboxWidget has too many members for a MULTIPOLE_SWITCH, use DELTA_CC! 300 -- \"Widget Test Long\""),
              std::string::npos);
    LinkAndSettle(wrapper, "Probe Engine Long", cSwitchObject::M_SWITCH_STATE);
    list->SetSelectedIndex(255, true);
    Ticks();
    EXPECT_EQ(engine.mSwitch, 255);
    // Item 299 would go out as 43.
    engine.mWrites.clear();
    list->SetSelectedIndex(299, true);
    Ticks();
    // Nothing is written for item 299, since the cut value 43 would select a wrong item in the
    // engine. The switch keeps 255, the last value it could express.
    EXPECT_TRUE(engine.mWrites.empty());
    EXPECT_EQ(wrapper.GetSwitchDriver()->ReadSwitch(), 255);
    EXPECT_NE(mErrors.Take().find("Item 299 of \"Widget Test Long\" has no switch value"), std::string::npos);
}

// Ten items need ten counts per item, and the rest waits for the next delta. With 200 items a
// single count moves one item, larger deltas move further than their count, and no remainder is
// kept.
TEST_F(ListboxDriverTest, DeltaStepsMoveTheSelectionByTheListLength)
{
    struct sCase
    {
        const char* mWhat;
        int mCount;
        int mStart;
        std::vector<SWORD> mDeltas;
        int mIndex;
        SWORD mRemainder;
    };
    // The division cuts towards zero: 25 / 10 gives two items and 5 left, and -25 leaves -5 even
    // though the selection can't move above the top. On 200 items, 30 leads to item 45; from there
    // -3 goes to 44 and +3 to 48.
    const std::vector<sCase> cases = {
        {"nine counts on ten items wait", 10, 0, std::vector<SWORD>(9, 1), 0, 9},
        {"ten counts on ten items make one item", 10, 0, std::vector<SWORD>(10, 1), 1, 0},
        {"+25 on ten items makes two and keeps 5", 10, 0, {25}, 2, 5},
        {"-25 at the top of ten items stays and keeps -5", 10, 0, {-25}, 0, -5},
        {"+1 on 200 items", 200, 0, {1}, 1, 0},
        {"+2 on 200 items", 200, 0, {2}, 2, 0},
        {"+30 on 200 items moves 45", 200, 0, {30}, 45, 0},
        {"-30 takes the same 45 steps back", 200, 0, {30, -30}, 0, 0},
        {"-3 gives no steps but moves one item", 200, 0, {30, -3}, 44, 0},
        {"+3 moves three", 200, 0, {30, 3}, 48, 0},
        {"the last item stays", 200, 199, {5}, 199, 0},
    };
    for (const sCase& entry : cases)
    {
        cListboxWidget* const list = List(entry.mCount);
        auto* const wrapper = new cListboxControlDriverWrapper(list, "Widget Test Delta", nullptr,
                                                               cListboxControlDriverWrapper::DELTA_CC);
        cListboxCCDeltaDriverQObject* const driver = wrapper->GetDeltaDriver();
        ASSERT_NE(driver, nullptr);
        list->SetSelectedIndex(entry.mStart, true);
        const UWORD handle = driver->GetController()->GetHandle();
        for (SWORD delta : entry.mDeltas)
        {
            // The sign survives the unsigned word: -25 travels as 65511.
            Deliver(kLocalConnection, handle, handle, M_CONTINUOUS_CONTROLLER_DELTA, Word(UWORD(delta)));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(list->GetSelectedIndex(), entry.mIndex) << entry.mWhat;
        EXPECT_EQ(driver->GetDeltaRemainder(), entry.mRemainder) << entry.mWhat;
        // For the case that starts and stays on the last item, the controller must stand at full
        // scale, whatever the list's length.
        if (entry.mStart == entry.mCount - 1)
        {
            EXPECT_EQ(driver->ReadControllerValue(), 0xFFFF) << entry.mWhat;
        }
        // Takes the wrapper and its driver along, so the next case can register the same name
        // afresh.
        delete list;
    }
}

TEST_F(ListboxDriverTest, ADeltaListFollowsTheEngineValueAndSetsIt)
{
    cProbeParameter engine("Probe Engine Scene");
    // Eleven items span ten intervals, and 0x8000 is just over half of 0xFFFF. The product is a
    // little above 5, so rounding up gives 6.
    engine.mValue = 0x8000;
    cListboxWidget* const list = List(11);
    cListboxControlDriverWrapper wrapper(list, "Widget Test Scene", nullptr, cListboxControlDriverWrapper::DELTA_CC);
    LinkAndSettle(wrapper, "Probe Engine Scene", M_CONTINUOUS_CONTROLLER_VALUE);
    // ceil(10 x 0x8000 / 0xFFFF) = 6.
    EXPECT_EQ(list->GetSelectedIndex(), 6);
    engine.mWrites.clear();
    // The selection is centred at the next paint.
    list->grab();
    // The grab before this settles the scroll position. Otherwise the centring could move the rows
    // between working out the point and clicking it.
    Tap(list, 4);
    ASSERT_EQ(list->GetSelectedIndex(), 4);
    Ticks();
    ASSERT_FALSE(engine.mWrites.empty());
    // Item 4 of 0 to 10 is 0.4 of full scale, and 0.4 x 65535 rounds to 26214. The last write is
    // compared, so earlier ones don't matter.
    EXPECT_EQ(engine.mWrites.back(), UWORD(0.4f * 0xFFFF + 0.5f));
}

TEST_F(ListboxDriverTest, TheListAsksForTheRotaryThroughItsDelta)
{
    cRecordingManager manager;
    cListboxWidget* const switchList = List(4);
    cListboxControlDriverWrapper switchWrapper(switchList, "Widget Test Rotary", &manager,
                                               cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    Tap(switchList, 1);
    Tap(switchList, 2);
    // Two taps, one request: after the first the manager has answered that the list is connected,
    // so the second has nothing to ask for.
    ASSERT_EQ(manager.mConnects, (std::vector<std::string>{"Widget Test Rotary 4097 0 1"}));
    // The signal works both ways. On this connected list it releases the rotary; on the
    // unconnected one below it asks for it.
    emit switchList->ToggleConnection();
    EXPECT_EQ(manager.mDisconnects, 1);

    cListboxWidget* const deltaList = List(4);
    cListboxControlDriverWrapper deltaWrapper(deltaList, "Widget Test Encoder", &manager,
                                              cListboxControlDriverWrapper::DELTA_CC);
    emit deltaList->ToggleConnection();
    EXPECT_EQ(manager.mConnects.back(), "Widget Test Encoder 4100 0 1");
    emit deltaList->DisconnectionRequested();
    EXPECT_EQ(manager.mDisconnects, 2);
}

TEST_F(ListboxDriverTest, TheWrapperReleasesItsDriverAndRefusesWhatItCannotLink)
{
    cListboxWidget* const list = List(3);
    auto* const wrapper = new cListboxControlDriverWrapper(list, "Widget Test Gone", nullptr,
                                                           cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    // Kept as a number, because the driver that could tell it is gone after the deletion.
    const UWORD handle = wrapper->GetSwitchDriver()->GetSwitchObject()->GetHandle();
    ASSERT_NE(gRegistryRouter->GetObject(handle), nullptr);
    // A name past 127 characters would be cut into another object's name: refused.
    const std::string tooLong(128, 'n');
    wrapper->Link(tooLong.c_str(), cSwitchObject::M_SWITCH_STATE, 0);
    EXPECT_NE(mErrors.Take().find("Link refused: paths must be 1 to 127 characters"), std::string::npos);

    // A QPointer turns null when its object is destroyed, which shows the wrapper's end without
    // touching its memory.
    QPointer<cListboxControlDriverWrapper> watched(wrapper);
    delete list;
    // The name is free again as soon as the list is deleted, with no tick or event in between.
    EXPECT_EQ(gRegistryRouter->GetObject(handle), nullptr);
    EXPECT_TRUE(watched.isNull());

    // A type without a driver links and posts nothing.
    cListboxWidget* const other = List(3);
    cListboxControlDriverWrapper none(other, "Widget Test None", nullptr,
                                      cListboxControlDriverWrapper::eListboxType(7));
    none.Link("Probe", 0x1000, 0);
    none.PostValue(1);
    EXPECT_EQ(none.GetSwitchDriver(), nullptr);
    EXPECT_EQ(none.GetDeltaDriver(), nullptr);
    // Still without a selection: the posted 1 went nowhere, as there is no driver to take it.
    EXPECT_EQ(other->GetSelectedIndex(), -1);
}
} // namespace
