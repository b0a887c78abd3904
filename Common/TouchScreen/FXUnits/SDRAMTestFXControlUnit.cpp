/*
 * Runs the panel of a memory test and turns the levels of its meters into a pass or fail banner.
 * Four LEDs, a state and a result for each of two contexts, follow FX output meters, and each
 * level selects one of their pictures. The constructor builds everything beneath a loading cover
 * and starts a one-shot timer; when it fires, the cover goes and the state LEDs and start switch
 * appear. Picture changes and the first level of each LED are queued to ResultChanged on the
 * panel's thread, which gives a verdict only once the cover is gone and both result LEDs have had
 * a level.
 */
#include "Common/TouchScreen/FXUnits/SDRAMTestFXControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QTimer>

#include <atomic>

namespace
{
using nFXPanelSupport::Place;
typedef cSDRAMTestFXControlUnit tPanel;

// A message LED that remembers it has had a level, and tells its panel the first time, as the
// first level may leave it on the picture it started with. NewMeterValueLog runs on the message
// thread; the panel hears of it queued.
class cHeardMultiLEDWidget : public cMultiLEDWidget
{
public:
    cHeardMultiLEDWidget(tPanel* panel) : cMultiLEDWidget(panel), mPanel(panel) {}
    void NewMeterValueLog(GAIN level, GAIN peak) override
    {
        // The base class takes the level first, so the picture index is up to date before the
        // panel is told to read it.
        cMultiLEDWidget::NewMeterValueLog(level, peak);
        // The exchange returns the old value, so only the first level finds false and the call is
        // posted once, however many levels follow.
        if (!mHeard.exchange(true))
        {
            // The slot is looked up by its name at run time, so renaming ResultChanged means
            // changing this string too; the compiler will not notice.
            QMetaObject::invokeMethod(mPanel, "ResultChanged", Qt::QueuedConnection);
        }
    }
    bool Heard() const { return mHeard.load(); }

private:
    tPanel* const mPanel;
    std::atomic<bool> mHeard{false};
};

struct sLEDRow
{
    bool mResult;
    UBYTE mContext;
    eMeterType mType;
    int mX, mY;
};
// The row number is also the index into mLEDs, so the rows must keep the order of the eLED values.
// Rows alternate state and result while the meters hold both states first: the second row, the
// result of context 0, therefore reads output 1 + 2.
constexpr sLEDRow kLEDRows[tPanel::NUMBER_OF_LEDS] = {
    {false, 0, eMeterType(METER_FX_UNIT_OUTPUT_1 + 0), 279, 88},
    {true, 0, eMeterType(METER_FX_UNIT_OUTPUT_1 + 2), 279, 183},
    {false, 1, eMeterType(METER_FX_UNIT_OUTPUT_1 + 1), 529, 88},
    {true, 1, eMeterType(METER_FX_UNIT_OUTPUT_1 + 3), 529, 183},
};

const sFontStyle& TextStyle()
{
    // Chosen at the first call and kept from then on. If the font manager does not exist at that
    // moment, the default style stays even when one is made later.
    static const sFontStyle style =
        cProjectFontManager::HasInstance() ? cProjectFontManager::Instance()->GetFontStyle(0) : sFontStyle();
    return style;
}

// The label is a child of the cover, so its rectangle starts at 0, 0 and it is shown, hidden and
// deleted together with the cover.
cColouredWidget* Cover(QWidget* parent, QColor colour, const QString& text, QRect rect)
{
    auto* const cover = new cColouredWidget(parent, colour);
    cover->setGeometry(rect);
    auto* const label = new cTextDisplay(text, TextStyle(), cover);
    label->SetAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, rect.width(), rect.height());
    return cover;
}
} // namespace

cSDRAMTestFXControlUnit::cSDRAMTestFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_SDRAM_TEST)
{
    cFXImages& images = cFXImages::Current();
    CreateBackgroundPixmap(images.GetSDRAMTestFXUnitBackground());
    for (int k = 0; k < NUMBER_OF_LEDS; ++k)
    {
        // Every entry must be of this class, because HasResultLevel casts to it without a check.
        auto* const led = new cHeardMultiLEDWidget(this);
        led->setFixedSize(148, 57);
        led->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        mLEDs[size_t(k)] = led;
    }
    for (int k = 0; k < NUMBER_OF_LEDS; ++k)
    {
        const sLEDRow& row = kLEDRows[k];
        mLEDs[size_t(k)]->Init(row.mResult ? images.GetSDRAMTestResultMeterImages()
                                           : images.GetSDRAMTestStateMeterImages(),
                               false);
        // Slots are counted from 1 in the meter names, so unit number 0 gives "FXUnit 1"; 0 stands
        // for having no unit.
        const int slot = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
        const QByteArray name = QByteArray(GetUnitName()) + " FXUnit " + QByteArray::number(slot) +
                                (row.mResult ? " Result Meter Con " : " State Meter Con ") +
                                QByteArray::number(row.mContext);
        if (cMeterWidgetDriverWrapper* const driver =
                nFXPanelSupport::LinkMeter(this, mLEDs[size_t(k)], name, row.mType, 0x7FFF, -384))
        {
            // The pictures follow their level at once both ways.
            driver->SetAttackAndDecayStep(0x7FFF, -32767);
        }
    }
    for (int k = 0; k < NUMBER_OF_LEDS; ++k)
    {
        Place(mLEDs[size_t(k)], kLEDRows[k].mX, kLEDRows[k].mY, 148, 57);
    }
    mStart = new cUserControlSwitch(images.GetBucketBrigadeSquareSwitch(), GetFlags(), this);
    Place(mStart, 499, 257, 60, 35);
    nFXPanelSupport::BindSwitch(this, TEST_START_PARAM, mStart);
    for (int n = 1; n <= kDebugMeters; ++n)
    {
        auto* const meter = new cMeterWidget(this);
        meter->Init(-12288, 0, 1, nullptr, 4608);
        meter->DisableOverlay(true);
        nFXPanelSupport::LinkMeter(this, meter,
                                   nFXPanelSupport::SlotName(this, "Output Debug Meter") + ' ' + QByteArray::number(n),
                                   eMeterType(METER_FX_UNIT_OUTPUT_1 + n - 1), 0x7FFF, -384);
        mDebugMeters[size_t(n - 1)] = meter;
    }
    for (int n = 1; n <= kDebugMeters; ++n)
    {
        // The meters form a column with a pitch of 48: the first at 2, the second at 50.
        Place(mDebugMeters[size_t(n - 1)], 1073, 2 + 48 * (n - 1), METER_WIDTH, METER_HEIGHT);
    }
    mLayoutTimer = new QTimer(this);
    mLayoutTimer->setInterval(kLoadingMs);
    mLayoutTimer->setSingleShot(true);
    // Being queued, the start waits for the event loop, so the loading time begins after the
    // constructor has returned and does not include the time spent building the panel.
    connect(this, &cSDRAMTestFXControlUnit::StartLayoutTimer, mLayoutTimer, qOverload<>(&QTimer::start),
            Qt::QueuedConnection);
    connect(mLayoutTimer, &QTimer::timeout, this, &cSDRAMTestFXControlUnit::LayoutTimerFired);
    // The timer brings back the two state LEDs only; the result LEDs stay hidden until
    // ResultChanged reaches a verdict.
    for (cMultiLEDWidget* const led : mLEDs)
    {
        led->hide();
    }
    mStart->hide();
    const int w = width();
    const int h = height();
    // The covers are made after the LEDs and the switch and so lie above them. This one leaves the
    // rightmost 80 pixels of the panel free.
    mCover = Cover(this, QColor(0, 0, 0), QStringLiteral("Test Loading"), QRect(0, 0, w - 80, h));
    // A QRect made from two points includes both corners, hence the - 1. With a height of 300 the
    // banner runs from 205 to 299 and is 95 high.
    const QRect verdict(QPoint(0, h / 2 + 55), QPoint(w - 1, h - 1));
    mPass = Cover(this, QColor(75, 200, 75), QStringLiteral("Passed"), verdict);
    mPass->hide();
    mFail = Cover(this, QColor(186, 49, 59), QStringLiteral("FAILED"), verdict);
    mFail->hide();
    for (cMultiLEDWidget* const led : mLEDs)
    {
        connect(led, &cMultiLEDWidget::MeterIndexChanged, this, &cSDRAMTestFXControlUnit::ResultChanged,
                Qt::QueuedConnection);
    }
    emit StartLayoutTimer();
}

cSDRAMTestFXControlUnit::~cSDRAMTestFXControlUnit() = default;

// The downcast is valid only because the constructor fills mLEDs with cHeardMultiLEDWidget objects
// and nothing else.
bool cSDRAMTestFXControlUnit::HasResultLevel(eLED led) const
{
    const auto* const heard = static_cast<const cHeardMultiLEDWidget*>(mLEDs[size_t(led)]);
    return heard != nullptr && heard->Heard();
}

// The cover has to be hidden before the last call, which would otherwise return at once. That call
// picks up results that arrived during loading, when ResultChanged ignored them.
void cSDRAMTestFXControlUnit::LayoutTimerFired()
{
    mCover->hide();
    mLEDs[STATE_0]->show();
    mLEDs[STATE_1]->show();
    mStart->show();
    ResultChanged();
}

void cSDRAMTestFXControlUnit::ResultChanged()
{
    // isHidden tells whether the cover itself was hidden. isVisible would also be false while the
    // whole panel is off screen and could let a verdict through during loading.
    if (!mCover->isHidden())
    {
        return;
    }
    // A result LED that has had no level yet shows its first picture, "Failed", by default only:
    // no verdict until both have spoken.
    if (!HasResultLevel(RESULT_0) || !HasResultLevel(RESULT_1))
    {
        return;
    }
    const int result0 = mLEDs[RESULT_0]->GetImageIndex();
    const int result1 = mLEDs[RESULT_1]->GetImageIndex();
    // One failed result is enough, without waiting for either state LED to reach its finished
    // picture.
    if (result0 == kFailed || result1 == kFailed)
    {
        mPass->hide();
        mFail->show();
        mLEDs[RESULT_0]->show();
        mLEDs[RESULT_1]->show();
        return;
    }
    // A pass needs all four LEDs to agree: with both results passed but one context not yet
    // finished, nothing changes and the next picture change tests again.
    if (mLEDs[STATE_0]->GetImageIndex() == kFinished && mLEDs[STATE_1]->GetImageIndex() == kFinished &&
        result0 == kPassed && result1 == kPassed)
    {
        mPass->show();
        mLEDs[RESULT_0]->show();
        mLEDs[RESULT_1]->show();
    }
}
