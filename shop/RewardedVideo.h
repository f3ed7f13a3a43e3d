#pragma once
// The ad service's rewarded video as the shop needs it: play one, then say whether it was watched
// to the end. The ad placement installs the real service; until then there is none and no video
// plays.
#include <functional>
#include <memory>

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // Calls onFinished(completed) once, when the video closes.
    virtual void Show(std::function<void(bool completed)> onFinished) = 0;

    // Null while no ad service is installed.
    static RewardedVideo* instance();
    static void SetInstance(std::shared_ptr<RewardedVideo> service);
};
