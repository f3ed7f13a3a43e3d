// Every client is hostile until it proves otherwise. Each row is one way a client can
// misbehave; while they all run, a victim pair in another room plays its match, and afterwards
// the server is up, the victims' match is recorded right and the server's memory is back.
const test = require("node:test");
const assert = require("node:assert/strict");
const http = require("node:http");

const { startServer } = require("./support/serverProcess");
const { WireClient, pair, post, requestSeat, waitFor, delay, WebSocket } = require("./support/wire");
const f = require("./support/frames");

// A session opened by hand: the seat is taken, the join confirmation answered (or not).
async function session(server, address, { app = `hostile-${address}`, ack = true } = {}) {
  return WireClient.join(server.url, app, { localAddress: address, ack });
}

function rawUpgrade(port, path, address) {
  return new Promise((resolve) => {
    const req = http.request({ port, host: "127.0.0.1", path, localAddress: address, headers: { connection: "upgrade", upgrade: "websocket", "sec-websocket-version": "13", "sec-websocket-key": "dGhlIHNhbXBsZSBub25jZQ==" } });
    req.on("response", (res) => resolve(res.statusCode));
    req.on("upgrade", (res, socket) => {
      socket.destroy();
      resolve(101);
    });
    req.on("error", () => resolve("error"));
    req.end();
  });
}

// A body that says it is huge: the answer comes before the body is sent.
function declaredPost(port, address, bytes) {
  return new Promise((resolve) => {
    const req = http.request({ port, host: "127.0.0.1", method: "POST", path: "/matchmake/joinOrCreate/match", localAddress: address, headers: { "content-type": "application/json", "content-length": bytes } });
    req.on("response", (res) => {
      res.resume();
      resolve(res.statusCode);
      req.destroy();
    });
    req.on("error", () => resolve("error"));
    req.write(Buffer.alloc(1024, 0x20));
  });
}

// A chunked body never says how long it is; the server must stop reading it anyway.
function chunkedPost(port, address, bytes) {
  return new Promise((resolve) => {
    const req = http.request({ port, host: "127.0.0.1", method: "POST", path: "/matchmake/joinOrCreate/match", localAddress: address, headers: { "content-type": "application/json" } });
    req.on("response", (res) => {
      res.resume();
      resolve(res.statusCode);
    });
    req.on("error", () => resolve("cut")); // answered and closed while we were still sending
    const chunk = Buffer.alloc(64 * 1024, 0x20);
    let sent = 0;
    const more = () => {
      while (sent < bytes) {
        sent += chunk.length;
        if (!req.write(chunk)) return req.once("drain", more);
      }
      req.end();
    };
    more();
  });
}

const ROWS = [
  ["a message to the relay's internal handler name, without payload", async (s, addr) => {
    const c = await session(s, addr);
    c.sendRaw(Buffer.from([13, 0xa4, ...Buffer.from("_$b0")]));
    assert.equal((await c.waitClosed()).code, 4002);
  }],
  ["wrong types: a string, another number, nothing, a named message, a request, a text frame", async (s, addr) => {
    const messages = [
      Buffer.from([17, 0xa1, 0x30, 1, 2, 3]), // byte message typed "0" as a string
      Buffer.from([17, 5, 1, 2, 3]), // another byte type
      Buffer.from([17]), // no type at all
      Buffer.from([13, 0]), // a named message typed 0, no payload
      Buffer.from([13, 0, 0x92, 1, 2]), // ... with a payload
      Buffer.from([21, 1, 0]), // a request
      Buffer.from([19, 0]), // an input
      Buffer.from([10]), // a second join answer
      Buffer.from([99]),
      Buffer.alloc(0),
    ];
    for (const m of messages) {
      const c = await session(s, addr);
      c.sendRaw(m);
      assert.equal((await c.waitClosed()).code, 4002, `message ${m.toString("hex")}`);
    }
    const c = await session(s, addr);
    c.ws.send("hello", { binary: false });
    assert.equal((await c.waitClosed()).code, 4002, "a text frame");
    const early = await session(s, addr, { ack: false });
    early.send(f.ballTiming());
    assert.equal((await early.waitClosed()).code, 4002, "a relay before the join was answered");
  }],
  ["an oversized frame", async (s, addr) => {
    const c = await session(s, addr);
    c.send(Buffer.alloc(5000, 1));
    assert.equal((await c.waitClosed()).code, 1009);
    const d = await session(s, addr);
    d.send(Buffer.alloc(1150, 1)); // under the WebSocket's limit, over the room's
    assert.equal((await d.waitClosed()).code, 4002);
  }],
  ["a flood", async (s, addr) => {
    const [a, b] = await pair(s.url, `flood-${addr}`, { localAddress: addr });
    for (let i = 0; i < 30000; i++) a.send(f.ballTiming());
    assert.equal((await a.waitClosed()).code, 4002);
    // The partner is told the flooder left. On a starved machine this process may read the
    // relayed part of the flood more slowly than the server sends it (this server allows 5000
    // messages a second for the slow-reader row), and then the partner's own link is cut as a
    // slow reader's before that news: the server's answer to it then, and no hang either way.
    await waitFor(() => b.others === 0 || b.closed, 10000, "the flooder's partner told").catch((e) => {
      const seen = { others: b.others, peers: b.peers, closed: b.closed, relayed: b.relayed.length, errors: b.errors };
      throw new Error(`${e.message}; the partner saw ${JSON.stringify(seen)}; the server said:\n${s.lines.slice(-15).join("\n")}`);
    });
    assert.ok(b.relayed.length < 15000, `${b.relayed.length} frames relayed`);
  }],
  ["joins that never acknowledge, beside a partner that sends", async (s, addr) => {
    const silent = [];
    for (let i = 0; i < 10; i++) silent.push(await session(s, addr, { app: `no-ack-${addr}`, ack: false }));
    const talker = await session(s, addr, { app: `no-ack-${addr}` });
    for (let i = 0; i < 100; i++) talker.send(Buffer.alloc(1000, 7));
    for (const c of silent) assert.equal((await c.waitClosed(4000)).code, 4002);
    assert.ok(silent.every((c) => c.members.length === 0 && c.relayed.length === 0), "nothing was queued for them");
  }],
  ["seat requests in a loop", async (s, addr) => {
    const statuses = [];
    for (let i = 0; i < 80; i++) statuses.push((await requestSeat(s.url, "loop", { localAddress: addr })).status);
    assert.ok(statuses.includes(429), statuses.join(" "));
  }],
  ["huge options", async (s, addr) => {
    assert.equal(await declaredPost(s.port, addr, 2 * 1024 * 1024), 413);
    assert.ok([413, "cut"].includes(await chunkedPost(s.port, addr, 4 * 1024 * 1024)));
    assert.equal((await post(s.url, "/matchmake/joinOrCreate/match", Buffer.from("[[[[[[[[[[]]]]]]]]]]"), { localAddress: addr })).status, 400);
    assert.equal((await post(s.url, "/matchmake/joinOrCreate/match", Buffer.from("{\"app\":"), { localAddress: addr })).status, 400);
    const longApp = await requestSeat(s.url, "x".repeat(100), { localAddress: addr });
    assert.notEqual(longApp.status, 200);
    const noApp = await post(s.url, "/matchmake/joinOrCreate/match", { app: 7 }, { localAddress: addr });
    assert.notEqual(noApp.status, 200);
  }],
  ["matchmaking methods the game does not use", async (s, addr) => {
    for (const method of ["create", "join", "joinById"]) {
      const r = await post(s.url, `/matchmake/${method}/match`, { app: "m" }, { localAddress: addr });
      assert.equal(r.status, 404, method);
    }
  }],
  ["sessions opened without a seat", async (s, addr) => {
    assert.equal(await rawUpgrade(s.port, "/", addr), 400);
    assert.equal(await rawUpgrade(s.port, "/p/r", addr), 400);
    const made = new WebSocket(`ws://127.0.0.1:${s.port}/proc/room?sessionId=made-up`, { localAddress: addr });
    made.on("error", () => {});
    const code = await new Promise((r) => made.on("close", (c) => r(c)));
    assert.notEqual(code, 1000);
  }],
  ["a member that never reads", async (s, addr) => {
    const [reader, writer] = await pair(s.url, `slow-${addr}`, { localAddress: addr });
    reader.send(f.intro("R"));
    writer.send(f.intro("W"));
    await waitFor(() => reader.relayed.length === 1, 3000, "the introductions");
    reader.ws._socket.pause(); // stops reading; the server's queue for it fills up
    const frame = Buffer.alloc(1000, 3);
    for (let i = 0; i < 20 && writer.peers.length === 0; i++) {
      for (let j = 0; j < 2000; j++) writer.send(frame);
      await delay(500);
    }
    await waitFor(() => writer.peers.length > 0, 5000, "the slow reader's link cut");
    assert.equal(writer.peers[0][0], 1, "its link is treated as dropped");
    reader.ws.terminate();
  }],
];

test("hostile clients", async (t) => {
  const server = await startServer({
    COURTHERO_JOIN_ACK_SECONDS: "1",
    COURTHERO_SEAT_SECONDS: "1",
    COURTHERO_RECONNECT_SECONDS: "1",
    COURTHERO_MAX_QUEUED_BYTES: String(64 * 1024),
    // High enough for the slow reader's partner to fill its queue quickly.
    COURTHERO_MAX_MESSAGES_PER_SECOND: "5000",
  });
  t.after(() => server.stop());

  // The victims: paired, introduced, and then a steady exchange of frames with a point every
  // little while, until told to finish.
  const [a, b] = await pair(server.url, "victim");
  a.send(f.intro("Ann"));
  b.send(f.intro("Bob"));
  await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 3000, "the victims' introductions");
  let playing = true;
  let sent = 0;
  let points = 0;
  const rally = (async () => {
    while (playing) {
      for (let i = 0; i < 5; i++) {
        a.send(f.ballTiming());
        b.send(f.ballTiming());
        sent++;
        await delay(16);
      }
      if (points >= 10) continue;
      // Points alternate, 5:5 at most while the attack runs.
      a.send(f.award(points % 2 === 0 ? 0 : 1));
      b.send(f.award(points % 2 === 0 ? 1 : 0));
      points++;
    }
  })();

  let round = 0;
  const rss = [];
  for (const pass of ["warm-up", "measured"]) {
    for (const [what, attack] of ROWS) {
      round++;
      await t.test(`${pass}: ${what}`, () => attack(server, `127.0.0.${10 + round}`));
      assert.ok(server.running, "the server is up");
    }
    // Kicked sockets linger two seconds, unused seats one; then measure.
    await delay(2500);
    rss.push(server.rss());
  }
  playing = false;
  await rally;

  // The victims finish their match: six more points to a, 11:5.
  assert.equal(points, 10, "the victims kept playing through the attack");
  for (let i = 0; i < 6; i++) {
    a.send(f.award(0));
    b.send(f.award(1));
  }
  const results = () => server.records().filter((r) => r.result && r.result.app === "victim");
  await waitFor(() => results().length === 1, 5000, "the victims' result");
  const r = results()[0].result;
  assert.equal(r.outcome, "confirmed");
  assert.deepEqual(r.scores, [11, 5]);
  assert.equal(r.winner, a.seat.sessionId);
  assert.equal(b.relayed.filter((m) => m.length === 16).length, sent, "every frame of a reached b");
  assert.deepEqual(a.peers, []);
  assert.deepEqual(b.peers, []);

  const [before, after] = rss;
  console.log(`server memory: ${(before / 1048576).toFixed(1)} MiB after the warm-up, ${(after / 1048576).toFixed(1)} MiB after the measured attack`);
  assert.ok(after <= before * 1.1, `memory after the attack ${after} vs ${before} bytes before`);

  // One line each, no stack traces, and not a line per bad request.
  const lines = server.lines;
  assert.ok(!lines.some((l) => /\\n\s+at /.test(l)), "a stack trace in the log");
  assert.ok(!server.records().some((l) => l.level === "error"), "an error line in the log");
  assert.ok(lines.length < 400, `${lines.length} log lines`);
});
