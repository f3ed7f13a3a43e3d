// The plumbing every service endpoint shares: JSON answers, one kind of refusal, bounded JSON
// bodies, bearer tokens, and checks of the values a body holds. A refusal is an ApiError: the
// client gets its status and `{"error": text, ...}`, the log one rate-limited line.
const crypto = require("node:crypto");

const { readBody } = require("../httpBody");

class ApiError extends Error {
  constructor(status, text, extra = {}, headers = {}) {
    super(text);
    this.status = status;
    this.extra = extra;
    this.headers = headers;
  }
}

const bad = (text, extra) => new ApiError(400, text, extra);

function sendJson(res, status, body, headers = {}) {
  if (res.headersSent) return res.end();
  const text = JSON.stringify(body);
  res.writeHead(status, {
    "content-type": "application/json; charset=utf-8",
    "content-length": Buffer.byteLength(text),
    "cache-control": "no-store",
    ...headers,
  });
  res.end(text);
}

// The request's JSON object, at most `limit` bytes of it.
async function readJson(req, limit) {
  const declared = Number(req.headers["content-length"]);
  if (Number.isFinite(declared) && declared > limit) throw new ApiError(413, `body over ${limit} bytes`, {}, { connection: "close" });
  const raw = await readBody(req, limit);
  if (raw === null) throw new ApiError(413, `body over ${limit} bytes`, {}, { connection: "close" });
  let body;
  try {
    body = JSON.parse(raw.toString("utf8"));
  } catch {
    throw bad("body is not JSON");
  }
  if (body === null || typeof body !== "object" || Array.isArray(body)) throw bad("body must be a JSON object");
  return body;
}

// Tokens are 32 random bytes in base64url (43 characters); only their SHA-256 is stored.
const TOKEN = /^[A-Za-z0-9_-]{43}$/;
const newToken = () => crypto.randomBytes(32).toString("base64url");
const hash = (text) => crypto.createHash("sha256").update(text).digest("hex");

function bearer(req) {
  const header = req.headers.authorization;
  const m = typeof header === "string" ? /^Bearer ([^\s]+)$/.exec(header) : null;
  return m && TOKEN.test(m[1]) ? m[1] : null;
}

const unauthorized = () => new ApiError(401, "missing or unknown token", {}, { "www-authenticate": 'Bearer realm="courthero"' });

// Refuses fields the endpoint does not define: a stated account id or rating is never taken.
function onlyFields(body, allowed) {
  for (const key of Object.keys(body)) {
    if (!allowed.includes(key)) throw bad(`unknown field "${key.slice(0, 40)}"`);
  }
}

function integer(value, name, min, max) {
  if (!Number.isSafeInteger(value) || value < min || value > max) throw bad(`${name} must be a whole number from ${min} to ${max}`);
  return value;
}

// Control characters are never part of a name.
// eslint-disable-next-line no-control-regex
const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/;

function text(value, name, maxChars) {
  if (typeof value !== "string") throw bad(`${name} must be a string`);
  const chars = Array.from(value).length;
  if (chars === 0 || chars > maxChars) throw bad(`${name} must be 1 to ${maxChars} characters`);
  if (CONTROL.test(value)) throw bad(`${name} holds control characters`);
  if (value.trim() !== value || value.trim() === "") throw bad(`${name} must not start or end with blanks`);
  return value;
}

// Install ids are the game's GUIDs; anything of that alphabet and size is taken.
const INSTALL_ID = /^[A-Za-z0-9-]{8,64}$/;
function installId(value) {
  if (typeof value !== "string" || !INSTALL_ID.test(value)) throw bad("installId must be 8 to 64 letters, digits or dashes");
  return value;
}

module.exports = { ApiError, bad, sendJson, readJson, bearer, newToken, hash, unauthorized, onlyFields, integer, text, installId };
