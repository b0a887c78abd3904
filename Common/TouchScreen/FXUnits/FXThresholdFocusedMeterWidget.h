#pragma once

// The small meter in a dynamics band's threshold box: how far the band's level runs above or below
// the threshold, over a fixed window of level minus threshold, lit from the bottom. The meter
// driver feeds levels on the thread that delivers meter messages; the threshold comes on the GUI
// thread, where painting and resizing run. What both threads touch is atomic, and repaints reach
// the GUI thread through UpdateThisRect -> UpdateRect. A Qt child of its threshold box.
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QPixmap>
#include <QRect>

#include <atomic>

class cFXThresholdFocusedMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int ThresholdLevel READ GetThresholdLevelProperty DESIGNABLE true SCRIPTABLE true STORED true)
public:
    static constexpr SWORD kThresholdOffset = 4608;

    // minimum and maximum: the window of level minus threshold, the offset included.
    cFXThresholdFocusedMeterWidget(short minimum, short maximum, QWidget* parent);
    ~cFXThresholdFocusedMeterWidget() override;

    // value on the threshold's scale, kept as it is.
    void SetThreshold(short value);
    SWORD GetThreshold() const { return mThresholdLevel.load(); }
    void SetScale();
    int GetMeterLevelProperty() const { return mMeterLevel.load(); }
    int GetThresholdLevelProperty() const { return mThresholdLevel.load(); }
    int GetLitHeight() const { return mLitHeight.load(); }
    bool IsDisconnected() const { return mDisconnected.load(); }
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

    std::atomic<SWORD> mThresholdLevel{0};
    std::atomic<SWORD> mMeterLevel{0};
    std::atomic<int> mLitHeight{0};
    std::atomic<float> mPixelsPerUnit{0.0f};
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    const SWORD mMaximum;
    const SWORD mMinimum;
    std::atomic<bool> mDisconnected{true};
    const bool mNoBallistics = false;
    std::atomic<int> mWidth{0};
    std::atomic<int> mHeight{0};
};
