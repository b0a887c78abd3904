#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GestureMouse.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr float kFineFactor = 0.125f;
constexpr float kDeltaDivisor = 8.0f;
// Texts sit below this top margin; with the slider strip they end this much higher.
constexpr int kTextTop = 12;
constexpr int kSliderTextLift = 11;
const QColor kNoFontColour(Qt::red);
const QColor kTransparentColour(Qt::transparent);
const QColor kBarOutlineColour(0, 173, 238);
const QColor kBarColour(190, 190, 190);

float Limited(float position)
{
    return position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
}
} // namespace

cValueWidgetBase::cValueWidgetBase(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent)
{
    const sFontStyle unset{nullptr, &kNoFontColour};
    mValueFontStyle = mUnitsFontStyle = mValueDisabledFontStyle = mUnitsDisabledFontStyle = unset;
    StorePosition(1.0f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
}

cValueWidgetBase::cValueWidgetBase(const sFontStyle& style, QSize size, QFlags<cControlData::ControlFlags> flags,
                                   eDisplayStyle displayStyle, QWidget* parent)
    : cValueWidgetBase(flags, parent)
{
    setFixedSize(size);
    InitBase(style, style, displayStyle, nullptr);
}

cValueWidgetBase::cValueWidgetBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                   QFlags<cControlData::ControlFlags> flags, eDisplayStyle displayStyle,
                                   QWidget* parent)
    : cValueWidgetBase(flags, parent)
{
    InitBase(valueStyle, unitsStyle, displayStyle, nullptr);
}

cValueWidgetBase::cValueWidgetBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                   sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags,
                                   QWidget* parent)
    : cValueWidgetBase(flags, parent)
{
    InitBase(valueStyle, unitsStyle, PICTURE_BY_STATE, images);
}

cValueWidgetBase::~cValueWidgetBase()
{
    SignalDeletion();
}

void cValueWidgetBase::InitBase(const sFontStyle& style, eDisplayStyle displayStyle)
{
    InitBase(style, style, displayStyle, nullptr);
}

void cValueWidgetBase::InitBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                eDisplayStyle displayStyle, sValueWidgetImages* images)
{
    connect(this, &cUserControl::ConnectionChanged, this, &cValueWidgetBase::RequestSliderPixmapUpdate);
    if (displayStyle == FLAT_BAR)
    {
        connect(this, &cValueWidgetBase::RequestSliderPixmapUpdate, this, &cUserControl::Repaint);
    }
    else if (displayStyle == SLIDER_STRIP)
    {
        connect(this, &cValueWidgetBase::RequestSliderPixmapUpdate, this, &cValueWidgetBase::UpdateSliderPixmap);
    }
    mDisplayStyle = displayStyle;
    mImages = images;
    DisconnectedFromExternalControl();
    DisplayAsDisconnectedFromExternalControl();
    mValueFontStyle = valueStyle;
    mUnitsFontStyle = unitsStyle;
    if (mValueTextDisplay == nullptr)
    {
        mValueTextDisplay = new cTextDisplay(QString(), mValueFontStyle, this);
        mUnitsTextDisplay = new cTextDisplay(QStringLiteral(""), mUnitsFontStyle, this);
        connect(mValueTextDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidgetBase::LayoutTextDisplays);
        connect(mUnitsTextDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidgetBase::LayoutTextDisplays);
    }
    else
    {
        mValueTextDisplay->SetFontStyle(mValueFontStyle);
        mUnitsTextDisplay->SetFontStyle(mUnitsFontStyle);
    }
    mValueTextDisplay->setObjectName(objectName() + QStringLiteral(" ValueTextDisplay"));
    mUnitsTextDisplay->setObjectName(objectName() + QStringLiteral(" UnitsTextDisplay"));
    mValueDisabledFontStyle = sFontStyle{mValueFontStyle.mFont, &kTransparentColour};
    mUnitsDisabledFontStyle = sFontStyle{mUnitsFontStyle.mFont, &kTransparentColour};
    EnableExternalControlEffect(images == nullptr);
}

void cValueWidgetBase::setObjectName(const QString& name)
{
    cUserControl::setObjectName(name);
    if (mValueTextDisplay != nullptr)
    {
        mValueTextDisplay->setObjectName(name + QStringLiteral("ValueTextDisplay"));
        mUnitsTextDisplay->setObjectName(name + QStringLiteral("UnitsTextDisplay"));
    }
}

void cValueWidgetBase::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter == nullptr || mValueTextDisplay == nullptr)
    {
        return;
    }
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, mValueTextDisplay, &cTextDisplay::TextChanged);
    connect(interpreter, &cValueInterpreterQObject::UnitsTextChanged, mUnitsTextDisplay, &cTextDisplay::TextChanged);
    interpreter->Broadcast();
}

void cValueWidgetBase::ConnectTextDisplayToExternalControlState()
{
    const cUISettings* const settings = cUISettings::Instance();
    if (mValueTextDisplay == nullptr || settings == nullptr || !settings->enableDisplayAsConnected)
    {
        return;
    }
    connect(this, &cUserControl::DisplayAsConnected, mValueTextDisplay, &cTextDisplay::SetActive,
            Qt::UniqueConnection);
    connect(this, &cUserControl::DisplayAsConnected, mUnitsTextDisplay, &cTextDisplay::SetActive,
            Qt::UniqueConnection);
}

void cValueWidgetBase::SetTwinTextAlignment(cUIUtility::eAlignment alignment, UBYTE inset)
{
    mTwinTextAlignment = alignment;
    mTwinTextInset = inset;
    LayoutTextDisplays();
}

void cValueWidgetBase::SetValueTextFontStyle(const sFontStyle& style)
{
    mValueFontStyle = style;
    if (mValueTextDisplay != nullptr)
    {
        mValueTextDisplay->SetFontStyle(style);
    }
}

void cValueWidgetBase::SetUnitsTextFontStyle(const sFontStyle& style)
{
    mUnitsFontStyle = style;
    if (mUnitsTextDisplay != nullptr)
    {
        mUnitsTextDisplay->SetFontStyle(style);
    }
}

QString cValueWidgetBase::GetText() const
{
    if (mValueTextDisplay == nullptr)
    {
        return QStringLiteral(" ");
    }
    return mValueTextDisplay->GetText() + QLatin1Char(' ') + mUnitsTextDisplay->GetText();
}

// ---------------------------------------------------------------- position

void cValueWidgetBase::UpdateToPos(float position)
{
    StorePosition(position);
    emit RequestSliderPixmapUpdate();
}

void cValueWidgetBase::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

// ---------------------------------------------------------------- sizes and pictures

void cValueWidgetBase::UpdateSizes()
{
    updateGeometry();
    LayoutTextDisplays();
    GetBasePixmaps();
    if (mDisplayStyle == SLIDER_STRIP && isEnabled())
    {
        UpdateSliderPixmap();
    }
}

void cValueWidgetBase::LayoutTextDisplays()
{
    if (mValueTextDisplay == nullptr)
    {
        return;
    }
    const int bottom = height() - 1 - (mDisplayStyle == SLIDER_STRIP ? kSliderTextLift : 0);
    const QRect area(QPoint(mTwinTextInset, kTextTop), QPoint(width() - 1 - mTwinTextInset, bottom));
    cUIUtility::LayoutTwinTextDisplays(area, mValueTextDisplay, mUnitsTextDisplay, mTwinTextAlignment);
}

QStringList cValueWidgetBase::GetFactoryStyles() const
{
    const QString suffix = (mDisplayStyle == SLIDER_STRIP ? QStringLiteral("_SLIDER_") : QString()) + mCustomStyle;
    return {QStringLiteral("VALUE_INACTIVE") + suffix, QStringLiteral("VALUE_ACTIVE") + suffix,
            QStringLiteral("VALUE_DISABLED") + suffix};
}

void cValueWidgetBase::GetPixmapsFromGraphicsFactory()
{
    const QStringList styles = GetFactoryStyles();
    using tPainter = cProjectGraphicsFactory::ValueWidgetBase;
    mInactivePicture = tProjectGraphicsFactory::GetImage<tPainter>(size(), styles[0]);
    mActivePicture = tProjectGraphicsFactory::GetImage<tPainter>(size(), styles[1]);
    mDisabledPicture = tProjectGraphicsFactory::GetImage<tPainter>(size(), styles[2]);
}

void cValueWidgetBase::CreatePixmapsFromImages()
{
    const QImage* const sources[] = {&mImages->mInactiveImage, &mImages->mActiveImage, &mImages->mDisabledImage};
    QImage* const targets[] = {&mInactivePicture, &mActivePicture, &mDisabledPicture};
    for (int i = 0; i < 3; ++i)
    {
        QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.drawImage(picture.rect(), *sources[i]);
        painter.end();
        *targets[i] = picture;
    }
}

void cValueWidgetBase::GetBasePixmaps()
{
    if (mImages != nullptr)
    {
        CreatePixmapsFromImages();
    }
    else if (mDisplayStyle != TEXT_ONLY && mDisplayStyle != FLAT_BAR)
    {
        GetPixmapsFromGraphicsFactory();
    }
}

void cValueWidgetBase::UpdateSliderPixmap()
{
    QPixmap whole(size());
    cDrawingUtility::Instance()->PaintValueWidgetSlider(whole, size(), GetPosition(), IsDisplayedAsConnected());
    // Only the strip is kept, cut at whole pixels (a pixel's margin for the smoothed edge): the rest
    // of the widget-sized picture is transparent, and drawing it changes nothing.
    const QRect strip = cDrawingUtility::GetValueWidgetSliderRect(size()).toAlignedRect().adjusted(-1, -1, 1, 1) &
                        QRect(QPoint(0, 0), size());
    mSliderOffset = strip.topLeft();
    mSliderPixmap = whole.isNull() || strip.isEmpty() ? QPixmap() : whole.copy(strip);
    cDrawingUtility::Update(this);
}

void cValueWidgetBase::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    UpdateSizes();
}

void cValueWidgetBase::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::EnabledChange || mValueTextDisplay == nullptr)
    {
        return;
    }
    const bool enabled = isEnabled();
    mValueTextDisplay->SetFontStyle(enabled ? mValueFontStyle : mValueDisabledFontStyle);
    mUnitsTextDisplay->SetFontStyle(enabled ? mUnitsFontStyle : mUnitsDisabledFontStyle);
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- painting

void cValueWidgetBase::PaintFlatBar(QPainter& painter)
{
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(kBarOutlineColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
    const cThemeColours* const theme = IsDisplayedAsConnected() ? cThemeColours::Instance() : nullptr;
    const QColor colour = theme != nullptr ? theme->tftActiveColour : kBarColour;
    const float position = Limited(GetPosition());
    painter.fillRect(QRectF(2, 2, double(position) * (width() - 4), qMax(height() - 4, 1)), colour);
}

void cValueWidgetBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    switch (mDisplayStyle)
    {
    case TEXT_ONLY:
        return;
    case INACTIVE_PICTURE_ONLY:
        if (!mInactivePicture.isNull())
        {
            painter.drawImage(0, 0, mInactivePicture);
        }
        return;
    case FLAT_BAR:
        if (isEnabled())
        {
            PaintFlatBar(painter);
        }
        return;
    default:
        break;
    }
    const QImage& picture =
        !isEnabled() ? mDisabledPicture : (IsDisplayedAsConnected() ? mActivePicture : mInactivePicture);
    if (!picture.isNull())
    {
        painter.drawImage(0, 0, picture);
    }
    if (mDisplayStyle == SLIDER_STRIP && isEnabled() && !mSliderPixmap.isNull())
    {
        painter.drawPixmap(mSliderOffset, mSliderPixmap);
    }
}

// ---------------------------------------------------------------- gestures

void cValueWidgetBase::BeginGesture(QPoint point)
{
    if (mMouseMoveControlEnabled)
    {
        nGestureMouse::HideCursor(*this, mSavedCursorPos);
    }
    if (mReportMousePressTimes)
    {
        emit MousePressTime(long(QDateTime::currentMSecsSinceEpoch()));
    }
    mLastGesturePoint = point;
    if (!mDragging && (IsMouseControlForced() || !IsMouseControlSuspended()))
    {
        SetDragging(true);
        emit DraggingChanged(true);
    }
    if (mDragging)
    {
        if (ShowsConnectedWhileTouched())
        {
            DisplayAsConnectedToExternalControl();
            if (mDisplayStyle == SLIDER_STRIP)
            {
                UpdateSliderPixmap();
            }
        }
    }
    else
    {
        // A tap on a control the hardware drives connects or lets go of it.
        PublicToggleConnection();
    }
    emit Pressed();
}

void cValueWidgetBase::UpdateGesture(QPoint point)
{
    if (!mDragging || !mMouseMoveControlEnabled)
    {
        return;
    }
    const bool fine = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const int dx = point.x() - mLastGesturePoint.x();
    const int dy = mLastGesturePoint.y() - point.y();
    float next;
    if (AreContinuousControlSettingsSet())
    {
        next = GetNewFloatForDelta(dx, dy, fine, kDeltaDivisor);
    }
    else
    {
        float fraction = float(dx + dy) / float(qMax(1, mLinearRange));
        if (fine)
        {
            fraction *= kFineFactor;
        }
        next = Limited(GetPosition() + fraction);
    }
    mLastGesturePoint = point;
    if (next != GetPosition())
    {
        StorePosition(next);
        emit PositionChanged(next);
        emit RequestSliderPixmapUpdate();
    }
}

void cValueWidgetBase::EndGesture(QPoint)
{
    if (mMouseMoveControlEnabled)
    {
        nGestureMouse::RestoreCursor(*this, mSavedCursorPos);
    }
    EndDragGesture();
    if (ShowsConnectedWhileTouched() && mDisplayStyle == SLIDER_STRIP)
    {
        UpdateSliderPixmap();
    }
    emit Released();
}

void cValueWidgetBase::mousePressEvent(QMouseEvent* event)
{
    nGestureMouse::Press(*this, *event);
}

void cValueWidgetBase::mouseMoveEvent(QMouseEvent* event)
{
    nGestureMouse::Move(*this, *event);
}

void cValueWidgetBase::mouseReleaseEvent(QMouseEvent* event)
{
    nGestureMouse::Release(*this, *event);
}
