#pragma once

// The expander graph's transfer curve as a painter path: one point per pixel
// column from -72 dB in, output = input less the depth weighted by a smooth
// knee between the lower and the upper threshold. A source expander has no
// lower threshold of its own: the gate works it 16 dB below the upper one
// (never below -72 dB), and so does its curve. Made by the QML graph, which
// feeds it the thresholds and depth in dB; GUI thread.
#include <QPointF>
#include <QQuickItem>

class QPainterPathWrapper;
class QPainterPathWrapperBase;

class cExpanderGraphQmlBackend : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int numberOfPoints READ numberOfPoints WRITE setNumberOfPoints NOTIFY numberOfPointsChanged)
    Q_PROPERTY(float upperThreshold READ upperThreshold WRITE setUpperThreshold NOTIFY upperThresholdChanged)
    Q_PROPERTY(float lowerThreshold READ lowerThreshold WRITE setLowerThreshold NOTIFY lowerThresholdChanged)
    Q_PROPERTY(float depth READ depth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(bool sourceExpander READ sourceExpander WRITE setSourceExpander NOTIFY sourceExpanderChanged)
    // The lower threshold the curve is drawn with: the one given, or a source expander's own.
    Q_PROPERTY(float curveLowerThreshold READ curveLowerThreshold NOTIFY curveChanged)
    Q_PROPERTY(QPainterPathWrapperBase* yPixelCoords READ yPixelCoords CONSTANT)
public:
    static constexpr double MIN_DB = -72.0;
    static constexpr double MAX_DB = 20.0;
    static constexpr double DB_RANGE = MAX_DB - MIN_DB;
    static constexpr double MIN_DEPTH_DB = 0.0;
    static constexpr double MAX_DEPTH_DB = 60.0;
    // The gate's minimum threshold distance less half a dB, as the curve has always used it.
    static constexpr float kKneeMinimumDistance = 1.6714723110198975f;

    explicit cExpanderGraphQmlBackend(QQuickItem* parent = nullptr);

    int numberOfPoints() const { return mNumberOfPoints; }
    float upperThreshold() const { return mUpperThreshold; }
    float lowerThreshold() const { return mLowerThreshold; }
    float depth() const { return mDepth; }
    bool sourceExpander() const { return mSourceExpander; }
    float curveLowerThreshold() const;
    QPainterPathWrapperBase* yPixelCoords() const;

    // A source expander's lower threshold in dB for its upper one, as the gate works it.
    static float SourceExpanderLowerThreshold(float upper);
    // The output level in dB of an input level in dB.
    static double OutputLevel(float input, float lower, float upper, float depth);
    // The depth's weight at an input level: 1 below the lower threshold, 0 above the upper one.
    static double DepthWeight(float input, float lower, float upper);
    // Where the curve puts a level in (column) and a level out (row), in item pixels, and back:
    // the graph's handles sit and drag on the curve's own scale.
    Q_INVOKABLE QPointF pointAt(double levelIn, double levelOut) const;
    Q_INVOKABLE double levelInAt(double x) const;
    Q_INVOKABLE double levelOutAt(double y) const;

public slots:
    void setNumberOfPoints(int points);
    // Always signal and recompute, even for the value held.
    void setUpperThreshold(float dB);
    void setLowerThreshold(float dB);
    void setDepth(float dB);
    void setSourceExpander(bool sourceExpander);
    void updateLineCalculation();

signals:
    void numberOfPointsChanged(int points);
    void upperThresholdChanged();
    void lowerThresholdChanged();
    void depthChanged();
    void sourceExpanderChanged();
    void curveChanged();

private:
    int mNumberOfPoints = 20;
    float mUpperThreshold = 0.0f;
    float mLowerThreshold = 0.0f;
    float mDepth = 0.0f;
    bool mSourceExpander = false;
    QPainterPathWrapper* mPath;
};
