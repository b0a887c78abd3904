#pragma once

// The manual compressors' static transfer curve (output against input level)
// as a painter path for the compressor graph, one point per pixel column, with
// where the threshold and ratio handles sit. The graph spans +20 dB (top,
// right) to -72 dB (bottom, left). It holds no link to the engine: the QML
// graph binds the compressor's values to it. Made and owned by its QML item;
// GUI thread only, every change recomputes at once.
#include "StageBox/Core/Compressor.h"

#include <QPointF>
#include <QQuickItem>

class QPainterPathWrapper;
class QPainterPathWrapperBase;

class cCompQmlBackEnd : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int numberOfPoints READ numberOfPoints WRITE setNumberOfPoints NOTIFY numberOfPointsChanged)
    Q_PROPERTY(float makeUpGain READ makeUpGain WRITE setMakeUpGain NOTIFY makeUpGainChanged)
    Q_PROPERTY(float threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(int ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    Q_PROPERTY(bool softKnee READ softKnee WRITE setSoftKnee NOTIFY softKneeChanged)
    // The model's number: QML's meta-object system does not know the engine's enumeration, and
    // could neither take a literal for it nor read it back.
    Q_PROPERTY(int type READ TypeNumber WRITE SetTypeNumber NOTIFY typeChanged)
    Q_PROPERTY(QPainterPathWrapperBase* yPixelCoords READ yPixelCoords CONSTANT)
    Q_PROPERTY(double yPixelMakeupGain READ yPixelMakeupGain NOTIFY yPixelMakeupGainChanged)
    Q_PROPERTY(QPointF thresholdDragPoint READ thresholdDragPoint NOTIFY thresholdDragPointChanged)
    Q_PROPERTY(QPointF ratioDragPoint READ ratioDragPoint NOTIFY ratioDragPointChanged)
public:
    static constexpr double kTopDB = 20.0;
    static constexpr double kRangeDB = 92.0;
    static constexpr int kMaximumRatioIndex = 40;
    // The curve's counter is 16 bits wide.
    static constexpr int kMaximumNumberOfPoints = 65535;
    // The ratio handle sits on the curve's point n - 13 (element n - 12 counting the start point).
    static constexpr int kRatioPointFromEnd = 12;

    explicit cCompQmlBackEnd(QQuickItem* parent = nullptr);
    ~cCompQmlBackEnd() override;

    int numberOfPoints() const { return mNumberOfPoints; }
    float makeUpGain() const { return float(mMakeUpGain); }
    float threshold() const { return float(mThreshold); }
    int ratio() const { return mRatio; }
    bool softKnee() const { return mSoftKnee; }
    nCompressor::eCompressType type() const { return mType; }
    QPainterPathWrapperBase* yPixelCoords() const;
    double yPixelMakeupGain() const { return mYPixelMakeupGain; }
    QPointF thresholdDragPoint() const { return mThresholdDragPoint; }
    QPointF ratioDragPoint() const { return mRatioDragPoint; }

    // R of a ratio index; an index outside 0 to 40 is traced and reads 1:1.
    static double GetRatio(int index);
    // 1/R - 1, the exponent of the gain above the threshold.
    static double GetRatioCoeff(int index);
    // The models without a soft knee ignore the switch.
    static bool GetSoftKnee(nCompressor::eCompressType type, bool softKnee);
    static double GetThreshold(double threshold) { return threshold; }

    void UpdateAsNormalCompressorGraphLine(double ratioCoefficient, double thresholdTerm, bool softKnee);
    // The curve of the current values whatever the type.
    void UpdateAsCompressorGraphLine();
    // What a drag of the ratio handle to (x, y), in item pixels, asks for: the ratio index whose
    // curve, at the current threshold and knee, passes nearest that point in the column of x
    // (held to the curve's columns). Where no ratio reaches the point's column (left of the
    // knee) or the curve has no point, the current index.
    Q_INVOKABLE int ratioIndexAt(double x, double y) const;

public slots:
    void setMakeUpGain(float gain);
    void setThreshold(float threshold);
    // An index outside 0 to 40 is refused with a trace.
    void setRatio(int ratio);
    void setSoftKnee(bool softKnee);
    void setType(nCompressor::eCompressType type);
    void setYPixelMakeupGain();
    // Held to 0 to 65535 points.
    void setNumberOfPoints(int numberOfPoints);
    void updateLineCalculation();

signals:
    void numberOfPointsChanged(int numberOfPoints);
    void makeUpGainChanged();
    void thresholdChanged();
    void ratioChanged();
    void softKneeChanged();
    void typeChanged();
    void yPixelMakeupGainChanged();
    void thresholdDragPointChanged();
    void ratioDragPointChanged(QPointF ratioDragPoint);

private:
    static double ThresholdTerm(double threshold);
    // The curve's pixel row at column i of the current curve, for that ratio coefficient; false,
    // leaving row, where the knee is not reached there.
    bool RowAt(int i, double ratioCoefficient, double thresholdTerm, bool softKnee, double& row) const;
    int TypeNumber() const { return int(mType); }
    void SetTypeNumber(int type) { setType(nCompressor::eCompressType(type)); }

    QPainterPathWrapper* mPath;
    double mYPixelMakeupGain = 0.0;
    double mMakeUpGain = 0.0;
    double mThreshold = 0.0;
    int mRatio = 0;
    bool mSoftKnee = false;
    nCompressor::eCompressType mType = nCompressor::MANUAL_RMS;
    QPointF mThresholdDragPoint;
    int mNumberOfPoints = 20;
    QPointF mRatioDragPoint;
};
