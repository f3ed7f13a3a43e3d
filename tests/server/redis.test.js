// Several server processes on one Redis share one lobby: players of two processes meet, a held
// seat is taken back on the process that hosts the room, and lone players in rooms of two
// processes are brought together.
const test = require("node:test");
const assert = require("node:assert/strict");

const { startServer } = require("./support/serverProcess");
const { startRedis } = require("./support/redis");
const { WireClient, waitFor } = require("./support/wire");
const f = require("./support/frames");

test("two processes on one Redis", async (t) => {
  const redis = await startRedis();
  const env = { REDIS_URL: redis.url, COURTHERO_RECONNECT_SECONDS: "5" };
  const one = await startServer(env);
  const two = await startServer(env);
  t.after(async () => {
    await one.stop();
    await two.stop();
    await redis.stop();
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
});
