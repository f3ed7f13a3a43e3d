// Handlers for plain HTTP requests that are not the room engine's own (matchmaking). Each is
// `(req, res) => boolean`: it answers and returns true when the request is its own, otherwise it
// returns false and leaves `res` alone. They are asked in order; nobody claiming a request
// gives 404.
const { createAdBundleRoute } = require("./adbundle");

// GET /healthz: 200 while the server takes players, 503 while it shuts down.
function createHealthRoute({ isStopping, census }) {
  return function healthRoute(req, res) {
    if ((req.url || "").split("?")[0] !== "/healthz") return false;
    const stopping = isStopping();
    const { rooms, present } = census();
    res.writeHead(stopping ? 503 : 200, { "content-type": "application/json", "cache-control": "no-store" });
    res.end(JSON.stringify({ status: stopping ? "stopping" : "ok", rooms, clients: present }));
    return true;
  };
}

// GET /metrics: Prometheus text.
function createMetricsRoute(register) {
  return function metricsRoute(req, res) {
    if ((req.url || "").split("?")[0] !== "/metrics") return false;
    register.metrics().then(
      (text) => {
        res.writeHead(200, { "content-type": register.contentType });
        res.end(text);
      },
      () => {
        res.writeHead(500);
        res.end();
      },
    );
    return true;
  };
}

function createRoutes({ isStopping, census, register, log, clientMistake, adBundleDir }) {
  return [
    createHealthRoute({ isStopping, census }),
    createMetricsRoute(register),
    createAdBundleRoute({ dir: adBundleDir, log: (line) => log.info(line), mistake: (line) => clientMistake({}, line) }),
  ];
}

module.exports = { createRoutes };
