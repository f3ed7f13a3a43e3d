// For comparison only (roomsLoad.js --bare): the least a relay on the ws library can do while
// speaking enough of the room server's wire for the load workers (a seat, the join
// confirmation, MEMBERS once paired, RELAY to the other member). No limits, no checks, nothing
// else: what is left of a frame's cost here is Node's and the kernel's.
const http = require("node:http");
const path = require("node:path");
const { createRequire } = require("node:module");

const WebSocket = createRequire(path.join(__dirname, "..", "index.js"))("ws");

const argv = process.argv.slice(2);
const port = argv.includes("--port") ? Number(argv[argv.indexOf("--port") + 1]) : 0;
const host = argv.includes("--host") ? argv[argv.indexOf("--host") + 1] : "127.0.0.1";

const waiting = new Map(); // app -> a room with one seat taken
const rooms = new Map(); // roomId -> { sockets }
let next = 1;

const server = http.createServer((req, res) => {
  let body = "";
  req.on("data", (d) => (body += d));
  req.on("end", () => {
    const { app } = JSON.parse(body);
    let roomId = waiting.get(app);
    if (roomId) waiting.delete(app);
    else {
      roomId = `r${next++}`;
      waiting.set(app, roomId);
      rooms.set(roomId, { sockets: [] });
    }
    res.writeHead(200, { "content-type": "application/json" });
    res.end(JSON.stringify({ sessionId: `s${next++}`, roomId, processId: "bare" }));
  });
});

new WebSocket.Server({ server, perMessageDeflate: false }).on("connection", (ws, req) => {
  const room = rooms.get(req.url.split("/")[2].split("?")[0]);
  if (!room) return ws.close();
  room.sockets.push(ws);
  ws.send(Buffer.from([10, 0, 0, 0]));
  ws.on("message", (b) => {
    if (b[0] === 10) {
      ws.joined = true;
      if (room.sockets.length === 2 && room.sockets.every((s) => s.joined))
        for (const s of room.sockets) s.send(Buffer.from([17, 1, 1]));
    } else if (b[0] === 17) {
      const other = room.sockets[0] === ws ? room.sockets[1] : room.sockets[0];
      if (other) other.send(b);
    }
  });
});

server.listen(port, host, () => console.log(JSON.stringify({ msg: `listening on ${host}:${server.address().port}` })));
process.on("SIGTERM", () => process.exit(0));
