// The game's server: pairs two players of one application version (and of like rating) in a
// match room and relays their frames; on the same port, the online services under /api/v1/
// (accounts, cloud saves, rankings, leaderboard, achievements, ratings), the house-ad bundles,
// /healthz and /metrics.
// Options: --port P (default $PORT or 2567), --host H (default $HOST or 0.0.0.0). Settings come
// from the environment (see config.js and docs/online.md). With REDIS_URL set, presence and
// matchmaking live in Redis so several processes share one lobby; with DATABASE_URL the
// services' storage is PostgreSQL, shared by them too (else one SQLite file).
// The room engine is written for Node 22 and says so; an older Node fails in odd places, so it
// is refused here with a word on what to run instead.
const major = Number(process.versions.node.split(".")[0]);
if (major < 22) {
  console.error(
    `server: needs Node.js 22 or newer, this is ${process.version}; ` +
      "install Node 22, or run `npm start` after `npm ci` (on x86-64 Linux the packages bring one)",
  );
  process.exit(1);
}

// V8 learns to allocate objects of a site straight into the old generation when many of them
// survived a young collection. The relay's per-frame buffers do, briefly, while 2 000 sockets
// are being opened; from then on every frame's garbage went to the old generation and was
// collected in pauses of tens of milliseconds. Without that learning the young collections take
// a millisecond or two and the old one is rarely needed (see docs/online.md, "Load").
require("node:v8").setFlagsFromString("--no-allocation-site-pretenuring");

const { startServer } = require("./server");

const USAGE = "usage: node index.js [--port P] [--host H]";

function parseArgs(argv, env) {
  const out = { port: env.PORT === undefined ? 2567 : Number(env.PORT), host: env.HOST || "0.0.0.0" };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port" && i + 1 < argv.length) out.port = Number(argv[++i]);
    else if (argv[i] === "--host" && i + 1 < argv.length) out.host = argv[++i];
    else if (argv[i] === "--help" || argv[i] === "-h") {
      console.log(USAGE);
      process.exit(0);
    } else {
      console.error(`server: unknown option ${argv[i]}\n${USAGE}`);
      process.exit(2);
    }
  }
  if (!Number.isInteger(out.port) || out.port < 0 || out.port > 65535) {
    console.error("server: --port needs a number between 0 and 65535");
    process.exit(2);
  }
  return out;
}

async function main() {
  const args = parseArgs(process.argv.slice(2), process.env);
  const running = await startServer({ ...args, env: process.env });
  const { log, stats } = running.services;

  // A bug outside any room must not end every match on the server: it is logged (with its
  // stack: it is ours, not a client's) and counted, and the server goes on.
  process.on("uncaughtException", (err) => {
    stats.processFaults++;
    log.error({ err }, "uncaught error; the server goes on");
  });
  process.on("unhandledRejection", (err) => {
    stats.processFaults++;
    log.error({ err }, "unhandled rejection; the server goes on");
  });

  const shutdown = (signal) => {
    log.info({ signal }, "stopping");
    running.stop().then(
      () => process.exit(0),
      (e) => {
        log.error({ err: e }, "shutdown failed");
        process.exit(1);
      },
    );
  };
  process.once("SIGTERM", shutdown);
  process.once("SIGINT", shutdown);
}

main().catch((e) => {
  console.error("server: could not start:", e && e.message ? e.message : e);
  process.exit(1);
});
