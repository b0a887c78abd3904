#pragma once

// A styled horizontal slider whose handle jumps to where the groove is
// pressed, rather than stepping a page towards it. A plain widget: GUI thread,
// owned by its parent widget.
#include <QSlider>

class QMouseEvent;

class cQRMSlider : public QSlider
{
    Q_OBJECT
public:
    explicit cQRMSlider(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
