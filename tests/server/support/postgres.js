// A throw-away PostgreSQL cluster (Debian's postgresql) in a temporary folder, on a free
// loopback port, with a password made for this run. PostgreSQL refuses to run as root, so when
// the tests do, the cluster runs as the `postgres` user (or `nobody`) through setpriv.
const { spawnSync, spawn } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

function binDir() {
  const root = "/usr/lib/postgresql";
  if (!fs.existsSync(root)) return null;
  const versions = fs
    .readdirSync(root)
    .filter((v) => fs.existsSync(path.join(root, v, "bin", "initdb")))
    .sort((a, b) => Number(b) - Number(a));
  return versions.length ? path.join(root, versions[0], "bin") : null;
}

// Why the PostgreSQL runs cannot happen here, or null when they can.
function unavailable() {
  return binDir() ? null : "PostgreSQL is not installed (tools/setup.sh installs Debian's postgresql)";
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function runAs() {
  if (process.getuid() !== 0) return { prefix: [], uid: null };
  for (const name of ["postgres", "nobody"]) {
    const id = spawnSync("id", ["-u", name], { encoding: "utf8" });
    const gid = spawnSync("id", ["-g", name], { encoding: "utf8" });
    if (id.status === 0 && gid.status === 0) {
      const uid = Number(id.stdout.trim());
      const g = Number(gid.stdout.trim());
      return { prefix: ["setpriv", `--reuid=${uid}`, `--regid=${g}`, "--clear-groups", "--"], uid, gid: g };
    }
  }
  throw new Error("running as root and neither a postgres nor a nobody user exists");
}

function run(as, exe, args, opts = {}) {
  const cmd = [...as.prefix, exe, ...args];
  const r = spawnSync(cmd[0], cmd.slice(1), { encoding: "utf8", timeout: 60000, ...opts });
  if (r.status !== 0) throw new Error(`${path.basename(exe)} failed (${r.status}): ${r.stderr || r.stdout}`);
  return r.stdout;
}

async function startPostgres() {
  const bin = binDir();
  if (!bin) throw new Error(unavailable());
  const as = runAs();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-pg-"));
  const data = path.join(dir, "data");
  const password = crypto.randomBytes(18).toString("base64url");
  const pwfile = path.join(dir, "pw");
  fs.writeFileSync(pwfile, password, { mode: 0o600 });
  if (as.uid !== null) {
    fs.chownSync(dir, as.uid, as.gid);
    fs.chownSync(pwfile, as.uid, as.gid);
  }
  run(as, path.join(bin, "initdb"), ["-D", data, "-U", "courthero", "--auth=scram-sha-256", `--pwfile=${pwfile}`, "-E", "UTF8", "--no-sync"]);
  fs.rmSync(pwfile);
  const port = await freePort();
  // Started in the foreground of a child of ours so it also dies when the tests are killed.
  const cmd = [
    ...as.prefix,
    path.join(bin, "postgres"),
    "-D",
    data,
    "-p",
    String(port),
    "-k",
    dir,
    "-c",
    "listen_addresses=127.0.0.1",
    "-c",
    "fsync=off",
    "-c",
    "max_connections=60",
  ];
  const child = spawn(cmd[0], cmd.slice(1), { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (out += d));
  const exited = new Promise((resolve) => child.once("exit", resolve));
  // A test process that ends without stopping it (a failure, a time-out) takes it along.
  const orphanGuard = () => child.kill("SIGKILL");
  process.once("exit", orphanGuard);
  const end = Date.now() + 20000;
  while (!/ready to accept connections/.test(out)) {
    if (Date.now() > end || child.exitCode !== null) {
      child.kill("SIGKILL");
      fs.rmSync(dir, { recursive: true, force: true });
      throw new Error(`postgres did not start:\n${out}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  const url = (db = "postgres") => `postgres://courthero:${password}@127.0.0.1:${port}/${db}`;
  let made = 0;
  return {
    url,
    // A new empty database of this cluster, for one server.
    async newDatabase() {
      const name = `t${process.pid}_${++made}`;
      const { Client } = require(path.resolve(__dirname, "../../../server/node_modules/pg"));
      const c = new Client({ connectionString: url() });
      await c.connect();
      await c.query(`CREATE DATABASE ${name}`);
      await c.end();
      return url(name);
    },
    async stop() {
      process.removeListener("exit", orphanGuard);
      // The fast shutdown: sessions are ended, nothing is kept.
      child.kill("SIGINT");
      const timer = setTimeout(() => child.kill("SIGKILL"), 10000);
      await exited;
      clearTimeout(timer);
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

module.exports = { startPostgres, unavailable };
