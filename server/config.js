// The server's settings, all from the environment so an operator (or a test) can change them
// without touching the code. A value that is not a positive number is reported and replaced by
// its default; nothing here throws.
const path = require("node:path");

// name, default, what it bounds (the unit is in the name)
const NUMBERS = [
  // A game frame is at most 1024 bytes; a little room is left for the channel's own header.
  ["COURTHERO_MAX_FRAME_BYTES", 1100, "maxFrameBytes"],
  ["COURTHERO_MAX_MESSAGES_PER_SECOND", 120, "maxMessagesPerSecond"],
  // A room whose match is on and in which nobody has sent a game frame for this long is closed.
  ["COURTHERO_IDLE_ROOM_SECONDS", 300, "idleRoomSeconds"],
  ["COURTHERO_RECONNECT_SECONDS", 20, "reconnectSeconds"],
  ["COURTHERO_JOIN_ACK_SECONDS", 5, "joinAckSeconds"],
  ["COURTHERO_SEAT_SECONDS", 5, "seatSeconds"],
  ["COURTHERO_MAX_QUEUED_BYTES", 256 * 1024, "maxQueuedBytes"],
  ["COURTHERO_MAX_SEAT_REQUEST_BYTES", 1024, "maxSeatRequestBytes"],
  ["COURTHERO_SEAT_REQUESTS_PER_MINUTE", 60, "seatRequestsPerMinute"],
  ["COURTHERO_SEAT_REQUEST_BURST", 30, "seatRequestBurst"],
  ["COURTHERO_CONNECTIONS_PER_MINUTE", 120, "connectionsPerMinute"],
  ["COURTHERO_CONNECTION_BURST", 60, "connectionBurst"],
  // The services (/api/v1/): bodies, and what one address or account may ask for.
  ["COURTHERO_MAX_API_BODY_BYTES", 4096, "maxApiBodyBytes"],
  ["COURTHERO_MAX_SAVE_BYTES", 64 * 1024, "maxSaveBytes"],
  ["COURTHERO_API_REQUESTS_PER_MINUTE", 600, "apiRequestsPerMinute"],
  ["COURTHERO_ACCOUNTS_PER_HOUR", 20, "accountsPerHour"],
  ["COURTHERO_LINK_CODES_PER_HOUR", 6, "linkCodesPerHour"],
  ["COURTHERO_LINK_TRIES_PER_MINUTE", 10, "linkTriesPerMinute"],
  ["COURTHERO_LINK_CODE_MINUTES", 10, "linkCodeMinutes"],
  ["COURTHERO_MATCH_REPORTS_PER_HOUR", 30, "matchReportsPerHour"],
  ["COURTHERO_SAVES_PER_MINUTE", 60, "savesPerMinute"],
  ["COURTHERO_SCORES_PER_HOUR", 60, "scoresPerHour"],
  ["COURTHERO_RANKINGS_DAYS", 7, "rankingsDays"],
  // Matchmaking by strength: the rating band at first, and the wait after which anyone will do.
  ["COURTHERO_MATCH_BAND", 100, "matchBand"],
  ["COURTHERO_MATCH_WIDEN_SECONDS", 30, "matchWidenSeconds"],
];

function loadSettings(env = process.env) {
  const settings = {};
  const problems = [];
  for (const [name, fallback, key] of NUMBERS) {
    const raw = env[name];
    const value = Number(raw);
    if (raw === undefined || raw === "") {
      settings[key] = fallback;
    } else if (Number.isFinite(value) && value > 0) {
      settings[key] = value;
    } else {
      settings[key] = fallback;
      problems.push(`${name}=${JSON.stringify(String(raw).slice(0, 40))} is not a positive number; using ${fallback}`);
    }
  }
  // Behind a TLS terminator every request comes from the terminator; only then may the client's
  // address be taken from X-Forwarded-For (anyone else could write any address there).
  settings.trustProxy = env.COURTHERO_TRUST_PROXY === "1";
  settings.logLevel = env.COURTHERO_LOG_LEVEL || "info";
  // Storage: PostgreSQL when DATABASE_URL is set, else one SQLite file in the data folder.
  settings.databaseUrl = env.DATABASE_URL || "";
  settings.dataDir = env.COURTHERO_DATA_DIR || path.join(__dirname, "data");
  // Lets the tests move the services' clock (PUT /api/v1/test/clock from this machine only).
  settings.testClock = env.COURTHERO_TEST_CLOCK === "1";
  return { settings, problems };
}

module.exports = { loadSettings };
