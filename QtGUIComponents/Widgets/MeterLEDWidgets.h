#pragma once

// Meter-like LEDs fed through a meter display driver, with ballistics:
// a pulsing LED whose glow follows where the level lies in a range, and a
// multi-state LED whose state follows level thresholds. NewMeterValueLog runs
// on the syscall thread and only stores the level and frame (atomically);
// repaints are posted to the GUI thread. Image sets are the caller's and
// must outlive the widgets.
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QImage>
#include <QPixmap>

#include <memory>

// What both LEDs share: the level they show, which the syscall thread stores; whether they are
// connected, which chooses the off frame; and their size rules. Adds nothing to their meta objects.
class cLEDMeterWidgetBase : public cMeterWidgetBase
{
public:
    explicit cLEDMeterWidgetBase(QWidget* parent);

    bool UseDisplayValueNoBallistics() override { return false; }
    void SetConnected(bool connected) override;
    void IgnoreMeterSuppression(bool) override {}
    void SetDisplayStateToggle(bool) override {}
    void MakeRigid(int width, int height);
    int GetMeterLevelProperty() const { return mMeterLevel; }

    QSize minimumSizeHint() const override { return QSize(5, 5); }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    std::atomic<GAIN> mMeterLevel{0};
    std::atomic<bool> mDisconnected{true};
};

struct sPulsingLEDImages
{
    // Frame 0 is the off image, the last the lit image over it; between them the lit image fades in.
    sPulsingLEDImages(QImage offImage, QImage litImage, UWORD numberOfImages);
    sPulsingLEDImages(const sPulsingLEDImages& other);
    virtual ~sPulsingLEDImages() = default;

    std::unique_ptr<QPixmap[]> mPixmaps;
    UWORD mNumberOfImages;
};

class cPulsingLEDWidget : public cLEDMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty)
public:
    explicit cPulsingLEDWidget(QWidget* parent);

    virtual void Init(GAIN min, GAIN max, sPulsingLEDImages* images, bool rigid);
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void UpdateMeter(bool force);
    int GetImageIndex() const { return mImageIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChooseFrame(GAIN level, bool force);

    sPulsingLEDImages* mImages = nullptr;
    std::atomic<UWORD> mImageIndex{0};
    GAIN mMaxGain = 0;
    GAIN mMinGain = 0;
    double mGainPerImage = 0;
};

struct sMultiLEDImages
{
    explicit sMultiLEDImages(UBYTE numberOfStates);
    sMultiLEDImages(const sMultiLEDImages& other);
    virtual ~sMultiLEDImages() = default;

    void AddTransition(QImage image, GAIN threshold, UBYTE index);
    UBYTE GetLEDImageIndex(GAIN level) const;

    std::unique_ptr<QPixmap[]> mPixmaps;
    std::unique_ptr<GAIN[]> mThresholds;
    UBYTE mLastIndex;
};

class cMultiLEDWidget : public cLEDMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty)
public:
    explicit cMultiLEDWidget(QWidget* parent);

    virtual void Init(sMultiLEDImages* images, bool rigid);
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void UpdateMeter(bool force);
    int GetImageIndex() const { return mImageIndex; }

signals:
    void MeterIndexChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    sMultiLEDImages* mImages = nullptr;
    std::atomic<UBYTE> mImageIndex{0};
};
