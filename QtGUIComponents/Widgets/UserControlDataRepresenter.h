#pragma once

// Lets a control step through a fixed table of discrete values, each with its
// text: the control's continuous controller carries a position in the table,
// which this binding translates both ways, announcing the selected value and
// its text. GUI thread; its value arrives through the interpreter's queued
// signal. The tables belong to their provider and outlive the representer.
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <QString>

class cTextDisplay;

struct sRepresentedData
{
    const SWORD* mValues;
    const QString* mTexts;
    // At least 1.
    UWORD mCount;
};

class cUserControlDataRepresenter : public cUserControlDriverWrapper
{
    Q_OBJECT
public:
    cUserControlDataRepresenter(cUserControl* control, const char* name, const sRepresentedData* data,
                                cExternalControllerManagerBase* manager, eContinuousControllerType type,
                                bool offsetEncoding, cTextDisplay* display);

    void ConnectTextDisplay(cTextDisplay* display);

    UWORD GetMin() const { return BaseMinimum(mData); }
    UWORD GetMax() const { return TopMaximum(mData); }
    UWORD GetIndex() const { return IndexOf(GetCurrentValue()); }
    QString GetText() const;
    SWORD GetSelectedData() const;
    QString GetTextForDataIndex(UWORD controllerValue) const;
    UWORD GetValue(SWORD data) const;
    bool DoesRangeMatch(UWORD min, UWORD max) const { return min == mMin && max == mMax; }
    bool IsDataRepresentedWithinBounds(SWORD data) const;
    UWORD GetRangeMin() const { return mMin; }
    UWORD GetRangeMax() const { return mMax; }
    const sRepresentedData* GetData() const { return mData; }

    void SetSelectedData(SWORD data);
    void SetSelectedDataToMin();
    void SetSelectedDataToMax();
    void SetDataSet(const sRepresentedData* data);
    void SetDataSet(const sRepresentedData* data, SWORD value);
    void SetMinimumDataAndValue(SWORD data);
    void SetMinMaxDataAndValue(SWORD minData, SWORD maxData, SWORD data);
    void SetDataSetSameIndex(const sRepresentedData* data);
    void SetSelectedDataNoEmit(SWORD data);
    void SetDataSetNoEmit(const sRepresentedData* data, SWORD value);
    void SetDataSetWithMinAndMaxNoEmit(const sRepresentedData* data, SWORD minData, SWORD maxData, SWORD value);
    void SetDataSetWithMinAndSizeNoEmit(const sRepresentedData* data, SWORD minData, SWORD size, SWORD value);
    void SetRangeAndValue(UWORD min, UWORD max, UWORD value);

signals:
    void SelectedDataChanged(UWORD SelectedData);
    void TextChanged(QString Text);

protected slots:
    void ValueChanged() override;

private:
    UWORD BaseMinimum(const sRepresentedData* data) const;
    UWORD TopMaximum(const sRepresentedData* data) const;
    UWORD IndexOf(UWORD controllerValue) const;
    UWORD ValueOfIndex(UWORD index) const;
    UWORD GetCurrentValue() const;
    UWORD Clamped(UWORD value) const;
    // Posts the range held and value, clamped to it.
    void Post(UWORD value);
    void TakeTable(const sRepresentedData* data);

    const sRepresentedData* mData;
    UWORD mMin = 0;
    UWORD mMax = 0;
    bool mOffsetEncoding;
};
