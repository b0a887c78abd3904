#pragma once

// The editor tests' process: a widgets application (offscreen unless the test
// runs under a real X server) whose settings and data tree lie in a temporary
// folder of their own, made before the application object, and a recording
// event logger for the whole run.
#include "tests/Support/RecordingEventLogger.h"

#include <QString>

cRecordingEventLogger& EditorTestLogger();
// The temporary home of this run's settings and data.
QString EditorTestFolder();
// Makes the folder, sets the environment and makes the application; call first in main.
void StartEditorTestProcess(int& argc, char** argv);
// A test program's whole main: the process started, then the shared QML engine made before any run, as
// in the program, and gone after the last.
int RunEditorTests(int& argc, char** argv);

class cConnectionFormBackend;
// Answers each show-recall question of the page with "Continue" and no recall, as a user does when
// there is no show to recall; for tests that run up to the released interface.
void ContinueEveryShowRecallQuestion(cConnectionFormBackend* page);
