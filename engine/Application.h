#pragma once
// The program's own request to end: the quit dialog, a refused consent and the window's close all
// end the frame loop the same way, so the program leaves through its one orderly exit (saves
// written, sound closed). A request belongs to the run of the world it was made in, so a test's
// restart starts with none.
namespace engine {

struct Application {
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
