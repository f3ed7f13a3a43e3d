// Load tool: how many rooms one server process holds on one core. It starts the server pinned
// to one core (taskset), fills it with rooms of two scripted clients that each send a frame
// `--rate` times a second, and reports the relay delay (sender to receiver, through the
// server), what was lost, the clients the server dropped, the server's CPU and its memory per
// room. Run by hand, not by the tests: it is heavy.
//
//   node load/roomsLoad.js [--rooms 1000] [--rate 60] [--seconds 20] [--warmup 5]
//                          [--workers 6] [--core N] [--frame-bytes 24] [--cpu-prof DIR]
//                          [--server-node-args "ARGS"] [--server-log FILE] [--bare]
//
// --bare measures bareRelay.js instead: the ws library alone, relaying as little as the wire
// needs, which shows what the room engine and the room add to each frame.
//
// Each room's clients come from their own loopback address (127.77.x.y), so the server's
// per-address limits apply as they would to players.
const { spawn, fork } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const SERVER_DIR = path.resolve(__dirname, "..");

function options(argv) {
  const o = { rooms: 1000, rate: 60, seconds: 20, warmup: 5, workers: 6, core: os.cpus().length - 1, frameBytes: 24 };
  o.cpuProf = o.serverLog = null;
  o.serverNodeArgs = [];
  o.bare = false;
  const texts = { "--cpu-prof": "cpuProf", "--server-log": "serverLog", "--server-node-args": "serverNodeArgs" };
  for (let i = 0; i < argv.length; i += 2) {
    if (argv[i] === "--bare") {
      o.bare = true;
      i--;
      continue;
    }
    const [k, v] = [argv[i], argv[i + 1]];
    const key = { "--rooms": "rooms", "--rate": "rate", "--seconds": "seconds", "--warmup": "warmup", "--workers": "workers", "--core": "core", "--frame-bytes": "frameBytes" }[k] || texts[k];
    if (!key || v === undefined) {
      console.error(`roomsLoad: unknown option ${k}`);
      process.exit(2);
    }
    if (key === "serverNodeArgs") o[key] = v.split(" ").filter(Boolean);
    else o[key] = texts[k] ? path.resolve(v) : Number(v);
    if (!texts[k] && !(o[key] >= 0)) {
      console.error(`roomsLoad: ${k} needs a number`);
      process.exit(2);
    }
  }
  o.frameBytes = Math.max(24, o.frameBytes);
  return o;
}

function startServer(o) {
  const nodeArgs = o.cpuProf ? ["--cpu-prof", `--cpu-prof-dir=${o.cpuProf}`] : [];
  nodeArgs.push(...o.serverNodeArgs);
  const program = o.bare ? path.join(__dirname, "bareRelay.js") : path.join(SERVER_DIR, "index.js");
  const child = spawn("taskset", ["-c", String(o.core), process.execPath, ...nodeArgs, program, "--port", "0", "--host", "127.0.0.1"], {
    env: process.env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  let out = "";
  return new Promise((resolve, reject) => {
    const onData = (d) => {
      out += d;
      if (o.serverLog) fs.appendFileSync(o.serverLog, d);
      const m = /listening on [^"]*:(\d+)"/.exec(out);
      if (m) resolve({ child, port: Number(m[1]), log: () => out });
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.once("exit", (code) => reject(new Error(`the server ended (${code}):\n${out}`)));
  });
}

// CPU seconds (user + system) and resident bytes of a process, from /proc.
function usage(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const user = Number(fields[11]) / 100;
  const system = Number(fields[12]) / 100;
  const rss = Number(/VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]) * 1024;
  return { cpu: user + system, system, rss };
}

function ask(worker, message, done) {
  return new Promise((resolve, reject) => {
    const on = (m) => {
      if (m.failed) reject(new Error(m.failed));
      else if (m.done === done) {
        worker.off("message", on);
        resolve(m);
      }
    };
    worker.on("message", on);
    worker.send(message);
  });
}

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;
}

async function main() {
  const o = options(process.argv.slice(2));
  const server = await startServer(o);
  const base = `http://127.0.0.1:${server.port}`;
  const pid = server.child.pid; // taskset execs node in its place
  const idle = usage(pid);
  const cpus = os.cpus().length;
  const others = Array.from({ length: cpus }, (_, i) => i).filter((c) => c !== o.core).join(",");
  const workers = Array.from({ length: o.workers }, () =>
    fork(path.join(__dirname, "worker.js"), [], { serialization: "advanced", execArgv: [] }),
  );
  for (const w of workers) spawn("taskset", ["-pc", others, String(w.pid)], { stdio: "ignore" });
  const t0 = Date.now();
  try {
    await Promise.all(
      workers.map((w, k) => {
        const rooms = [];
        for (let r = k; r < o.rooms; r += o.workers) rooms.push(r);
        const addresses = rooms.map((r) => `127.77.${Math.floor(r / 250) % 250}.${(r % 250) + 1}`);
        return ask(w, { do: "setUp", base, rooms, addresses, app: `load-${process.pid}`, concurrency: 16 }, "setUp");
      }),
    );
    const setUpSeconds = (Date.now() - t0) / 1000;
    const loaded = usage(pid);
    const plays = workers.map((w) => ask(w, { do: "play", rate: o.rate, warmup: o.warmup, seconds: o.seconds, frameBytes: o.frameBytes }, "play"));
    // The server's CPU over the measured seconds only.
    await new Promise((r) => setTimeout(r, o.warmup * 1000));
    if (!o.bare) await fetch(`${base}/metrics`); // the event-loop figures restart at each scrape
    const from = usage(pid);
    const fromAt = performance.now();
    await new Promise((r) => setTimeout(r, o.seconds * 1000));
    const to = usage(pid);
    const cpuShare = (to.cpu - from.cpu) / ((performance.now() - fromAt) / 1000);
    const results = await Promise.all(plays);
    const metrics = o.bare ? "" : await (await fetch(`${base}/metrics`)).text();
    const dropped = Number(/^courthero_dropped_clients_total(?:\{[^}]*\})? (\d+)/m.exec(metrics)?.[1] || 0);
    const lag = (name) => 1000 * Number(new RegExp(`^courthero_nodejs_eventloop_lag_${name}_seconds (\\S+)`, "m").exec(metrics)?.[1]);

    const samples = new Float64Array(results.reduce((n, r) => n + r.samples.length, 0));
    let at = 0;
    for (const r of results) {
      samples.set(r.samples, at);
      at += r.samples.length;
    }
    samples.sort();
    const sent = results.reduce((n, r) => n + r.sentMeasured, 0);
    const report = {
      server: o.bare ? "bare ws relay" : "room server",
      rooms: o.rooms,
      clients: o.rooms * 2,
      ratePerClient: o.rate,
      frameBytes: o.frameBytes,
      setUpSeconds,
      measuredSeconds: o.seconds,
      sentPerSecond: Math.round(sent / o.seconds),
      deliveredPerSecond: Math.round(samples.length / o.seconds),
      lost: Math.max(0, sent - samples.length),
      delayMs: {
        p50: percentile(samples, 50),
        p99: percentile(samples, 99),
        p999: percentile(samples, 99.9),
        max: samples[samples.length - 1],
      },
      serverCpuShareOfOneCore: cpuShare,
      serverCpuMicrosecondsPerFrame: ((to.cpu - from.cpu) * 1e6) / (samples.length || 1),
      serverSystemShareOfCpu: (to.system - from.system) / (to.cpu - from.cpu || 1),
      serverRssIdleMiB: idle.rss / 2 ** 20,
      serverRssLoadedMiB: loaded.rss / 2 ** 20,
      serverRssPlayingMiB: to.rss / 2 ** 20,
      memoryPerRoomKiB: (loaded.rss - idle.rss) / o.rooms / 1024,
      clientsDroppedByServer: dropped,
      clientsClosedUnexpectedly: results.reduce((n, r) => n + r.dropped.length, 0),
      workerLagMaxMs: Math.max(...results.map((r) => r.lagMax)),
      // prom-client samples the loop every 10 ms and counts those 10 ms in each figure.
      serverLoopLagMs: o.bare ? null : { p50: Math.max(0, lag("p50") - 10), p99: Math.max(0, lag("p99") - 10), max: Math.max(0, lag("max") - 10) },
      loadAverage: os.loadavg()[0],
    };
    console.log(JSON.stringify(report, null, 2));
  } finally {
    for (const w of workers) w.send({ do: "stop" });
    await new Promise((r) => setTimeout(r, 500));
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.once("exit", r));
  }
}

main().catch((e) => {
  console.error("roomsLoad:", e.message);
  process.exit(1);
});
