/*
 * Declares a rotary that passes each position on to its base class, reports stored changes and
 * shows two texts. Init, called directly or by the constructors that take a style, creates the
 * texts. An interpreter can be connected only after that.
 */
#pragma once

// A rotary with its value and units texts under the knob, fed by a value
// interpreter. GUI thread, apart from UpdateToPos (see cRotaryWidget); the two
// text displays are its children.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

class cTextDisplay;
class cValueInterpreterQObject;

class cRotaryValueWidget : public cRotaryWidget
{
    Q_OBJECT
public:
    // Leaves both text displays null until Init is called.
    cRotaryValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    cRotaryValueWidget(const sFontStyle& style, QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    cRotaryValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                       QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cRotaryValueWidget() override;

    void Init(const sFontStyle& style) { Init(style, style); }
    void Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle);
    void UpdateToPos(float position) override;
    cTextDisplay* GetTextDisplay() override;
    cTextDisplay* GetUnitsTextDisplay() const { return mUnitsTextDisplay; }
    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter);
    void ConnectTextDisplayToExternalControlState();
    void SetTwinTextAlignment(cUIUtility::eAlignment alignment, UBYTE inset);
    void UpdateSizes();

signals:
    // Emitted by UpdateToPos, on the calling thread, when the stored position really changed,
    // whether a driver or the user moved it.
    void PositionUpdated(float Position);

public slots:
    void UpdateToPosSlot(float FloatValue) { UpdateToPos(FloatValue); }
    void ExternalControlSlaved(bool ConnectionState);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void LayoutTextDisplays();

private:
    sFontStyle mValueFontStyle;
    sFontStyle mUnitsFontStyle;
    // Alignment and inset may be set before Init, as they are kept and used by the first layout.
    cUIUtility::eAlignment mTwinTextAlignment = cUIUtility::ALIGN_CENTRE;
    UBYTE mTwinTextInset = 0;
    // Both displays are created together, so a check of this one covers the other.
    cTextDisplay* mValueTextDisplay = nullptr;
    cTextDisplay* mUnitsTextDisplay = nullptr;
};
