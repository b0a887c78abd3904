#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QFontMetrics>
#include <QPainter>

cTrelonStyledPanel::cTrelonStyledPanel(QWidget* parent) : cSquishableWidget(parent, false)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    cUIUtility::SetTransparent(this);
    if (cFontManager::HasInstance())
    {
        mTitleFontStyle = cFontManager::Instance()->mStyle12Grey;
    }
    SetStyle(QStringLiteral("DEFAULT"), false);
}

void cTrelonStyledPanel::MarkDirty()
{
    mDirty = true;
}

void cTrelonStyledPanel::SetStyle(QString style, bool update)
{
    mStyle = style;
    mBaseStyle = style;
    if (style.contains(QLatin1String("TITLE")))
    {
        mHasTitle = true;
        if (style.contains(QLatin1String("SIDE")))
        {
            mSideTitle = true;
        }
    }
    MarkDirty();
    if (update)
    {
        cDrawingUtility::Update(this);
    }
}

void cTrelonStyledPanel::SetTitle(QString title, UBYTE height, Qt::Orientation orientation, Qt::Alignment alignment)
{
    mHasTitle = true;
    mTitle = title;
    mTitleHeight = height;
    mTitleOrientation = orientation;
    mTitleAlignment = alignment;
    if (!title.isEmpty())
    {
        ClearObjectNameIllegalChars(title);
        setObjectName(title);
        Squishable = true;
        SquishNominalParent = true;
    }
    UpdateTitle();
}

void cTrelonStyledPanel::SetTitleMargin(UBYTE margin)
{
    mTitleMargin = margin;
    UpdateTitle();
}

void cTrelonStyledPanel::SetTitleYOffset(UBYTE offset)
{
    mTitleYOffset = offset;
    UpdateTitle();
}

void cTrelonStyledPanel::UpdateTitle()
{
    MarkDirty();
    cDrawingUtility::Update(this);
}

void cTrelonStyledPanel::SetFont(sFontStyle style, bool update)
{
    mTitleFontStyle = style;
    MarkDirty();
    if (update)
    {
        cDrawingUtility::Update(this);
    }
}

void cTrelonStyledPanel::ApplyCustomStyle()
{
    mStyle = ConstructCustomPanelStyle(mBaseStyle, mBackground, mForeground, mBackgroundPattern);
    MarkDirty();
    cDrawingUtility::Update(this);
}

void cTrelonStyledPanel::SetBackground(QColor colour)
{
    mBackground = colour;
    mBackgroundPattern.clear();
    ApplyCustomStyle();
}

void cTrelonStyledPanel::SetBackground(QString pattern)
{
    mBackgroundPattern = pattern;
    mBackground = QColor();
    ApplyCustomStyle();
}

void cTrelonStyledPanel::SetForeground(QColor colour)
{
    mForeground = colour;
    ApplyCustomStyle();
}

void cTrelonStyledPanel::SetOpaque()
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString cTrelonStyledPanel::ConstructCustomPanelStyle(QString style, QColor background, QColor foreground,
                                                      QString pattern)
{
    QString parts;
    if (background.isValid())
    {
        parts += QStringLiteral("-BGCOLOUR:") + background.name(QColor::HexArgb) + QLatin1Char('-');
    }
    if (foreground.isValid())
    {
        parts += QStringLiteral("-FGCOLOUR:") + foreground.name(QColor::HexArgb) + QLatin1Char('-');
    }
    if (!pattern.isEmpty())
    {
        parts += QStringLiteral("-BGPATTERN:") + pattern + QLatin1Char('-');
    }
    return parts.isEmpty() ? style : style + QLatin1Char('|') + parts + QLatin1Char('|');
}

void cTrelonStyledPanel::CreatePixmap()
{
    mImage = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Panel>(size(), mStyle);
    mDirty = false;
    if (!mHasTitle || mImage.isNull())
    {
        return;
    }
    QPainter painter(&mImage);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = mTitleFontStyle.mFont != nullptr ? mTitleFontStyle.mFont->mFont : this->font();
    painter.setFont(font);
    if (mTitleFontStyle.mColour != nullptr)
    {
        painter.setPen(*mTitleFontStyle.mColour);
    }
    QRect titleRect;
    if (mSideTitle)
    {
        painter.translate(0, mImage.height());
        painter.rotate(-90);
        titleRect = QRect(0, 0, mImage.height(), mTitleHeight);
    }
    else
    {
        titleRect = QRect(QPoint(mTitleMargin, mTitleYOffset),
                          QPoint(width() - 1 - mTitleMargin, mTitleYOffset + mTitleHeight - 1));
    }
    if (mTitle.isEmpty())
    {
        return;
    }
    const int titleWidth = QFontMetrics(font).horizontalAdvance(mTitle);
    const int half = (mImage.width() - titleWidth) / 2;
    const int mid = mTitleHeight / 2;
    painter.setPen(QPen(QColor(209, 211, 212), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(0, mid, half - 5, mid);
    painter.drawLine(mImage.width() - 1 - half + 5, mid, mImage.width() - 1, mid);
    painter.drawText(titleRect, int(mTitleAlignment | Qt::AlignVCenter), mTitle);
}

void cTrelonStyledPanel::resizeEvent(QResizeEvent*)
{
    MarkDirty();
    cDrawingUtility::Update(this);
}

void cTrelonStyledPanel::paintEvent(QPaintEvent*)
{
    if (mDirty)
    {
        CreatePixmap();
    }
    if (!mImage.isNull())
    {
        QPainter painter(this);
        painter.drawImage(mImage.rect(), mImage);
    }
}
