#pragma once
// A value that runs back and forth between two bounds (the serve timing slider). The owner
// advances it with the unscaled frame time, so it keeps moving while the game is paused.
class PingPongInterpolator {
public:
    int direction = 1;
    float max = 1.0f;
    float min = 0.0f;
    float speed = 1.0f;
    float time = 0.0f;
    bool isActive = false;

    float value() const { return value_; }
    void Start(float startValue, float min, float max, float speed);
    void Stop() { isActive = false; }
    void Update(float unscaledDt);

private:
    float value_ = 0.0f;
};
