#pragma once
// The platform game service (sign-in, one leaderboard, achievements) behind an interface. The
// base answers with the service's safe defaults; until a platform adapter is installed the game
// uses the inactive adapter, which is signed out and does nothing.
#include <cstdint>
#include <memory>
#include <string>

class RVSocialGaming {
public:
    virtual ~RVSocialGaming() = default;
    virtual bool isSignedIn() { return true; }
    virtual void unlockAchievement(const std::string&) {}
    virtual void displayAchivements() {}
    virtual void signIn() {}
    virtual void signOut() {}
    virtual bool isAvailable() { return true; }
    virtual void submitScore(const std::string&, std::int64_t) {}
    virtual void displayAllLeaderboards() {}
    virtual void displayLeaderboards(const std::string&) {}

    static RVSocialGaming& instance();
    // Installs the adapter for the whole program; null puts the inactive one back.
    static void SetInstance(std::unique_ptr<RVSocialGaming> service);
};

// The adapter on a platform it was not made for: every call does nothing, every query says no.
class RVSocialGamingInactive : public RVSocialGaming {
public:
    bool isSignedIn() override { return false; }
    bool isAvailable() override { return false; }
};
