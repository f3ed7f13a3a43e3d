// Bench of the services: requests a second that one server process on one core (taskset)
// answers for the rankings read (GET /api/v1/rankings) and for a cloud save (PUT /api/v1/save),
// on the embedded SQLite or on PostgreSQL (a throw-away cluster of Debian's postgresql, or the
// one DATABASE_URL names; the database then runs on the other cores). Run by hand:
//
//   node load/servicesBench.js [--backend sqlite|postgres] [--seconds 5] [--concurrency 32]
//                              [--accounts 200] [--core N]
//
// The per-address and per-account limits are raised for the bench: it measures the work of a
// request, not the limits. The rankings are filled first (every account in one of the 25
// countries, with points and country points), so the tables read are of a realistic size.
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");

const SERVER_DIR = path.resolve(__dirname, "..");

function options(argv) {
  const o = { backend: "sqlite", seconds: 5, concurrency: 32, accounts: 200, core: os.cpus().length - 1 };
  for (let i = 0; i < argv.length; i += 2) {
    const key = { "--backend": "backend", "--seconds": "seconds", "--concurrency": "concurrency", "--accounts": "accounts", "--core": "core" }[argv[i]];
    if (!key || argv[i + 1] === undefined) {
      console.error(`servicesBench: unknown option ${argv[i]}`);
      process.exit(2);
    }
    o[key] = key === "backend" ? argv[i + 1] : Number(argv[i + 1]);
  }
  if (!["sqlite", "postgres"].includes(o.backend)) {
    console.error("servicesBench: --backend is sqlite or postgres");
    process.exit(2);
  }
  return o;
}

function startServer(o, env) {
  const child = spawn("taskset", ["-c", String(o.core), process.execPath, path.join(SERVER_DIR, "index.js"), "--port", "0", "--host", "127.0.0.1"], {
    env: { ...process.env, ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let out = "";
  return new Promise((resolve, reject) => {
    const onData = (d) => {
      out += d;
      const m = /listening on [^"]*:(\d+)"/.exec(out);
      if (m) resolve({ child, port: Number(m[1]) });
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.once("exit", (code) => reject(new Error(`the server ended (${code}):\n${out}`)));
  });
}

function cpuSeconds(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

const agent = new http.Agent({ keepAlive: true, maxSockets: 256 });

function request(port, method, urlPath, token, body) {
  const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
  const headers = { authorization: `Bearer ${token}` };
  if (data) Object.assign(headers, { "content-type": "application/json", "content-length": data.length });
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: urlPath, headers, agent }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, body: JSON.parse(Buffer.concat(chunks).toString("utf8") || "null") }));
    });
    req.on("error", reject);
    req.end(data || undefined);
  });
}

async function register(port, i) {
  const data = Buffer.from(JSON.stringify({ installId: `bench-${process.pid}-${i}-0000`, name: `P${i}`, flag: i % 25 }));
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: "127.0.0.1", port, method: "POST", path: "/api/v1/accounts", agent, headers: { "content-type": "application/json", "content-length": data.length } },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve(JSON.parse(Buffer.concat(chunks).toString("utf8"))));
      },
    );
    req.on("error", reject);
    req.end(data);
  });
}

// A save file of the size the game writes: a profile, an inventory, a career of 18 stages.
function records(i) {
  const stages = Array.from({ length: 18 }, (_, s) => ({ name: `stage${s}`, stars: 3, bestScore: 11, timesPlayed: 4 }));
  return {
    "player.bytes": JSON.stringify({ shownTutorial: true, coins: 100 + i, score: 9000, creationTime: 638712345678901233 }),
    "playerInventory.bytes": JSON.stringify({ ownedItems: [{ name: "shoe0" }, { name: "racket0" }, { name: "racket1" }] }),
    "carrer.bytes": JSON.stringify({ stages, flag: i % 25, name: `P${i}` }),
  };
}

// Runs `once(worker)` from `concurrency` loops for `seconds`; the rate and latencies.
async function measure(o, pid, once) {
  const latencies = [];
  let failed = 0;
  const end = performance.now() + o.seconds * 1000;
  const cpu0 = cpuSeconds(pid);
  const t0 = performance.now();
  await Promise.all(
    Array.from({ length: o.concurrency }, async (_, worker) => {
      while (performance.now() < end) {
        const start = performance.now();
        if (!(await once(worker))) failed++;
        latencies.push(performance.now() - start);
      }
    }),
  );
  const elapsed = (performance.now() - t0) / 1000;
  latencies.sort((a, b) => a - b);
  const q = (p) => latencies[Math.min(latencies.length - 1, Math.floor(p * latencies.length))].toFixed(2);
  return {
    rps: Math.round(latencies.length / elapsed),
    p50: q(0.5),
    p99: q(0.99),
    failed,
    cpu: Math.round(((cpuSeconds(pid) - cpu0) / elapsed) * 100),
  };
}

async function main() {
  const o = options(process.argv.slice(2));
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-bench-"));
  let pg = null;
  const env = {
    COURTHERO_DATA_DIR: dataDir,
    COURTHERO_API_REQUESTS_PER_MINUTE: "1e9",
    COURTHERO_ACCOUNTS_PER_HOUR: "1e9",
    COURTHERO_SAVES_PER_MINUTE: "1e9",
    COURTHERO_MATCH_REPORTS_PER_HOUR: "1e9",
  };
  if (o.backend === "postgres") {
    if (process.env.DATABASE_URL) env.DATABASE_URL = process.env.DATABASE_URL;
    else {
      const { startPostgres } = require(path.resolve(SERVER_DIR, "../tests/server/support/postgres"));
      pg = await startPostgres();
      env.DATABASE_URL = await pg.newDatabase();
    }
  }
  const server = await startServer(o, env);
  try {
    const players = [];
    for (let i = 0; i < o.accounts; i++) players.push(await register(server.port, i));
    for (const [i, p] of players.entries()) {
      await request(server.port, "POST", "/api/v1/rankings/points", p.token, { points: 1 + (i % 50) });
      await request(server.port, "POST", "/api/v1/rankings/country", p.token, { points: 1 + (i % 50) });
    }
    const rankings = await measure(o, server.child.pid, async (w) => {
      const r = await request(server.port, "GET", "/api/v1/rankings", players[w % players.length].token);
      return r.status === 200;
    });
    const versions = new Map();
    const saves = await measure(o, server.child.pid, async (w) => {
      const p = players[w % players.length];
      const r = await request(server.port, "PUT", "/api/v1/save", p.token, { version: versions.get(w) || 0, records: records(w) });
      if (r.status === 200) versions.set(w, r.body.version);
      return r.status === 200;
    });
    const line = (what, m) =>
      `${what.padEnd(16)} ${String(m.rps).padStart(6)} requests/s   latency p50 ${m.p50} ms, p99 ${m.p99} ms   server CPU ${m.cpu} %   failed ${m.failed}`;
    console.log(`backend ${o.backend}, ${o.accounts} accounts, ${o.concurrency} concurrent requests, ${o.seconds} s each, server on core ${o.core}`);
    console.log(line("rankings read", rankings));
    console.log(line("cloud save", saves));
  } finally {
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.once("exit", r));
    if (pg) await pg.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
    agent.destroy();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
