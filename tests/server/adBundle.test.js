// The house-ad endpoint on the same port: GET /inappads/adbundle.php?app=NAME&t=SECONDS sends
// NAME.zip when it is newer than the game's copy, 406 when it is not; names are plain names.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const { startServer } = require("./support/serverProcess");

test("house-ad bundles", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "courthero-adbundles-"));
  const bytes = Buffer.from("PK\u0003\u0004 a bundle");
  fs.writeFileSync(path.join(dir, "game_1.zip"), bytes);
  const mtime = new Date("2026-06-01T12:00:00Z");
  fs.utimesSync(path.join(dir, "game_1.zip"), mtime, mtime);
  fs.mkdirSync(path.join(dir, "folder.zip"));
  const stamp = Math.trunc(mtime.getTime() / 1000);
  const server = await startServer({ ADBUNDLE_DIR: dir });
  t.after(async () => {
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const get = async (query, method = "GET") => {
    const res = await fetch(`${server.url}/inappads/adbundle.php${query}`, { method });
    return { status: res.status, type: res.headers.get("content-type"), body: Buffer.from(await res.arrayBuffer()) };
  };

  // The game sends "t" twice (the cached copy's time both times); the first one counts.
  const fresh = await get("?app=game_1&t=0&t=0");
  assert.equal(fresh.status, 200);
  assert.equal(fresh.type, "application/zip");
  assert.deepEqual(fresh.body, bytes);
  assert.equal((await get(`?app=game_1&t=${stamp - 1}`)).status, 200);
  assert.equal((await get(`?app=game_1&t=${stamp}&t=0`)).status, 406);
  assert.equal((await get("?app=game_1")).status, 200, "no stamp is no copy");
  const head = await get("?app=game_1&t=0", "HEAD");
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);

  const rows = [
    ["?app=other&t=0", 404],
    ["?app=folder&t=0", 404],
    ["?app=..%2F..%2Fetc%2Fpasswd&t=0", 400],
    ["?app=a/b&t=0", 400],
    ["?app=..&t=0", 400],
    ["?app=&t=0", 400],
    [`?app=${"x".repeat(65)}&t=0`, 400],
    ["?app=game_1&t=soon", 400],
  ];
  for (const [query, status] of rows) assert.equal((await get(query)).status, status, query);
  assert.equal((await get("?app=game_1", "POST")).status, 405);
  assert.ok(server.running);
});
