/*
 * Sizes a panel around a list box, centres it in the hosting form and puts it on or takes it off
 * the form's layer. The constructor moves the list box into the panel, which is a child of the
 * pop-up, so the list box is destroyed with them. ListModified works out the rectangle, which
 * Display hands to the form and ExternalCloseRequest tests presses against. All ways of closing
 * meet in CloseSteps.
 */
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"

#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

#include <algorithm>

namespace
{
double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

QString NameOf(const QObject* object)
{
    return object != nullptr ? object->objectName() : QStringLiteral("NULL");
}
} // namespace

cTrelonListSelectionPopup::cTrelonListSelectionPopup(cTrelonListSelectionWidgetParent* parent, QWidget* parentWidget,
                                                     cListboxWidget* list)
    : QWidget(parentWidget), mParent(parent), mListbox(list), mListWidth(int(250 * Scale()))
{
    setObjectName(QStringLiteral("cListSelectionPopup - %1 - %2").arg(NameOf(parentWidget), NameOf(list)));
    hide();
    if (mListbox != nullptr)
    {
        connect(mListbox, &cListboxWidget::ListModified, this, &cTrelonListSelectionPopup::ListModified);
    }
    if (mParent != nullptr)
    {
        ReadParentSize();
    }
    mDisplayRect = QRect(QPoint(0, 0), sizeHint());
    mPanel = new cTrelonStyledPanel(this);
    if (mListbox != nullptr)
    {
        mListbox->setParent(mPanel);
        connect(mListbox, &cListboxWidget::ItemClicked, this, &cTrelonListSelectionPopup::SelectionMade);
    }
}

QSize cTrelonListSelectionPopup::minimumSizeHint() const
{
    const double scale = Scale();
    return QSize(int(mListWidth + 10 * scale), int(50 * scale));
}

void cTrelonListSelectionPopup::ReadParentSize()
{
    mParentWidth = mParent->ListSelectionWidgetParentWidth();
    mParentHeight = mParent->ListSelectionWidgetParentHeight();
    // Leaves a sixth of the form free: a form 600 high allows 500.
    mMaximumHeight = mParentHeight * 5 / 6;
}

void cTrelonListSelectionPopup::ListModified()
{
    if (mListbox == nullptr)
    {
        return;
    }
    const int margin = int(10 * Scale());
    // The margin is the total for both sides; half of it is the offset of the list box inside the
    // panel.
    int width = mListWidth + margin;
    // An odd size is raised by one to make it even, so 261 becomes 262.
    width += width % 2;
    // An empty list still gets the height of one row.
    const int rows = std::max(1, mListbox->GetItems().size());
    int height = margin + cListboxWidget::GetListItemMargin() + rows * mListbox->GetItemHeight();
    height = std::min(height, mMaximumHeight);
    height += height % 2;
    // Centred in the form's coordinates: a pop-up 260 wide in a form 800 wide starts at 270.
    mDisplayRect = QRect((mParentWidth - width) / 2, (mParentHeight - height) / 2, width, height);
    mListbox->setFixedSize(width - margin, height - margin);
    mListbox->move(margin / 2, margin / 2);
    CreateDisplayPanel();
}

void cTrelonListSelectionPopup::CreateDisplayPanel()
{
    const double scale = Scale();
    mPanel->setFixedSize(mDisplayRect.size());
    mPanel->SetStyle(QStringLiteral("LIST_POPUP_PANEL"), true);
    if (mListbox != nullptr)
    {
        mListbox->setFixedSize(std::max(0, int(mPanel->width() - 10 * scale)),
                               std::max(0, int(mPanel->height() - 10 * scale)));
    }
}

void cTrelonListSelectionPopup::SetWidth(int width)
{
    mListWidth = width;
    ListModified();
}

void cTrelonListSelectionPopup::SetListLimits(int parentWidth, int parentHeight, int maximumHeight)
{
    mParentWidth = parentWidth;
    mParentHeight = parentHeight;
    mMaximumHeight = maximumHeight;
}

void cTrelonListSelectionPopup::Display()
{
    if (mParent == nullptr)
    {
        return;
    }
    // The first display reads the form's size again, replacing what the constructor saw, and lays
    // out with it. Later displays reuse the rectangle, which ListModified keeps up to date.
    if (mLayoutPending)
    {
        ReadParentSize();
        CreateDisplayPanel();
        ListModified();
        mLayoutPending = false;
    }
    if (mListbox != nullptr)
    {
        mListbox->show();
    }
    // The layout has to be done by now, because the form receives the rectangle here.
    mParent->AddToLocalLayer(this, mDisplayRect, UI_LAYER_POPUP_LIST, true);
    if (mListbox != nullptr)
    {
        mListbox->PublicRequestConnection();
    }
    mDisplayed = true;
    emit DisplayStateChanged(true);
}

// Does not check whether the pop-up is displayed, so closing twice emits
// DisplayStateChanged(false) twice; the selection widget ignores a repeated state. Without a form,
// nothing happens and nothing is emitted.
void cTrelonListSelectionPopup::CloseSteps()
{
    if (mParent == nullptr)
    {
        return;
    }
    if (mListbox != nullptr)
    {
        mListbox->hide();
        mListbox->PublicRequestDisconnection();
    }
    mParent->RemoveFromLocalLayer(this);
    mDisplayed = false;
    emit DisplayStateChanged(false);
}

void cTrelonListSelectionPopup::Close()
{
    CloseSteps();
}

void cTrelonListSelectionPopup::SelectionMade()
{
    CloseSteps();
}

void cTrelonListSelectionPopup::ExternalCloseRequest(QPoint Point)
{
    // The point must be in the same coordinates as the rectangle, those of the form. With a left
    // edge of 270 and a width of 260, x = 529 is still inside and 530 closes the list.
    if (!mDisplayRect.contains(Point))
    {
        CloseSteps();
    }
}
