// The house-ad endpoint: GET /inappads/adbundle.php?app=NAME&t=SECONDS answers with the bundle
// NAME.zip from the bundle folder when that file is newer than SECONDS (the game's cached copy,
// 0 for none), and with 406 when the game already has it. Needs nothing but Node's own modules.
const fs = require("node:fs");
const path = require("node:path");

const ENDPOINT = "/inappads/adbundle.php";
// Bundle names become file names, so only plain names are served.
const APP_NAME = /^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}$/;

function answer(res, status, text) {
  res.writeHead(status, { "content-type": "text/plain; charset=utf-8" });
  res.end(text);
}

// options: dir (the bundle folder), log (a line for what was served), mistake (a line for a
// request that asked for something that is not there, which any client can repeat at will).
function createAdBundleRoute(options = {}) {
  const dir = path.resolve(options.dir || process.env.ADBUNDLE_DIR || path.join(__dirname, "adbundles"));
  const log = options.log || ((line) => console.log(line));
  const mistake = options.mistake || log;
  // The bytes of each bundle, read again only when its file changes.
  const cache = new Map();
  return function adBundleRoute(req, res) {
    if ((req.url || "").split("?")[0] !== ENDPOINT) return false;
    let url;
    try {
      url = new URL(req.url, "http://localhost");
    } catch {
      answer(res, 400, "bad query");
      return true;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      answer(res, 405, "only GET");
      return true;
    }
    const app = url.searchParams.get("app") || "";
    const stamps = url.searchParams.getAll("t");
    const since = stamps.length ? Number(stamps[0]) : 0;
    if (!APP_NAME.test(app) || app.includes("..") || !Number.isFinite(since)) {
      answer(res, 400, "bad query");
      return true;
    }
    const file = path.join(dir, app + ".zip");
    let stat;
    try {
      stat = fs.statSync(file);
      if (!stat.isFile()) throw new Error("not a file");
    } catch {
      mistake(`[adbundle] ${app}: no bundle`);
      answer(res, 404, "no bundle");
      return true;
    }
    const modified = Math.trunc(stat.mtimeMs / 1000);
    if (modified <= since) {
      answer(res, 406, "Not Acceptable");
      return true;
    }
    let cached = cache.get(app);
    if (!cached || cached.mtimeMs !== stat.mtimeMs || cached.size !== stat.size) {
      try {
        cached = { mtimeMs: stat.mtimeMs, size: stat.size, bytes: fs.readFileSync(file) };
      } catch (e) {
        answer(res, 500, "cannot read bundle");
        return true;
      }
      cache.set(app, cached);
    }
    const { bytes } = cached;
    log(`[adbundle] ${app}: sending ${bytes.length} bytes`);
    res.writeHead(200, {
      "content-type": "application/zip",
      "content-length": bytes.length,
      "last-modified": new Date(stat.mtimeMs).toUTCString(),
    });
    res.end(req.method === "HEAD" ? undefined : bytes);
    return true;
  };
}

module.exports = { createAdBundleRoute, ENDPOINT };
