#pragma once

// For editor tests that should see the factory data the editor's build lays out beside it (the help
// file among it): the program restarts itself in a temporary factory folder of its own before the
// rest of its constructors run (FactoryDataFolder.cpp), and main fills that folder with the
// editor's factory data (the tree's, and the factory libraries its build makes) before it starts the
// tests. Without it the tests' factory folder is empty and the status page reports the missing help
// file as an internal error.

// Copies the editor's factory data into this run's folder; false, after a line on standard error,
// where it cannot.
bool LayOutFactoryData();
