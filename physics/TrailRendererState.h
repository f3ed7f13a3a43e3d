#pragma once
// What the court code controls of a trail renderer: whether it draws and how long its trail is.
// The renderer reads it; cutting the time to 0 makes the trail vanish at once.
struct TrailRendererState {
    bool enabled = true;
    float time = 0.3f;
};
