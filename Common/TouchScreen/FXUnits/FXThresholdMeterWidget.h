#pragma once

// The tall meter beside a dynamics band: the band's input level over the meter's whole range, lit
// from the bottom, and a pointer from either side at the band's threshold, inside a three-ring
// border. The meter driver feeds levels on the thread that delivers meter messages; the panel sets
// the threshold on the GUI thread, where painting and resizing run too. What both threads touch
// (levels, lit rows, threshold row, geometry, the connected flag) is atomic, and every repaint
// reaches the GUI thread through UpdateThisRect -> UpdateRect, queued when asked from elsewhere.
// A Qt child of its panel.
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QPixmap>
#include <QRect>

#include <atomic>

class QPainter;

class cFXThresholdMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int ThresholdLevel READ GetThresholdLevelProperty DESIGNABLE true SCRIPTABLE true STORED true)
public:
    // A threshold stands this far above the meter level that equals it: 18 dB in 1/256 dB.
    static constexpr SWORD kThresholdOffset = 4608;
    static constexpr UBYTE BORDER_WIDTH = 3;
    static constexpr UBYTE THRESHOLD_POINTER_GAP = 2;
    static constexpr UBYTE THRESHOLD_POINTER_ECESS = 4;

    cFXThresholdMeterWidget(short minimum, short maximum, QWidget* parent);
    ~cFXThresholdMeterWidget() override;

    // value on the threshold's scale; the pointer moves to value - 4608 on the meter's.
    void SetThreshold(short value);
    // What SetThreshold last gave (the threshold's scale).
    SWORD GetThreshold() const { return SWORD(GetThresholdLevelProperty() + kThresholdOffset); }
    void SetScale();
    int GetMeterLevelProperty() const { return mMeterLevel.load(); }
    int GetThresholdLevelProperty() const { return mThresholdLevel.load(); }
    int GetLitHeight() const { return mLitHeight.load(); }
    int GetThresholdPixel() const { return mThresholdPixel.load(); }
    int GetPointerLeft() const { return mPointerLeft.load(); }
    int GetPointerRight() const { return mPointerRight.load(); }
    bool IsDisconnected() const { return mDisconnected.load(); }
    float GetPixelsPerUnit() const { return mPixelsPerUnit.load(); }
    // The graphics factory's style of both pictures, before "ACTIVE" or "INACTIVE".
    QString PictureStyle() const;

    void SetConnected(bool connected) override;
    void IgnoreMeterSuppression(bool) override {}
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    bool UseDisplayValueNoBallistics() override { return mNoBallistics; }
    void UpdateMeter();
    void GetPixmapsFromGraphicsFactory();
    void CallUpdateRect(QRect rectangle);

signals:
    void UpdateThisRect(QRect DirtyRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void UpdateRect(QRect DirtyRect);

private:
    void ComputeScale();
    int PixelOfThreshold(int threshold) const;
    void AddBorder(QPixmap& pixmap) const;
    void DrawPointer(QPainter& painter) const;

    std::atomic<SWORD> mThresholdLevel{0};
    std::atomic<SWORD> mMeterLevel{0};
    std::atomic<int> mLitHeight{0};
    std::atomic<float> mPixelsPerUnit{0.0f};
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    const SWORD mMaximum;
    const SWORD mMinimum;
    std::atomic<int> mPointerLeft{0};
    std::atomic<int> mPointerRight{0};
    std::atomic<int> mThresholdPixel{0};
    std::atomic<bool> mDisconnected{true};
    const bool mNoBallistics = false;
    // The size the message thread reads, as the GUI thread last laid it out.
    std::atomic<int> mWidth{0};
    std::atomic<int> mHeight{0};
};
