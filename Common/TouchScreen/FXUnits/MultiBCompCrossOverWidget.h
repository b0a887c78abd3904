#pragma once

// The lower view of the multiband graph: each band's crossover response as a
// filled curve in the band's colour over 6 dB, on a cached scale of grid lines.
// GUI thread; a Qt child of the graph, which it reads directly. The grid arrays
// named by the lines record belong to the panel and outlive the view.
#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;
class cMultiBCompBand;
class cMultiBCompWidget;

class cMultiBCompCrossOverWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr QColor OUT_COLOUR{140, 140, 140, 255};
    static constexpr QColor OUT_COLOUR_ALPHA{140, 140, 140, 120};

    cMultiBCompCrossOverWidget(cMultiBCompWidget* graph, const sGraphStyleData* style,
                               const sGainFreqGraphLineData* lines);

    void SetBypass(bool bypass);
    bool IsBypassed() const { return mBypass; }
    void SetScaleDirty();
    void CreateScale();
    void PaintBandCurve(cMultiBCompBand* band, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    cMultiBCompWidget* const mGraph;
    const sGraphStyleData mStyle;
    const sGainFreqGraphLineData mLines;
    bool mBypass = false;
    QPixmap mScale;
    bool mScaleDirty = true;
};
