// The game's facts the services check clients against, derived again from the game's own data
// and code, so a change there that the server has not followed fails here.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const { SERVER_DIR } = require("./support/serverProcess");
const rules = require(path.join(SERVER_DIR, "gameRules"));

const ROOT = path.resolve(SERVER_DIR, "..");
const source = (file) => fs.readFileSync(path.join(ROOT, file), "utf8");
const constant = (file, name) => Number(new RegExp(`${name}\\s*=\\s*(\\d+)`).exec(source(file))[1]);

test("one match's points are bounded by the most experience a match gives", () => {
  // Career: fee x 10 + previous stars (3 at most) x 100 + 20, and while the group is not yet
  // passed, 150 for each opponent of the group.
  const career = JSON.parse(source("data/PlayerCareer_d1.json"));
  let most = 0;
  for (const group of career.groups)
    for (const stage of group.playerDefs) most = Math.max(most, stage.balls * 10 + 3 * 100 + 20 + group.playerDefs.length * 150);
  // League: (7 - place) x 5 + 200 for a win, and (7 - place) x 100 when it ends the season.
  most = Math.max(most, 7 * 5 + 200 + 7 * 100);
  // Tournaments: (type + 3 - place) x 1000 for a medal; the last type is the Olympics.
  const types = /enum Tournaments \{([^}]*)\}/.exec(source("progression/TournamentController.h"))[1].split(",").length;
  assert.match(source("progression/Tournament.cpp"), /\(tournamentType \+ 3 - place\) \* 1000/);
  most = Math.max(most, (types - 1 + 3) * 1000);
  assert.equal(rules.MAX_POINTS_PER_MATCH, Math.floor(most / 100));
});

test("flags, names, achievements and records are the game's", () => {
  assert.equal(rules.FLAG_COUNT, constant("players/data/GameConstants.h", "kFlagCount"));
  assert.equal(rules.MAX_NAME_CHARS, constant("ui/PlayerSettingsLayer.h", "kMaxNameLength"));
  const keys = [...source("progression/AchivementsController.cpp").matchAll(/"(arena_[a-z0-9_]+)"/g)].map((m) => m[1]);
  assert.deepEqual([...new Set(keys)], rules.ACHIEVEMENTS);
  const named = [
    ["progression/profile/PlayerSettings.h", "player.bytes"],
    ["shop/PlayerInventory.h", "playerInventory.bytes"],
    ["progression/CareerBackend.h", "carrer.bytes"],
    ["progression/LeagueController.h", "league.bytes"],
    ["progression/TournamentController.h", "tournamentScores.bytes"],
    ["progression/AchivementsController.h", "achivements.bytes"],
  ];
  for (const [file, key] of named) {
    assert.ok(source(file).includes(`"${key}"`), `${key} in ${file}`);
    assert.ok(rules.RECORD_KEYS.includes(key), key);
  }
  for (let t = 0; t < 3; t++) assert.ok(rules.RECORD_KEYS.includes(`tournament-${t}.bytes`));
});
