/*
 * Splits an interpreter's value text into single characters and hands each to a text display of
 * its own. The text comes in at TextChanged, leaves as four signals, and each signal feeds the one
 * cell it was connected to in ConnectToValueInterpreter. GetCell fixes the order of the cells from
 * left to right, and both the layout and GetCellText rely on it.
 */
#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

// The style goes to the base twice, for its value and its units display, so that these two match
// the cells added here.
cFX4FigureValueWidget::cFX4FigureValueWidget(const sFontStyle& style, sValueWidgetImages* images,
                                             QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cValueWidget(style, style, images, flags, parent)
{
    mFirstFigureDisplay = new cTextDisplay(QString(), style, this);
    mSecondFigureDisplay = new cTextDisplay(QString(), style, this);
    for (cTextDisplay* const cell : {mFirstFigureDisplay, mSecondFigureDisplay})
    {
        // The cells lie over the widget, so mouse events have to pass through them to reach the
        // value box itself.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    UpdateSizes();
}

// The two extra cells go with their Qt parent.
cFX4FigureValueWidget::~cFX4FigureValueWidget() = default;

void cFX4FigureValueWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter == nullptr)
    {
        return;
    }
    // Each call adds to the connections already there, since connect does not replace them:
    // connecting the same interpreter twice would deliver each text twice.
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, this, &cFX4FigureValueWidget::TextChanged);
    connect(this, &cFX4FigureValueWidget::FirstValueTextChanged, mFirstFigureDisplay, &cTextDisplay::TextChanged);
    connect(this, &cFX4FigureValueWidget::SecondValueTextChanged, mSecondFigureDisplay, &cTextDisplay::TextChanged);
    // The base may have no such display; its signal then stays unconnected and that character is
    // not shown.
    if (cTextDisplay* const third = GetTextDisplay())
    {
        connect(this, &cFX4FigureValueWidget::ThirdValueTextChanged, third, &cTextDisplay::TextChanged);
    }
    if (cTextDisplay* const fourth = GetUnitsTextDisplay())
    {
        connect(this, &cFX4FigureValueWidget::FourthValueTextChanged, fourth, &cTextDisplay::TextChanged);
    }
    // Comes last, so that the cells are already connected when the current text is sent out;
    // earlier, they would stay blank until the next change.
    interpreter->Broadcast();
}

void cFX4FigureValueWidget::SetCellAlignment(cUIUtility::eAlignment alignment, UBYTE margin)
{
    // Stored here as well as passed to the base, because LayoutTextDisplays works from these two
    // fields. They must be set before it runs.
    mAlignment = alignment;
    mMargin = margin;
    SetTwinTextAlignment(alignment, margin);
    LayoutTextDisplays();
}

void cFX4FigureValueWidget::TextChanged(QString text)
{
    if (text.size() < kNumberOfCells)
    {
        // The figures keep what they showed: a short text is a format fault, not a value.
        DEBUG_ERR_TRACE("TextChanged: %s", text.toUtf8().constData());
        return;
    }
    // For example, "12.50" puts 1, 2, the point and 5 into the cells and drops the final 0.
    emit FirstValueTextChanged(text.mid(0, 1));
    emit SecondValueTextChanged(text.mid(1, 1));
    emit ThirdValueTextChanged(text.mid(2, 1));
    emit FourthValueTextChanged(text.mid(3, 1));
}

cTextDisplay* cFX4FigureValueWidget::GetCell(int index)
{
    switch (index)
    {
    case 0:
        return mFirstFigureDisplay;
    case 1:
        return mSecondFigureDisplay;
    case 2:
        return GetTextDisplay();
    case 3:
        return GetUnitsTextDisplay();
    default:
        return nullptr;
    }
}

QString cFX4FigureValueWidget::GetCellText()
{
    QString text;
    for (int index = 0; index < kNumberOfCells; ++index)
    {
        const cTextDisplay* const cell = GetCell(index);
        // A missing or empty cell adds a blank so that later characters keep their position: 1,
        // empty, 2, 3 reads as "1 23".
        text += cell != nullptr && !cell->GetText().isEmpty() ? cell->GetText() : QStringLiteral(" ");
    }
    return text;
}

void cFX4FigureValueWidget::LayoutTextDisplays()
{
    const int margin = int(mMargin);
    // The division rounds down. With a width of 103 and a margin of 2, each cell gets 99 / 4 = 24
    // pixels and they start at 2, 26, 50 and 74; right-aligned, the shift makes that 3, 27, 51 and
    // 75. An odd width leaves a remainder of 1 or 3, so the shifted cells still end within the
    // margin.
    const int cellWidth = (width() - 2 * margin) / kNumberOfCells;
    Qt::Alignment flags;
    switch (mAlignment)
    {
    case cUIUtility::ALIGN_LEFT:
        flags = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case cUIUtility::ALIGN_CENTRE:
        flags = Qt::AlignHCenter | Qt::AlignVCenter;
        break;
    case cUIUtility::ALIGN_RIGHT:
        flags = Qt::AlignRight | Qt::AlignVCenter;
        break;
    default:
        break;
    }
    // An odd width leaves a pixel over; right-aligned figures sit one further right.
    const int shift = mAlignment == cUIUtility::ALIGN_RIGHT && width() % 2 == 1 ? 1 : 0;
    for (int index = 0; index < kNumberOfCells; ++index)
    {
        cTextDisplay* const cell = GetCell(index);
        if (cell == nullptr)
        {
            // The position comes from the index, so a missing display leaves a gap and the other
            // cells stay in place.
            continue;
        }
        cell->SetAlignment(flags);
        // A widget narrower than its two margins gives a negative cell width, which is raised to 0
        // here.
        cell->setGeometry(margin + shift + index * cellWidth, 0, qMax(0, cellWidth), height());
        cell->show();
    }
}
