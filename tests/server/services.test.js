// The services (/api/v1/) against the real server, once on the embedded SQLite and once on a
// throw-away PostgreSQL cluster: accounts and linking, cloud saves, rankings over a window that
// rolls over, and every way a client could try what it may not, each refused with nothing
// changed.
const test = require("node:test");
const assert = require("node:assert/strict");

const { startServer } = require("./support/serverProcess");
const { startPostgres, unavailable } = require("./support/postgres");
const { call, Player } = require("./support/api");

const WEEK = 7 * 24 * 3600 * 1000;
// A Wednesday noon, so a week later is the same moment of the next window.
const START = Date.UTC(2027, 0, 6, 12);

// Records as the game stores them: tick counts beyond a double's exact range must come back as
// they went.
const PROFILE = '{"shownTutorial":true,"coins":40,"creationTime":638712345678901233,"score":935}';
const INVENTORY = '{"ownedItems":[{"name":"racket1"}]}';

const pgMissing = unavailable();
let pg = null;
test.before(async () => {
  if (!pgMissing) pg = await startPostgres();
});
test.after(async () => {
  if (pg) await pg.stop();
});
if (pgMissing) test("PostgreSQL runs", { skip: `skipped: ${pgMissing}` }, () => {});

const BACKENDS = [
  ["SQLite", async () => ({})],
  ["PostgreSQL", async () => ({ DATABASE_URL: await pg.newDatabase() })],
];

for (const [backend, environment] of BACKENDS) {
  test(`services on ${backend}`, { skip: backend === "PostgreSQL" && pgMissing ? pgMissing : false }, async (t) => {
    const server = await startServer({ COURTHERO_TEST_CLOCK: "1", ...(await environment()) });
    t.after(() => server.stop());
    const base = server.url;
    const setClock = async (now) => assert.equal((await call(base, "PUT", "/api/v1/test/clock", { body: { now } })).status, 200);
    await setClock(START);
    // Each part from its own address, so the per-address limits of one do not reach the next.
    let host = 1;
    const address = () => `127.0.1.${host++}`;

    await t.test("register, then the account as its token shows it", async () => {
      const p = await Player.register(base, "a1b2c3d4-0000-4000-8000-000000000001", { name: "Ann", flag: 3 }, address());
      assert.match(p.token, /^[A-Za-z0-9_-]{43}$/);
      const me = await p.get("/api/v1/account");
      assert.equal(me.status, 200);
      assert.deepEqual(
        { ...me.body, createdAt: undefined },
        { accountId: p.accountId, name: "Ann", flag: 3, createdAt: undefined, devices: 1, rating: { rating: 1500, deviation: 350, volatility: 0.06, games: 0 } },
      );
      const again = await call(base, "POST", "/api/v1/accounts", { body: { installId: "a1b2c3d4-0000-4000-8000-000000000001" }, localAddress: p.localAddress });
      assert.equal(again.status, 409, "an install registers once");
      assert.match(again.body.error, /already has an account/);
    });

    await t.test("link a second computer with a code: once, for minutes, a few at a time", async () => {
      const at = address();
      const first = await Player.register(base, "11111111-1111-4111-8111-111111111111", { name: "Lin", flag: 5 }, at);
      // The second computer registered itself on its first contact, as the game does.
      const second = await Player.register(base, "22222222-2222-4222-8222-222222222222", {}, at);
      const made = await first.call("POST", "/api/v1/account/link-codes");
      assert.equal(made.status, 201);
      assert.match(made.body.code, /^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$/);
      // The clock set goes on from there.
      assert.ok(made.body.expiresAt >= START + 10 * 60 * 1000 && made.body.expiresAt < START + 11 * 60 * 1000, String(made.body.expiresAt));

      // Typed in lower case without the dash, it is the same code.
      const typed = made.body.code.replace("-", "").toLowerCase();
      const linked = await call(base, "POST", "/api/v1/account/link", { body: { code: typed, installId: "22222222-2222-4222-8222-222222222222" }, localAddress: at });
      assert.equal(linked.status, 200);
      assert.equal(linked.body.accountId, first.accountId);
      assert.notEqual(linked.body.token, first.token, "each computer has its own token");
      const seen = await call(base, "GET", "/api/v1/account", { token: linked.body.token });
      assert.equal(seen.body.accountId, first.accountId);
      assert.equal(seen.body.devices, 2);
      assert.equal((await second.get("/api/v1/account")).body.accountId, second.accountId, "the old token still names its own account");

      const reused = await call(base, "POST", "/api/v1/account/link", { body: { code: made.body.code, installId: "33333333-3333-4333-8333-333333333333" }, localAddress: at });
      assert.equal(reused.status, 403, "a code works once");

      const late = await first.call("POST", "/api/v1/account/link-codes");
      await setClock(START + 11 * 60 * 1000);
      const expired = await call(base, "POST", "/api/v1/account/link", { body: { code: late.body.code, installId: "44444444-4444-4444-8444-444444444444" }, localAddress: at });
      await setClock(START);
      assert.equal(expired.status, 403, "a code expires");

      // Three codes at once, then one every ten minutes.
      const third = await first.call("POST", "/api/v1/account/link-codes");
      assert.equal(third.status, 201);
      const fourth = await first.call("POST", "/api/v1/account/link-codes");
      assert.equal(fourth.status, 429);
      assert.ok(Number(fourth.headers["retry-after"]) > 0);

      // Guessing: a few tries an address, then refused before the code is even looked at.
      const guesses = [];
      for (let i = 0; i < 8; i++) {
        const r = await call(base, "POST", "/api/v1/account/link", { body: { code: `ZZZZ-ZZZ${i}`, installId: "55555555-5555-4555-8555-555555555555" }, localAddress: "127.0.9.9" });
        guesses.push(r.status);
      }
      assert.deepEqual(guesses.slice(0, 5), [403, 403, 403, 403, 403]);
      assert.ok(guesses.slice(5).every((s) => s === 429), guesses.join(" "));
      const right = await call(base, "POST", "/api/v1/account/link", { body: { code: third.body.code, installId: "55555555-5555-4555-8555-555555555555" }, localAddress: "127.0.9.9" });
      assert.equal(right.status, 429, "even the right code waits out the limit");
    });

    await t.test("a cloud save from one computer, loaded on the other; a stale write is refused with the current one", async () => {
      const at = address();
      const a = await Player.register(base, "66666666-6666-4666-8666-666666666666", {}, at);
      const code = (await a.call("POST", "/api/v1/account/link-codes")).body.code;
      const b = new Player(base, a.accountId, (await call(base, "POST", "/api/v1/account/link", { body: { code, installId: "77777777-7777-4777-8777-777777777777" }, localAddress: at })).body.token, at);

      assert.deepEqual((await b.get("/api/v1/save")).body, { version: 0, records: {}, updatedAt: 0 });
      const put = await a.call("PUT", "/api/v1/save", { version: 0, records: { "player.bytes": PROFILE, "playerInventory.bytes": INVENTORY } });
      assert.deepEqual(put.body, { version: 1 });
      const loaded = await b.get("/api/v1/save");
      assert.equal(loaded.body.version, 1);
      assert.equal(loaded.body.records["player.bytes"], PROFILE, "the record text comes back byte for byte");
      assert.ok(loaded.text.includes("638712345678901233"));

      const merged = PROFILE.replace('"coins":40', '"coins":55');
      assert.equal((await b.call("PUT", "/api/v1/save", { version: 1, records: { "player.bytes": merged } })).status, 200);
      // a still thinks the save is at version 1.
      const stale = await a.call("PUT", "/api/v1/save", { version: 1, records: { "player.bytes": PROFILE } });
      assert.equal(stale.status, 409);
      assert.equal(stale.body.version, 2);
      assert.deepEqual(stale.body.records, { "player.bytes": merged });
      const again = await a.call("PUT", "/api/v1/save", { version: 2, records: { "player.bytes": merged, "playerInventory.bytes": INVENTORY } });
      assert.deepEqual(again.body, { version: 3 });
      assert.equal((await b.get("/api/v1/save")).body.version, 3);
    });

    await t.test("rankings: two countries, both see the same tables; the window rolls over and the previous winners show", async () => {
      const at = address();
      const ann = await Player.register(base, "88888888-8888-4888-8888-888888888888", { name: "Ann", flag: 1 }, at);
      const bo = await Player.register(base, "99999999-9999-4999-8999-999999999999", { name: "Bo", flag: 2 }, at);
      const cy = await Player.register(base, "aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa", { name: "Cy", flag: 2 }, at);

      const empty = await ann.get("/api/v1/rankings");
      assert.equal(empty.status, 200);
      assert.deepEqual(empty.body, {
        national: [],
        prevNational: [],
        byCountry: [],
        prevByCountry: [],
        playerCountry: 1,
        nationalStart: Date.UTC(2027, 0, 4),
        nationalEnd: Date.UTC(2027, 0, 11),
        playerStart: Date.UTC(2027, 0, 4),
        playerEnd: Date.UTC(2027, 0, 11),
        pending: 0,
      });

      // Matches' points: Ann 50 + 9, Bo 40, Cy 20.
      for (const [p, points] of [[ann, 50], [ann, 9], [bo, 40], [cy, 20]]) {
        const r = await p.call("POST", "/api/v1/rankings/points", { points });
        assert.equal(r.status, 200, r.text);
      }
      assert.deepEqual((await ann.call("POST", "/api/v1/rankings/points", { points: 0 })).body, { points: 59, pending: 59 });
      // The pool is read with the lists too: what another computer of the account would offer.
      assert.equal((await ann.get("/api/v1/rankings")).body.pending, 59);
      const added = await ann.call("POST", "/api/v1/rankings/country", { points: 59 });
      assert.equal(added.status, 200);
      assert.equal(added.body.added, 59);
      assert.equal(added.body.pending, 0);
      assert.deepEqual(added.body.rankings.national, [{ flag: 1, score: 59, position: 0 }]);
      await bo.call("POST", "/api/v1/rankings/country", { points: 40 });
      await cy.call("POST", "/api/v1/rankings/country", { points: 20 });

      const national = [
        { flag: 2, score: 60, position: 0 },
        { flag: 1, score: 59, position: 1 },
      ];
      const seenByAnn = (await ann.get("/api/v1/rankings")).body;
      const seenByBo = (await bo.get("/api/v1/rankings")).body;
      assert.deepEqual(seenByAnn.national, national);
      assert.deepEqual(seenByBo.national, national);
      assert.deepEqual(seenByAnn.byCountry, [{ flag: 1, name: "Ann", score: 59, pid: ann.accountId }]);
      assert.deepEqual(seenByBo.byCountry, [
        { flag: 2, name: "Bo", score: 40, pid: bo.accountId },
        { flag: 2, name: "Cy", score: 20, pid: cy.accountId },
      ]);
      assert.deepEqual((await ann.get("/api/v1/rankings?country=2")).body.byCountry, seenByBo.byCountry);

      await setClock(START + WEEK);
      const next = (await bo.get("/api/v1/rankings")).body;
      await setClock(START);
      assert.deepEqual(next.national, []);
      assert.deepEqual(next.byCountry, []);
      assert.deepEqual(next.prevNational, national);
      assert.equal(next.prevByCountry[0].name, "Bo", "the previous winner of the country");
      assert.equal(next.nationalStart, Date.UTC(2027, 0, 11));
    });

    await t.test("what a client may not do is refused, and nothing changes", async () => {
      const at = address();
      const me = await Player.register(base, "bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb", { name: "Me", flag: 4 }, at);
      const other = await Player.register(base, "cccccccc-cccc-4ccc-8ccc-cccccccccccc", { name: "Other", flag: 4 }, at);
      await other.call("PUT", "/api/v1/save", { version: 0, records: { "player.bytes": PROFILE } });
      await me.call("POST", "/api/v1/rankings/points", { points: 10 });
      const snapshot = async () => ({
        me: (await me.get("/api/v1/account")).body,
        other: (await other.get("/api/v1/account")).body,
        otherSave: (await other.get("/api/v1/save")).body,
        rankings: (await me.get("/api/v1/rankings")).body,
        achievements: (await me.get("/api/v1/achievements")).body,
      });
      const before = await snapshot();
      const DROP = "'; DROP TABLE accounts --";
      const rows = [
        // [what, method, path, options, status, error pattern]
        ["no token", "GET", "/api/v1/save", { token: null }, 401, /token/],
        ["a token nobody was given", "GET", "/api/v1/save", { token: "A".repeat(43) }, 401, /token/],
        ["a token of the wrong shape", "PUT", "/api/v1/save", { headers: { authorization: "Bearer '; DROP TABLE tokens --" }, token: null, body: { version: 1, records: {} } }, 401, /token/],
        ["a token in the wrong scheme", "GET", "/api/v1/account", { headers: { authorization: `Basic ${me.token}` }, token: null }, 401, /token/],
        ["someone else's account id in a save", "PUT", "/api/v1/save", { body: { accountId: other.accountId, version: 1, records: { "player.bytes": "{}" } } }, 400, /unknown field "accountId"/],
        ["someone else's account id in the profile", "PUT", "/api/v1/account/profile", { body: { accountId: other.accountId, name: "Other", flag: 4 } }, 400, /unknown field/],
        ["a stated rating in points", "POST", "/api/v1/rankings/points", { body: { points: 5, rating: 3000 } }, 400, /unknown field "rating"/],
        ["points over what one match gives", "POST", "/api/v1/rankings/points", { body: { points: 51 } }, 422, /at most 50/],
        ["points far over the bound", "POST", "/api/v1/rankings/points", { body: { points: 1e15 } }, 422, /at most 50/],
        ["negative points", "POST", "/api/v1/rankings/points", { body: { points: -5 } }, 400, /whole number/],
        ["points as text", "POST", "/api/v1/rankings/points", { body: { points: "50; DROP TABLE player_scores" } }, 400, /whole number/],
        ["more country points than were earned", "POST", "/api/v1/rankings/country", { body: { points: 11 } }, 422, /more points/],
        ["an SQL-looking name", "PUT", "/api/v1/account/profile", { body: { name: DROP, flag: 4 } }, 400, /1 to 12 characters/],
        ["a name with control characters", "PUT", "/api/v1/account/profile", { body: { name: "Me\u001b[2J", flag: 4 } }, 400, /control/],
        ["a flag no country has", "PUT", "/api/v1/account/profile", { body: { name: "Me", flag: 25 } }, 400, /flag/],
        ["an SQL-looking country", "GET", `/api/v1/rankings?country=${encodeURIComponent("1 OR 1=1")}`, {}, 400, /country/],
        ["an SQL-looking achievement", "PUT", `/api/v1/achievements/${encodeURIComponent(DROP)}`, {}, 404, /no such achievement/],
        ["an SQL-looking install id", "POST", "/api/v1/accounts", { token: null, body: { installId: DROP } }, 400, /installId/],
        ["an SQL-looking link code", "POST", "/api/v1/account/link", { token: null, body: { code: DROP, installId: "dddddddd-dddd-4ddd-8ddd-dddddddddddd" } }, 400, /code/],
        ["a record the save file does not have", "PUT", "/api/v1/save", { body: { version: 0, records: { "../../etc/passwd": "{}" } } }, 400, /not a record/],
        ["a record that is not JSON", "PUT", "/api/v1/save", { body: { version: 0, records: { "player.bytes": "{\"coins\":" } } }, 400, /not a JSON object/],
        ["a record given as an object, not its text", "PUT", "/api/v1/save", { body: { version: 0, records: { "player.bytes": { coins: 1 } } } }, 400, /JSON text/],
        ["an oversized save", "PUT", "/api/v1/save", { body: { version: 0, records: { "player.bytes": `{"x":"${"a".repeat(70000)}"}` } } }, 413, /body over 65536 bytes/],
        ["an oversized body elsewhere", "PUT", "/api/v1/account/profile", { body: { name: "Me", flag: 4, pad: "a".repeat(5000) } }, 413, /body over 4096 bytes/],
        ["a body that is not JSON", "PUT", "/api/v1/account/profile", { raw: "{name:" }, 400, /not JSON/],
        ["a body that is an array", "PUT", "/api/v1/account/profile", { raw: "[1,2]" }, 400, /JSON object/],
        ["deeply nested JSON", "PUT", "/api/v1/account/profile", { raw: "[".repeat(2000) + "]".repeat(2000) }, 400, /JSON object/],
        ["an endpoint that does not exist", "GET", "/api/v1/accounts/everyone", {}, 404, /no such endpoint/],
        ["the wrong method", "DELETE", "/api/v1/save", {}, 405, /use /],
      ];
      for (const [what, method, path, opts, status, error] of rows) {
        const r = await me.call(method, path, opts.body, opts);
        assert.equal(r.status, status, `${what}: ${r.text}`);
        assert.match(r.body && r.body.error, error, what);
      }
      assert.deepEqual(await snapshot(), before, "nothing changed");

      // A name that looks like SQL but fits is a name like any other, stored as it was typed.
      const sqlish = "x' OR '1'='1";
      assert.equal((await me.call("PUT", "/api/v1/account/profile", { name: sqlish, flag: 4 })).status, 200);
      assert.equal((await me.get("/api/v1/account")).body.name, sqlish);
      assert.equal((await me.get("/api/v1/rankings")).body.byCountry[0].name, sqlish);
      assert.equal((await other.get("/api/v1/account")).body.name, "Other");
    });

    await t.test("races: of writes from one version one wins, of uses of one code one works", async () => {
      const at = address();
      const a = await Player.register(base, "12121212-1212-4121-8121-121212121212", {}, at);
      const puts = await Promise.all(
        Array.from({ length: 6 }, (_, i) => a.call("PUT", "/api/v1/save", { version: 0, records: { "player.bytes": `{"coins":${i}}` } })),
      );
      assert.deepEqual(puts.map((r) => r.status).sort(), [200, 409, 409, 409, 409, 409]);
      const winner = puts.findIndex((r) => r.status === 200);
      assert.equal((await a.get("/api/v1/save")).body.records["player.bytes"], `{"coins":${winner}}`);

      const code = (await a.call("POST", "/api/v1/account/link-codes")).body.code;
      const uses = await Promise.all(
        Array.from({ length: 4 }, (_, i) =>
          call(base, "POST", "/api/v1/account/link", { body: { code, installId: `13131313-1313-4131-8131-00000000000${i}` }, localAddress: `127.0.5.${i + 1}` }),
        ),
      );
      assert.deepEqual(uses.map((r) => r.status).sort(), [200, 403, 403, 403]);
      assert.equal((await a.get("/api/v1/account")).body.devices, 2);
    });

    await t.test("leaderboard and achievements", async () => {
      const at = address();
      const a = await Player.register(base, "eeeeeeee-eeee-4eee-8eee-eeeeeeeeeeee", { name: "Top", flag: 0 }, at);
      const b = await Player.register(base, "ffffffff-ffff-4fff-8fff-ffffffffffff", { name: "Next", flag: 1 }, at);
      assert.deepEqual((await a.call("PUT", "/api/v1/leaderboard/score", { score: 9000 })).body, { rank: 1, score: 9000 });
      assert.deepEqual((await a.call("PUT", "/api/v1/leaderboard/score", { score: 100 })).body, { rank: 1, score: 9000 }, "the best score stays");
      await b.call("PUT", "/api/v1/leaderboard/score", { score: 4000 });
      const board = (await b.get("/api/v1/leaderboard?limit=2")).body;
      assert.deepEqual(board.entries.map((e) => [e.rank, e.name, e.score]), [[1, "Top", 9000], [2, "Next", 4000]]);
      assert.deepEqual(board.me, { rank: 2, score: 4000 });

      const first = await a.call("PUT", "/api/v1/achievements/arena_friendly_win");
      assert.equal(first.status, 200);
      const again = await a.call("PUT", "/api/v1/achievements/arena_friendly_win");
      assert.equal(again.body.unlockedAt, first.body.unlockedAt, "unlocked once");
      assert.deepEqual((await a.get("/api/v1/achievements")).body.achievements, [{ id: "arena_friendly_win", unlockedAt: first.body.unlockedAt }]);
      assert.deepEqual((await b.get("/api/v1/achievements")).body.achievements, []);
    });
  });
}

test("the test clock is not there unless asked for", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  assert.equal((await call(server.url, "PUT", "/api/v1/test/clock", { body: { now: 0 } })).status, 404);
});

test("a flood of bad requests: one short answer each, a few log lines, then refused at the door", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const statuses = [];
  const started = Date.now();
  for (let i = 0; i < 260; i++) {
    const r = await call(server.url, "GET", "/api/v1/save", { token: "C".repeat(43), localAddress: "127.0.4.1" });
    statuses.push(r.status);
    assert.ok(r.body && typeof r.body.error === "string" && r.text.length < 200, r.text);
  }
  const seconds = (Date.now() - started) / 1000;
  assert.ok(statuses.slice(0, 200).every((s) => s === 401), "a burst of two hundred is heard");
  // Then ten a second: the rest wait.
  const heard = statuses.filter((s) => s === 401).length;
  assert.ok(statuses.every((s) => s === 401 || s === 429));
  assert.ok(heard <= 200 + 10 * seconds + 1, `${heard} heard in ${seconds} s`);
  const lines = server.records().filter((r) => r.level === "warn" && /refused|similar lines/.test(r.msg || ""));
  // A burst of twenty lines, then five a second (and a line saying how many were left out).
  assert.ok(lines.length <= 22 + 5 * seconds, `${lines.length} log lines in ${seconds} s`);
  assert.ok(lines.every((l) => !l.err && !l.stack), "no stack traces for a client's mistakes");
  // Another address is heard as before.
  const other = await call(server.url, "GET", "/api/v1/save", { token: "C".repeat(43), localAddress: "127.0.4.2" });
  assert.equal(other.status, 401);
});
