// The server's settings, all from the environment so an operator (or a test) can change them
// without touching the code. A value that is not a positive number is reported and replaced by
// its default; nothing here throws.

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
  return { settings, problems };
}

module.exports = { loadSettings };
