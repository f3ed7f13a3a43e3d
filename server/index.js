// The game's room server: pairs two players of one application version in a match room and
// relays their frames. Options: --port P (default 2567, or $PORT), --host H (default 0.0.0.0).
// With REDIS_URL set, presence and matchmaking live in Redis so several processes share one lobby.
const http = require("node:http");
const net = require("node:net");
const { Server } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const { MatchRoom, settings } = require("./MatchRoom");
const routes = require("./httpRoutes");

function parseArgs(argv) {
  const out = { port: Number(process.env.PORT) || 2567, host: process.env.HOST || "0.0.0.0" };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port" && i + 1 < argv.length) out.port = Number(argv[++i]);
    else if (argv[i] === "--host" && i + 1 < argv.length) out.host = argv[++i];
    else {
      console.error(`server: unknown option ${argv[i]}`);
      process.exit(2);
    }
  }
  if (!Number.isInteger(out.port) || out.port < 0 || out.port > 65535) {
    console.error("server: --port needs a number between 0 and 65535");
    process.exit(2);
  }
  return out;
}

// Colyseus hands every request it has no route for to a request handler mounted at "/" in
// the shape of an express app (a function named "app" with `mountpath` and `handle`).
function routesApp(handlers) {
  const handle = (req, res) => {
    for (const h of handlers) {
      try {
        if (h(req, res)) return;
      } catch (e) {
        console.error("[http] handler failed:", e);
        if (!res.headersSent) res.writeHead(500);
        res.end();
        return;
      }
    }
    res.writeHead(404, { "content-type": "text/plain" });
    res.end("not found");
  };
  const app = function app(req, res) { handle(req, res); };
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
function scaleOut(args) {
  const url = process.env.REDIS_URL;
  if (!url) return {};
  const { RedisPresence } = require("@colyseus/redis-presence");
  const { RedisDriver } = require("@colyseus/redis-driver");
  const host = args.host === "0.0.0.0" ? "127.0.0.1" : args.host;
  const publicAddress = process.env.PUBLIC_ADDRESS || `${host}:${args.port}`;
  console.log(`[server] presence and matchmaking on ${url}, public address ${publicAddress}`);
  return { presence: new RedisPresence(url), driver: new RedisDriver(url), publicAddress };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (process.env.REDIS_URL && args.port === 0) args.port = await freePort(args.host);
  const cfg = settings();
  const httpServer = http.createServer();
  httpServer.on("request", routesApp(routes));
  const server = new Server({
    greet: false,
    transport: new WebSocketTransport({ server: httpServer, maxPayload: cfg.maxFrameBytes + 64 }),
    ...scaleOut(args),
  });
  server.define("match", MatchRoom).filterBy(["app"]);
  await server.listen(args.port, args.host);
  const addr = httpServer.address();
  // Tests and scripts wait for this line; it carries the port actually bound (for --port 0).
  console.log(`[server] listening on ${args.host}:${addr.port}`);
}

main().catch((e) => {
  console.error("server: could not start:", e && e.message ? e.message : e);
  process.exit(1);
});
