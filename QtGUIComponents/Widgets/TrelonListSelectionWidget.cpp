/*
 * Shows the selected item of a list box as text beside a handle, and opens the list in a pop-up
 * when pressed and released. The list box holds the items and the selection; this widget forwards
 * calls to it and copies the selected description into its text display. Setup has two steps:
 * PrimaryInit makes the list box and text display, then Init makes the pop-up and registers with
 * the form. A press sets mDisplayState early, the release opens the pop-up, and the pop-up's
 * signal clears the state on closing.
 */
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"

#include <QMouseEvent>
#include <QPainter>

// With primaryInit false, the list box is left to a later PrimaryInit, which can be given a list
// of its own, or to Init.
cTrelonListSelectionWidget::cTrelonListSelectionWidget(const cControlData& data, QWidget* parent, bool primaryInit)
    : cSingleTouchWidget(parent), cControlData(data)
{
    if (primaryInit)
    {
        PrimaryInit(nullptr);
    }
}

cTrelonListSelectionWidget::~cTrelonListSelectionWidget()
{
    // The form must not call a widget that has gone.
    if (mParent != nullptr)
    {
        mParent->RemoveListSelectionWidget(this);
    }
}

// Meant to run once: a second run would make another text display and connect the queued signal
// again, setting each index twice.
void cTrelonListSelectionWidget::PrimaryInit(cListboxWidget* list)
{
    mPixmapsDirty = true;
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // This widget is only the first parent of a list made here; the pop-up takes it over in Init.
    mListbox = list != nullptr ? list : new cListboxWidget(GetFlags(), this);
    mPopup = nullptr;
    mTextDisplay = new cTextDisplay(this);
    mDisplayState = false;
    mMousePressRedirect = false;
    mMouseReleaseRedirect = false;
    connect(mListbox, &cListboxWidget::SelectedItemChanged, this, &cTrelonListSelectionWidget::SelectedItemChanged);
    connect(mListbox, &cListboxWidget::SelectedItemDescriptionChanged, this,
            &cTrelonListSelectionWidget::SelectedItemDescriptionChanged);
    // Queued, so that SetCurrentIndexSquish can be called from another thread while the list is
    // touched only on the widget's own.
    connect(this, &cTrelonListSelectionWidget::SetCurrentIndexSignal, this,
            &cTrelonListSelectionWidget::SetCurrentIndex, Qt::QueuedConnection);
}

void cTrelonListSelectionWidget::Init(cTrelonListSelectionWidgetParent* parent, QWidget* popupParent,
                                      const sFontStyle& selectedItem, const sFontStyle& listSelected,
                                      const sFontStyle& listNormal, const sFontStyle& listTouched,
                                      const sFontStyle& listInactive)
{
    // Everything below needs the list box and the text display, so they are made now if the
    // constructor did not make them.
    if (mListbox == nullptr)
    {
        PrimaryInit(nullptr);
    }
    mParent = parent;
    mPopup = new cTrelonListSelectionPopup(parent, popupParent, mListbox);
    connect(mPopup, &cTrelonListSelectionPopup::DisplayStateChanged, this,
            &cTrelonListSelectionWidget::DisplayStateChanged);
    mTextDisplay->SetFontStyle(selectedItem);
    mListbox->SetFontStyles(listSelected, listNormal, listTouched, listInactive);
    if (parent != nullptr)
    {
        // Done last, when the widget is complete; the destructor takes the registration back.
        parent->AddListSelectionWidget(this);
    }
}

void cTrelonListSelectionWidget::AddItem(QString text, bool allowDuplicates)
{
    if (allowDuplicates || !mListbox->ContainsItem(text))
    {
        mListbox->AddItem(text);
    }
}

void cTrelonListSelectionWidget::AddItemLater(QString text, bool allowDuplicates)
{
    if (allowDuplicates || !mListbox->ContainsItem(text))
    {
        mListbox->AddItemLater(text);
    }
}

// An item refused as a duplicate is not handed to the list box, so it stays with the caller.
void cTrelonListSelectionWidget::AddItem(cAbstractListItem* item, bool allowDuplicates)
{
    if (allowDuplicates || !mListbox->ContainsItem(item))
    {
        mListbox->AddItem(item);
    }
}

void cTrelonListSelectionWidget::AddItemLater(cAbstractListItem* item, bool allowDuplicates)
{
    if (allowDuplicates || !mListbox->ContainsItem(item))
    {
        mListbox->AddItemLater(item);
    }
}

void cTrelonListSelectionWidget::RemoveItem(QString text)
{
    if (mListbox->ContainsItem(text))
    {
        mListbox->RemoveItem(text);
    }
    // The removed item may have been the selected one, so the shown text is read again.
    Update();
}

void cTrelonListSelectionWidget::RemoveAllItems()
{
    mListbox->RemoveAllItems();
    Update();
}

void cTrelonListSelectionWidget::RemoveAndDeleteAllItems()
{
    mListbox->RemoveAndDeleteAllItems();
    Update();
}

void cTrelonListSelectionWidget::UpdateList()
{
    mListbox->UpdateList();
}

int cTrelonListSelectionWidget::Count() const
{
    return mListbox->GetItems().size();
}

int cTrelonListSelectionWidget::CurrentIndex() const
{
    return mListbox->GetSelectedIndex();
}

cAbstractListItem* cTrelonListSelectionWidget::CurrentItem() const
{
    return mListbox->GetSelectedItem();
}

QString cTrelonListSelectionWidget::GetSelectedItemText() const
{
    // With nothing selected the answer is an empty string, whatever description the list box
    // holds.
    return mListbox->GetSelectedItem() != nullptr ? mListbox->GetSelectedItemDescription() : QString();
}

void cTrelonListSelectionWidget::SetCurrentIndex(int Index)
{
    mListbox->SetSelectedIndex(Index, true);
    // Refreshes the text directly instead of counting on SelectedItemChanged, which need not come
    // for an index that is already selected.
    Update();
}

void cTrelonListSelectionWidget::SetCurrentIndexSquish(int Index)
{
    // The index is only posted here and applied when the event loop gets to it. A slot connected
    // directly to the second signal therefore still sees the old index.
    emit SetCurrentIndexSignal(Index);
    emit SetCurrentIndexBySquishSignal();
}

// Refreshes the text only; repainting the widget goes through cDrawingUtility::Update. Repeated
// calls cost little, since the text display ignores an equal text.
void cTrelonListSelectionWidget::Update()
{
    mTextDisplay->SetText(mListbox->GetSelectedItemDescription());
}

void cTrelonListSelectionWidget::SelectedItemChanged()
{
    // The text comes first, so listeners to CurrentIndexChanged already find the new one shown.
    Update();
    emit CurrentIndexChanged(mListbox->GetSelectedIndex());
}

void cTrelonListSelectionWidget::SelectedItemDescriptionChanged(QString)
{
    Update();
}

void cTrelonListSelectionWidget::DisplayStateChanged(bool Visible)
{
    // After a press the state is already true, so the pop-up's own signal on opening stops here
    // and listeners hear of the opening once.
    if (Visible == mDisplayState)
    {
        return;
    }
    mDisplayState = Visible;
    cDrawingUtility::Update(this);
    emit DisplayStateChangedSignal(Visible);
}

void cTrelonListSelectionWidget::OpenListBox()
{
    if (mPopup != nullptr)
    {
        mPopup->Display();
    }
}

void cTrelonListSelectionWidget::CloseListBox()
{
    // Closing a pop-up that is not displayed would still take it off the form's layer and emit its
    // signal, hence the check.
    if (mPopup != nullptr && mPopup->IsDisplayed())
    {
        mPopup->Close();
    }
}

void cTrelonListSelectionWidget::SetListItemWidth(int width)
{
    // The pop-up exists only after Init; a width set earlier is dropped, not remembered.
    if (mPopup != nullptr)
    {
        mPopup->SetWidth(width);
    }
}

void cTrelonListSelectionWidget::SetSelectedItemFontStyle(const sFontStyle& style)
{
    mTextDisplay->SetFontStyle(style);
}

// Names the list box after the widget: "Sound" gives "SoundListBox". The function is not virtual
// in QObject, so a call through a QObject or QWidget pointer renames the widget alone.
void cTrelonListSelectionWidget::setObjectName(const QString& name)
{
    cSingleTouchWidget::setObjectName(name);
    if (mListbox != nullptr)
    {
        mListbox->setObjectName(QStringLiteral("%1ListBox").arg(name));
    }
}

// Shared by touch and mouse. Shows the pressed state and signals it before the list opens, which
// happens on release.
void cTrelonListSelectionWidget::Press()
{
    if (!mDisplayState)
    {
        mDisplayState = true;
        cDrawingUtility::Update(this);
        emit DisplayStateChangedSignal(true);
    }
}

void cTrelonListSelectionWidget::BeginGesture(QPoint)
{
    Press();
}

void cTrelonListSelectionWidget::EndGesture(QPoint)
{
    OpenListBox();
}

void cTrelonListSelectionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Press();
    }
}

void cTrelonListSelectionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        OpenListBox();
    }
}

void cTrelonListSelectionWidget::setVisible(bool visible)
{
    if (!visible)
    {
        // The pop-up is a child of the form, not of this widget, so it would stay on screen if it
        // were not closed here.
        CloseListBox();
    }
    cSingleTouchWidget::setVisible(visible);
}

void cTrelonListSelectionWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        mPixmapsDirty = true;
        cDrawingUtility::Update(this);
    }
}

void cTrelonListSelectionWidget::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // The handle is a square as wide as the widget is high, and the text starts a quarter of the
    // height in. At 200 by 40 the text takes x from 10 for 150 pixels and ends at 160, where the
    // handle begins.
    mTextRect = QRect(int(0.25 * h), 0, int(w - 1.25 * h), h);
    mTextDisplay->setGeometry(mTextRect);
    mTextDisplay->SetMargin(4);
    mHandleRect = QRect(w - h, 0, h, h);
    // Both pictures depend on the size and on mHandleRect, so they are made again at the next
    // paint.
    mPixmapsDirty = true;
}

void cTrelonListSelectionWidget::paintEvent(QPaintEvent*)
{
    if (mPixmapsDirty)
    {
        CreatePixmaps();
    }
    const QPixmap& pixmap = isEnabled() ? mEnabledPixmap : mDisabledPixmap;
    // A widget without an area has null pictures and nothing to draw.
    if (pixmap.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

namespace
{
QPixmap Compose(QSize size, QRect handleRect, const QString& style)
{
    const QImage base = tProjectGraphicsFactory::GetImage<cListPainters::ListSelectionWidgetBase>(size, style);
    const QImage handle =
        tProjectGraphicsFactory::GetImage<cListPainters::ListSelectionWidgetHandle>(handleRect.size(), style);
    // A QPainter cannot draw on the null pixmap an empty size would give.
    if (size.isEmpty())
    {
        return QPixmap();
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, base);
    painter.drawImage(handleRect.topLeft(), handle);
    return pixmap;
}
} // namespace

// Makes the enabled and the disabled picture together, so paintEvent only has to pick one. It
// relies on mHandleRect from resizeEvent, which Qt delivers before the first paint.
void cTrelonListSelectionWidget::CreatePixmaps()
{
    mPixmapsDirty = false;
    mEnabledPixmap = Compose(size(), mHandleRect, QString());
    mDisabledPixmap = Compose(size(), mHandleRect, QStringLiteral("DISABLED"));
}
