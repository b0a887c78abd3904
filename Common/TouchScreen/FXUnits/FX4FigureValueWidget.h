#pragma once

// A value box that shows its value text one character per cell in four equal
// cells, so that digits stand still as a time changes; shorter texts fill the
// cells from the right. With the twin-text alignment and margin set, the cells
// share the width less the two margins and their characters take the alignment,
// centred vertically. GUI thread; the image set belongs to the catalogue.
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <array>

class cFX4FigureValueWidget : public cValueWidget
{
    Q_OBJECT
public:
    static constexpr int kNumberOfCells = 4;

    cFX4FigureValueWidget(const sFontStyle& style, sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags,
                          QWidget* parent);
    ~cFX4FigureValueWidget() override;

    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter) override;
    void SetCellAlignment(cUIUtility::eAlignment alignment, UBYTE margin);
    cTextDisplay* GetCell(int index) const { return mCells[size_t(index)]; }
    // The four cells' characters as shown.
    QString GetCellText() const;

public slots:
    void SetFigures(QString text);

protected slots:
    void LayoutTextDisplays() override;

private:
    std::array<cTextDisplay*, kNumberOfCells> mCells{};
    cUIUtility::eAlignment mAlignment = cUIUtility::ALIGN_RIGHT;
    UBYTE mMargin = 0;
};
