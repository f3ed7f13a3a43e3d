#pragma once
// The two halves of a split screen: the scene camera takes the left half and a copy of it, at the
// other end of the table facing it, the right one; each half draws its own player's helpers (its
// camera layer) and not the other's. Upright halves side by side for a desktop screen, or turned
// to face each other across a tablet lying flat, with the wider lens that needs.
class CameraController;

namespace split_screen {

// Makes the right half's camera from the scene camera, lays both halves out and returns it.
CameraController* MakeHalves(CameraController& scene, bool desktop);

}  // namespace split_screen
