// Results count only when both sides' awards agree point for point.
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { pair, waitFor } = require("./support/wire");
const f = require("./support/frames");

const { MatchTally } = require(path.join(SERVER_DIR, "matchTally"));

// Points as both sides report them: "a" is a point for seat 0, "b" for seat 1. Each side
// sends one award per point, tag 0 for its own player.
function play(tally, points0, points1 = points0) {
  for (const p of points0) tally.award(0, p === "a" ? 0 : 1);
  for (const p of points1) tally.award(1, p === "b" ? 0 : 1);
}

test("the verdict", () => {
  const eleven = "a".repeat(11);
  const deuce = "ab".repeat(10) + "aa"; // 12:10
  const rows = [
    // [what, points seen by seat 0, by seat 1, end, staying seat, outcome, scores, winner]
    ["agreed game", eleven, eleven, "game-over", null, "confirmed", [11, 0], 0],
    ["agreed game won by two after deuce", deuce, deuce, "game-over", null, "confirmed", [12, 10], 0],
    ["one point seen otherwise", eleven, "a".repeat(9) + "ba", "game-over", null, "void", [9, 0], null],
    ["a claim the other side never made", "aaa", "aa", "left", 1, "void", [2, 0], null],
    ["the other left, all agreed so far", "aab", "aab", "left", 1, "confirmed", [2, 1], 1],
    ["link lost, all agreed so far", "ab", "ab", "link-lost", 0, "confirmed", [1, 1], 0],
    ["the server ended the room", "ab", "ab", "room-closed", 0, "void", [1, 1], null],
  ];
  for (const [what, p0, p1, end, stay, outcome, scores, winner] of rows) {
    const tally = new MatchTally();
    play(tally, p0, p1);
    const v = tally.verdict(end, stay);
    assert.equal(v.outcome, outcome, what);
    assert.deepEqual(v.scores, scores, what);
    assert.equal(v.winnerSeat, winner, what);
  }
});

test("a game over in one count only does not end it, and awards after the end do not count", () => {
  const tally = new MatchTally();
  play(tally, "a".repeat(11), "a".repeat(10));
  assert.equal(tally.bothOver(), false);
  assert.equal(tally.award(0, 0), false, "seat 0's game is over");
  assert.equal(tally.acceptRematch(1), false, "seat 1's game is not");
  tally.award(1, 1);
  assert.equal(tally.bothOver(), true);
});

test("a side that never lets the game end cannot grow the count without bound", () => {
  const tally = new MatchTally();
  for (let i = 0; i < 1000; i++) tally.award(0, i % 2);
  assert.ok(tally.tallies[0].points.length <= 200);
  assert.equal(tally.verdict("left", 1).outcome, "void");
});

test("results recorded by the room", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const results = () => server.records().filter((r) => r.result).map((r) => r.result);

  // Plays one game point by point: the winner's side claims, the other confirms.
  async function game([a, b], winners) {
    for (const w of winners) {
      const [claimer, confirmer] = w === "a" ? [a, b] : [b, a];
      claimer.send(f.award(0));
      confirmer.send(f.award(1));
    }
  }

  await t.test("agreeing awards, a rematch, then a disagreement", async () => {
    const [a, b] = await pair(server.url, "tally");
    a.send(f.intro("Ann"));
    b.send(f.intro("Bob\u0007\u001b[31m"));
    await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 5000, "the introductions");
    await game([a, b], "ab".repeat(9) + "aa"); // 11:9
    await waitFor(() => results().length === 1, 5000, "the first result");
    let r = results()[0];
    assert.equal(r.outcome, "confirmed");
    assert.deepEqual(r.scores, [11, 9]);
    assert.equal(r.winner, a.seat.sessionId);
    assert.deepEqual(r.players.map((p) => p.name), ["Ann", "Bob[31m"]);
    assert.equal(r.end, "game-over");

    // Both accept the rematch: new counts in the same room.
    const before = [a.relayed.length, b.relayed.length];
    a.send(f.acceptRematch());
    b.send(f.acceptRematch());
    // Each side starts the new game once it has the other's answer, as the game does.
    await waitFor(() => a.relayed.length > before[0] && b.relayed.length > before[1], 5000, "both answers");
    for (let i = 0; i < 11; i++) {
      b.send(f.award(0));
      a.send(i === 5 ? f.award(0) : f.award(1)); // a sees one of b's points as its own
    }
    // a's count is 10:1 for b, not over; b's is 11:0: nothing recorded until the room ends.
    // (b leaves once a's answer and all eleven of a's awards have passed the room.)
    await waitFor(() => b.relayed.length === before[1] + 12, 5000, "a's awards");
    b.leave();
    await waitFor(() => results().length === 2, 5000, "the second result");
    r = results()[1];
    assert.equal(r.outcome, "void");
    assert.equal(r.voidReason, "tallies disagree");
    assert.equal(r.winner, null);
    assert.deepEqual(r.claimed, [[1, 10], [0, 11]]);
  });
});
