#pragma once

// Shows an image or a named icon from the graphics factory, at its own size,
// stretched, or with the widget sized to it. GUI thread.
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QImage>

class cImageWidget : public cSquishableWidget
{
    Q_OBJECT
public:
    enum eScaleMode
    {
        SIZE_TO_IMAGE = 0,
        STRETCH_TO_WIDGET = 1,
        UNSCALED = 2,
    };

    explicit cImageWidget(QWidget* parent = nullptr);

    void SetImage(QImage image, eScaleMode mode);
    void SetIcon(const QString& name, eScaleMode mode);
    const QImage& GetImage() const { return mImage; }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyScaleMode();

    QImage mImage;
    QString mIconName;
    eScaleMode mScaleMode = UNSCALED;
    bool mIsIcon = false;
};
