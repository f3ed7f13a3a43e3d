#pragma once
// The game's four scenes, in build order: the consent screen (0), the start screen (1),
// "MenuScene" and "MatchScene". Each is a builder that assembles its objects in code.
#include <string>

namespace scenes {
inline const std::string kConsent = "ConsentScene";
inline const std::string kStart = "StartScene";
inline const std::string kMenu = "MenuScene";
inline const std::string kMatch = "MatchScene";

void RegisterAll();
}  // namespace scenes
