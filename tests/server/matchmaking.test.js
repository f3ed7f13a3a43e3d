// Who is paired with whom: seats that are never used, races for one waiting player, pairings
// that break before their match, and seat requests in a loop.
const test = require("node:test");
const assert = require("node:assert/strict");

const { startServer } = require("./support/serverProcess");
const { WireClient, pair, requestSeat, waitFor, delay } = require("./support/wire");

test("matchmaking", async (t) => {
  const server = await startServer({ COURTHERO_SEAT_SECONDS: "1" });
  t.after(() => server.stop());
  const join = (app, opts) => WireClient.join(server.url, app, opts);

  await t.test("seats that are never used do not keep a waiting player alone", async () => {
    const a = await join("ghosts");
    for (let i = 0; i < 20; i++) {
      const seat = await requestSeat(server.url, "ghosts", { localAddress: "127.0.0.2" });
      assert.equal(seat.status, 200);
      assert.equal(seat.body.roomId, a.seat.roomId, "ghost seats go to the waiting room too");
    }
    const b = await join("ghosts");
    await waitFor(() => a.others === 1 && b.others === 1, 3000, "the pair");
    assert.equal(b.seat.roomId, a.seat.roomId);
  });

  await t.test("of two seats for one waiting player, the first to answer is paired", async () => {
    const a = await join("race");
    const slow = await join("race", { ack: false });
    const fast = await join("race");
    assert.equal(slow.seat.roomId, a.seat.roomId);
    await waitFor(() => a.others === 1 && fast.others === 1, 3000, "the first pair");
    slow.ack();
    const closed = await slow.waitClosed();
    assert.equal(closed.code, 4002);
    assert.deepEqual(slow.errors, [{ code: 524, message: "seat taken; ask for another" }]);
    assert.deepEqual(slow.members, [], "it never was present");
    assert.deepEqual(a.peers, [], "the pair heard nothing of it");
    // Asking again gives it a room of its own to wait in.
    const again = await join("race");
    assert.notEqual(again.seat.roomId, a.seat.roomId);
  });

  await t.test("two lone players left in two rooms are brought together", async () => {
    const [a, b] = await pair(server.url, "split");
    const c = await join("split"); // the first room is full: c waits in a room of its own
    assert.notEqual(c.seat.roomId, a.seat.roomId);
    await delay(50);
    b.leave(); // a is alone now too, and has waited less than c
    const closed = await a.waitClosed(4000);
    assert.equal(closed.code, 4002);
    assert.deepEqual(a.errors.map((e) => e.message), ["seat taken; ask for another"]);
    const a2 = await join("split");
    assert.equal(a2.seat.roomId, c.seat.roomId);
    await waitFor(() => a2.others === 1 && c.others === 1, 3000, "the new pair");
  });

  await t.test("two players who ask at the same moment share one room", async () => {
    for (let round = 0; round < 5; round++) {
      const [a, b] = await Promise.all([join(`together-${round}`), join(`together-${round}`)]);
      assert.equal(a.seat.roomId, b.seat.roomId, `round ${round}`);
      await waitFor(() => a.others === 1 && b.others === 1, 3000, "the pair");
    }
  });

  await t.test("seat requests in a loop are refused for that address only", async () => {
    const statuses = [];
    for (let i = 0; i < 60; i++) statuses.push((await requestSeat(server.url, "loop", { localAddress: "127.0.0.3" })).status);
    assert.ok(statuses.slice(0, 30).every((s) => s === 200), "a burst of thirty is allowed");
    assert.ok(statuses.slice(40).every((s) => s === 429), statuses.join(" "));
    const [a, b] = await pair(server.url, "loop");
    assert.equal(a.seat.roomId, b.seat.roomId);
  });
});
