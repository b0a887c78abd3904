#pragma once

// A value box that shows its value text one character per cell in four equal cells, so that
// digits stand still as a time changes: two cells of its own and, as the third and fourth, the
// base's value and units displays. A text of fewer than four characters is traced and leaves the
// figures as they were; characters after the fourth are not shown. The cells share the width less
// the two twin-text margins and take the twin-text alignment, centred vertically. GUI thread; the
// image set belongs to the catalogue.
#include "QtGUIComponents/Widgets/ValueWidget.h"

class cFX4FigureValueWidget : public cValueWidget
{
    Q_OBJECT
public:
    static constexpr int kNumberOfCells = 4;

    cFX4FigureValueWidget(const sFontStyle& style, sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags,
                          QWidget* parent);
    ~cFX4FigureValueWidget() override;

    // Shows the interpreter's value text (not its units) and broadcasts once.
    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter) override;
    // The twin-text alignment and margin, then a new layout.
    void SetCellAlignment(cUIUtility::eAlignment alignment, UBYTE margin);
    // Cell 0 to 3, left to right; null outside.
    cTextDisplay* GetCell(int index);
    // The four cells' characters as shown, a blank for an empty cell.
    QString GetCellText();

signals:
    void FirstValueTextChanged(QString text);
    void SecondValueTextChanged(QString text);
    void ThirdValueTextChanged(QString text);
    void FourthValueTextChanged(QString text);

public slots:
    void TextChanged(QString text);

protected slots:
    void LayoutTextDisplays() override;

private:
    cTextDisplay* mFirstFigureDisplay = nullptr;
    cTextDisplay* mSecondFigureDisplay = nullptr;
    cUIUtility::eAlignment mAlignment = cUIUtility::ALIGN_CENTRE;
    UBYTE mMargin = 0;
};
