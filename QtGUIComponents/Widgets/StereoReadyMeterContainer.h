#pragma once

// A left-or-mono bar meter and a right one that switch between one meter
// filling the container (mono) and two half-width meters (stereo). GUI thread.
#include "QtGUIComponents/Widgets/MeterWidget.h"

class cStereoReadyMeterContainer : public QWidget
{
    Q_OBJECT
public:
    explicit cStereoReadyMeterContainer(QWidget* parent);
    ~cStereoReadyMeterContainer() override;

    void Init(GAIN min, GAIN max);
    void SetStereo(bool stereo);
    bool IsStereo() const { return mStereo; }
    void SetStepped(UBYTE count, const GAIN* thresholds);
    void DisableOverlay(bool disable);
    void ShowScaleNumbers(bool show);
    void SetEnabled(bool enabled);
    void SignalDeletion() { emit AboutToBeDeleted(); }

    cMeterWidget* GetLeftMeter() const { return mLeftMeter; }
    cMeterWidget* GetRightMeter() const { return mRightMeter; }

signals:
    void AboutToBeDeleted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetLayout();

    cMeterWidget* mLeftMeter;
    cMeterWidget* mRightMeter;
    bool mStereo = false;
};
