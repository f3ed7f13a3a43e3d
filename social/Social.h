#pragma once
// The leaderboard side of the game service: keeps the profile's experience as the player's
// leaderboard score, submits it when signed in, and reacts to the service's sign-in answers.
#include <cstdint>
#include <string>

#include "core/BehaviourSingleton.h"

class Social : public BehaviourSingleton<Social> {
public:
    static inline const std::string SignInSucceededMessage = "RVGooglePlayServices.onSignInSucceeded";
    static inline const std::string SignInFailMessage = "RVGooglePlayServices.onSignInFail";

    // The game-service id of the leaderboard: per-build configuration ("leaderboardId" among the
    // configuration's extra settings), empty when the build has none.
    static std::string leaderboardId();

    bool showLeaderboardAfterSignIn = false;

    void Awake() override;
    void OnDestroy() override;

    // The profile's experience becomes the larger of the two (it never falls) and is saved; when
    // signed in, the given score goes to the leaderboard as it is.
    void submitScore(std::int64_t score);
    bool isSignedIn();
    void signIn();
    void showLeaderboard();
    // The leaderboard button of the menus and the result dialog: opens it at once where the
    // provider needs no sign-in, otherwise signs in first and opens it on success.
    void showLeaderboardSigningIn();
    void showAchivements();
    void onGGMessage(const std::string& message);

    // submitScore through the scene singleton; while the program quits (no instance) the profile is
    // still raised so no experience is lost.
    static void SubmitScore(std::int64_t score);
};
