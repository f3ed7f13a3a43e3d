// A fault of ours inside one room ends that room, its members told, and nothing else: the
// server runs in this test's process so a fault can be planted in the room's code.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const { SERVER_DIR } = require("./support/serverProcess");
const { WireClient, pair, waitFor, delay } = require("./support/wire");
const f = require("./support/frames");

const { startServer } = require(path.join(SERVER_DIR, "server"));
const { MatchRoom } = require(path.join(SERVER_DIR, "MatchRoom"));

const PLANTED = 77; // a frame type that trips the planted fault

test("a room fault closes that room only", async (t) => {
  const lines = [];
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-fault-"));
  const running = await startServer({
    port: 0,
    host: "127.0.0.1",
    env: { COURTHERO_JOIN_ACK_SECONDS: "1", COURTHERO_DATA_DIR: dataDir },
    destination: { write: (s) => lines.push(JSON.parse(s)) },
  });
  const url = `http://127.0.0.1:${running.port}`;
  const { follow, kick } = MatchRoom.prototype;
  MatchRoom.prototype.follow = function (member, type, ...rest) {
    if (type === PLANTED) throw new Error("planted fault");
    return follow.call(this, member, type, ...rest);
  };
  MatchRoom.prototype.kick = function (member, reason, ...rest) {
    if (reason === "no-ack") throw new Error("planted fault in a timer");
    return kick.call(this, member, reason, ...rest);
  };
  t.after(async () => {
    MatchRoom.prototype.follow = follow;
    MatchRoom.prototype.kick = kick;
    await running.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
  });

  const [va, vb] = await pair(url, "victims");

  await t.test("in a message handler", async () => {
    const [a, b] = await pair(url, "faulty");
    a.send(f.frame(PLANTED));
    for (const c of [a, b]) {
      assert.equal((await c.waitClosed()).code, 4001);
      assert.deepEqual(c.errors, [{ code: 526, message: "the room closed after a server fault" }]);
      assert.deepEqual(c.peers, []);
    }
  });

  await t.test("in a timer", async () => {
    const a = await WireClient.join(url, "faulty-timer");
    await WireClient.join(url, "faulty-timer", { ack: false });
    assert.equal((await a.waitClosed(4000)).code, 4001);
  });

  va.send(f.ballTiming());
  await waitFor(() => vb.relayed.length === 1, 3000, "the victims' frame");
  const [c, d] = await pair(url, "after");
  c.send(f.ballTiming());
  await waitFor(() => d.relayed.length === 1, 3000, "a new pair's frame");

  await delay(100);
  const faults = lines.filter((l) => l.level === "error" && l.msg === "room closed after a server fault");
  assert.equal(faults.length, 2);
  assert.match(faults[0].err.stack, /planted fault/, "our own faults are logged with their stack");
  assert.equal(running.services.stats.roomFaults, 2);
});
