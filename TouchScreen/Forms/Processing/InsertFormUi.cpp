/*
 * Builds the insert page by walking one constant table and one list of make calls in step. A
 * shared index picks the next row for each call; the row supplies the object name, the parent and
 * the design rectangle, while the member's pointer type decides which widget class is created.
 * Only position ties a row to its call, so both lists must keep the same order, with a panel ahead
 * of the widgets that sit on it.
 */
#include "TouchScreen/Forms/Processing/InsertFormUi.h"

#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"

#include <cstddef>
#include <type_traits>

namespace
{
enum eParent
{
    FORM,
    CONTROL,
    RETURN,
    SEND,
};

// One widget: its member, parent and design rectangle, in creation order.
struct sWidget
{
    const char* mName;
    eParent mParent;
    // Relative to the parent's top left corner, before scaling: mCancelButton at 955, 73 on the
    // control panel at 12, 12 lies at 967, 85 on the form.
    int mX, mY, mWidth, mHeight;
};

// Order also decides overlap, since Qt puts a later sibling above an earlier one:
// mReturnSecondDescription starts at y 249 and mReturnDescription, made after it, ends at 252, so
// the latter lies on top in the shared three units.
constexpr sWidget kWidgets[] = {
    {"mControlPanel", FORM, 12, 12, 1136, 123},
    {"mCancelButton", CONTROL, 955, 73, 147, 44},
    {"mInSwitch", CONTROL, 58, 58, 95, 58},
    {"mApplyButton", CONTROL, 955, 14, 147, 44},
    {"mInsertBypassedLabel", CONTROL, 308, 14, 235, 32},
    {"mUnassignSwitch", CONTROL, 352, 58, 161, 44},
    {"mOperatingLevelLabel", CONTROL, 639, 14, 235, 32},
    {"mInsertLabel", CONTROL, 14, 14, 177, 32},
    {"mCancelCross", CONTROL, 914, 82, 29, 29},
    {"mReturnPanel", FORM, 12, 486, 1136, 324},
    {"mReturnSecondDescription", RETURN, 14, 249, 515, 32},
    {"mReturnDescription", RETURN, 14, 220, 515, 32},
    {"mReturnSocketLabel", RETURN, 308, 102, 177, 32},
    {"mReturnLabel", RETURN, 14, 14, 177, 32},
    {"mReturnSocketValue", RETURN, 338, 132, 117, 58},
    {"mCurrentReturnLabel", RETURN, 29, 58, 147, 32},
    {"mCurrentReturnDescription", RETURN, 176, 58, 352, 32},
    {"mReturnSocketStatus", RETURN, 460, 132, 58, 58},
    {"mReturnWistroResetWarning", RETURN, 14, 282, 515, 32},
    {"mSendPanel", FORM, 12, 147, 1136, 324},
    {"mSendLeftSecondDescription", SEND, 14, 249, 515, 32},
    {"mSendRightSocketLabel", SEND, 823, 102, 177, 32},
    {"mSendRightDescription", SEND, 573, 220, 352, 32},
    {"mSendLeftSocketValue", SEND, 338, 132, 117, 58},
    {"mSendRightSocketValue", SEND, 852, 132, 117, 58},
    {"mSendLeftDescription", SEND, 14, 220, 515, 32},
    {"mSendLabel", SEND, 14, 14, 177, 32},
    {"mSendLeftSocketLabel", SEND, 308, 102, 177, 32},
    {"mSendLeftSameAsRightLabel", SEND, 1029, 132, 104, 58},
    {"mCurrentSendLeftDescription", SEND, 176, 58, 352, 32},
    {"mCurrentSendRightDescription", SEND, 690, 58, 352, 32},
    {"mCurrentSendLeftLabel", SEND, 29, 58, 147, 32},
    {"mCurrentSendRightLabel", SEND, 543, 58, 147, 32},
    {"mSendLeftSocketStatus", SEND, 460, 132, 58, 58},
    {"mSendRightSocketStatus", SEND, 974, 132, 58, 58},
    {"mSendWistroResetWarning", SEND, 14, 282, 515, 32},
};
// Checks the number of rows only; two rows swapped here but not in setupUi still compile, and each
// widget gets the other's name and place.
static_assert(sizeof(kWidgets) / sizeof(kWidgets[0]) == 36, "one row a widget");

// Each of x, y, width and height at the scale, truncated on its own.
QRect Scaled(const sWidget& widget)
{
    // At a scale of 1.5 the row 955, 73, 147, 44 becomes 1432, 109, 220, 66. The right edge is
    // then 1652, while 1102 scaled at once would give 1653, so an edge can fall a pixel short.
    const double s = cScreenScaling::GetScalingFactor();
    return QRect(int(widget.mX * s), int(widget.mY * s), int(widget.mWidth * s), int(widget.mHeight * s));
}
template <class tWidget>
tWidget* Make(QWidget* parent, QFlags<cControlData::ControlFlags>)
{
    return new tWidget(parent);
}
template <>
cValueWidget* Make<cValueWidget>(QWidget* parent, QFlags<cControlData::ControlFlags> flags)
{
    // This constructor takes the flags first, while the general template ignores them.
    return new cValueWidget(flags, parent);
}
} // namespace

void cInsertFormUi::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
    {
        form->setObjectName(QStringLiteral("cInsertForm"));
    }
    form->resize(790, 560);
    size_t next = 0;
    // Each member in the table's order: its row names it, gives its parent and place.
    const auto make = [&](auto*& member) {
        // The parameter is a reference to the member pointer, so the widget class comes from its
        // declaration and the assignment below fills the field itself.
        typedef typename std::remove_reference<decltype(*member)>::type tWidget;
        const sWidget& row = kWidgets[next++];
        QWidget* parent = form;
        // The panel pointers are read at this moment. They start as null, so a child row ahead of
        // its panel would get no parent and become a window of its own.
        switch (row.mParent)
        {
        case CONTROL: parent = mControlPanel; break;
        case RETURN: parent = mReturnPanel; break;
        case SEND: parent = mSendPanel; break;
        case FORM: break;
        }
        member = Make<tWidget>(parent, GetFlags());
        member->setObjectName(QString::fromLatin1(row.mName));
        member->setGeometry(Scaled(row));
    };
    make(mControlPanel);
    make(mCancelButton);
    make(mInSwitch);
    make(mApplyButton);
    make(mInsertBypassedLabel);
    make(mUnassignSwitch);
    make(mOperatingLevelLabel);
    make(mInsertLabel);
    make(mCancelCross);
    make(mReturnPanel);
    make(mReturnSecondDescription);
    make(mReturnDescription);
    make(mReturnSocketLabel);
    make(mReturnLabel);
    make(mReturnSocketValue);
    make(mCurrentReturnLabel);
    make(mCurrentReturnDescription);
    make(mReturnSocketStatus);
    make(mReturnWistroResetWarning);
    make(mSendPanel);
    make(mSendLeftSecondDescription);
    make(mSendRightSocketLabel);
    make(mSendRightDescription);
    make(mSendLeftSocketValue);
    make(mSendRightSocketValue);
    make(mSendLeftDescription);
    make(mSendLabel);
    make(mSendLeftSocketLabel);
    make(mSendLeftSameAsRightLabel);
    make(mCurrentSendLeftDescription);
    make(mCurrentSendRightDescription);
    make(mCurrentSendLeftLabel);
    make(mCurrentSendRightLabel);
    make(mSendLeftSocketStatus);
    make(mSendRightSocketStatus);
    make(mSendWistroResetWarning);
    // Q_ASSERT is dropped in builds with QT_NO_DEBUG, so a row and its make call have to be added
    // or removed together.
    Q_ASSERT(next == sizeof(kWidgets) / sizeof(kWidgets[0]));
}
