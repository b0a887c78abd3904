/*
 * Both states are rendered ahead into a pair of pixmaps, off first and on second, and paintEvent
 * picks one, so switching the LED costs a repaint but no new rendering. A change of colour, images
 * or size emits RequestPixmapUpdate, which runs CreateLED; SetLED changes just the state.
 */
#include "QtGUIComponents/Widgets/LEDWidget.h"

#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

cLEDWidget::cLEDWidget(QWidget* parent) : cLEDWidgetBase(parent)
{
    // Runs directly when emitted on the widget's thread and queued from another, so the pixmaps
    // are painted on the widget's thread.
    connect(this, &cLEDWidget::RequestPixmapUpdate, this, &cLEDWidget::CreateLED, Qt::AutoConnection);
    emit RequestPixmapUpdate();
}

cLEDWidget::~cLEDWidget()
{
    emit AboutToBeDeleted();
}

void cLEDWidget::SetColour(QColor colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetLEDImages(sLEDImages* images, bool rigid)
{
    // The pointer is kept and the images are read again at each resize, so they have to outlive
    // the widget or be replaced first.
    mImages = images;
    if (rigid && images != nullptr)
    {
        MakeRigid(images->mOffImage.width(), images->mOffImage.height());
    }
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetBitMask(UBYTE mask)
{
    mBitMask = mask;
    cDrawingUtility::Update(this);
}

void cLEDWidget::MakeRigid(int width, int height)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void cLEDWidget::SetLED(UBYTE value)
{
    // With a mask, all its bits must be set: mask 0x06 turns 0x07 on and 0x04 off. A zero mask
    // tests the whole byte.
    SetLED(mBitMask != 0 ? (value & mBitMask) == mBitMask : UBYTEToBool(value));
}

void cLEDWidget::SetLED(bool on)
{
    const bool state = on != mInverted;
    if (state == mState)
    {
        return;
    }
    emit StateChanged();
    mState = state;
    cDrawingUtility::Update(this);
}

void cLEDWidget::CreateLED()
{
    if (mImages == nullptr)
    {
        PaintFromColour();
    }
    else
    {
        const auto draw = [this](const QImage& image) {
            QPixmap pixmap(size());
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            cDrawingUtility::SetHighQuality(painter);
            painter.drawImage(rect(), image);
            return pixmap;
        };
        mPixmaps = {draw(mImages->mOffImage), draw(mImages->mOnImage)};
    }
    cDrawingUtility::Update(this);
}

void cLEDWidget::PaintFromColour()
{
    const int w = width();
    const int h = height();
    // The two pixels leave room for the outline: at 20 x 16 the circle is 14 across and starts at
    // (3, 1).
    const int d = std::min(w, h) - 2;
    const QRect circle(w / 2 - d / 2, h / 2 - d / 2, d, d);
    // Half the brightness and half the opacity: the default green becomes (0, 127, 0) with alpha
    // 127.
    QColor dark = mColour.darker(200);
    dark.setAlpha(dark.alpha() / 2);
    QRadialGradient highlight(QPointF(3, h + 3), d);
    highlight.setColorAt(0, QColor(255, 255, 255, 200));
    highlight.setColorAt(1, QColor(255, 255, 255, 50));
    const auto draw = [&](const QColor& fill) {
        QPixmap pixmap(size());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        cDrawingUtility::SetHighQuality(painter);
        painter.setPen(QColor(0, 0, 0, 255));
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        painter.setBrush(highlight);
        painter.drawEllipse(circle);
        return pixmap;
    };
    mPixmaps = {draw(dark), draw(mColour)};
}

void cLEDWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawPixmap(rect(), mState ? mPixmaps.second : mPixmaps.first);
}

void cLEDWidget::resizeEvent(QResizeEvent* event)
{
    cLEDWidgetBase::resizeEvent(event);
    emit RequestPixmapUpdate();
}
