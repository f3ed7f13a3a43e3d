#pragma once
// The frame-time readout on screen: one line at the top-left over every scene, kept across scene
// loads, visible while FrameStats says it is shown (--stats, F3).
namespace stats_readout {
// Creates the readout once per run of the world (again after a reset).
void Install();
}  // namespace stats_readout
