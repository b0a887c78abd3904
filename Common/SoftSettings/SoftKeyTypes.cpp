/*
 * Gives the touch screen name for a function code by using the code as an index into a fixed
 * table.
 */
#include "Common/SoftSettings/SoftKeyTypes.h"

namespace nSoftKey
{
namespace
{
// Position is the code: "Sel" stands at 33. Codes 12, 15, 16 and 17 share one name, so a name does
// not lead back to one code.
constexpr const char* kTouchScreenNames[NUMBER_OF_SOFT_FUNCTIONS] = {
    "Unused",           "On",                    "Mute",
    "Mix",              "PAFL",                  "PAFL Mix Sel Scene",
    "Level Up",         "Level Down",            "Send Level Up",
    "Send Level Down",  "Talkback Assign",       "Tap Tempo",
    "Scene Controls",   "Custom MIDI",           "PAFL Clear",
    "Scene Controls",   "Scene Controls",        "Scene Controls",
    "Layer Change",     "LCD View",              "Mute Group",
    "Mute Group On",    "DCA Spill Active",      "AMM Control",
    "Fader On-Off",     "Fader Start",           "Static Output",
    "Peak Hold Reset",  "Assign On/Off",         "SIP",
    "Assign Off",       "PAFL - Surface Number", "Talkback",
    "Sel",              "Virtual SoundCheck",    "Channel Processing",
    "USB Play/Record",  "Lock Master Section",
};
} // namespace

const char* GetTouchScreenName(eFunction function)
{
    // Codes outside the table give nullptr, so callers must test the result; the lower bound
    // catches a negative cast.
    const int code = int(function);
    return code >= 0 && code < NUMBER_OF_SOFT_FUNCTIONS ? kTouchScreenNames[code] : nullptr;
}
} // namespace nSoftKey
