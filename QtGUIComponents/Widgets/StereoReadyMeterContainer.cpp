/*
 * Lays out two meters side by side in stereo, or the left one alone over the whole area in mono.
 * mStereo is the state behind this: SetStereo and Init change it, then have SetLayout place the
 * meters, as a resize also does. The other setters pass the same value to both meters, hidden or
 * not, so the right one is ready when stereo is switched on.
 */
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"

namespace
{
// 18 dB: the default meters' scale reads from the top of the headroom.
constexpr SWORD kScaleOffset = 4608;
} // namespace

cStereoReadyMeterContainer::cStereoReadyMeterContainer(QWidget* parent)
    : QWidget(parent), mLeftMeter(new cMeterWidget(this)), mRightMeter(new cMeterWidget(this))
{
    SetLayout();
}

cStereoReadyMeterContainer::~cStereoReadyMeterContainer()
{
    // Sent while both meters still exist, since QWidget's destructor deletes the children only
    // afterwards. Listeners can still let go of them here.
    emit AboutToBeDeleted();
}

void cStereoReadyMeterContainer::Init(GAIN min, GAIN max)
{
    mLeftMeter->Init(min, max, 0, nullptr, kScaleOffset);
    mRightMeter->Init(min, max, 0, nullptr, kScaleOffset);
    mRightMeter->SetStereoChannel(cMeterWidget::RIGHT);
    mLeftMeter->SetStereoChannel(cMeterWidget::MONO);
    // Set directly, because SetStereo(false) would return early on a container that is already
    // mono.
    mStereo = false;
    mRightMeter->hide();
    SetLayout();
}

void cStereoReadyMeterContainer::SetStereo(bool stereo)
{
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    mLeftMeter->SetStereoChannel(stereo ? cMeterWidget::LEFT : cMeterWidget::MONO);
    mRightMeter->setVisible(stereo);
    SetLayout();
}

void cStereoReadyMeterContainer::SetStepped(UBYTE count, const GAIN* thresholds)
{
    mLeftMeter->SetStepped(count, thresholds, cBasicMeterWidget::VERTICAL);
    mRightMeter->SetStepped(count, thresholds, cBasicMeterWidget::VERTICAL);
}

void cStereoReadyMeterContainer::DisableOverlay(bool disable)
{
    mLeftMeter->DisableOverlay(disable);
    mRightMeter->DisableOverlay(disable);
}

void cStereoReadyMeterContainer::ShowScaleNumbers(bool show)
{
    mLeftMeter->ShowScaleNumbers(show);
    mRightMeter->ShowScaleNumbers(show);
}

void cStereoReadyMeterContainer::SetEnabled(bool enabled)
{
    // Switches the display state of the meters; the container's own enabled state in Qt is not
    // changed.
    mLeftMeter->SetDisplayStateToggle(enabled);
    mRightMeter->SetDisplayStateToggle(enabled);
}

void cStereoReadyMeterContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
    SetLayout();
}

void cStereoReadyMeterContainer::SetLayout()
{
    const int w = width();
    const int h = height();
    if (!mStereo)
    {
        // The right meter keeps its old geometry while hidden; SetStereo lays both out again when
        // it returns.
        mLeftMeter->setGeometry(0, 0, w, h);
        return;
    }
    // An odd width gives both meters the middle column.
    const int half = w / 2;
    // At a width of 101 both meters are 51 wide, covering columns 0 to 50 and 50 to 100; at 100
    // they are 50 wide and do not overlap.
    const int meterWidth = w % 2 == 0 ? half : half + 1;
    mLeftMeter->setGeometry(0, 0, meterWidth, h);
    mRightMeter->setGeometry(half, 0, meterWidth, h);
}
