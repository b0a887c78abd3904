#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

cFX4FigureValueWidget::cFX4FigureValueWidget(const sFontStyle& style, sValueWidgetImages* images,
                                             QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cValueWidget(style, style, images, flags, parent)
{
    for (cTextDisplay*& cell : mCells)
    {
        cell = new cTextDisplay(QString(), style, this);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SetFigures(QString());
    LayoutTextDisplays();
}

cFX4FigureValueWidget::~cFX4FigureValueWidget() = default;

void cFX4FigureValueWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter == nullptr)
    {
        return;
    }
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, this, &cFX4FigureValueWidget::SetFigures);
    // The base keeps the whole text (read as the widget's Text) and broadcasts
    // once.
    cValueWidget::ConnectToValueInterpreter(interpreter);
}

void cFX4FigureValueWidget::SetCellAlignment(cUIUtility::eAlignment alignment, UBYTE margin)
{
    mAlignment = alignment;
    mMargin = margin;
    SetTwinTextAlignment(alignment, margin);
    LayoutTextDisplays();
}

void cFX4FigureValueWidget::SetFigures(QString text)
{
    if (text.size() > kNumberOfCells)
    {
        text.truncate(kNumberOfCells);
    }
    const QString padded = text.rightJustified(kNumberOfCells, QLatin1Char(' '));
    for (int index = 0; index < kNumberOfCells; ++index)
    {
        if (mCells[size_t(index)] != nullptr)
        {
            mCells[size_t(index)]->SetText(padded.mid(index, 1));
        }
    }
}

QString cFX4FigureValueWidget::GetCellText() const
{
    QString text;
    for (const cTextDisplay* const cell : mCells)
    {
        text += cell != nullptr && !cell->GetText().isEmpty() ? cell->GetText() : QStringLiteral(" ");
    }
    return text;
}

void cFX4FigureValueWidget::LayoutTextDisplays()
{
    // The base's two texts stay for its Text; the cells show the value.
    if (GetTextDisplay() != nullptr)
    {
        GetTextDisplay()->hide();
    }
    if (GetUnitsTextDisplay() != nullptr)
    {
        GetUnitsTextDisplay()->hide();
    }
    if (mCells[0] == nullptr)
    {
        return;
    }
    const int inner = qMax(0, width() - 2 * int(mMargin));
    const int cellWidth = inner / kNumberOfCells;
    const Qt::Alignment horizontal = mAlignment == cUIUtility::ALIGN_LEFT    ? Qt::AlignLeft
                                     : mAlignment == cUIUtility::ALIGN_RIGHT ? Qt::AlignRight
                                                                             : Qt::AlignHCenter;
    for (int index = 0; index < kNumberOfCells; ++index)
    {
        cTextDisplay* const cell = mCells[size_t(index)];
        cell->SetAlignment(horizontal | Qt::AlignVCenter);
        cell->setGeometry(int(mMargin) + index * cellWidth, 0, cellWidth, height());
        cell->show();
    }
}
