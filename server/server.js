// Puts the room server together: settings, logs, metrics, the HTTP server with its front door
// and routes, the room engine (Colyseus) with the match room, and the optional Redis scale-out.
const http = require("node:http");
const net = require("node:net");
const { Server, matchMaker } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");

const { loadSettings } = require("./config");
const { createLog, createMistakeLog, colyseusLogger } = require("./log");
const { createStats, createMetrics } = require("./metrics");
const { Results, KeepingSink } = require("./results");
const LoopLag = require("./loopLag");
const { withServices, liveRooms } = require("./MatchRoom");
const { installFrontDoor } = require("./frontDoor");
const { createRoutes } = require("./httpRoutes");
const { roomsToRelease } = require("./waitingRooms");
const { openStorage } = require("./storage");
const { RatingSink } = require("./ratingSink");
const { Clock } = require("./clock");
const { createApi } = require("./api");
const { createSeats } = require("./seats");

// Colyseus hands every request it has no route for to a request handler mounted at "/" in
// the shape of an express app (a function named "app" with `mountpath` and `handle`).
function routesApp(handlers, log) {
  const handle = (req, res) => {
    for (const h of handlers) {
      try {
        if (h(req, res)) return;
      } catch (e) {
        log.error({ err: e, url: (req.url || "").slice(0, 200) }, "an HTTP handler failed");
        if (!res.headersSent) res.writeHead(500);
        res.end();
        return;
      }
    }
    res.writeHead(404, { "content-type": "text/plain" });
    res.end("not found");
  };
  const app = function app(req, res) {
    handle(req, res);
  };
  app.mountpath = "/";
  app.handle = handle;
  return app;
}

// A port nobody listens on, for --port 0 when the port must be known before listening.
function freePort(host) {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, host, () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// With several processes a seat may be in a room another process hosts; the seat then carries
// that process's public address (PUBLIC_ADDRESS, or this host and port) for the client to go to.
function scaleOut(env, host, port, log) {
  const url = env.REDIS_URL;
  if (!url) return {};
  const { RedisPresence } = require("@colyseus/redis-presence");
  const { RedisDriver } = require("@colyseus/redis-driver");
  const publicHost = host === "0.0.0.0" || host === "::" ? "127.0.0.1" : host;
  const publicAddress = env.PUBLIC_ADDRESS || `${publicHost}:${port}`;
  log.info({ redis: url.replace(/\/\/[^@/]*@/, "//***@"), publicAddress }, "presence and matchmaking in Redis");
  return { presence: new RedisPresence(url), driver: new RedisDriver(url), publicAddress };
}

// Once a second, when a room here has a lone player waiting: see whether another room of its
// version (on any process) has had one waiting for longer, and if so send ours there.
let gathering = false;
async function bringWaitingPlayersTogether(log, settings) {
  if (gathering) return;
  const local = new Map();
  for (const room of liveRooms) if (room.waitingFlag === 1) local.set(room.roomId, room);
  if (local.size === 0) return;
  gathering = true;
  try {
    const listings = await matchMaker.query({ name: "match" });
    for (const roomId of roomsToRelease(listings, Date.now(), settings)) {
      const room = local.get(roomId);
      if (room) room.releaseWaitingPlayer();
    }
  } catch (e) {
    log.warn({ err: e }, "could not look for other waiting rooms");
  } finally {
    gathering = false;
  }
}

function census() {
  const c = { rooms: liveRooms.size, present: 0, joining: 0, away: 0 };
  for (const room of liveRooms) {
    for (const m of room.members.values()) c[m.state]++;
  }
  return c;
}

async function startServer({ port, host, env = process.env, destination } = {}) {
  const { settings, problems } = loadSettings(env);
  const log = createLog({ level: settings.logLevel, destination });
  for (const p of problems) log.warn(p);
  const clientMistake = createMistakeLog(log);
  const stats = createStats();
  const clock = new Clock();
  if (settings.testClock) log.warn("COURTHERO_TEST_CLOCK=1: the services' clock can be moved from this machine; never in production");
  const storage = await openStorage(settings);
  log.info({ storage: storage.db.kind, where: storage.db.description, migrations: storage.applied }, "storage open");
  const sink = new RatingSink({ store: storage.store, log, clock, inner: new KeepingSink(log) });
  const results = new Results(sink, log);
  const loopLag = new LoopLag().start();
  const services = { settings, log, clientMistake, results, stats, loopLag, store: storage.store, clock };
  const register = createMetrics({ stats, census, results });
  let stopping = false;

  if (env.REDIS_URL && port === 0) port = await freePort(host);
  const httpServer = http.createServer();
  // Slow or never-ending requests must not hold sockets for long.
  httpServer.headersTimeout = 10_000;
  httpServer.requestTimeout = 15_000;
  httpServer.on(
    "request",
    routesApp(
      [
        createApi({ store: storage.store, settings, log, clientMistake, clock, stats }),
        ...createRoutes({ isStopping: () => stopping, census, register, log, clientMistake, adBundleDir: env.ADBUNDLE_DIR }),
      ],
      log,
    ),
  );
  const server = new Server({
    greet: false,
    // Signals and uncaught errors are ours to handle: the room engine's own handling ends the
    // whole process on any uncaught error.
    gracefullyShutdown: false,
    logger: colyseusLogger(log, clientMistake),
    transport: new WebSocketTransport({ server: httpServer, maxPayload: settings.maxFrameBytes + 64 }),
    ...scaleOut(env, host, port, log),
  });
  server.define("match", withServices(services)).filterBy(["app"]).sortBy({ waiting: -1, since: 1 });
  await server.listen(port, host);
  installFrontDoor(httpServer, services, createSeats({ store: storage.store, settings, log, isStopping: () => stopping }));
  const idleCheck = setInterval(() => {
    const now = performance.now();
    for (const room of liveRooms) {
      try {
        room.checkIdle(now);
      } catch (e) {
        room.fault(e, "idle check");
      }
    }
    bringWaitingPlayersTogether(log, settings);
  }, 1000);
  idleCheck.unref();

  const bound = httpServer.address().port;
  // Tests and scripts wait for this line; it carries the port actually bound (for --port 0).
  log.info(`listening on ${host}:${bound}`);

  async function stop() {
    if (stopping) return;
    stopping = true;
    log.info("shutting down: rooms are closed, their matches count for nobody");
    clearInterval(idleCheck);
    await server.gracefullyShutdown(false);
    loopLag.stop();
    // The rooms' last results are stored before the storage closes.
    await sink.drain();
    await storage.db.close();
  }

  return { port: bound, stop, services, register };
}

module.exports = { startServer };
