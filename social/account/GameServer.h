#pragma once
// Where the game's own server is. The room server's address (ws:// or wss://) is the one setting
// a player gives: --online for one run, else the preference "Online.Server", else the build's
// matchServerUrl, else a server on this computer. The online services live on the same port:
// http:// for ws://, https:// for wss://.
#include <string>

namespace game_server {

inline const std::string kPreference = "Online.Server";

// For this run only (the command line); empty forgets it.
void SetUrl(const std::string& url);
std::string RoomUrl();
// "http://host:port" or "https://host:port" of the services for a room address; empty when the
// address cannot be read (the services are then off, and the reason is logged once).
std::string ServicesOriginFor(const std::string& roomUrl);
std::string ServicesOrigin();

}  // namespace game_server
