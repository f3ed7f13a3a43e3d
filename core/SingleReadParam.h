#pragma once
// A value with a flag that tells whether it was set since it was last read.
template <class T>
class SingleReadParam {
public:
    bool isSet = false;

    // Writing the value sets the flag; reading it clears the flag.
    void param(const T& value) {
        value_ = value;
        isSet = true;
    }
    T param() {
        isSet = false;
        return value_;
    }

private:
    T value_{};
};
