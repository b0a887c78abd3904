/*
 * Builds a grid of name cells with a Store button and keeps the labels in step with the client's
 * names for the current type. Labels are read at construction, on a change of type and when the
 * client reports that type changed. A press travels through the signal mapper to CellReleased,
 * which offers the cell's text and then makes it the selected cell. QuickNameEditSetText works on
 * that selection, so it does nothing until a cell has been pressed.
 */
#include "TouchScreen/Core/QuickNameWidget.h"

#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalMapper>

namespace
{
// The project's white 14-point Arial for the Store label, on and off, and its slate for disabled.
constexpr int kStoreOnFontStyle = 111;
constexpr int kStoreOffFontStyle = 112;
constexpr int kStoreDisabledFontStyle = 113;
constexpr int kGridMargin = 9;
constexpr int kGridSpacing = 10;
// The holder's client, built on first use; none without a holder.
cQuickNameManagerClient* HolderQuickNameClient()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetQuickNameManager() : nullptr;
}
} // namespace

cQuickNameWidget::cQuickNameWidget(eQuickNameType type, QWidget* parent)
    : QWidget(parent), mClient(HolderQuickNameClient()), mQuickNameType(type)
{
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mPanel = new cTrelonStyledPanel(this);
    mPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    layout->addWidget(mPanel);
    mGrid = new QGridLayout(mPanel);
    mGrid->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    mGrid->setSpacing(kGridSpacing);

    const cProjectFontManager* const projectFonts = cProjectFontManager::Instance();
    mStoreButton = new cSwitchWidget(mPanel);
    mStoreButton->SetStyle(QStringLiteral("BLUE_RECT_BUTTON"));
    mStoreButton->SetFonts(projectFonts->GetFontStyle(kStoreOffFontStyle), projectFonts->GetFontStyle(kStoreOnFontStyle),
                           projectFonts->GetFontStyle(kStoreDisabledFontStyle));
    mStoreButton->SetLabelText(tr("Store"));
    mStoreButton->SetMomentary(true);
    mStoreButton->setFixedSize(kButtonWidth, kButtonHeight);
    connect(mStoreButton, &cSwitchWidget::Released, this, &cQuickNameWidget::StoreButtonPressed);

    if (mClient != nullptr)
    {
        // Queued, so the labels are read again from the event loop and not inside the client's
        // emit.
        connect(mClient, &cQuickNameManagerClient::QuickNamesChanged, this, &cQuickNameWidget::QuickNamesChanged,
                Qt::QueuedConnection);
    }

    mSignalMapper = new QSignalMapper(this);
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    // The Store label's off font stands in when there is no touch-screen font manager. One font
    // serves all three states, so selecting a cell does not change its lettering.
    const sFontStyle cellFont = fonts != nullptr ? fonts->mListNormalStyle : projectFonts->GetFontStyle(kStoreOffFontStyle);
    for (int index = 0; index < kNumberOfCells; ++index)
    {
        auto* const cell = new cSwitchWidget(mPanel);
        cell->setObjectName(QStringLiteral("Cell%1").arg(index));
        cell->setFixedSize(kButtonWidth, kButtonHeight);
        cell->SetStyle(QStringLiteral("QUICK_NAME_BUTTON"));
        cell->SetFonts(cellFont, cellFont, cellFont);
        cell->SetLabelText(QString());
        // Cells act on Pressed, as the finger goes down, although the slot is named CellReleased;
        // the Store button acts on Released.
        connect(cell, &cSwitchWidget::Pressed, mSignalMapper, QOverload<>::of(&QSignalMapper::map));
        mSignalMapper->setMapping(cell, cell);
        mCells.append(cell);
        // Index 14, the last cell, lands in row 14 / 8 = 1, column 14 % 8 = 6, which leaves row 1,
        // column 7 free for Store. More cells would need more rows or columns.
        mGrid->addWidget(cell, index / kColumns, index % kColumns, Qt::AlignCenter);
    }
    mGrid->addWidget(mStoreButton, kRows - 1, kColumns - 1, Qt::AlignCenter);
    connect(mSignalMapper, &QSignalMapper::mappedWidget, this, &cQuickNameWidget::CellReleased);
    PopulateGridLayout();
    UpdateCellNames();
}

void cQuickNameWidget::SetQuickNameType(eQuickNameType type)
{
    // The selected cell is kept, so a later edit goes to the same index within the new type.
    mQuickNameType = type;
    UpdateCellNames();
}

void cQuickNameWidget::PopulateGridLayout()
{
    for (int index = 0; index < mCells.size(); ++index)
    {
        // The layout takes out a widget it already holds before placing it again, so repeated
        // calls leave one grid item per cell.
        mGrid->addWidget(mCells[index], index / kColumns, index % kColumns, Qt::AlignCenter);
    }
    mGrid->addWidget(mStoreButton, kRows - 1, kColumns - 1, Qt::AlignCenter);
}

void cQuickNameWidget::UpdateCellNames()
{
    const QStringList names = mClient != nullptr ? mClient->GetQuickNames(mQuickNameType) : QStringList();
    // All or nothing: with fewer than fifteen names, or no client, the labels stay as they were.
    // Names beyond the fifteenth are ignored.
    if (names.size() < mCells.size())
    {
        DEBUG_ERR_TRACE("More buttons than quick names");
        return;
    }
    for (int index = 0; index < mCells.size(); ++index)
    {
        mCells[index]->SetLabelText(names[index]);
    }
}

void cQuickNameWidget::QuickNamesChanged(eQuickNameType type)
{
    if (type == mQuickNameType)
    {
        UpdateCellNames();
    }
}

void cQuickNameWidget::CellReleased(QWidget* widget)
{
    auto* const cell = qobject_cast<cSwitchWidget*>(widget);
    if (cell == nullptr || !mCells.contains(cell))
    {
        DEBUG_ERR_TRACE("A button has been linked that we have no record of!");
    }
    if (cell == nullptr)
    {
        // Nothing to offer and nothing to select.
        return;
    }
    // The selection moves only after this signal, so a directly connected listener that calls
    // QuickNameEditSetText at once still edits the previously selected cell.
    emit QuickNameSelected(cell->GetLabelText());
    if (mSelectedCell != nullptr)
    {
        // Pressing the selected cell again switches it off here and on again below, so it ends up
        // selected.
        mSelectedCell->SetState(0);
    }
    mSelectedCell = cell;
    mSelectedCell->SetState(1);
}

void cQuickNameWidget::QuickNameEditSetText(QString text)
{
    if (mSelectedCell == nullptr)
    {
        return;
    }
    mSelectedCell->SetLabelText(text);
    const int found = mCells.indexOf(mSelectedCell);
    if (mClient != nullptr)
    {
        // A cell of this grid sends its index, 0 to 14; 255 goes out for a selected switch that is
        // not in mCells.
        mClient->SetQuickNameAtIndex(mQuickNameType, text, found < 0 ? UBYTE(255) : UBYTE(found));
    }
}

void cQuickNameWidget::StoreButtonPressed()
{
    emit RequestNewQuickName();
}
