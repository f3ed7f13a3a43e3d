#pragma once
// The kinds a stroke and a run can be: the swing the body makes, the shot the ball becomes and the
// way the legs move. Shared by the shot model, the animator set-up and the online messages.

enum class SwingType : int { Forehand = 0, Backhand = 1, ForehandHigh = 2, Smash = 3, Serve = 4 };

enum class ShotType : int { DropShot = 0, LongShot = 1, Smash = 2 };

enum class MoveType : int { Run = 0, Strafe = 1, Back = 2 };
