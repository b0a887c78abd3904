#pragma once

// A scrolling gain-reduction histogram for QML: the recent values of a gate's
// or compressor's meter as the y positions of a path, newest at the right
// edge, one step of width / capacity between two values. The histogram
// manager connects it to the selected channel's driver and hands it that
// driver; values arrive from the driver on the GUI thread. The driver is held
// through a guarded pointer, so one the manager deletes reads as none. The
// path is rebuilt lazily, when QML's path element reads it. Owned by the form
// back end that makes it; GUI thread only.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/qml/QPainterPathWrapperParent.h"
#include "TouchScreen/Core/HistogramDriver.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <vector>

class cLazyQPainterPathWrapper;

class cHistogramBackend : public QObject, public QPainterPathWrapperParent
{
    Q_OBJECT
    Q_PROPERTY(int min READ GetMin CONSTANT)
    Q_PROPERTY(int max READ GetMax CONSTANT)
    Q_PROPERTY(double width READ GetWidth WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ GetHeight WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(bool visible READ IsVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(cLazyQPainterPathWrapper* path READ GetPath CONSTANT)
public:
    static constexpr UWORD kDefaultCapacity = 500;

    // min is drawn at the bottom edge, max at the top; equal ones are traced and draw every
    // value at the bottom.
    cHistogramBackend(short min, short max, QObject* parent);
    ~cHistogramBackend() override;

    int GetMin() const { return mMin; }
    int GetMax() const { return mMax; }
    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    bool IsVisible() const { return mVisible; }
    cLazyQPainterPathWrapper* GetPath() const { return mPath; }
    cHistogramDriver* GetSource() const { return mSource.data(); }
    UWORD GetCapacity() const { return mCapacity; }
    // The y positions held, oldest first.
    const std::deque<double>& GetHistory() const { return mHistory; }

    void setVisible(bool visible);
    void SetSource(cHistogramDriver* source);
    // The values from the oldest to the newest; the last capacity of them are kept.
    void SetHistory(const std::vector<SWORD>& values);
    QPainterPath GetPainterPath() override;
    void Update();
    void SetXAdjuster();
    void SetCacheSize(unsigned short size);

    // Where a value is drawn: max at 0, min at the height.
    double YPosition(GAIN value) const;

public slots:
    void NewMeterValueLog(GAIN NewMeterValue);
    void setWidth(double width);
    void setHeight(double height);

signals:
    void widthChanged(double Width);
    void heightChanged(double Height);
    void visibleChanged();

private:
    void Append(double y);
    void MarkDirty();

    // At most mCapacity y positions; a full history drops its oldest.
    std::deque<double> mHistory;
    UWORD mCapacity = kDefaultCapacity;
    double mXStep = 0.25;
    cLazyQPainterPathWrapper* mPath;
    double mYScale = 0.0;
    const SWORD mMin;
    const SWORD mMax;
    double mWidth = 0.0;
    double mHeight = 0.0;
    bool mVisible = false;
    QPointer<cHistogramDriver> mSource;
};
