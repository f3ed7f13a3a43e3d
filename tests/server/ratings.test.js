// Ratings: the Glicko-2 computation against Glickman's published example, confirmed online
// results moving both accounts' ratings, void ones moving nothing, and players seated beside
// others of like strength, the band widening while one waits.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { WireClient, post, waitFor, delay } = require("./support/wire");
const { Player } = require("./support/api");
const f = require("./support/frames");

const { rate, rateMatch, DEFAULT } = require(path.join(SERVER_DIR, "glicko2"));
const { openStorage } = require(path.join(SERVER_DIR, "storage"));

test("Glicko-2 against Glickman's example", () => {
  const player = { rating: 1500, deviation: 200, volatility: 0.06 };
  const opponents = [
    { rating: 1400, deviation: 30 },
    { rating: 1550, deviation: 100 },
    { rating: 1700, deviation: 300 },
  ];
  // [what, games, rating, deviation, volatility]. The paper rounds as it goes and prints
  // 1464.06; carried through unrounded the same steps give 1464.05.
  const rows = [
    ["the example: a win and two losses", [[0, 1], [1, 0], [2, 0]], 1464.06, 151.52, 0.05999],
    ["a period without games", [], 1500, 200.27, 0.06],
  ];
  for (const [what, games, r, rd, sigma] of rows) {
    const out = rate(player, games.map(([i, score]) => ({ opponent: opponents[i], score })));
    assert.ok(Math.abs(out.rating - r) < 0.02, `${what}: rating ${out.rating}`);
    assert.ok(Math.abs(out.deviation - rd) < 0.01, `${what}: deviation ${out.deviation}`);
    assert.ok(Math.abs(out.volatility - sigma) < 0.00001, `${what}: volatility ${out.volatility}`);
  }
});

test("one match between two players", () => {
  const fresh = { ...DEFAULT };
  const [w, l] = rateMatch(fresh, fresh, 0);
  assert.ok(w.rating > 1500 && l.rating < 1500);
  assert.ok(Math.abs(w.rating - 1500 - (1500 - l.rating)) < 1e-9, "equal players gain and lose alike");
  assert.ok(w.deviation < 350 && l.deviation < 350, "a game makes both ratings surer");
  // The favourite's win moves less than the outsider's.
  const strong = { rating: 1900, deviation: 80, volatility: 0.06 };
  const weak = { rating: 1300, deviation: 80, volatility: 0.06 };
  const expectedWin = rateMatch(strong, weak, 0)[0].rating - 1900;
  const upset = rateMatch(strong, weak, 1)[1].rating - 1300;
  assert.ok(expectedWin > 0 && upset > 10 * expectedWin, `${expectedWin} ${upset}`);
});

// Points as both sides send them when they agree: the winner's side claims, the other confirms.
function play([a, b], winners) {
  for (const w of winners) {
    const [claimer, confirmer] = w === "a" ? [a, b] : [b, a];
    claimer.send(f.award(0));
    confirmer.send(f.award(1));
  }
}

test("results move ratings: confirmed ones both players', void ones nobody's", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const ann = await Player.register(server.url, "10000000-0000-4000-8000-000000000001", { name: "Ann", flag: 1 });
  const bob = await Player.register(server.url, "10000000-0000-4000-8000-000000000002", { name: "Bob", flag: 2 });
  const rating = async (p) => (await p.get("/api/v1/account")).body.rating;

  // Bob's seat request says he is someone else, rated 3000: not a word of it is taken.
  const a = await WireClient.join(server.url, "rated", { token: ann.token });
  const bSeat = await post(server.url, "/matchmake/joinOrCreate/match", { app: "rated", rating: 3000, account: ann.accountId }, { headers: { authorization: `Bearer ${bob.token}` } });
  assert.equal(bSeat.status, 200);
  const b = await new WireClient(server.url, bSeat.body, {}).open();
  await waitFor(() => a.others === 1 && b.others === 1, 5000, "the pair");
  assert.deepEqual(a.opponents, [{ rated: 1, rating: 1500, deviation: 350 }], "each side is told the other's rating");
  assert.deepEqual(b.opponents, [{ rated: 1, rating: 1500, deviation: 350 }]);

  a.send(f.intro("Ann"));
  b.send(f.intro("Bob"));
  await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 5000, "the introductions");
  play([a, b], "ab".repeat(5) + "a".repeat(6)); // 11:5 for Ann
  const expected = rateMatch({ ...DEFAULT }, { ...DEFAULT }, 0);
  await waitFor(() => server.records().some((r) => r.msg === "ratings updated"), 5000, "the ratings");
  const after = [await rating(ann), await rating(bob)];
  for (const seat of [0, 1]) {
    assert.ok(Math.abs(after[seat].rating - expected[seat].rating) < 1e-6, `seat ${seat}: ${after[seat].rating}`);
    assert.ok(Math.abs(after[seat].deviation - expected[seat].deviation) < 1e-6);
    assert.equal(after[seat].games, 1);
  }

  // A rematch whose counts disagree is void: nobody's rating moves.
  a.send(f.acceptRematch());
  b.send(f.acceptRematch());
  await waitFor(() => a.relayed.length >= 18 && b.relayed.length >= 18, 5000, "both answers");
  for (let i = 0; i < 11; i++) {
    a.send(f.award(0));
    b.send(i === 3 ? f.award(0) : f.award(1));
  }
  await waitFor(() => b.relayed.length >= 29, 5000, "the awards");
  b.leave();
  await waitFor(() => server.records().filter((r) => r.result).length === 2, 5000, "the void result");
  assert.equal(server.records().filter((r) => r.result)[1].result.outcome, "void");
  await delay(200);
  assert.deepEqual([await rating(ann), await rating(bob)], after, "a void match changes nothing");
});

test("a seat request with a bad token is refused; one without plays unrated", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const bad = await post(server.url, "/matchmake/joinOrCreate/match", { app: "x" }, { headers: { authorization: "Bearer " + "B".repeat(43) } });
  assert.equal(bad.status, 401);
  assert.match(bad.body.error, /token/);
  const ann = await Player.register(server.url, "20000000-0000-4000-8000-000000000001");
  const [rated, guest] = [await WireClient.join(server.url, "mixed", { token: ann.token }), await WireClient.join(server.url, "mixed")];
  await waitFor(() => rated.others === 1 && guest.others === 1, 5000, "the pair");
  assert.deepEqual(rated.opponents, [{ rated: 0, rating: 0, deviation: 0 }], "the guest has no rating");
  assert.deepEqual(guest.opponents, [], "a client without an account is told nothing new");
});

test("players of like strength are paired; a lone one with anyone after the wait", async (t) => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-rated-"));
  const server = await startServer({ COURTHERO_DATA_DIR: dataDir, COURTHERO_MATCH_WIDEN_SECONDS: "4" });
  const storage = await openStorage({ dataDir });
  t.after(async () => {
    await storage.db.close();
    await server.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
  });
  let n = 0;
  const player = async (rating) => {
    // Each from its own address, as players are (registrations are limited per address).
    const p = await Player.register(server.url, `30000000-0000-4000-8000-${String(++n).padStart(12, "0")}`, {}, `127.0.2.${n}`);
    await storage.store.putRating(p.accountId, { rating, deviation: 60, volatility: 0.06, games: 30 }, Date.now());
    return p;
  };
  const [s1, w1, s2, w2] = [await player(1900), await player(1100), await player(1900), await player(1100)];
  const join = (p) => WireClient.join(server.url, "strength", { token: p.token });
  const [cs1, cw1, cs2, cw2] = [await join(s1), await join(w1), await join(s2), await join(w2)];
  await waitFor(() => [cs1, cw1, cs2, cw2].every((c) => c.others === 1), 5000, "two pairs");
  assert.equal(cs1.seat.roomId, cs2.seat.roomId, "strong with strong");
  assert.equal(cw1.seat.roomId, cw2.seat.roomId, "weak with weak");
  assert.deepEqual(cs1.opponents, [{ rated: 1, rating: 1900, deviation: 60 }]);
  assert.deepEqual(cw2.opponents, [{ rated: 1, rating: 1100, deviation: 60 }]);

  // 1 400 apart: no pair at first, but the band reaches that far within the wait.
  const [far, near] = [await player(2500), await player(1100)];
  const cfar = await join(far);
  const cnear = await join(near);
  assert.notEqual(cnear.seat.roomId, cfar.seat.roomId, "too far apart at first");
  await delay(300);
  assert.equal(cfar.others, 0);
  // The one who waited less is asked to take a seat again, and finds the other.
  await cnear.waitClosed(6000);
  assert.deepEqual(cnear.errors.map((e) => e.message), ["seat taken; ask for another"]);
  const again = await join(near);
  await waitFor(() => cfar.others === 1 && again.others === 1, 5000, "the pair after the wait");
  assert.equal(again.seat.roomId, cfar.seat.roomId);
});
