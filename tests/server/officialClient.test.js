// The room engine's official JavaScript client plays by the same wire: it pairs, relays, and
// after a cut link comes back by itself with its reconnection token while the seat is held.
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { createRequire } = require("node:module");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { CutProxy } = require("./support/cutProxy");
const { waitFor, delay } = require("./support/wire");
const f = require("./support/frames");

const { Client } = createRequire(path.join(SERVER_DIR, "index.js"))("@colyseus/sdk");

// Bytes, MEMBERS and PEER as an SDK room reports them.
function watch(room) {
  const seen = { relayed: [], members: [], peers: [], reconnects: 0, left: null };
  room.onMessage(0, (b) => seen.relayed.push(Buffer.from(b)));
  room.onMessage(1, (b) => seen.members.push(b[0]));
  room.onMessage(2, (b) => seen.peers.push([b[0], b[1]]));
  room.onReconnect(() => seen.reconnects++);
  room.onLeave((code) => (seen.left = code));
  room.reconnection.minUptime = 0;
  room.reconnection.maxDelay = 200;
  return seen;
}

test("the official client", async (t) => {
  const server = await startServer({ COURTHERO_RECONNECT_SECONDS: "10" });
  const proxy = await new CutProxy(server.port).listen();
  const info = console.info;
  console.info = () => {}; // the client's reconnection chatter
  t.after(async () => {
    console.info = info;
    await proxy.close();
    await server.stop();
  });

  const a = await new Client(proxy.url).joinOrCreate("match", { app: "sdk" });
  const b = await new Client(server.url).joinOrCreate("match", { app: "sdk" });
  const sa = watch(a);
  const sb = watch(b);
  await waitFor(() => sa.members.at(-1) === 1 && sb.members.at(-1) === 1, 5000, "the pair");
  a.sendBytes(0, f.intro("Ann"));
  b.sendBytes(0, f.intro("Bob"));
  await waitFor(() => sa.relayed.length === 1 && sb.relayed.length === 1, 5000, "the introductions");
  assert.deepEqual(sb.relayed[0], f.intro("Ann"));

  proxy.cut();
  await waitFor(() => sb.peers.length === 1, 5000, "PEER 1");
  assert.deepEqual(sb.peers[0], [1, 10]);
  await delay(500);
  proxy.restore();
  await waitFor(() => sa.reconnects === 1 && sb.peers.length === 2, 8000, "the client's own return");
  assert.deepEqual(sb.peers[1], [2, 0]);

  b.sendBytes(0, f.award(0));
  await waitFor(() => sa.relayed.length === 2, 5000, "a frame after the return");
  assert.deepEqual(sa.relayed[1], f.award(0));

  // Its leave() is the deliberate leave.
  await a.leave();
  await waitFor(() => sb.peers.length === 3, 5000, "PEER 3");
  assert.deepEqual(sb.peers[2], [3, 0]);
  await b.leave();
});
