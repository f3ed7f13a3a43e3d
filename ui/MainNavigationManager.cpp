#include "ui/MainNavigationManager.h"

MainNavigationManager::MainParameters& MainNavigationManager::InitParameters() {
    static MainParameters parameters;
    return parameters;
}

void MainNavigationManager::OnLoadingOver() {
    MainParameters& parameters = InitParameters();
    if (parameters.loadTournament) {
        Push(startLayer, false);
        Push(tournamentSelect, false);
        if (tournamentLayer) tournamentLayer(parameters.loadTournament);
    } else {
        NavigationManager::OnLoadingOver();
    }
    // Used once: the next visit of the menus starts on the start screen again.
    parameters = MainParameters{};
}
