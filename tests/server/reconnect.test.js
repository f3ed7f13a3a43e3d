// Drops during a match: the seat is held for the grace, the opponent hears PEER 1 / 2 / 3.
const test = require("node:test");
const assert = require("node:assert/strict");

const { startServer } = require("./support/serverProcess");
const { pair, post, waitFor, delay } = require("./support/wire");
const f = require("./support/frames");

const GRACE = 2;

// Two clients whose match is on: paired, and both sent their introduction.
async function playing(server, app) {
  const [a, b] = await pair(server.url, app);
  a.send(f.intro("Ann"));
  b.send(f.intro("Bob"));
  await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 5000, "the introductions");
  return [a, b];
}

test("drops and leaves", async (t) => {
  const server = await startServer({ COURTHERO_RECONNECT_SECONDS: String(GRACE), COURTHERO_JOIN_ACK_SECONDS: "2" });
  t.after(() => server.stop());

  await t.test("a dropped link keeps its seat and play goes on after the return", async () => {
    const [a, b] = await playing(server, "drop-return");
    a.drop();
    await waitFor(() => b.peers.length === 1, 5000, "PEER 1");
    assert.deepEqual(b.peers[0], [1, GRACE]);
    assert.equal(b.others, 0, "a dropped member is not present");

    // While it is away nothing reaches it, and nothing is kept for it.
    b.send(f.ballTiming());
    await a.reconnect();
    await waitFor(() => b.peers.length === 2 && a.others === 1 && b.others === 1, 5000, "PEER 2");
    assert.deepEqual(b.peers[1], [2, 0]);
    assert.deepEqual(a.peers, [], "the one who dropped was told nothing about itself");

    b.send(f.award(0));
    a.send(f.award(1));
    await waitFor(() => a.relayed.length === 2 && b.relayed.length === 2, 5000, "frames after the return");
    assert.deepEqual(a.relayed[1], f.award(0));
  });

  await t.test("a client back on a new link while the old one still looks open keeps its seat", async () => {
    const [a, b] = await playing(server, "stale");
    // The official client's reconnect(): a seat for the same session, by its token; the server
    // then closes the link it still had.
    const seat = await post(server.url, `/matchmake/reconnect/${a.seat.roomId}`, { reconnectionToken: a.token });
    assert.equal(seat.status, 200, seat.text);
    assert.equal(seat.body.sessionId, a.seat.sessionId);
    await a.waitClosed();
    await waitFor(() => b.peers.length === 1, 3000, "PEER 1");
    await a.reconnect();
    await waitFor(() => b.peers.length === 2, 3000, "PEER 2");
    assert.deepEqual(b.peers, [[1, GRACE], [2, 0]]);
    b.send(f.ballTiming());
    await waitFor(() => a.relayed.length === 2, 3000, "a frame on the new link");
  });

  await t.test("a seat not taken back within the grace is gone for good", async () => {
    const [a, b] = await playing(server, "drop-expire");
    a.drop();
    await waitFor(() => b.peers.length === 1, 5000, "PEER 1");
    await waitFor(() => b.peers.length === 2, (GRACE + 3) * 1000, "PEER 3");
    assert.deepEqual(b.peers[1], [3, 0]);
    await assert.rejects(a.reconnect(), /session closed/);
  });

  await t.test("a deliberate leave is PEER 3 at once", async () => {
    const [a, b] = await playing(server, "leave");
    a.leave();
    await waitFor(() => b.peers.length === 1, 5000, "PEER 3");
    assert.deepEqual(b.peers, [[3, 0]]);
    assert.equal(b.others, 0);
    const closed = await a.waitClosed();
    assert.equal(closed.code, 4000);
  });

  await t.test("before the match is on, a drop is a leave and the room waits for the next", async () => {
    const [a, b] = await pair(server.url, "lobby-drop");
    a.drop();
    await waitFor(() => b.peers.length === 1, 5000, "PEER 3");
    assert.deepEqual(b.peers, [[3, 0]]);
    // The one who stayed is paired with the next arrival, in the same room.
    const [c] = await Promise.all([
      require("./support/wire").WireClient.join(server.url, "lobby-drop"),
    ]);
    await waitFor(() => c.others === 1 && b.others === 1, 5000, "the next pairing");
    assert.equal(c.seat.roomId, b.seat.roomId);
  });

  await t.test("both away: the one back first learns its opponent is away, then gone", async () => {
    const [a, b] = await playing(server, "both-away");
    a.drop();
    await waitFor(() => b.peers.length === 1, 5000, "PEER 1 to b");
    b.drop();
    await delay(200);
    await b.reconnect();
    await waitFor(() => b.peers.length === 2, 5000, "b told of a on its return");
    assert.equal(b.peers[1][0], 1);
    assert.ok(b.peers[1][1] >= 1 && b.peers[1][1] <= GRACE, `remaining grace ${b.peers[1][1]}`);
    await waitFor(() => b.peers.length === 3, (GRACE + 3) * 1000, "PEER 3 to b");
    assert.deepEqual(b.peers[2], [3, 0]);
  });
});
