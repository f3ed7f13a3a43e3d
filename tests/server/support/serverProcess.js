// Starts the real room server as a child process on a free loopback port and stops it again.
// Its JSON log lines are kept for the tests to read.
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const SERVER_DIR = path.resolve(__dirname, "../../../server");
const NODE = process.execPath;

class ServerProcess {
  constructor(child) {
    this.child = child;
    this.lines = [];
    this.exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
    this.exitCode = undefined;
    this.exited.then((e) => (this.exitCode = e));
  }

  get running() {
    return this.exitCode === undefined;
  }

  // Log lines as objects (the few lines that are not JSON are kept as { raw }).
  records() {
    return this.lines.map((l) => {
      try {
        return JSON.parse(l);
      } catch {
        return { raw: l };
      }
    });
  }

  // Resident memory of the server process, bytes.
  rss() {
    const status = fs.readFileSync(`/proc/${this.child.pid}/status`, "utf8");
    return Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024;
  }

  async stop() {
    if (this.running) {
      this.child.kill("SIGTERM");
      const timer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
      await this.exited;
      clearTimeout(timer);
    }
    if (this.tempDir) fs.rmSync(this.tempDir, { recursive: true, force: true });
    return this.exitCode;
  }
}

// env: extra settings for the server. Without DATABASE_URL or COURTHERO_DATA_DIR its SQLite
// file goes in a temporary folder of its own, removed when it stops. Resolves once it listens.
function startServer(env = {}, { args = [], timeoutMs = 15000 } = {}) {
  const tempDir = env.DATABASE_URL || env.COURTHERO_DATA_DIR ? null : fs.mkdtempSync(path.join(os.tmpdir(), "courthero-server-"));
  const dataEnv = tempDir ? { COURTHERO_DATA_DIR: tempDir } : {};
  const child = spawn(NODE, [path.join(SERVER_DIR, "index.js"), "--port", "0", "--host", "127.0.0.1", ...args], {
    env: { ...process.env, ...dataEnv, ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const server = new ServerProcess(child);
  server.tempDir = tempDir;
  return new Promise((resolve, reject) => {
    let pending = "";
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(`the server did not start:\n${server.lines.join("\n")}`));
    }, timeoutMs);
    const onData = (chunk) => {
      pending += chunk.toString("utf8");
      let eol;
      while ((eol = pending.indexOf("\n")) !== -1) {
        const line = pending.slice(0, eol);
        pending = pending.slice(eol + 1);
        server.lines.push(line);
        const m = /listening on [^"]*:(\d+)"/.exec(line);
        if (m && !server.port) {
          server.port = Number(m[1]);
          server.url = `http://127.0.0.1:${server.port}`;
          clearTimeout(timer);
          resolve(server);
        }
      }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.once("exit", () => {
      clearTimeout(timer);
      if (!server.port) reject(new Error(`the server ended before listening:\n${server.lines.join("\n")}`));
    });
  });
}

module.exports = { startServer, SERVER_DIR };
