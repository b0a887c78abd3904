#pragma once

// A panel shaped by a polygon, filled with a grey vertical gradient and edged
// in black; the widget is masked to the shape. GUI thread.
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

class cPolygonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit cPolygonPanel(QWidget* parent = nullptr);

    void SetPolygon(QPolygon polygon);
    void SetBorderRadius(unsigned radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreatePixmap();

    QPolygon mPolygon;
    unsigned mBorderRadius = 0;
    bool mPixmapDirty = true;
    QPixmap mPixmap;
};
