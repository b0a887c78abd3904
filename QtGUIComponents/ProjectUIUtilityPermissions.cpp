// The names and descriptions of the user permissions and the names of the soft-key functions.
#include "QtGUIComponents/ProjectUIUtility.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>

namespace
{
// Both pointers refer to source-language string literals. Nothing translated is stored, so the
// lookup happens at each call and follows the translators installed at that moment.
struct sPermissionTexts
{
    // Not unique: "Name and Colour" stands in five rows and "Setup" in two, so a name cannot serve
    // as a key for finding a permission. Rows with equal names also share one translation, because
    // the context is the same for all of them.
    const char* mName;
    // One topic to a line, split by newlines. Literals written side by side are joined into one
    // string, so a piece that is continued must end in a newline or two topics run together. The
    // whole string is the translation key: editing one topic detaches the existing translation of
    // all of them.
    const char* mDescription;
};

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged, which lets the
// table be a compile-time constant. The two context strings must stay identical to those passed to
// translate below, or the lookup finds nothing and the source text is shown.
#define PERMISSION(name, description)                                                                                  \
    {                                                                                                                  \
        QT_TRANSLATE_NOOP("User Permission Names", name), QT_TRANSLATE_NOOP("User Permission Descriptions", description) \
    }

// By permission value.
constexpr sPermissionTexts kPermissionTexts[] = {
    PERMISSION("Audio Settings", "PAFL setup\nTalkback setup and assignment\nSignal Generator\n20-20k EQ option\n"
                                 "Global Direct Output source\nAudio Sync settings\nSolo In Place"),
    PERMISSION("Control Setup", "Strip assignment\nName and Colour setup screen\nSoftKey setup\nCustom Rotary\n"
                                "Display Parameter Values On LCD\nNo Sends On Faders\nLayer Link\n"
                                "MIDI Channel setup\nPreamp on Surface setup\nCustom Meter setup\nSpills setup"),
    PERMISSION("Show Manager", "Show Store, Recall and management"),
    PERMISSION("Library Manager", "Library Store and management"),
    PERMISSION("Configuration", "Bus configuration\nNetwork setup"),
    PERMISSION("Utility", "Date and Time setup\nFirmware update"),
    PERMISSION("Rotary Function Keys", "Gain, Pan, Custom key access"),
    PERMISSION("Sel keys", "Strip Sel key access"),
    PERMISSION("Mix keys", "Strip Mix key access"),
    PERMISSION("Name and Colour", "Name and Colour edit"),
    PERMISSION("Preamp", "Gain, Pad, 48V settings\nStereo Imaging"),
    PERMISSION("Trim", "Trim and Polarity settings"),
    PERMISSION("EQ", "Input Filter settings\nInput and Group PEQ settings\nGroup NEQ settings"),
    PERMISSION("Dynamics", "Input Gate settings\nInput and Group Compressor settings"),
    PERMISSION("Delay", "Input and Group Delay settings"),
    PERMISSION("Input Ganging", "Input and Group Ganging setup"),
    PERMISSION("Name and Colour", "Name and Colour edit"),
    PERMISSION("Ext In", "Preamp settings"),
    PERMISSION("PEQ", "Aux, Main and Matrix PEQ settings"),
    PERMISSION("NEQ", "Aux, Main and Matrix NEQ settings"),
    PERMISSION("Compressor", "Aux, Main and Matrix Compressor settings"),
    PERMISSION("Delay", "Aux, Main and Matrix Delay settings"),
    PERMISSION("Mix Ganging", "Aux, Main and Matrix Ganging setup"),
    PERMISSION("Name and Colour", "Name and Colour edit"),
    PERMISSION("DCA Option", "Force DCA fader to 0dB"),
    PERMISSION("Name and Colour", "FX Send and Return Name and Colour edit"),
    PERMISSION("Parameters", "FX parameter screen access\nFX Unit PEQ"),
    PERMISSION("Channel Routing",
               "Input and Mix ON and Pre/Post assignment\nAux source setup\nFollow main pan setup"),
    PERMISSION("Assignments", "DCA Assignments"),
    PERMISSION("Channel Pan", "Input and Group to Main mix Pan settings"),
    PERMISSION("Input Patchbay", "Channel source patching"),
    PERMISSION("Output and FX Patchbay", "Output socket and port patching\nInsert assignment\nFX patching\n"
                                         "I/O Port patching\nMONITOR Port patching\nZY Stereo Linking"),
    PERMISSION("Libraries", "Library Store/Recall"),
    PERMISSION("Scene Edit", "Name and Description\nRecall Filter edit\nCue List edit\nDelete, Copy and Paste\n"
                             "Crossfade Time edit\nEmbedded Recall edit\nLock Scene\nScene Options"),
    PERMISSION("Scene Store", "Store scene\nNew scene\nUpdate scene range"),
    PERMISSION("Scene Recall", "Go\nUndo Go"),
    PERMISSION("MIDI", "MIDI settings"),
    PERMISSION("Name and Colour", "Name and Colour edit"),
    PERMISSION("Language", "Change UI language"),
    PERMISSION("Assignment", "Mute Group Assignments"),
    PERMISSION("Remote Setup", "Push settings from Ostrand"),
    PERMISSION("Virtual SoundCheck", "Virtual SoundCheck settings and controls"),
    PERMISSION("Setup", "IP Controller configuration and settings"),
    PERMISSION("Simulator", "IP Controller Simulator controls"),
    PERMISSION("Source Select", "Source Select setup"),
    PERMISSION("Setup", "AMM Setup"),
    PERMISSION("Configuration", "AMM Input assign and number of AMMs configuration"),
    PERMISSION("Controls", "AMM Controls"),
    PERMISSION("Roles", "Select current role\nRename role\nChange allowed scene range\nRole Safes"),
    PERMISSION("RTA Setup", "RTA setup options Meters, PEQ, NEQ"),
    PERMISSION("Global Scene Safes", "Global Scene Safes edit"),
};
#undef PERMISSION
// The array takes its length from its rows, so a forgotten or surplus row stops the build. The
// order is not checked: two swapped rows compile and show each other's texts.
static_assert(sizeof(kPermissionTexts) / sizeof(kPermissionTexts[0]) == nPermissions::NUMBER_OF_PERMISSIONS,
              "one name and one description for each permission");

// Null, with the trace, for a value that is no permission.
const sPermissionTexts* TextsOf(nPermissions::eUserPermissions permission)
{
    const int value = int(permission);
    // The count itself is refused too, being one past the last row.
    if (value < 0 || value >= nPermissions::NUMBER_OF_PERMISSIONS)
    {
        DEBUG_ERR_TRACE("Unknown user permission %d", value);
        return nullptr;
    }
    // Points into the static table, so it stays valid for the whole run and must not be freed.
    return &kPermissionTexts[value];
}
} // namespace

// An unknown value gives a default-constructed text, after TextsOf has traced it.
QStringTr cProjectUIUtility::GetUserPermissionName(nPermissions::eUserPermissions permission)
{
    const sPermissionTexts* const texts = TextsOf(permission);
    return texts != nullptr ? QCoreApplication::translate("User Permission Names", texts->mName) : QStringTr();
}

// Works as the name lookup does, but the result can span several lines, so whatever shows it needs
// room for them.
QStringTr cProjectUIUtility::GetUserPermissionDescription(nPermissions::eUserPermissions permission)
{
    const sPermissionTexts* const texts = TextsOf(permission);
    return texts != nullptr ? QCoreApplication::translate("User Permission Descriptions", texts->mDescription)
                            : QStringTr();
}

// Goes from the function to its source-language name and only then to the translation. A function
// without a name is traced and yields a default-constructed text.
QStringTr cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction function)
{
    // The soft settings keep the one list of the functions' names.
    const char* const name = nSoftKey::GetTouchScreenName(function);
    // Tested before translating, so that an unknown function leaves a trace with its number.
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown Softkey Function %d", int(function));
        return QStringTr();
    }
    // When no translation is installed for the name, translate hands back the name itself, so a
    // known function still shows readable text.
    return QCoreApplication::translate("Softkey function names", name);
}
