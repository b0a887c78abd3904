#pragma once

// Two-state LEDs: on or off, drawn from a pair of images or painted from a
// colour; switched by SetLED, optionally through a bit mask and inverted.
// GUI thread; a driver reaches SetLED through a queued connection.
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QImage>
#include <QPixmap>

class cLEDWidgetBase : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cLEDWidgetBase(QWidget* parent) : cSquishableWidget(parent, false) {}
    ~cLEDWidgetBase() override { emit AboutToBeDeleted(); }

signals:
    void AboutToBeDeleted();

public slots:
    virtual void SetLED(UBYTE value) = 0;
};

struct sLEDImages
{
    QImage mOffImage;
    QImage mOnImage;
};

class cLEDWidget : public cLEDWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(bool State READ GetState)
public:
    explicit cLEDWidget(QWidget* parent);
    ~cLEDWidget() override;

    void SetColour(QColor colour);
    // The images are the caller's; rigid fixes the widget to the off image's size.
    void SetLEDImages(sLEDImages* images, bool rigid);
    void SetInverted(bool inverted) { mInverted = inverted; }
    void SetBitMask(UBYTE mask);
    void MakeRigid(int width, int height);
    bool GetState() const { return mState; }
    const QPixmap& GetPixmap(bool on) const { return on ? mPixmaps.second : mPixmaps.first; }

signals:
    void StateChanged();
    void RequestPixmapUpdate();

public slots:
    void CreateLED();
    void SetLED(UBYTE value) override;
    void SetLED(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintFromColour();

    std::pair<QPixmap, QPixmap> mPixmaps;
    sLEDImages* mImages = nullptr;
    QColor mColour{0, 255, 0};
    bool mState = false;
    bool mInverted = false;
    UBYTE mBitMask = 0;
};
