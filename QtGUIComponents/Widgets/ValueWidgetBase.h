#pragma once

// The touch value box: a user control showing a value and a units text over a
// background picture (from a caller's image set or the graphics factory),
// optionally with a slider strip (style 1) or a flat bar (style 4), changed by
// dragging on it or through its driver. UpdateToPos may run on the syscall
// thread: it stores the position and signals, the signal's automatic
// connection repaints on the GUI thread. The image set belongs to the caller.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QImage>
#include <QPixmap>

class cTextDisplay;
class cValueInterpreterQObject;

struct sValueWidgetImages
{
    QImage mInactiveImage;
    QImage mActiveImage;
    QImage mDisabledImage;
};

class cValueWidgetBase : public cUserControl
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText)
public:
    enum eDisplayStyle
    {
        PICTURE_BY_STATE = 0,
        SLIDER_STRIP = 1,
        INACTIVE_PICTURE_ONLY = 2,
        TEXT_ONLY = 3,
        FLAT_BAR = 4,
    };

    cValueWidgetBase(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    cValueWidgetBase(const sFontStyle& style, QSize size, QFlags<cControlData::ControlFlags> flags,
                     eDisplayStyle displayStyle, QWidget* parent);
    cValueWidgetBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                     QFlags<cControlData::ControlFlags> flags, eDisplayStyle displayStyle, QWidget* parent);
    cValueWidgetBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, sValueWidgetImages* images,
                     QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cValueWidgetBase() override;

    void InitBase(const sFontStyle& style, eDisplayStyle displayStyle);
    void InitBase(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, eDisplayStyle displayStyle,
                  sValueWidgetImages* images);

    virtual void UpdateSizes();
    virtual void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter);
    virtual cTextDisplay* GetUnitsTextDisplay() { return mUnitsTextDisplay; }
    cTextDisplay* GetTextDisplay() override { return mValueTextDisplay; }
    void ConnectTextDisplayToExternalControlState();
    void setObjectName(const QString& name) override;
    void SetCustomStyle(QString style) { mCustomStyle = std::move(style); }
    void SetLinearRange(int range) { mLinearRange = range; }
    void SetReportMousePressTimes(bool report) { mReportMousePressTimes = report; }
    void SetMouseMoveControlEnabled(bool enabled) { mMouseMoveControlEnabled = enabled; }
    void SetTwinTextAlignment(cUIUtility::eAlignment alignment, UBYTE inset);
    void SetValueTextFontStyle(const sFontStyle& style);
    void SetUnitsTextFontStyle(const sFontStyle& style);
    QString GetText() const;
    void SetCurrentPos(float position) override;
    // Any thread.
    void UpdateToPos(float position) override;

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

    eDisplayStyle GetDisplayStyle() const { return mDisplayStyle; }
    // The style names asked of the graphics factory, inactive, active and disabled.
    QStringList GetFactoryStyles() const;
    const QImage& GetInactivePicture() const { return mInactivePicture; }
    const QImage& GetDisabledPicture() const { return mDisabledPicture; }
    // The slider strip's picture and where in the widget it is drawn.
    const QPixmap& GetSliderPixmap() const { return mSliderPixmap; }
    QPoint GetSliderPixmapOffset() const { return mSliderOffset; }

signals:
    void RequestSliderPixmapUpdate();
    void MousePressTime(long TimeStamp);
    void Pressed();
    void Released();

protected slots:
    virtual void LayoutTextDisplays();

protected:
    virtual void GetPixmapsFromGraphicsFactory();
    virtual void GetBasePixmaps();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void UpdateSliderPixmap();

private:
    void CreatePixmapsFromImages();
    void PaintFlatBar(QPainter& painter);

    sValueWidgetImages* mImages = nullptr;
    eDisplayStyle mDisplayStyle = PICTURE_BY_STATE;
    sFontStyle mValueFontStyle;
    sFontStyle mUnitsFontStyle;
    sFontStyle mValueDisabledFontStyle;
    sFontStyle mUnitsDisabledFontStyle;
    bool mReportMousePressTimes = false;
    bool mMouseMoveControlEnabled = true;
    int mLinearRange = 270;
    QPoint mSavedCursorPos;
    QString mCustomStyle;
    QImage mInactivePicture;
    QImage mActivePicture;
    QImage mDisabledPicture;
    QPixmap mSliderPixmap;
    QPoint mSliderOffset;
    QPoint mLastGesturePoint;
    cTextDisplay* mValueTextDisplay = nullptr;
    cTextDisplay* mUnitsTextDisplay = nullptr;
    cUIUtility::eAlignment mTwinTextAlignment = cUIUtility::ALIGN_CENTRE;
    UBYTE mTwinTextInset = 0;
};
