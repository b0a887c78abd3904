#pragma once

// Coloured overlays that mark an area of a page as a target to touch. The
// base draws a tinted, rounded area with a centred text, an indicator icon
// under it and an optional border, reports presses and can be highlighted.
// The copy/paste/reset widget shows over a target that exists on the selected
// channel and is allowed to the user while a task is pending, and reports a
// touch on it; the listen widget shows faintly over the point being listened
// to, and asks to listen at its own point when touched. The managers wire
// them up; the touch screen's managers answer their channel questions
// (cHighlightChannelServices). GUI thread; owned by the parent widget.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "StageBox/Core/MonitorManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <QColor>
#include <QImage>
#include <QSize>

class cChannel;
class cImageWidget;
class cTextDisplay;

class cHighlightWidget : public cColouredWidget
{
    Q_OBJECT
public:
    // The parent must not be null.
    cHighlightWidget(QWidget* parent, QString text, QString iconStyle, QColor colour, bool borderVisible,
                     bool stateChangesOnMouseRelease);

    void BeginGesture(QPoint point) override;
    void EndGesture(QPoint point) override;
    virtual void Highlight(bool highlighted);

    void SetText(QString text);
    void SetTextVisible(bool visible);
    void SetFontStyle(sFontStyle style);
    void SetIndicatorIcon(QString style, QSize size);
    void SetIndicatorIconSize(QSize size);
    void SetIconVisible(bool visible);
    void SetImageOffset(int offset);
    void SetBorderColour(QColor colour);
    void SetBorderLineWidth(int width);
    void SetBorderVisible(bool visible);
    void SetBorderHighlightColour(QColor colour) { mBorderHighlightColour = colour; }
    void SetHighlightColour(QColor colour);
    // For good: the lock is never released.
    void SetChannelLocked(sChannelStripKey key);
    void StateChangesOnMouseRelease(bool onRelease) { mStateChangesOnMouseRelease = onRelease; }
    void SetIgnoreVisibilityChanges(bool ignore) { mIgnoreVisibilityChanges = ignore; }

    bool IsHighlighted() const { return mHighlighted; }
    bool IsChannelLocked() const { return mChannelLocked; }
    sChannelStripKey GetLockedChannel() const { return mLockedChannel; }
    QColor GetHighlightColour() const { return mHighlightColour; }
    QColor GetBaseColour() const { return mBaseColour; }
    QColor GetBorderColour() const { return mBorderColour; }
    QColor GetBorderHighlightColour() const { return mBorderHighlightColour; }
    int GetBorderLineWidth() const { return mBorderLineWidth; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }
    cImageWidget* GetIconWidget() const { return mIconWidget; }

public slots:
    void UpdateColour(QColor colour);
    void UpdateIcon(QString style);
    void UpdateText(QString text) { SetText(text); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // What the derived widgets do when touched: true lets the base's press or release handling
    // follow, false drops the event altogether.
    virtual bool ActOnPress() { return true; }
    virtual bool ActOnRelease() { return true; }
    bool StateChangesOnRelease() const { return mStateChangesOnMouseRelease; }
    bool IgnoresVisibilityChanges() const { return mIgnoreVisibilityChanges; }
    void SetHighlightedFlag(bool highlighted) { mHighlighted = highlighted; }
    // The strip a touch was on, kept without locking the widget.
    void StoreLockedChannelKey(sChannelStripKey key) { mLockedChannel = key; }
    void SetChildrenVisible(bool visible);

private:
    void BasePress(QPoint point);
    void BaseRelease(QPoint point);
    void PlaceIcon();

    cTextDisplay* mTextDisplay = nullptr;
    bool mChannelLocked = false;
    sChannelStripKey mLockedChannel;
    bool mStateChangesOnMouseRelease;
    QColor mHighlightColour;
    QColor mBaseColour;
    bool mHighlighted = false;
    bool mIgnoreVisibilityChanges = false;
    cImageWidget* mIconWidget = nullptr;
    QImage mIndicatorImage;
    QColor mBorderColour;
    QColor mBorderHighlightColour;
    QString mIconStyle;
    int mBorderLineWidth;
    bool mBorderVisible;
    QSize mIconSize;
    int mImageOffset = 0;
    int mMinorRadius;
    int mMajorRadius;
};

class cCPRHighlightWidget : public cHighlightWidget, public cControlData
{
    Q_OBJECT
public:
    cCPRHighlightWidget(const cControlData& controlData, QWidget* parent, nCopyPasteReset::eTarget target,
                        QString text, QString iconStyle, QColor colour);

    void SetTarget(nCopyPasteReset::eTarget target) { mTarget = target; }
    nCopyPasteReset::eTarget GetTarget() const { return mTarget; }
    bool TargetValidOnChannel(cChannel* channel) const;
    // Set by the automatic mic mixer's priority widget.
    void SetHideOnCopy(bool hide) { mHideOnCopy = hide; }
    void SetHideOnPaste(bool hide) { mHideOnPaste = hide; }

signals:
    void MousePressed(nCopyPasteReset::eTarget target, sChannelStripKey key);

public slots:
    void SetVisible(bool Visible, nCopyPasteReset::eTask PendingTask);
    void SetVisibleIfMatchingTarget(nCopyPasteReset::eTarget target);
    void HighlightIfMatchingTargetAndChannel(nCopyPasteReset::eTarget target, sChannelStripKey key);

protected:
    bool ActOnPress() override;
    bool ActOnRelease() override;

private:
    bool Act();
    // The locked channel's, or the selected one.
    cChannel* WidgetChannel() const;
    bool Allowed() const;

    nCopyPasteReset::eTarget mTarget;
    bool mHideOnCopy = false;
    bool mHideOnPaste = false;
};

class cListenHighlightWidget : public cHighlightWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kListenAlpha = 178;
    static constexpr int kListenedAlpha = 40;

    cListenHighlightWidget(const cControlData& controlData, QWidget* parent, nMonitor::eSourcePoint point,
                           QString text);

    void Highlight(bool highlighted) override;
    void SetMonitorSourcePoint(nMonitor::eSourcePoint point) { mSourcePoint = point; }
    void SetDynamicsUnit(UBYTE unit, bool stereo);
    bool SourcePointValidOnSelectedChannel(cChannel* channel) const;
    static QColor ListenColour(int alpha = kListenAlpha)
    {
        QColor colour = ColourOf(GRAPHICS_FACTORY_RGBA[42]);
        colour.setAlpha(alpha);
        return colour;
    }

signals:
    void ChannelMonitorSourcePressed(nMonitor::eSourcePoint point, sChannelStripKey key);
    void DynamicsMonitorSourcePressed(nMonitor::eSourcePoint point, UBYTE DynamicsUnit, bool Stereo);
    void Visible();

public slots:
    void ListenSwitchStatusChanged(bool on);
    void HighlightIfMatchingSourceAndChannel(nMonitor::eSourcePoint point, sChannelStripKey key, UBYTE unit);
    void ChannelChanged(cChannel* channel);

protected:
    void showEvent(QShowEvent* event) override;
    bool ActOnPress() override;
    bool ActOnRelease() override;

private:
    bool Act(bool acting);
    bool ListenAllowedOn(cChannel* channel) const;

    nMonitor::eSourcePoint mSourcePoint;
    bool mListenSwitchOn = false;
    sChannelStripKey mListenedChannel;
    nMonitor::eSourcePoint mListenedSourcePoint = nMonitor::SOURCE_POINT_NONE;
    UBYTE mDynamicsUnit = 0;
    bool mDynamicsStereo = false;
};
