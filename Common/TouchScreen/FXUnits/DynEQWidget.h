#pragma once

// The response graph of the four-band dynamic EQ: each band's curve at its static gain, its live
// gain change as a filled area, and a ring the user drags sideways to move the band's frequency,
// over a cached grid that is linear in the FX frequency code. Runs on the GUI thread; its meter
// object takes the bands' gain changes on the syscall thread and asks for a repaint, and is made and
// deleted under the message-poll lock. A Qt child of its panel, which feeds every band parameter
// through the setters and hears of drags through iDynEQFreqDriver.
#include "Common/TouchScreen/FXUnits/DynEQBand.h"

#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include "JVNet/Core/Types.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QPainter;
class QTouchEvent;
class cDynEQMeterNetObject;
class iDynEQFreqDriver;

class cDynEQWidget : public QWidget
{
    Q_OBJECT
public:
    enum eDynEQModes
    {
        DYNEQ_MODE_STANDARD = 0,
    };

    static constexpr QColor BAND_0_DRAGPOINT_COLOR{255, 0, 255, 255};
    static constexpr QColor BAND_1_DRAGPOINT_COLOR{16, 176, 177, 255};
    static constexpr QColor BAND_2_DRAGPOINT_COLOR{0, 0, 255, 255};
    static constexpr QColor BAND_3_DRAGPOINT_COLOR{255, 0, 0, 255};
    static constexpr QColor BAND_0_LINE_COLOR{130, 0, 130, 255};
    static constexpr QColor BAND_1_LINE_COLOR{13, 100, 100, 255};
    static constexpr QColor BAND_2_LINE_COLOR{0, 0, 130, 255};
    static constexpr QColor BAND_3_LINE_COLOR{130, 0, 0, 255};
    static constexpr QColor BAND_0_ALPHA_COLOR{255, 0, 255, 150};
    static constexpr QColor BAND_1_ALPHA_COLOR{16, 176, 177, 150};
    static constexpr QColor BAND_2_ALPHA_COLOR{0, 0, 255, 150};
    static constexpr QColor BAND_3_ALPHA_COLOR{255, 0, 0, 150};
    static constexpr QColor OUT_COLOUR{80, 80, 80, 255};
    static constexpr QColor OUT_COLOUR_ALPHA{140, 140, 140, 120};

    static constexpr UBYTE kNumberOfBands = 4;
    static constexpr UWORD kBandMinFreq = 15307;
    static constexpr UWORD kBandMaxFreq = 55921;
    static constexpr SWORD kBandMinGain = -3840;
    static constexpr SWORD kBandMaxGain = 3840;

    // name is the meter object's; lineData's arrays stay the caller's and must outlive the graph.
    cDynEQWidget(iDynEQFreqDriver* driver, const char* name, eDynEQModes mode, const sGraphStyleData* style,
                 const sGainFreqGraphLineDataWithLegend* lineData, QWidget* parent);
    ~cDynEQWidget() override;

    // A band number of 4 or more is traced and changes nothing.
    void SetAboveBelow(int band, bool above);
    void SetRatioG(int band, double ratioG);
    void SetThreshdBFS(int band, double threshold);
    void SetFreq(int band, UWORD freq);
    void SetEQTypeAndQ(int band, cDynEQBand::eDynEQBandType type, int q);
    void SetEQBandIn(int band, bool in);
    void SetBypass(bool bypass);
    void SelectBand(cDynEQBand* band);
    void RequestSPlaneCalculation(cDynEQBand* band, bool update);
    void RequestRepaint();

    double GetGraphPosFromFreq(UWORD freq) const;
    UWORD GetFreqFromGraphPos(double x) const;
    UWORD GetFreqFromGraphPos(const cDynEQBand* band) const;
    double GetGraphPosFromGain(double gain) const;
    double GetGainFromGraphPos(double y) const;

    void InitBasedOnNumberOfBands();
    void InitBasedOnSize();
    void CreateScale();
    void UpdateStaticGainCalculation(cDynEQBand* band);
    void UpdateSPlaneCalculation(cDynEQBand* band);
    void CalculateDynamics(cDynEQBand* band);
    void CalculateBand(cDynEQBand* band);
    void PaintBandCurve(cDynEQBand* band, QPainter& painter);
    void PaintBandDynamicCurve(cDynEQBand* band, QPainter& painter);
    void BeginGesture(QPoint point);
    void UpdateGesture(QPoint point);

    cDynEQBand* GetBand(int band) const;
    cDynEQBand* GetSelectedBand() const { return mpSelectedBand; }
    cDynEQMeterNetObject* GetMeterNetObject() const { return mpMeterNetObject; }
    bool IsBypassed() const { return mBypass; }
    bool IsScaleDirty() const { return mScaleDirty; }
    bool IsTouchTracking() const { return mTouchTracking; }
    double GetZeroGainY() const { return mZeroGainY; }
    int GetLabelAreaWidth() const { return mLabelAreaWidth; }
    eDynEQModes GetMode() const { return mMode; }
    // A graph narrower than 2 or lower than 1 pixel has no curves and takes no gesture.
    bool HasDrawingArea() const { return mWidth >= 2 && mHeight >= 1; }

public slots:
    void UpdateScale();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void ModeChanged() {}
    virtual bool touchEvent(QTouchEvent* event);

private:
    // Fills target with the band's response at gain dB.
    void CalculateCurve(const cDynEQBand* band, double gain, double* target) const;
    bool IsBandValid(int band, const char* what) const;

    iDynEQFreqDriver* const mpFreqDriver;
    const eDynEQModes mMode;
    sGraphStyleData mStyleData;
    const sGainFreqGraphLineDataWithLegend mLineData;
    cDynEQMeterNetObject* mpMeterNetObject = nullptr;
    UBYTE mNumberOfBands = kNumberOfBands;
    double mMinFreq = 20.0;
    double mMaxFreq = 20000.0;
    int mWidth = 0;
    int mHeight = 0;
    double mPixelsPerdB = 0.0;
    int mLabelAreaWidth = 0;
    double mZeroGainY = 0.0;
    std::unique_ptr<std::unique_ptr<cDynEQBand>[]> mpBands;
    cDynEQBand* mpSelectedBand = nullptr;
    std::unique_ptr<double[]> mpOmega;
    std::unique_ptr<double[]> mpOmegaSquared;
    std::unique_ptr<int[]> mpFillX;
    UWORD mNumberOfFillPoints = 0;
    UWORD mMinFreqUWORD = 0;
    UWORD mMaxFreqUWORD = 0;
    double mMinGain = -16.0;
    double mMaxGain = 16.0;
    QPixmap mScalePixmap;
    bool mScaleDirty = true;
    double mDragOffsetX = 0.0;
    bool mBypass = false;
    bool mTouchTracking = false;
    int mTrackedTouchId = -2;
};
