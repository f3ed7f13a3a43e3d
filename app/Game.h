#pragma once
// Start-up shared by the window and the headless runs: options, data folder, log, random seed,
// configuration check and the scenes.
#include "app/CommandLine.h"

// Returns the process exit code.
int RunGame(const Options& options);
