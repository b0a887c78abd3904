/*
 * Declares a widget whose colour and corner radii decide both what is painted and whether Qt may
 * treat it as opaque. Touches come in through the gesture overrides and the mouse through the
 * event handlers; both end in the same two signals, behind one flag.
 */
#pragma once

// A plain coloured area, optionally with rounded corners, that may report a
// press and a release (within 20 pixels of it); also the dimmed panel behind
// a blocking layer entry. GUI thread; owned by its parent widget.
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QColor>
#include <QPainterPath>

class cColouredWidget : public cSingleTouchWidget
{
    Q_OBJECT
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(bool MousePressRedirect READ CanMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ CanMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    cColouredWidget(QWidget* parent, QColor colour);

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint point) override;
    // SetAlpha goes through this virtual method too, so an override also sees changes of alpha.
    virtual void SetColour(QColor colour);

    QColor GetColour() const { return mColour; }
    int GetAlpha() const { return mColour.alpha(); }
    void SetAlpha(int alpha);
    void SetOpacity();
    bool HasAlpha() const;
    void SetRoundedCornerFlags(int flags);
    void SetCornerRadius(int minorRadius, int majorRadius);
    void SetMouseReportingEnabled(bool enabled);
    bool IsMouseReportingEnabled() const { return mMouseReportingEnabled; }
    void SetMousePressRedirect(bool) { mMousePressRedirect = false; }
    void SetMouseReleaseRedirect(bool) { mMouseReleaseRedirect = false; }
    bool CanMousePressRedirect() const { return mMousePressRedirect; }
    bool CanMouseReleaseRedirect() const { return mMouseReleaseRedirect; }

signals:
    void Pressed(QPoint Pos);
    // Not guaranteed after Pressed: a release too far outside the widget is not reported.
    void Released(QPoint Pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // While false, presses and releases send no signal.
    bool mMouseReportingEnabled = false;
    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    QColor mColour;
    // One bit for each Qt::Corner value; paintEvent reads it once either radius is non-zero.
    int mRoundedCornerFlags = 0;
    int mMinorRadius = 0;
    int mMajorRadius = 0;
    // Rebuilt by each rounded paint, so it may be out of date between paints.
    QPainterPath mPath;
};
