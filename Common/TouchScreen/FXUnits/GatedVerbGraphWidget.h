#pragma once

// The gated reverb's envelope: pre-delay along the base line, attack up to the top, hold, release
// back down, on a 0 to 600 ms scale, with a MAX warning when attack, hold and release reach 500 ms
// together. It follows the four time parameters through drivers of its own on hidden value
// widgets; a changed value repaints through cDrawingUtility::Update. Drawn on a 355 x 95 reference
// grid stretched to the widget. GUI thread; the panel and the unit are not owned and outlive it.
#include "QtGUIComponents/ControlData.h"

#include "JVNet/Core/Types.h"

#include <QWidget>

#include <array>

class cGatedVerbControlUnit;
class cFXUnit;
class cUserControlDriverWrapper;
class cValueWidget;

class cGatedVerbGraphWidget : public QWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kReferenceWidth = 355;
    static constexpr int kReferenceHeight = 95;
    // Attack, hold and release together from this many ms show the warning.
    static constexpr int kWarningMs = 500;
    enum eTime : int
    {
        PRE_DELAY,
        ATTACK,
        HOLD,
        RELEASE,
        NUMBER_OF_TIMES
    };
    // The parameter slot of each time.
    static constexpr UWORD kParameters[NUMBER_OF_TIMES] = {0, 2, 3, 4};

    cGatedVerbGraphWidget(cGatedVerbControlUnit* panel, cFXUnit* fxUnit);
    ~cGatedVerbGraphWidget() override;

    void SetSizeProperties();
    int GetRelativeX(int x) const;
    int GetRelativeY(int y) const;
    void CreateControls();

    // The four times' current words, in eTime order.
    std::array<UWORD, NUMBER_OF_TIMES> CurrentValues() const;
    // The envelope's corners x0, end of pre-delay, xA, xB, xC, xD for these words.
    std::array<int, 6> Corners(const std::array<UWORD, NUMBER_OF_TIMES>& values) const;
    static bool ShowsWarning(const std::array<UWORD, NUMBER_OF_TIMES>& values);
    // The layout values: x0, x1, yB, tick bottom, yL.
    int GetLeftEdge() const { return mLeft; }
    int GetRightEdge() const { return mRight; }
    int GetBaseLine() const { return mBaseLine; }
    int GetTickBottom() const { return mTickBottom; }
    int GetLabelBaseLine() const { return mLabelBaseLine; }
    cUserControlDriverWrapper* GetDriver(eTime time) const { return mDrivers[size_t(time)]; }

public slots:
    void Update();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // [v s], halves away from zero.
    static int Scaled(double value, double scale);
    double ScaleX() const { return width() * (1.0 / kReferenceWidth); }
    double ScaleY() const { return height() * (1.0 / kReferenceHeight); }
    void PaintWarning(class QPainter& painter, int xA) const;

    cGatedVerbControlUnit* const mPanel;
    cFXUnit* const mFXUnit;
    std::array<cValueWidget*, NUMBER_OF_TIMES> mValueWidgets{};
    std::array<cUserControlDriverWrapper*, NUMBER_OF_TIMES> mDrivers{};
    int mLeft = 0;
    int mRight = 0;
    int mBaseLine = 0;
    int mBaseLineBelow = 0;
    int mTickTop = 0;
    int mTickBottom = 0;
    int mLabelBaseLine = 0;
};
