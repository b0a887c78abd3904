#pragma once

// A needle meter drawn as a flip-book: pre-drawn frames, one per needle
// position, picked by a table of level thresholds. Fed like a bar meter
// through a meter display driver (with ballistics). NewMeterValueLog runs on
// the syscall thread and only stores the level and frame (atomically);
// frames load and paint on the GUI thread. The image set and its lookup are
// the caller's and must outlive the widget.
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QPixmap>
#include <QRect>
#include <QString>

#include <memory>

class cVUMeterLookup
{
public:
    // thresholds: ascending, lastIndex + 1 of them.
    cVUMeterLookup(const GAIN* thresholds, UBYTE lastIndex) : mThresholds(thresholds), mLastIndex(lastIndex) {}

    UBYTE GetMeterIndex(GAIN level) const;
    GAIN GetThreshold(int index) const { return mThresholds[index]; }
    UBYTE GetLastIndex() const { return mLastIndex; }

private:
    const GAIN* mThresholds;
    UBYTE mLastIndex;
};

struct sVUMeterImages
{
    // Frames loaded by name when first needed.
    sVUMeterImages(int count, cVUMeterLookup* lookup, QString* names);
    // Frames rendered from a background, a needle turned about a pivot, and an overlay.
    sVUMeterImages(int count, cVUMeterLookup* lookup, QPixmap* background, QPixmap* needle, QPixmap* overlay,
                   double startAngle, double endAngle, double angleStep, float pivotX, float pivotY, int needleX,
                   int needleY, int needleTrim, QRect clip);
    sVUMeterImages(const sVUMeterImages& other);
    virtual ~sVUMeterImages() = default;

    // Frame i as prefix_<i + 1>.png (reverse: numbered from the count down). False when any failed.
    bool SaveAll(QString pathPrefix, bool reverse);
    static bool SaveBackground(QString pathPrefix, QPixmap* background, QPixmap* overlay);
    // Loads a named frame not yet loaded. GUI thread.
    const QPixmap& Frame(int index);

    std::unique_ptr<QPixmap[]> mPixmaps;
    std::unique_ptr<QString[]> mImageNames;
    UWORD mNumberOfImages;
    cVUMeterLookup* mLookup;
};

class cVUMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevelProperty)
public:
    // Fixed width: a type the widget does not know may still arrive, and is traced.
    enum eVUType : int
    {
        VU_OFFSET = 0,
        VU_PLAIN = 1,
        VU_SEGMENTED = 2,
    };

    explicit cVUMeterWidget(QWidget* parent);

    virtual void Init(sVUMeterImages* images, bool rigid, SWORD levelOffset);
    void MakeRigid(int width, int height);
    void SetType(eVUType type);
    void UpdateMeter(bool force);
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetConnected(bool connected) override;
    bool UseDisplayValueNoBallistics() override { return false; }
    void IgnoreMeterSuppression(bool) override {}
    void SetDisplayStateToggle(bool) override {}
    int GetMeterLevelProperty() const { return mMeterLevel; }
    int GetImageIndex() const { return mImageIndex; }

    // The segment table of the segmented type, before its scaling by 5.
    static int SegmentLevel(GAIN level);

    QSize minimumSizeHint() const override { return QSize(5, 5); }
    QSize sizeHint() const override { return minimumSizeHint(); }

public slots:
    void PositionChanged(float position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    sVUMeterImages* mImages = nullptr;
    std::atomic<UWORD> mImageIndex{0};
    std::atomic<GAIN> mMeterLevel{0};
    std::atomic<int> mType{VU_OFFSET};
    SWORD mLevelOffset = 0;
    std::atomic<bool> mDisconnected{true};
};
