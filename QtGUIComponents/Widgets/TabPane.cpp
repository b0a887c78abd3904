/*
 * Lays a stack of tab contents over a background image. The image is built when the size changes
 * and only drawn when painting, so repaints do not build it again.
 */
#include "QtGUIComponents/Widgets/TabPane.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabLinkedObject.h"
#include "QtGUIComponents/Widgets/TabWidget.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>

cTabPane::cTabPane(const sTabWidgetStyle* style, cTabWidget* tabWidget)
    : QWidget(tabWidget), mStack(new QStackedWidget(this)), mStyle(style)
{
    setObjectName(QStringLiteral("TabPane"));
    auto* layout = new QHBoxLayout(this);
    // The layout adds no margin of its own, which leaves the gap around the contents to the
    // stack's margins alone.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);
    const int margin = style == nullptr ? 0 : style->mPaneMargin;
    mStack->setContentsMargins(margin, margin, margin, margin);
}

void cTabPane::AddToStack(cTab* tab)
{
    // A linked object need not be a widget; a tab group, for example, gives null here and is
    // passed over.
    QWidget* const contents = tab == nullptr ? nullptr : dynamic_cast<QWidget*>(tab->GetLinkedObject());
    if (contents != nullptr && mStack->indexOf(contents) < 0)
    {
        mStack->addWidget(contents);
    }
}

void cTabPane::ShowTabContents(QWidget* contents)
{
    mStack->setCurrentWidget(contents);
}

QWidget* cTabPane::GetCurrentTabContents() const
{
    return mStack->currentWidget();
}

void cTabPane::SetMargins(int left, int top, int right, int bottom)
{
    mStack->setContentsMargins(left, top, right, bottom);
}

void cTabPane::resizeEvent(QResizeEvent*)
{
    // Exactly this text, case and all: "TRANSPARENT" alone still draws.
    if (mStyle == nullptr || mStyle->mPaneStyle == QLatin1String("TRANSPARENT_PANE"))
    {
        // Without an image paintEvent draws nothing, and whatever lies behind the pane shows
        // through.
        return;
    }
    // The direction is part of the style text: a pane style "Plain" under a horizontal style
    // becomes "Plain Horizontal".
    const QString style = mStyle->mPaneStyle + (mStyle->IsHorizontal() ? " Horizontal" : " Vertical");
    mPaneImage = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabPane>(size(), style));
}

void cTabPane::paintEvent(QPaintEvent*)
{
    if (!mPaneImage.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), mPaneImage);
    }
}
