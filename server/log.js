// JSON log lines (pino) for the whole server. Anything a client can cause goes through
// `clientMistake`, which keeps to one line without a stack and to a few lines a second, so a
// hostile client cannot fill the disk or drown the lines an operator needs.
const pino = require("pino");

const TokenBucket = require("./tokenBucket");

function createLog({ level = "info", destination } = {}) {
  return pino(
    {
      level,
      base: { pid: process.pid },
      timestamp: pino.stdTimeFunctions.isoTime,
      formatters: { level: (label) => ({ level: label }) },
    },
    destination,
  );
}

// Lines per second allowed for client mistakes; the rest are counted and reported in one line.
const MISTAKE_LINES_PER_SECOND = 5;
const MISTAKE_BURST = 20;

function createMistakeLog(log, now = () => performance.now()) {
  const bucket = new TokenBucket(MISTAKE_LINES_PER_SECOND, MISTAKE_BURST, now());
  let suppressed = 0;
  return function clientMistake(fields, text) {
    if (!bucket.take(now())) {
      suppressed++;
      return false;
    }
    if (suppressed > 0) {
      log.warn({ suppressed }, `${suppressed} similar lines left out`);
      suppressed = 0;
    }
    log.warn(fields, text);
    return true;
  };
}

// The first line of whatever Colyseus hands its logger: its error lines are often an error's
// stack, and the errors it reports are nearly always a client's doing (an expired seat, a
// malformed WebSocket frame).
function firstLine(args) {
  const text = args.map((a) => (a instanceof Error ? a.message : String(a))).join(" ");
  const eol = text.indexOf("\n");
  return (eol === -1 ? text : text.slice(0, eol)).slice(0, 300);
}

function colyseusLogger(log, clientMistake) {
  return {
    error: (...args) => clientMistake({ source: "colyseus" }, firstLine(args)),
    warn: (...args) => clientMistake({ source: "colyseus" }, firstLine(args)),
    info: (...args) => log.info({ source: "colyseus" }, firstLine(args)),
    debug: (...args) => log.debug({ source: "colyseus" }, firstLine(args)),
    trace: (...args) => log.trace({ source: "colyseus" }, firstLine(args)),
  };
}

module.exports = { createLog, createMistakeLog, colyseusLogger, firstLine };
