// The game's online services under /api/v1/: JSON over HTTP on the room server's own port.
// Each endpoint is a route { method, path (a string, or a pattern whose groups are its
// params), auth, body, bodyLimit, handle }; `handle` gets the checked request and gives
// { status?, body }. See docs/online.md for every endpoint.
const { AddressLimits, clientAddress } = require("../addressLimits");
const { ApiError, sendJson, readJson, bearer, hash, unauthorized, onlyFields, integer } = require("./http");
const { accountRoutes } = require("./accounts");
const { saveRoutes } = require("./saves");
const { rankingRoutes } = require("./rankings");
const { socialRoutes } = require("./social");

const PREFIX = "/api/v1/";

// Per-address or per-account limits: name -> [setting of the rate, per what, burst].
const LIMITS = {
  requests: ["apiRequestsPerMinute", 60, 200],
  registrations: ["accountsPerHour", 3600, 5],
  linkCodes: ["linkCodesPerHour", 3600, 3],
  linkTries: ["linkTriesPerMinute", 60, 5],
  matchReports: ["matchReportsPerHour", 3600, 10],
  saves: ["savesPerMinute", 60, 20],
  scores: ["scoresPerHour", 3600, 20],
};

function createLimits(settings, now) {
  const tables = {};
  for (const [name, [setting, seconds, burst]] of Object.entries(LIMITS)) {
    const rate = settings[setting];
    tables[name] = { limits: new AddressLimits((rate * 60) / seconds, burst), retryAfter: Math.max(1, Math.ceil(seconds / rate)) };
  }
  return {
    take(name, key) {
      const t = tables[name];
      if (!t.limits.take(key, now())) {
        throw new ApiError(429, "too many requests; try again later", { retryAfterSeconds: t.retryAfter }, { "retry-after": String(t.retryAfter) });
      }
    },
  };
}

// Only with COURTHERO_TEST_CLOCK=1, and only from this machine: the tests move the services'
// clock to see windows end and codes expire.
function testClockRoute(clock) {
  return {
    method: "PUT",
    path: "/api/v1/test/clock",
    body: true,
    async handle({ body, req }) {
      const from = req.socket.remoteAddress || "";
      if (!/^(127\.|::1$|::ffff:127\.)/.test(from)) throw new ApiError(404, "no such endpoint");
      onlyFields(body, ["now"]);
      clock.set(integer(body.now, "now", 0, 8.64e15));
      return { body: { now: clock.now() } };
    },
  };
}

function createApi({ store, settings, log, clientMistake, clock, stats }) {
  const answered = (status) => (stats.api[status] = (stats.api[status] || 0) + 1);
  const limits = createLimits(settings, () => performance.now());
  const context = { store, settings, limits };
  const routes = [...accountRoutes(context), ...saveRoutes(context), ...rankingRoutes(context), ...socialRoutes(context)];
  if (settings.testClock) routes.push(testClockRoute(clock));

  function find(method, path) {
    let allowed = null;
    for (const route of routes) {
      const m = typeof route.path === "string" ? (route.path === path ? [] : null) : route.path.exec(path)?.slice(1);
      if (!m) continue;
      if (route.method === method) return { route, params: m };
      allowed = route.method;
    }
    if (allowed) throw new ApiError(405, `use ${allowed} here`, {}, { allow: allowed });
    throw new ApiError(404, "no such endpoint");
  }

  async function serve(req, res, url, address) {
    limits.take("requests", address);
    const { route, params } = find(req.method, url.pathname);
    // Who is asking comes first: nothing of an unauthenticated body is read.
    let account = null;
    if (route.auth) {
      const token = bearer(req);
      account = token && (await store.accountByToken(hash(token)));
      if (!account) throw unauthorized();
    }
    const body = route.body ? await readJson(req, settings[route.bodyLimit || "maxApiBodyBytes"]) : null;
    const out = await route.handle({ req, body, account, params, query: url.searchParams, address, now: clock.now() });
    sendJson(res, out.status || 200, out.body);
    answered(out.status || 200);
  }

  return function apiRoute(req, res) {
    const path = (req.url || "").split("?")[0];
    if (!path.startsWith(PREFIX)) return false;
    const address = clientAddress(req, settings.trustProxy);
    let url;
    try {
      url = new URL(req.url, "http://server");
    } catch {
      sendJson(res, 400, { error: "malformed URL" });
      answered(400);
      return true;
    }
    serve(req, res, url, address).catch((e) => {
      if (e instanceof ApiError) {
        clientMistake({ address, method: req.method, path: url.pathname.slice(0, 100), status: e.status }, `refused: ${e.message}`);
        sendJson(res, e.status, { error: e.message, ...e.extra }, e.headers);
        answered(e.status);
      } else {
        log.error({ err: e, method: req.method, path: url.pathname.slice(0, 100) }, "a service request failed");
        sendJson(res, 500, { error: "the server failed; try again later" });
        answered(500);
      }
    });
    return true;
  };
}

module.exports = { createApi };
