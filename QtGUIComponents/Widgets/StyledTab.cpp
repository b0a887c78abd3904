/*
 * Shows one tab of a bar and reports when the user asks for it. A press or touch ends in Select,
 * which only emits TabSelected; mActive changes through SetActive alone, so the look follows the
 * controller and not the press. Both backgrounds, active and inactive, are kept as pixmaps. A
 * change of place or size marks them dirty and the next paint rebuilds them, while activating or
 * highlighting needs a repaint only.
 */
#include "QtGUIComponents/Widgets/StyledTab.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

cStyledTab::cStyledTab(cTab* tab, const sTabWidgetStyle* style, cTabBar* bar)
    : cSingleTouchWidget(bar), mTab(tab), mStyle(style)
{
    setObjectName(tab->objectName() + QStringLiteral(" Styled"));
    // A tab length of 0 lets the tabs share the whole bar. Otherwise Maximum along the bar makes
    // the length from sizeHint the upper limit, and MinimumExpanding lets the tab fill the bar's
    // depth.
    if (style->mTabLength == 0)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    else if (style->IsHorizontal())
    {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    }
    else
    {
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    }
    connect(tab, &cTab::LabelChanged, this, &cStyledTab::Repaint);
    connect(tab, &cTab::IconChanged, this, &cStyledTab::Repaint);
    connect(tab, &cTab::IsVisibleChanged, this, &QWidget::setVisible);
}

void cStyledTab::SetActive(bool active)
{
    mActive = active;
    cDrawingUtility::Update(this);
}

void cStyledTab::Highlight(bool on)
{
    mHighlighted = on;
    cDrawingUtility::Update(this);
}

void cStyledTab::SetIsFirst(bool first)
{
    mFirst = first;
    // The place on the bar is part of the image name through TabKind, so the pixmaps no longer
    // fit. Several changes before one paint cost a single rebuild.
    mPixmapsDirty = true;
    cDrawingUtility::Update(this);
}

void cStyledTab::SetIsLast(bool last)
{
    mLast = last;
    mPixmapsDirty = true;
    cDrawingUtility::Update(this);
}

QString cStyledTab::TabKind() const
{
    // Tested before the single flags: a lone tab is both first and last and would otherwise get
    // the first tab's kind.
    if (mFirst && mLast)
    {
        return QStringLiteral("SINGLE_TAB");
    }
    if (mFirst)
    {
        return mStyle->mFirstTabKind;
    }
    if (mLast)
    {
        return mStyle->mLastTabKind;
    }
    return QStringLiteral("NORMAL_TAB");
}

QSize cStyledTab::minimumSizeHint() const
{
    if (mTab.isNull())
    {
        return QSize();
    }
    // An icon replaces the label, so it alone gives the size, with no padding.
    if (!mTab->GetIcon().isNull())
    {
        return mTab->GetIcon().size();
    }
    const double scale = cScreenScaling::GetScalingFactor();
    // The inactive font is measured in every state, so activating or highlighting a tab does not
    // change its size hint.
    sScaledFont* const font = mStyle->mInactiveTextStyle.mFont;
    if (font == nullptr)
    {
        return QSize(int(26 * scale), int(10 * scale));
    }
    font->ValidateMetrics();
    const int advance = QFontMetrics(font->mFont).horizontalAdvance(mTab->GetLabel());
    // With a scale of 1.5, a label 40 wide and a font 14 high, this gives 40 + 39 = 79 by 14 + 15
    // = 29.
    return QSize(int(advance + 26 * scale), int(font->mHeight + 10 * scale));
}

QSize cStyledTab::sizeHint() const
{
    const QSize minimum = minimumSizeHint();
    if (mStyle->IsHorizontal())
    {
        return QSize(mStyle->mTabLength, minimum.height());
    }
    return QSize(minimum.width(), mStyle->mTabLength);
}

void cStyledTab::BeginGesture(QPoint)
{
    Select();
}

void cStyledTab::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Select();
    }
}

void cStyledTab::Select()
{
    // The active tab is where the user already is.
    if (!mActive)
    {
        emit TabSelected(this);
    }
}

void cStyledTab::resizeEvent(QResizeEvent*)
{
    mPixmapsDirty = true;
    cDrawingUtility::Update(this);
}

void cStyledTab::FontSizeAdjusterChanged()
{
    // A tab with an icon takes no size from the font and needs no new layout.
    if (!mTab.isNull() && mTab->GetIcon().isNull())
    {
        updateGeometry();
        cDrawingUtility::Update(this);
    }
}

void cStyledTab::Repaint()
{
    cDrawingUtility::Update(this);
}

void cStyledTab::UpdatePixmaps()
{
    mPixmapsDirty = false;
    const QString style = mStyle->mName + QLatin1Char(' ') + TabKind();
    // Backgrounds are requested lying down, as paintEvent draws them: a vertical tab of 30 by 120
    // asks for 120 by 30.
    const QSize imageSize = mStyle->mOrientation == sTabWidgetStyle::kVertical ? size().transposed() : size();
    mInactivePixmap = QPixmap::fromImage(
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabBackground>(imageSize, style + " INACTIVE"));
    mActivePixmap = QPixmap::fromImage(
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabBackground>(imageSize, style + " ACTIVE"));
}

void cStyledTab::paintEvent(QPaintEvent*)
{
    if (mPixmapsDirty)
    {
        UpdatePixmaps();
    }
    QPainter painter(this);
    QRect area = rect();
    if (mStyle->mOrientation == sTabWidgetStyle::kVertical)
    {
        // Drawn as a horizontal tab turned to read from bottom to top.
        painter.translate(0, height());
        // For a widget of 30 by 120 the origin now sits at the bottom left, x runs up and y runs
        // right, so the area of 120 by 30 covers it exactly.
        painter.rotate(-90);
        area = QRect(0, 0, height(), width());
    }
    painter.drawPixmap(area, mActive ? mActivePixmap : mInactivePixmap);
    // A tab that has outlived its cTab still shows its background, but has no label or icon to
    // read.
    if (mTab.isNull())
    {
        return;
    }
    if (!mTab->GetIcon().isNull())
    {
        QRect iconArea(QPoint(0, 0), mTab->GetIcon().size());
        iconArea.moveCenter(area.center());
        painter.drawPixmap(iconArea, mTab->GetIcon());
        return;
    }
    // Highlighting wins over the active state.
    const sFontStyle& text = mHighlighted ? mStyle->mHighlightedTextStyle
                             : mActive    ? mStyle->mActiveTextStyle
                                          : mStyle->mInactiveTextStyle;
    if (text.mFont != nullptr)
    {
        // A copy, so removing the underline leaves the font shared through the style unchanged.
        QFont font = text.mFont->mFont;
        font.setUnderline(false);
        painter.setFont(font);
    }
    if (text.mColour != nullptr)
    {
        painter.setPen(*text.mColour);
    }
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, mTab->GetLabel());
}
