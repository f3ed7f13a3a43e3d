// The server as an operator meets it: `npm start`, /healthz, /metrics, JSON log lines, its
// settings, and a stop that ends every room without counting anyone's match.
const test = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { WireClient, pair, waitFor, delay } = require("./support/wire");
const f = require("./support/frames");

async function get(url) {
  const res = await fetch(url);
  return { status: res.status, type: res.headers.get("content-type"), text: await res.text() };
}

test("npm start with Node on PATH serves /healthz and /metrics, and stops on SIGTERM", async (t) => {
  const child = spawn("npm", ["start", "--", "--port", "0", "--host", "127.0.0.1"], {
    cwd: SERVER_DIR,
    detached: true, // npm runs the server under a shell: the whole group is stopped
    stdio: ["ignore", "pipe", "pipe"],
  });
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  t.after(() => {
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch {
      // gone already
    }
  });
  let out = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (out += d));
  const port = Number((await waitFor(() => /listening on [^"]*:(\d+)"/.exec(out), 15000, "npm start"))[1]);

  const health = await get(`http://127.0.0.1:${port}/healthz`);
  assert.equal(health.status, 200);
  assert.deepEqual(JSON.parse(health.text), { status: "ok", rooms: 0, clients: 0 });

  const metrics = await get(`http://127.0.0.1:${port}/metrics`);
  assert.equal(metrics.status, 200);
  assert.match(metrics.type, /^text\/plain/);
  for (const name of ["courthero_rooms", "courthero_clients", "courthero_messages_total", "courthero_dropped_clients_total", "courthero_process_resident_memory_bytes"])
    assert.match(metrics.text, new RegExp(`^# TYPE ${name} `, "m"), name);

  // The server, not npm, is told to stop (each log line names its pid); npm ends with it.
  const pid = Number(/"pid":(\d+)/.exec(out)[1]);
  process.kill(pid, "SIGTERM");
  assert.equal(await exited, 0);
});

test("the counters follow what happens", async (t) => {
  const server = await startServer({ COURTHERO_JOIN_ACK_SECONDS: "1" });
  t.after(() => server.stop());
  const [a, b] = await pair(server.url, "metrics");
  for (let i = 0; i < 5; i++) a.send(f.ballTiming());
  await waitFor(() => b.relayed.length === 5, 3000, "the frames");
  a.sendRaw(Buffer.from([13, 0]));
  await a.waitClosed();
  const text = (await get(`${server.url}/metrics`)).text;
  const value = (line) => Number(new RegExp(`^${line} (\\d+)`, "m").exec(text)?.[1]);
  assert.equal(value("courthero_rooms"), 1);
  assert.equal(value('courthero_clients\\{state="present"\\}'), 1);
  assert.equal(value("courthero_messages_total"), 5);
  assert.equal(value('courthero_dropped_clients_total\\{reason="bad-message"\\}'), 1);
  const health = JSON.parse((await get(`${server.url}/healthz`)).text);
  assert.deepEqual(health, { status: "ok", rooms: 1, clients: 1 });
});

test("settings that are not numbers are reported and replaced by their defaults", async (t) => {
  const server = await startServer({ COURTHERO_RECONNECT_SECONDS: "soon", COURTHERO_MAX_FRAME_BYTES: "-4" });
  t.after(() => server.stop());
  const warnings = server.records().filter((r) => r.level === "warn").map((r) => r.msg);
  assert.ok(warnings.some((w) => w.startsWith('COURTHERO_RECONNECT_SECONDS="soon" is not a positive number; using 20')), warnings.join("\n"));
  assert.ok(warnings.some((w) => w.startsWith("COURTHERO_MAX_FRAME_BYTES")));
  for (const r of server.records()) {
    assert.equal(typeof r.level, "string", "every line is JSON with a level");
    assert.match(r.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  }
});

test("a server that stops ends its matches for both sides alike, counting nothing", async () => {
  const server = await startServer();
  const [a, b] = await pair(server.url, "stopping");
  a.send(f.intro("Ann"));
  b.send(f.intro("Bob"));
  await waitFor(() => a.relayed.length === 1 && b.relayed.length === 1, 3000, "the introductions");
  a.send(f.award(0));
  b.send(f.award(1));
  await waitFor(() => b.relayed.length === 2, 3000, "a point");
  const exit = await server.stop();
  assert.equal(exit.code, 0);
  for (const c of [a, b]) {
    assert.equal((await c.waitClosed()).code, 4001);
    assert.deepEqual(c.peers, [], "nobody is told the other left");
  }
  const results = server.records().filter((r) => r.result).map((r) => r.result);
  assert.equal(results.length, 1);
  assert.equal(results[0].outcome, "void");
  assert.equal(results[0].end, "room-closed");
  assert.deepEqual(results[0].scores, [1, 0]);
});

test("a paired room nobody plays in is closed; a lone player's room is kept", async (t) => {
  const server = await startServer({ COURTHERO_IDLE_ROOM_SECONDS: "1" });
  t.after(() => server.stop());
  const lone = await WireClient.join(server.url, "idle-lone");
  const [a, b] = await pair(server.url, "idle-pair");
  for (const c of [a, b]) assert.equal((await c.waitClosed(4000)).code, 4001);
  assert.deepEqual(a.peers, []);
  await delay(1500);
  assert.equal(lone.closed, null, "the lone player still waits");
});
