/*
 * Turns each drawing call into a stored property value and a change signal on the driver's own
 * thread. The setters convert their argument first, on the calling thread: colours and images
 * through the tables, levels and pan to fractions, texts cut to length. Post then queues a closure
 * holding the result, and ApplyQueued runs the closures in order of arrival. After construction
 * only those closures write the properties, so the queue is the one thing that needs the lock.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"

#include "JVNet/Core/Trace.h"

#include <QMetaObject>

#include <array>

namespace
{
struct sRGB
{
    int mRed;
    int mGreen;
    int mBlue;
};
// Backlight codes 1 to 7; 0 and any other code are the unlit colour.
constexpr sRGB kUnlit = {30, 30, 30};
// Indexed by the code itself, so the order of entries matters: code 2 gives 46, 204, 113.
constexpr std::array<sRGB, 8> kBacklight = {{
    kUnlit,
    {255, 69, 74},
    {46, 204, 113},
    {245, 215, 110},
    {68, 108, 179},
    {200, 80, 200},
    {78, 205, 196},
    {225, 225, 225},
}};
// Button images 0 (unlit) to 4 (blue).
constexpr std::array<sRGB, 5> kButtonImages = {{
    {130, 130, 130},
    {237, 28, 36},
    {140, 197, 64},
    {255, 242, 0},
    {0, 173, 238},
}};
// Lighter than image 0's grey of 130, so an unknown image does not pass for an unlit one.
constexpr sRGB kUnknownImage = {225, 225, 225};
constexpr sRGB kBackground = {31, 31, 31};

QColor ToColour(const sRGB& rgb)
{
    return QColor(rgb.mRed, rgb.mGreen, rgb.mBlue);
}
} // namespace

// The starting colours equal what backlight code 0 gives, so a first SetBorderColour with code 0
// emits no BorderColourChanged. mTextColour is left an invalid QColor, which differs from any real
// colour, so the first one applied is announced.
cQtSignalSlotLCDScreenDriver::cQtSignalSlotLCDScreenDriver(QObject* parent, const char* name)
    : QObject(parent), cLCDScreenDriverBase(name), mBorderColour(ToColour(kUnlit)), mMixSendColour(ToColour(kUnlit)),
      mNorthButtonWidgetOffColour(ToColour(kUnlit)), mNorthButtonWidgetOnColour(ToColour(kUnlit)),
      mSouthButtonWidgetOffColour(ToColour(kUnlit)), mSouthButtonWidgetOnColour(ToColour(kUnlit))
{
}

cQtSignalSlotLCDScreenDriver::~cQtSignalSlotLCDScreenDriver()
{
    // Before the members go: a message on its way must not reach this half-destroyed driver.
    DestroyDriver();
}

// T is deduced from both member and value, so the two types must match exactly; that is why the
// setters cast their enums to int for the int properties.
template <class T>
void cQtSignalSlotLCDScreenDriver::Post(T cQtSignalSlotLCDScreenDriver::*member, T value,
                                        void (cQtSignalSlotLCDScreenDriver::*signal)())
{
    bool first = false;
    {
        QMutexLocker lock(&mQueueMutex);
        // Read before the append and under the same lock, so just one caller of a burst sees an
        // empty list: three calls before the event runs give true, false, false, and one event.
        first = mQueued.empty();
        // The comparison runs when the closure is applied, against what earlier closures left. A
        // value that goes from 0 to 1 and back to 0 within one burst is therefore announced twice.
        mQueued.emplace_back([this, member, value, signal] {
            // The surface sends a screen's meter, fader and texts whether or not they changed: an
            // unchanged value would only have the screen's items work out the same drawing again.
            if (this->*member == value)
            {
                return;
            }
            // Stored before the signal, so that a slot reading the property gets the new value.
            this->*member = value;
            emit(this->*signal)();
        });
    }
    if (first)
    {
        // Dropped by Qt when this goes first.
        QMetaObject::invokeMethod(this, [this] { ApplyQueued(); }, Qt::QueuedConnection);
    }
}

void cQtSignalSlotLCDScreenDriver::ApplyQueued()
{
    std::vector<std::function<void()>> changes;
    {
        QMutexLocker lock(&mQueueMutex);
        // The swap lets the closures run without the lock. A slot that calls a setter would
        // otherwise lock the non-recursive mutex twice, and its append would change the vector
        // being walked.
        changes.swap(mQueued);
    }
    // A change coming meanwhile finds the list empty and posts the next event.
    for (const std::function<void()>& change : changes)
    {
        change();
    }
}

// Decodes before cutting, so the length counts QString characters, not UTF-8 bytes, and no byte
// sequence is split. Null gives an empty text; with length 10, "Lead Vocal 1" becomes "Lead
// Vocal". The result is a copy, so the caller's buffer need only last for the call.
QString cQtSignalSlotLCDScreenDriver::Cut(const char* text, int length)
{
    return QString::fromUtf8(text != nullptr ? text : "").left(length);
}

void cQtSignalSlotLCDScreenDriver::SetBorderColour(eIPCtlrLCDBacklightColours colour)
{
    Post(&cQtSignalSlotLCDScreenDriver::mBorderColour, LCDBacklightColourToQColor(colour),
         &cQtSignalSlotLCDScreenDriver::BorderColourChanged);
    // The conversion in this class gives white for every code, so this is announced once; an
    // override that varies the colour relies on it being posted with each border change.
    Post(&cQtSignalSlotLCDScreenDriver::mTextColour, TextColourForLCDBackLightColour(colour),
         &cQtSignalSlotLCDScreenDriver::TextColourChanged);
}

void cQtSignalSlotLCDScreenDriver::SetMixSendColour(eIPCtlrLCDBacklightColours colour)
{
    Post(&cQtSignalSlotLCDScreenDriver::mMixSendColour, LCDBacklightColourToQColor(colour),
         &cQtSignalSlotLCDScreenDriver::MixSendColourChanged);
}

void cQtSignalSlotLCDScreenDriver::SetNorthWidgetType(eLCDNorthWidgetType type)
{
    Post(&cQtSignalSlotLCDScreenDriver::mNorthWidgetType, int(type),
         &cQtSignalSlotLCDScreenDriver::NorthWidgetTypeChanged);
}

void cQtSignalSlotLCDScreenDriver::SetNorthButtonImages(eLCDButtonImages off, eLCDButtonImages on)
{
    // Both colours are stored whatever the button's state, which travels separately, so a later
    // state change needs no new images.
    Post(&cQtSignalSlotLCDScreenDriver::mNorthButtonWidgetOffColour, ButtonImageTypeToQColor(off),
         &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetOffColourChanged);
    Post(&cQtSignalSlotLCDScreenDriver::mNorthButtonWidgetOnColour, ButtonImageTypeToQColor(on),
         &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetOnColourChanged);
}

void cQtSignalSlotLCDScreenDriver::SetNorthButtonText(const char* text)
{
    Post(&cQtSignalSlotLCDScreenDriver::mNorthText, Cut(text, kLineLength),
         &cQtSignalSlotLCDScreenDriver::NorthTextChanged);
}

void cQtSignalSlotLCDScreenDriver::SetNorthButtonWidgetState(bool state)
{
    Post(&cQtSignalSlotLCDScreenDriver::mNorthButtonWidgetState, state,
         &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetStateChanged);
}

void cQtSignalSlotLCDScreenDriver::SetNorthTextWidgetText(const char* text)
{
    // The text widget and the button share mNorthText, so the later of the two calls wins.
    SetNorthButtonText(text);
}

void cQtSignalSlotLCDScreenDriver::SetMidAreaText1(const char* text)
{
    Post(&cQtSignalSlotLCDScreenDriver::mMidAreaText1, Cut(text, kLineLength),
         &cQtSignalSlotLCDScreenDriver::MidAreaText1Changed);
}

void cQtSignalSlotLCDScreenDriver::SetMidAreaText2(const char* text)
{
    Post(&cQtSignalSlotLCDScreenDriver::mMidAreaText2, Cut(text, kSecondMidLineLength),
         &cQtSignalSlotLCDScreenDriver::MidAreaText2Changed);
}

void cQtSignalSlotLCDScreenDriver::SetEastWidgetType(eLCDEastWidgetType type)
{
    Post(&cQtSignalSlotLCDScreenDriver::mEastWidgetType, int(type),
         &cQtSignalSlotLCDScreenDriver::EastWidgetTypeChanged);
}

void cQtSignalSlotLCDScreenDriver::SetEastFaderWidgetValue(UBYTE value)
{
    // 0 gives 0.0 and 255 exactly 1.0. Equal bytes give equal doubles, so the exact comparison in
    // Post recognises a repeated value.
    Post(&cQtSignalSlotLCDScreenDriver::mEastFaderWidgetValue, double(value) / 255.0,
         &cQtSignalSlotLCDScreenDriver::EastFaderWidgetValueChanged);
}

void cQtSignalSlotLCDScreenDriver::SetEastMeterWidgetValue(UBYTE value)
{
    Post(&cQtSignalSlotLCDScreenDriver::mEastMeterWidgetValue, double(value) / 255.0,
         &cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthWidgetType(eLCDSouthWidgetType type)
{
    Post(&cQtSignalSlotLCDScreenDriver::mSouthWidgetType, int(type),
         &cQtSignalSlotLCDScreenDriver::SouthWidgetTypeChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthButtonImages(eLCDButtonImages off, eLCDButtonImages on)
{
    Post(&cQtSignalSlotLCDScreenDriver::mSouthButtonWidgetOffColour, ButtonImageTypeToQColor(off),
         &cQtSignalSlotLCDScreenDriver::SouthButtonWidgetOffColourChanged);
    Post(&cQtSignalSlotLCDScreenDriver::mSouthButtonWidgetOnColour, ButtonImageTypeToQColor(on),
         &cQtSignalSlotLCDScreenDriver::SouthButtonWidgetOnColourChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthButtonText(const char* text)
{
    Post(&cQtSignalSlotLCDScreenDriver::mSouthText, Cut(text, kLineLength),
         &cQtSignalSlotLCDScreenDriver::SouthTextChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthButtonWidgetState(bool state)
{
    Post(&cQtSignalSlotLCDScreenDriver::mSouthButtonWidgetState, state,
         &cQtSignalSlotLCDScreenDriver::SouthButtonWidgetStateChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthGainWidgetValue(UBYTE value)
{
    Post(&cQtSignalSlotLCDScreenDriver::mSouthGainWidgetValue, double(value) / 255.0,
         &cQtSignalSlotLCDScreenDriver::SouthGainWidgetValueChanged);
}

// Zero takes the second branch and gives 0.0, -64 gives -0.5 and 127 gives 1.0. Dividing both
// sides by 127 would put -128 slightly below -1.
void cQtSignalSlotLCDScreenDriver::SetSouthPanWidgetValue(SBYTE value)
{
    // -128 to +127 onto -1 to +1, each side to its own end.
    const double pan = value < 0 ? double(value) / 128.0 : double(value) / 127.0;
    Post(&cQtSignalSlotLCDScreenDriver::mSouthPanWidgetValue, pan,
         &cQtSignalSlotLCDScreenDriver::SouthPanWidgetValueChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthTextWidgetTextAlign(eTextHAlign align)
{
    // The enum's own number is passed on untranslated, so a reader of southTextAlignment must go
    // by the values of eTextHAlign.
    Post(&cQtSignalSlotLCDScreenDriver::mSouthTextAlignment, int(align),
         &cQtSignalSlotLCDScreenDriver::SouthTextAlignmentChanged);
}

void cQtSignalSlotLCDScreenDriver::SetSouthTextWidgetText(const char* text)
{
    SetSouthButtonText(text);
}

QColor cQtSignalSlotLCDScreenDriver::LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours colour) const
{
    // The cast turns a negative code into a huge number, so the one comparison guards both ends of
    // the table.
    return ToColour(size_t(colour) < kBacklight.size() ? kBacklight[size_t(colour)] : kUnlit);
}

QColor cQtSignalSlotLCDScreenDriver::ButtonImageTypeToQColor(eLCDButtonImages image) const
{
    if (size_t(image) < kButtonImages.size())
    {
        return ToColour(kButtonImages[size_t(image)]);
    }
    // Reached on the setter's calling thread and once per bad image, even where the resulting
    // colour is unchanged.
    DEBUG_ERR_TRACE("Unknown eLCDButtonImages type");
    return ToColour(kUnknownImage);
}

QColor cQtSignalSlotLCDScreenDriver::TextColourForLCDBackLightColour(eIPCtlrLCDBacklightColours) const
{
    return QColor(255, 255, 255);
}

QColor cQtSignalSlotLCDScreenDriver::getLCDDefaultColour() const
{
    return ToColour(kBackground);
}
