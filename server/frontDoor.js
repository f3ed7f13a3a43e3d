// Checks every HTTP request and WebSocket upgrade before the room engine sees it. Seat
// requests are the only way to occupy a room, so they are limited per address, their body is
// small and must be a JSON object, and only the two methods the game uses are open (a seat in
// a room of the version, answered by seats.js, and the return to a held seat, answered by the
// room engine). Upgrades must name a room and a session, and are limited per address too.
const { AddressLimits, clientAddress } = require("./addressLimits");
const { readBody } = require("./httpBody");

const SEAT_PATH = /^\/matchmake\/(joinOrCreate\/match|reconnect\/[A-Za-z0-9_-]{1,64})$/;
// /<processId>/<roomId>?sessionId=<id>[&reconnectionToken=..][&skipHandshake=..]
const SESSION_PATH = /^\/[A-Za-z0-9_-]{1,64}\/[A-Za-z0-9_-]{1,64}$/;

function refuse(res, status, text, extraHeaders = {}) {
  res.writeHead(status, { "content-type": "application/json", connection: "close", ...extraHeaders });
  res.end(JSON.stringify({ error: text }));
}

function refuseUpgrade(socket, status, text) {
  if (!socket.writable) return socket.destroy();
  socket.end(`HTTP/1.1 ${status} ${text}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
}

// `seat(req, res, body, address, refused)` answers a join-or-create seat request (seats.js).
function installFrontDoor(httpServer, { settings, stats, clientMistake }, seat, now = () => performance.now()) {
  const seatLimits = new AddressLimits(settings.seatRequestsPerMinute, settings.seatRequestBurst);
  const connectionLimits = new AddressLimits(settings.connectionsPerMinute, settings.connectionBurst);
  const refused = (reason, address, text) => {
    stats.refused[reason] = (stats.refused[reason] || 0) + 1;
    clientMistake({ address, reason }, text);
  };

  const requestListeners = httpServer.listeners("request");
  httpServer.removeAllListeners("request");
  const pass = (req, res) => {
    for (const listener of requestListeners) listener.call(httpServer, req, res);
  };

  httpServer.on("request", (req, res) => {
    const path = (req.url || "/").split("?")[0];
    if (req.method !== "POST" || !path.startsWith("/matchmake/")) return pass(req, res);
    const address = clientAddress(req, settings.trustProxy);
    if (!SEAT_PATH.test(path)) {
      refused("seat-method", address, "seat request for an unknown method");
      return refuse(res, 404, "no such seat request");
    }
    if (!seatLimits.take(address, now())) {
      refused("seat-rate", address, "too many seat requests");
      return refuse(res, 429, "too many seat requests; try again in a while", { "retry-after": "10" });
    }
    const declared = Number(req.headers["content-length"]);
    if (Number.isFinite(declared) && declared > settings.maxSeatRequestBytes) {
      refused("seat-size", address, `seat request of ${declared} bytes`);
      return refuse(res, 413, "seat request too large");
    }
    readBody(req, settings.maxSeatRequestBytes).then((body) => {
      if (body === null) {
        refused("seat-size", address, "seat request body too large or cut off");
        return refuse(res, 413, "seat request too large");
      }
      let options;
      try {
        options = JSON.parse(body.toString("utf8") || "{}");
      } catch {
        options = null;
      }
      if (options === null || typeof options !== "object" || Array.isArray(options)) {
        refused("seat-body", address, "seat request body is not a JSON object");
        return refuse(res, 400, "seat request must be a JSON object");
      }
      if (path.startsWith("/matchmake/joinOrCreate/")) return seat(req, res, options, address, refused);
      // The room engine takes an already read body from here.
      req.body = options;
      pass(req, res);
    });
  });

  const upgradeListeners = httpServer.listeners("upgrade");
  httpServer.removeAllListeners("upgrade");
  httpServer.on("upgrade", (req, socket, head) => {
    const address = clientAddress(req, settings.trustProxy);
    let url;
    try {
      url = new URL(req.url || "/", "ws://server");
    } catch {
      url = null;
    }
    if (!url || !SESSION_PATH.test(url.pathname) || !url.searchParams.get("sessionId")) {
      refused("session-path", address, "session opened without a room and a session");
      return refuseUpgrade(socket, 400, "Bad Request");
    }
    if (!connectionLimits.take(address, now())) {
      refused("connection-rate", address, "too many sessions opened");
      return refuseUpgrade(socket, 429, "Too Many Requests");
    }
    for (const listener of upgradeListeners) listener.call(httpServer, req, socket, head);
  });
}

module.exports = { installFrontDoor };
