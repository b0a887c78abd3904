#pragma once

// The bar meter: a background or scale pixmap with one bar inset by a
// border, lit to a level and a peak within a range, continuous or in steps.
// The pixmaps come from a caller's image set or from the graphics factory by
// meter style. NewMeterValueLog runs on the syscall thread: it stores the
// levels atomically and works out pixel counts from the scale, which the GUI
// thread publishes atomically; drawing is posted to the GUI thread.
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QImage>

struct sMeterWidgetImages
{
    QImage mInactiveImage;
    QImage mActiveImage;
    // Either may be null: the normal image is used then.
    QImage mGreyedInactiveImage;
    QImage mGreyedActiveImage;
};

class cMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty)
public:
    enum eStereoChannel
    {
        LEFT = 0,
        RIGHT = 1,
        MONO = 2,
    };
    typedef int eMeterStyle;

    explicit cMeterWidget(QWidget* parent);

    virtual void Init(GAIN min, GAIN max, eMeterStyle style, sMeterWidgetImages* images, SWORD scaleOffset);
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetDisplayStateToggle(bool active) override;
    bool UseDisplayValueNoBallistics() override;
    void SetName(const char* name) override;
    void SetConnected(bool connected) override;
    void IgnoreMeterSuppression(bool ignore) override { mBasicMeter->IgnoreMeterSuppression(ignore); }

    void SetMinAndMaxGain(GAIN min, GAIN max);
    void SetStereoChannel(eStereoChannel channel);
    void SetStepped(UBYTE count, const GAIN* thresholds, cBasicMeterWidget::eAlignment alignment);
    void SetAlignment(cBasicMeterWidget::eAlignment alignment);
    void DisableOverlay(bool disable);
    void ShowScaleNumbers(bool show);
    void SetStyleName(const QString& name) { mStyleName = name; }
    int GetMeterLevelProperty() const { return mMeterLevel; }

    cBasicMeterWidget* GetBasicMeter() const { return mBasicMeter; }
    int GetBorder() const { return mBorder; }
    bool IsOverlayOn() const { return mOverlay; }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    // The factory style name for a style and channel, and whether the stereo painters draw it.
    static QString FactoryStyle(eMeterStyle style, eStereoChannel channel, bool active);
    static bool UsesStereoPainters(eMeterStyle style, eStereoChannel channel);

signals:
    void RequestPixmapUpdate();

public slots:
    virtual void UpdatePixmaps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pictures are made again, then RequestPixmapUpdate is emitted.
    void AskForPixmaps();
    void SetScale();
    void UpdateMeter();
    int LevelToPixels(GAIN value) const;
    int SteppedPixels(GAIN level) const;
    void CreatePixmapsFromImages();
    void GetPixmapsFromGraphicsFactory();
    static QPixmap CreateScaledPixmap(const QImage& image, QSize size);

    cBasicMeterWidget* mBasicMeter;
    int mBorder = 0;
    std::atomic<bool> mStepped{false};
    std::atomic<UBYTE> mNumberOfSteps{12};
    std::atomic<const GAIN*> mStepThresholds{nullptr};
    std::atomic<float> mPixelsPerStep{0};
    eStereoChannel mStereoChannel = MONO;
    std::atomic<GAIN> mMeterLevel{-32767};
    std::atomic<GAIN> mPeakLevel{-32767};
    SWORD mScaleOffset = 0;
    std::atomic<float> mPixelsPerUnit{0};
    sMeterWidgetImages* mImages = nullptr;
    eMeterStyle mStyle = 0;
    bool mOverlay = true;
    bool mLineScale = true;
    std::atomic<bool> mDisplayActive{true};
    QPixmap mScalePixmap;
    std::atomic<int> mMaxPixels{0};
    std::atomic<GAIN> mMaxGain{0};
    std::atomic<GAIN> mMinGain{0};
    QString mStyleName;
};
