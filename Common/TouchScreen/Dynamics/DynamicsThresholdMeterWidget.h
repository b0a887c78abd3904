#pragma once

// The small bar meter beside each band of the dynamics unit's control form: the band's level lit
// up from the bottom of a three-colour face, and its threshold as a white, black-edged marker with
// a gap in the middle. The level comes through a meter driver wrapper on the syscall thread, which
// stores the level and lit height and reads the geometry atomically and asks for a repaint of the
// changed rows only, queued to the GUI thread; the threshold, connection, resizing and painting
// are the GUI thread's. A Qt child of its band panel.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QPixmap>
#include <QRect>

#include <atomic>

class cDynamicsThresholdMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty)
    Q_PROPERTY(int ThresholdLevel READ GetThresholdLevelProperty)
public:
    // Thresholds sit 18 dB above the meter's scale.
    static constexpr SWORD kThresholdOffset = 4608;
    static constexpr int kWidth = 15;
    static constexpr int kHeight = 73;

    // minimum and maximum: the levels at the bottom and top edges; they must differ.
    cDynamicsThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent);
    ~cDynamicsThresholdMeterWidget() override;

    void SetConnected(bool connected) override;
    void IgnoreMeterSuppression(bool) override {}
    // Syscall thread.
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    bool UseDisplayValueNoBallistics() override { return mNoBallistics; }
    void SetDisplayStateToggle(bool) override {}

    // In 1/256 dB of the threshold's own scale.
    void SetThreshold(SWORD threshold);
    void SetScale();

    int GetMeterLevelProperty() const { return mMeterLevel.load(); }
    int GetThresholdLevelProperty() const { return mThresholdLevel; }
    // What SetThreshold was last given, in 1/256 dB.
    SWORD GetDynamicsThreshold() const { return SWORD(mThresholdLevel + kThresholdOffset); }
    int GetLitHeight() const { return mLitHeight.load(); }
    float GetPixelsPerUnit() const { return mPixelsPerUnit.load(); }
    int GetMarkerLeft() const { return mMarkerLeft; }
    int GetMarkerRight() const { return mMarkerRight; }
    int GetThresholdPixelY() const { return mThresholdPixelY; }
    bool IsDisconnected() const { return mDisconnected; }
    // Repaint requests made so far; for tests.
    unsigned GetRepaintRequests() const { return mRepaintRequests.load(); }

signals:
    void UpdateThisRect(QRect DirtyRect);

public slots:
    void UpdateRect(QRect DirtyRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ComputeGeometry();
    void GetPixmapsFromGraphicsFactory();
    static void AddBorder(QPixmap& pixmap);
    // Any thread.
    void UpdateMeter();
    void CallUpdateRect(QRect rect);

    SWORD mThresholdLevel = 0;
    std::atomic<SWORD> mMeterLevel{0};
    std::atomic<int> mLitHeight{0};
    std::atomic<float> mPixelsPerUnit{0.0f};
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    const SWORD mMaximum;
    const SWORD mMinimum;
    int mMarkerLeft = 0;
    int mMarkerRight = 0;
    int mThresholdPixelY = 0;
    bool mDisconnected = true;
    const bool mNoBallistics = false;
    // The size the syscall thread works from, copied on the GUI thread at each resize.
    std::atomic<int> mMeterWidth{0};
    std::atomic<int> mMeterHeight{0};
    std::atomic<unsigned> mRepaintRequests{0};
};
