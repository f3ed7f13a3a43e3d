#pragma once
// A plain object created with its default constructor on first use, the same one ever after.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};
