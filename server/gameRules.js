// What the services know of the game's own data, to refuse what no honest client could send.

// Rankings points are one per hundred experience points of a match (rounded down). The most
// experience one match gives: a tournament final won (gold) in the Olympics, (2 + 3 - 0) x 1000
// = 5000; next come a career win against the dearest opponent while its group of five is not
// yet passed, 300 x 10 + 3 x 100 + 20 + 5 x 150 = 4070, and the last league match won in first
// place, 935. tests/server/gameRules.test.js derives the figure from the game's data again.
const MAX_POINTS_PER_MATCH = 50;

// Country flags are 0 to 24 (players/data/GameConstants.h, kFlagCount).
const FLAG_COUNT = 25;

// The game's names are at most 12 characters (ui/PlayerSettingsLayer.h, kMaxNameLength).
const MAX_NAME_CHARS = 12;

// The achievements' keys (the game-service ids of the desktop build).
const ACHIEVEMENTS = [
  "arena_training_certificate",
  "arena_level1_domination",
  "arena_level2_domination",
  "arena_level3_domination",
  "arena_bleague",
  "arena_multiplayer_trainee",
  "arena_multiplayer_pro",
  "arena_friendly_win",
  "arena_world_win",
  "arena_star_win",
];

// The save file's records, by their keys in the game's record store.
const TOURNAMENT_TYPES = 3;
const RECORD_KEYS = [
  "player.bytes",
  "playerInventory.bytes",
  "carrer.bytes",
  "league.bytes",
  ...Array.from({ length: TOURNAMENT_TYPES }, (_, t) => `tournament-${t}.bytes`),
  "tournamentScores.bytes",
  "achivements.bytes",
];

module.exports = { MAX_POINTS_PER_MATCH, FLAG_COUNT, MAX_NAME_CHARS, ACHIEVEMENTS, RECORD_KEYS };
