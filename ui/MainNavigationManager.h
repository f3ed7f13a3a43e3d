#pragma once
// The menu scene's navigation stack: coming back from a tournament match it reopens that
// tournament's screen above the start screen instead of showing the start screen alone.
#include <functional>
#include <memory>

#include "ui/widgets/NavigationManager.h"

class Tournament;

class MainNavigationManager : public NavigationManager {
public:
    struct MainParameters {
        std::shared_ptr<Tournament> loadTournament;  // the tournament to reopen, or none
    };
    static MainParameters& InitParameters();

    engine::GameObject* tournamentSelect = nullptr;
    // Asks the tournament screen to show a tournament (the screen pushes itself).
    std::function<void(const std::shared_ptr<Tournament>&)> tournamentLayer;

    void OnLoadingOver() override;
};
