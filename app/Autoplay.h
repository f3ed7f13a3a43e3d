#pragma once
// --autoplay: in the window, the scripted person of the headless demo plays every human player of
// the match (the lesson included), so a whole session can be run under a virtual display with the
// menus clicked from outside. The mouse still works alongside it.
namespace autoplay {
void Install();
}
