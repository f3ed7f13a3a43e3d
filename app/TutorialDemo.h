#pragma once
// The guided first match in the terminal: `courthero --headless --tutorial` plays the lesson in the
// program's own match scene with a scripted person, printing each lesson as it is entered and
// passed and what the trainer says, then the match the lesson leads to.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class MatchParameters;

// A fresh player's first career match made a tutorial: the first opponent of the first group.
std::shared_ptr<MatchParameters> FirstCareerMatchAsTutorial();

// "return", "timing", "accuracy" or "serve": the lesson the tutorial starts at. False for other
// names.
bool SetFirstLesson(const std::string& name);

// Returns the exit code (0 when the lesson ended and the chosen match was loaded).
int RunTutorialDemo(std::uint64_t seed, std::ostream& out);
