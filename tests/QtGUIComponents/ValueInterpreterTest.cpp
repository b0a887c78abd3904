// Value interpreters: repeats dropped on both sides of the thread hand-over, format and exponent
// changes, the touch-to-connect binding, and the floating value text's placement and fading.
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/QtGUIComponents/PlainNumberFormat.h"

#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/WidgetWithValue.h"

#include <QSignalSpy>

#include <cmath>
#include <thread>

namespace
{
// Records what the interpreter asks of it.
class cRecordingManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    // Answers at once, by method name since a plain QObject pointer is all it gets. Within one
    // thread invokeMethod calls the slot directly, so a test can check the connected state right
    // after the gesture, without running events.
    void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD, eControlType) override
    {
        mCalls.push_back(std::string("connect ") + objectName + " " + std::to_string(valueParameter));
        QMetaObject::invokeMethod(widget, "ConnectedToExternalControl");
    }
    void DisconnectWidget(QObject* widget) override
    {
        mCalls.push_back("disconnect");
        QMetaObject::invokeMethod(widget, "DisconnectedFromExternalControl");
    }
    // Called while the interpreter goes away, so the manager must outlive it; the test declares
    // the manager outside the inner scope for that.
    void WidgetDriverDeleted(QObject*) override { mCalls.push_back("deleted"); }

    std::vector<std::string> mCalls;
};

// The smallest concrete control: gestures are begun and ended by direct calls, with the points
// ignored, so the linking rules can be tested without a window or mouse events.
class cProbeControl : public cUserControl
{
public:
    explicit cProbeControl(QFlags<cControlData::ControlFlags> flags) : cUserControl(flags, nullptr) {}
    void SetCurrentPos(float position) override { UpdateToPos(position); }
    void UpdateToPos(float position) override { StorePosition(position); }
    void BeginGesture(QPoint) override { BeginDragGesture(); }
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override { EndDragGesture(); }
};

using ValueInterpreterTest = cWidgetTest;

// Starts at 7 and asks for 3 twice from another thread. The join comes before the events run, so
// both requests are made before the first is handled, and still just one text may come out.
TEST_F(ValueInterpreterTest, RepeatedValuesAreDroppedAndEachChangeInterpretedInOrder)
{
    const cPlainNumberFormat format(QStringLiteral("dB"));
    cJVCCValueInterpreterQObject interpreter(7, &format, nullptr);
    QStringList texts;
    QObject::connect(&interpreter, &cValueInterpreterQObject::ValueTextChanged,
                     [&texts](const QString& text) { texts << text; });
    QSignalSpy units(&interpreter, &cValueInterpreterQObject::UnitsTextChanged);

    // From the driver's thread, as a value write would.
    std::thread([&interpreter] {
        interpreter.EmitInterpretedValue(3);
        interpreter.EmitInterpretedValue(3);
    }).join();
    RunEvents();
    EXPECT_EQ(texts, QStringList({QStringLiteral("3")}));
    // Both requests are made before the loop runs, while the handled value is still 3. A check
    // against that value alone would drop the second request and leave 4 standing, so a request
    // has to be compared with the one before it.
    interpreter.EmitInterpretedValue(4);
    interpreter.EmitInterpretedValue(3);
    RunEvents();
    EXPECT_EQ(texts, QStringList({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("3")}));
    // The units are sent with each interpretation, even when their text stays the same: one each
    // for 3, 4 and 3.
    EXPECT_EQ(units.count(), 3);
    EXPECT_EQ(units.last().first().toString(), QStringLiteral("dB"));
    EXPECT_EQ(interpreter.GetCurrentValue(), 3);
}

// The two spies separate the two outcomes: ValueTextChanged counts interpretations that gave a
// text, ValueChanged counts the changes whether or not a text came of them.
TEST_F(ValueInterpreterTest, FormatAndExponentChangesReinterpretOnlyWhenTheyChange)
{
    const cPlainNumberFormat plain(QStringLiteral("ms"));
    const cPlainNumberFormat other(QStringLiteral("s"));
    const cJVCCFormat silent(cJVCCFormat::DONT_INTERPRET);
    cJVCCValueInterpreterQObject interpreter(10, &plain, nullptr);
    QSignalSpy values(&interpreter, &cValueInterpreterQObject::ValueTextChanged);
    QSignalSpy changes(&interpreter, &cValueInterpreterQObject::ValueChanged);

    // The same format object and the exponent it already starts with: neither is a change, so
    // nothing is interpreted.
    interpreter.SetFormat(&plain);
    interpreter.SetExponent(1.0);
    RunEvents();
    EXPECT_EQ(values.count(), 0);
    interpreter.SetFormat(&other);
    RunEvents();
    EXPECT_EQ(values.count(), 1);
    // With this format the exponent works as a factor: 10 * 0.5 gives "5".
    interpreter.SetExponent(0.5);
    RunEvents();
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.last().first().toString(), QStringLiteral("5"));
    // NaN compares unequal to everything, itself included, so a plain comparison sees it as a
    // change. One call must give one more interpretation and not an endless run of them; its text
    // is left unchecked.
    interpreter.SetExponent(std::nan(""));
    RunEvents();
    EXPECT_EQ(values.count(), 3);
    // A format that gives no text leaves a plain change notice.
    interpreter.SetFormat(&silent);
    RunEvents();
    EXPECT_EQ(values.count(), 3);
    // Four changes took effect: the other format, 0.5, NaN and the silent format. The first three
    // also gave a text, hence 3 against 4.
    EXPECT_EQ(changes.count(), 4);
}

// Thousands of interpreters are made: none is connected to itself. Each request is still announced
// at once and handled later on the interpreter's thread, in the order asked, from any thread.
class cValueInterpreterProbe : public cJVCCValueInterpreterQObject
{
public:
    using cJVCCValueInterpreterQObject::cJVCCValueInterpreterQObject;
    // QObject::receivers is protected, so a subclass has to pass it on. It expects the string that
    // the SIGNAL macro makes.
    int Receivers(const char* signal) const { return receivers(signal); }
};

TEST_F(ValueInterpreterTest, RequestsAreHandledLaterInOrderWithoutAConnectionToItself)
{
    const cPlainNumberFormat plain(QStringLiteral("ms"));
    const cPlainNumberFormat other(QStringLiteral("s"));
    cValueInterpreterProbe interpreter(10, &plain, nullptr);
    // Has to run before the spies below are made: a QSignalSpy is itself a connection and would be
    // counted as a receiver.
    for (const char* signal : {SIGNAL(RequestInterpretedValue(UWORD)), SIGNAL(RequestExponentChange(double)),
                               SIGNAL(RequestFormatChange(const cJVCCFormat*))})
    {
        EXPECT_EQ(interpreter.Receivers(signal), 0) << signal;
    }
    QSignalSpy asked(&interpreter, &cJVCCValueInterpreterQObject::RequestInterpretedValue);
    QSignalSpy formats(&interpreter, &cJVCCValueInterpreterQObject::RequestFormatChange);
    QSignalSpy units(&interpreter, &cValueInterpreterQObject::UnitsTextChanged);
    QStringList texts;
    QObject::connect(&interpreter, &cValueInterpreterQObject::ValueTextChanged,
                     [&texts](const QString& text) { texts << text; });

    // One request of each kind, made on a foreign thread. The join ensures that all three are out,
    // and that the spies' lists can be read here without a race.
    std::thread([&interpreter, &other] {
        interpreter.EmitInterpretedValue(20);
        interpreter.SetFormat(&other);
        interpreter.SetExponent(0.5);
    }).join();
    // The spies record in the emitting thread, so the announcements are there already, while the
    // value is still 10 and no text has come.
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(formats.count(), 1);
    EXPECT_TRUE(texts.isEmpty()) << "handled before the interpreter's thread ran";
    EXPECT_EQ(interpreter.GetCurrentValue(), 10);
    RunEvents();
    // The value first, in the old format; then the format; then the exponent.
    EXPECT_EQ(texts, QStringList({QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("10")}));
    // One units text per step: "ms" with the value 20, "s" after the format change, then once more
    // for the exponent. Had the format overtaken the value, the first would be "s".
    ASSERT_EQ(units.count(), 3);
    EXPECT_EQ(units.at(0).first().toString(), QStringLiteral("ms"));
    EXPECT_EQ(units.at(1).first().toString(), QStringLiteral("s"));
    // The raw value is kept; the exponent acts on the text alone, which reads "10" at this point.
    EXPECT_EQ(interpreter.GetCurrentValue(), 20);
}

// Follows one touch through the whole chain: the gesture makes the control ask for a toggle, the
// interpreter passes that to the manager, and the manager's answer sets the control's connected
// state.
TEST_F(ValueInterpreterTest, TouchTogglesTheLinkThroughTheManager)
{
    const cJVCCFormat format;
    cRecordingManager manager;
    {
        cProbeControl control(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
        // Declared after the control, so destroyed before it: the interpreter takes its leave of
        // the manager while the control still exists.
        cJVCCValueInterpreterQObject interpreter(0, &format, nullptr);
        interpreter.SetExternalControllerParams(&control, "Input 1 Gain", &manager, 0x1004, 0,
                                                cExternalControllerManagerBase::ABSOLUTE_CONTROL);
        // A control the hardware can drive stops taking drags.
        EXPECT_TRUE(control.IsMouseControlSuspended());
        // The toggle belongs to the beginning of the gesture; the end must not undo it, so the
        // control is still connected after both.
        control.BeginGesture(QPoint());
        control.EndGesture(QPoint());
        EXPECT_TRUE(control.IsControlConnected());
        // Asking for a connection that already exists must not reach the manager again. The same
        // goes for the request to disconnect further down, which is why the list holds two calls
        // and not four.
        control.PublicRequestConnection();
        control.BeginGesture(QPoint());
        EXPECT_FALSE(control.IsControlConnected());
        control.PublicRequestDisconnection();
        // The parameter 0x1004 is recorded in decimal, as 4100.
        EXPECT_EQ(manager.mCalls, (std::vector<std::string>{"connect Input 1 Gain 4100", "disconnect"}));
    }
    EXPECT_EQ(manager.mCalls.back(), "deleted");

    // Without a manager the slots do nothing.
    cProbeControl control(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    cJVCCValueInterpreterQObject interpreter(0, &format, nullptr);
    interpreter.SetExternalControllerParams(&control, "Input 1 Gain", nullptr, 0x1004, 0,
                                            cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    // The touch asks for a link, but with a null manager there is nobody to answer, so the control
    // stays unconnected.
    control.BeginGesture(QPoint());
    EXPECT_FALSE(control.IsControlConnected());
}

TEST_F(ValueInterpreterTest, ControlWithValueShowsTheTextsAndTurnsActiveWhileLinked)
{
    const cPlainNumberFormat format(QStringLiteral("dB"));
    cJVCCValueInterpreterQObject interpreter(12, &format, nullptr);
    cProbeControl* const control = new cProbeControl(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    const sFontStyle style = cFontManager::Instance()->mStyle12White;
    // Takes over the control, which was made without a parent. Being on the stack and declared
    // last, it goes first, before the interpreter and before TearDown deletes the window it sits
    // in.
    cWidgetWithValue labelled(control, &interpreter, style, 4, ALIGN_BOTTOM, mWindow);
    cTwinTextWidget* const twin = labelled.GetTwinText();
    // Connecting asks for the current texts.
    EXPECT_EQ(twin->GetValueDisplay()->GetText(), QStringLiteral("12"));
    EXPECT_EQ(twin->GetUnitsDisplay()->GetText(), QStringLiteral("dB"));
    EXPECT_EQ(control->parentWidget(), &labelled);
    // Unlike the first texts, which were there right after construction, a later value is handled
    // through the event queue and needs the events run.
    interpreter.EmitInterpretedValue(40);
    RunEvents();
    EXPECT_EQ(twin->GetValueDisplay()->GetText(), QStringLiteral("40"));

    // Asked twice on purpose: a single change of the link must still give a single UpdateVisuals,
    // as counted below.
    twin->ConnectToExternalControlState(control);
    twin->ConnectToExternalControlState(control);
    QSignalSpy visuals(twin->GetValueDisplay(), &cTextDisplay::UpdateVisuals);
    control->ConnectedToExternalControl();
    EXPECT_TRUE(twin->GetValueDisplay()->IsActive());
    EXPECT_TRUE(twin->GetUnitsDisplay()->IsActive());
    EXPECT_EQ(visuals.count(), 1);
    control->DisconnectedFromExternalControl();
    EXPECT_FALSE(twin->GetUnitsDisplay()->IsActive());

    // The value below the control.
    control->setMinimumSize(40, 40);
    labelled.resize(labelled.sizeHint());
    labelled.layout()->activate();
    EXPECT_EQ(control->y(), 0);
    // The 4 is the spacing given to the constructor: a control 40 high puts the text at y 44.
    EXPECT_EQ(twin->y(), control->height() + 4);
}

class HoverTest : public cWidgetTest
{
protected:
    // The base class has to run first, as it makes the window that becomes the label's parent. The
    // label is deleted with that window in TearDown, while the format, a member of the fixture,
    // lives on until after that. The window's 400 by 300 is the area the placement cases count on.
    void SetUp() override
    {
        cWidgetTest::SetUp();
        const sFontStyle style = cFontManager::Instance()->mStyle12White;
        mHover = new cJVCCTextHover(style, style, &mFormat, mWindow);
        ShowWindow(QSize(400, 300));
        mHover->show();
        RunEvents();
    }

    const cPlainNumberFormat mFormat{QStringLiteral("Hz")};
    cJVCCTextHover* mHover = nullptr;
};

TEST_F(HoverTest, LabelStaysInsideItsArea)
{
    // Otherwise the size follows the text, and the expected places could not be given as numbers.
    mHover->setFixedSize(60, 30);
    struct sCase
    {
        int mX;
        int mY;
        bool mAbove;
        QPoint mPlace;
    };
    // The label is centred on x and has its top at y, or its bottom there when above: x 200 gives
    // 200 - 30 = 170, and y 150 above gives 150 - 30 = 120. Results below 0 become 0. At the far
    // edges the limits are 400 - 60 - 1 = 339 and 300 - 30 - 1 = 269.
    const sCase cases[] = {
        {5, 100, false, {0, 100}},      {200, 100, false, {170, 100}}, {399, 100, false, {339, 100}},
        {200, 10, true, {170, 0}},      {200, 299, false, {170, 269}}, {200, 150, true, {170, 120}},
    };
    for (const sCase& entry : cases)
    {
        mHover->SetLocationWithoutAnimation(entry.mX, entry.mY, entry.mAbove);
        EXPECT_EQ(mHover->pos(), entry.mPlace) << entry.mX << "," << entry.mY;
    }
}

TEST_F(HoverTest, ValuesShowOnlyWithVisualsAndFadeAfterTheShowTime)
{
    mHover->SetDurations(20, 100, 20);
    // Visuals off and the first update skipped: the text and size follow, the label stays hidden.
    mHover->SetCCValue(440, 200, 100, false, true);
    mHover->SetCCValue(441, 200, 100, false, true);
    RunEvents();
    EXPECT_EQ(mHover->GetValueDisplay()->GetText(), QStringLiteral("441"));
    EXPECT_GT(mHover->width(), 0);
    EXPECT_DOUBLE_EQ(mHover->GetOpacity(), 0.0);

    mHover->EnableVisuals(true);
    // Visuals are on now, so it is the last argument, false, that keeps the label hidden. The wait
    // gives a fade time to begin; read at once, the opacity would be 0 even if one had been
    // started.
    mHover->SetCCValue(442, 200, 100, false, false);
    RunEvents();
    QTest::qWait(40);
    EXPECT_DOUBLE_EQ(mHover->GetOpacity(), 0.0);

    mHover->SetCCValue(443, 200, 100, false, true);
    EXPECT_TRUE(WaitUntil([this] { return mHover->GetOpacity() == 1.0; }));
    // Faded two show times after the last value.
    EXPECT_TRUE(WaitUntil([this] { return mHover->GetOpacity() == 0.0; }));

    mHover->SetCCValue(444, 200, 100, false, true);
    EXPECT_TRUE(WaitUntil([this] { return mHover->GetOpacity() == 1.0; }));
    // Switching the visuals off also fades a label that is already showing. The wait has a limit
    // of its own, 200, in place of the default.
    mHover->EnableVisuals(false);
    EXPECT_TRUE(WaitUntil([this] { return mHover->GetOpacity() == 0.0; }, 200));
    // Back to the state of the beginning: the text follows the value, but even with the last
    // argument true nothing is shown.
    mHover->SetCCValue(445, 200, 100, false, true);
    RunEvents();
    QTest::qWait(40);
    EXPECT_EQ(mHover->GetValueDisplay()->GetText(), QStringLiteral("445"));
    EXPECT_DOUBLE_EQ(mHover->GetOpacity(), 0.0);
}
} // namespace
