/*
 * Registers the format types, then puts a gain format and a word-type probe into the root context
 * of the engine it is given; the probe is the engine's child and is deleted with it.
 */
#include "tests/QtGUIComponents/FormatQmlSetup.h"

#include "JVNet/Core/Types.h"
#include "QtGUIComponents/JVCCFormat.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>

namespace
{
// Properties typed by the word types, as the drivers and managers declare theirs.
class cWordProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD word MEMBER mWord)
    Q_PROPERTY(UBYTE byte MEMBER mByte)
    Q_PROPERTY(GAIN gain MEMBER mGain)
public:
    using QObject::QObject;

    // Read as signed numbers of the same width, 65535 and 255 would both become -1.
    UWORD mWord = 65535;
    UBYTE mByte = 255;
    GAIN mGain = -32767;
};
} // namespace

void SetUpFormatQmlTest(QQmlEngine* engine)
{
    cJVCCFormat::RegisterQmlTypes();
    auto* const format = new cJVCCFormat(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE, false, engine);
    engine->rootContext()->setContextProperty(QStringLiteral("gainFormat"), format);
    engine->rootContext()->setContextProperty(QStringLiteral("wordProbe"), new cWordProbe(engine));
}

#include "FormatQmlSetup.moc"
