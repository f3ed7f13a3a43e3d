// A throw-away redis-server (Debian's) on a free loopback port, for the scale-out tests.
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");

const { waitFor } = require("./wire");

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

async function startRedis() {
  const exe = ["/usr/bin/redis-server", "/usr/local/bin/redis-server"].find((p) => fs.existsSync(p));
  if (!exe) throw new Error("redis-server is not installed (run tools/setup.sh)");
  const port = await freePort();
  const child = spawn(exe, ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let out = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (out += d));
  await waitFor(() => out.includes("Ready to accept connections"), 10000, "redis-server");
  return {
    url: `redis://127.0.0.1:${port}`,
    stop: () =>
      new Promise((resolve) => {
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}

module.exports = { startRedis };
