// Several server processes on one Redis share one lobby: players of two processes meet, a held
// seat is taken back on the process that hosts the room, and lone players in rooms of two
// processes are brought together; players are paired by strength across processes that share
// one database.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { Player } = require("./support/api");
const { openStorage } = require(path.join(SERVER_DIR, "storage"));
const { startRedis } = require("./support/redis");
const { WireClient, waitFor } = require("./support/wire");
const f = require("./support/frames");

test("two processes on one Redis", async (t) => {
  const redis = await startRedis();
  // Both processes on one database (here one SQLite file; PostgreSQL in a real deployment).
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-redis-"));
  const env = { REDIS_URL: redis.url, COURTHERO_RECONNECT_SECONDS: "5", COURTHERO_DATA_DIR: dataDir };
  const one = await startServer(env);
  const two = await startServer(env);
  const storage = await openStorage({ dataDir });
  t.after(async () => {
    await storage.db.close();
    await one.stop();
    await two.stop();
    await redis.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
  });

  await t.test("players of two processes meet and come back after a drop", async () => {
    const a = await WireClient.join(one.url, "redis");
    const b = await WireClient.join(two.url, "redis");
    assert.equal(b.seat.roomId, a.seat.roomId);
    await waitFor(() => a.others === 1 && b.others === 1, 5000, "the pair");
    a.send(f.intro("Ann"));
    b.send(f.intro("Bob"));
    await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 5000, "the introductions");
    b.drop();
    await waitFor(() => a.peers.length === 1, 5000, "PEER 1");
    await b.reconnect();
    await waitFor(() => a.peers.length === 2, 5000, "PEER 2");
    assert.deepEqual(a.peers, [[1, 5], [2, 0]]);
    a.leave();
    b.leave();
  });

  await t.test("lone players in rooms of two processes are brought together", async () => {
    const a = await WireClient.join(one.url, "redis-split");
    const b = await WireClient.join(one.url, "redis-split");
    await waitFor(() => a.others === 1 && b.others === 1, 5000, "the first pair");
    const c = await WireClient.join(two.url, "redis-split");
    assert.notEqual(c.seat.roomId, a.seat.roomId);
    b.leave();
    // One of the two lone players is asked to take a seat again; it then meets the other.
    await waitFor(() => a.closed || c.closed, 5000, "a lone player sent on");
    const [moved, stayed] = a.closed ? [a, c] : [c, a];
    assert.equal(moved.closed.code, 4002);
    const again = await WireClient.join(moved === a ? one.url : two.url, "redis-split");
    assert.equal(again.seat.roomId, stayed.seat.roomId);
    await waitFor(() => again.others === 1 && stayed.others === 1, 5000, "the new pair");
  });

  await t.test("players of like strength meet across the processes", async () => {
    let n = 0;
    const player = async (rating) => {
      n++;
      const p = await Player.register(one.url, `40000000-0000-4000-8000-${String(n).padStart(12, "0")}`, {}, `127.0.3.${n}`);
      await storage.store.putRating(p.accountId, { rating, deviation: 60, volatility: 0.06, games: 30 }, Date.now());
      return p;
    };
    const [s1, w1, s2, w2] = [await player(2000), await player(1000), await player(2000), await player(1000)];
    const cs1 = await WireClient.join(one.url, "redis-rated", { token: s1.token });
    const cw1 = await WireClient.join(two.url, "redis-rated", { token: w1.token });
    const cs2 = await WireClient.join(two.url, "redis-rated", { token: s2.token });
    const cw2 = await WireClient.join(one.url, "redis-rated", { token: w2.token });
    await waitFor(() => [cs1, cw1, cs2, cw2].every((c) => c.others === 1), 5000, "two pairs");
    assert.equal(cs2.seat.roomId, cs1.seat.roomId, "the strong player of process two sits in process one's room");
    assert.equal(cw2.seat.roomId, cw1.seat.roomId);
    assert.deepEqual(cs1.opponents, [{ rated: 1, rating: 2000, deviation: 60 }]);
  });
});
