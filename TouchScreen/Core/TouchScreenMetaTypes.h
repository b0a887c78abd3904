#pragma once

// Makes the touch screen's classes known to Qt before the QML engine exists:
// the meta-type names its queued signals and properties carry, and the QML
// types of its modules, all at version 1.0. Each page's issue adds its own
// types here. Called once, from the editor's registration, as its last step.
void RegisterTouchScreenMetaTypes();
