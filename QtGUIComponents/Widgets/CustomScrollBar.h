#pragma once

// A scroll bar drawn from two images of the project graphics factory, a track
// and a thumb, over a background colour; mouse handling stays the scroll bar's
// own. The thumb keeps its length and takes the bar's thickness. GUI thread;
// owned by its scroll area.
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>

class cCustomScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    cCustomScrollBar(QWidget* parent, bool horizontal, unsigned char thumbLength, unsigned char thumbThickness,
                     QColor background);

    // Where the thumb is drawn.
    QRect GetScrollerRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeImages(QSize thumbSize);

    QPixmap mThumb;
    QRect mTrackRect;
    QPixmap mTrack;
    int mThumbLength;
    int mThumbThickness;
    QColor mBackground;
};
