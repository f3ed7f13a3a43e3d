// A scripted client speaking the room server's wire itself (as the game's C++ client does):
// a seat request over HTTP, then a WebSocket whose messages start with a protocol code.
const http = require("node:http");
const { createRequire } = require("node:module");
const path = require("node:path");

const { SERVER_DIR } = require("./serverProcess");
const WebSocket = createRequire(path.join(SERVER_DIR, "index.js"))("ws");

const JOIN_ROOM = 10;
const ERROR = 11;
const LEAVE_ROOM = 12;
const ROOM_DATA_BYTES = 17;
const RELAY = 0;
const MEMBERS = 1;
const PEER = 2;
const OPPONENT = 3;

// POST a JSON body (or raw bytes) to the server; resolves { status, body }.
function post(base, urlPath, body, { localAddress, headers = {} } = {}) {
  const data = Buffer.isBuffer(body) ? body : Buffer.from(JSON.stringify(body));
  return new Promise((resolve, reject) => {
    const req = http.request(
      `${base}${urlPath}`,
      {
        method: "POST",
        localAddress,
        headers: { "content-type": "application/json", "content-length": data.length, ...headers },
      },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => {
          const text = Buffer.concat(chunks).toString("utf8");
          let json = null;
          try {
            json = JSON.parse(text);
          } catch {
            // not JSON
          }
          resolve({ status: res.statusCode, body: json, text });
        });
      },
    );
    req.on("error", reject);
    req.end(data);
  });
}

// opts.token: the account's token (a rated seat); opts.extra: more fields in the body.
function requestSeat(base, app, opts = {}) {
  const headers = opts.token ? { authorization: `Bearer ${opts.token}`, ...opts.headers } : opts.headers;
  return post(base, "/matchmake/joinOrCreate/match", { app, ...opts.extra }, { ...opts, headers });
}

function delay(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// Every wait here is for something that must happen, so its bound only decides how soon a broken
// server is reported: it is stretched well past what a quiet machine needs, since the test command
// runs these beside the other suites on as few as two cores.
const kWaitSlack = 4;

// Polls `check` until it is truthy; fails after `ms` (times the slack).
async function waitFor(check, ms = 5000, what = "a condition") {
  const end = Date.now() + ms * kWaitSlack;
  while (Date.now() < end) {
    const v = check();
    if (v) return v;
    await delay(10);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// ERROR: [11, code, text] with the room engine's number and string encodings (little-endian).
function readError(b) {
  let at = 1;
  let code = b[at];
  if (code === 0xcc) (code = b[at + 1]), (at += 2);
  else if (code === 0xcd) (code = b.readUInt16LE(at + 1)), (at += 3);
  else at += 1;
  let length = b[at] & 0x1f;
  if (b[at] === 0xd9) (length = b[at + 1]), (at += 2);
  else at += 1;
  return { code, message: b.subarray(at, at + length).toString("utf8") };
}

class WireClient {
  constructor(base, seat, opts) {
    this.base = base;
    this.seat = seat;
    this.opts = opts;
    this.members = []; // every MEMBERS value, in order
    this.peers = []; // every PEER [status, grace]
    this.relayed = []; // every relayed message's bytes
    this.errors = []; // ERROR messages: { code, message }
    this.closed = null; // { code, reason } of the current session
    this.token = null;
    this.joins = 0;
    this.opponents = []; // every OPPONENT: { rated, rating, deviation }
  }

  // Reserves a seat and joins; with { ack: false } the join confirmation is never answered.
  static async join(base, app, opts = {}) {
    const seat = await requestSeat(base, app, opts);
    if (seat.status !== 200) throw new Error(`no seat: ${seat.status} ${seat.text}`);
    const client = new WireClient(base, seat.body, opts);
    await client.open();
    return client;
  }

  open(reconnect = false) {
    const { processId, roomId, sessionId, publicAddress } = this.seat;
    // With several server processes the room may live on another one, named by the seat.
    const wsBase = publicAddress ? `ws://${publicAddress}` : this.base.replace(/^http/, "ws");
    let url = `${wsBase}/${processId}/${roomId}?sessionId=${sessionId}`;
    if (reconnect) url += `&reconnectionToken=${this.token}`;
    this.closed = null;
    const ws = new WebSocket(url, { localAddress: this.opts.localAddress, maxPayload: 1 << 20 });
    this.ws = ws;
    ws.on("message", (data) => this.onMessage(Buffer.from(data)));
    ws.on("close", (code, reason) => (this.closed = { code, reason: reason.toString() }));
    ws.on("error", () => {});
    const joinsBefore = this.joins;
    return waitFor(() => this.joins > joinsBefore || this.closed, 5000, "the join confirmation").then(() => {
      if (this.joins === joinsBefore) throw new Error(`session closed: ${JSON.stringify(this.closed)} ${JSON.stringify(this.errors)}`);
      return this;
    });
  }

  onMessage(b) {
    if (b.length === 0) return;
    const code = b[0];
    if (code === JOIN_ROOM) {
      const n = b[1];
      this.token = b.subarray(2, 2 + n).toString("utf8");
      this.joins++;
      if (this.opts.ack !== false) this.ack();
    } else if (code === ERROR) {
      this.errors.push(readError(b));
    } else if (code === ROOM_DATA_BYTES) {
      if (b[1] === RELAY) this.relayed.push(b.subarray(2));
      else if (b[1] === MEMBERS) this.members.push(b[2]);
      else if (b[1] === PEER) this.peers.push([b[2], b[3]]);
      else if (b[1] === OPPONENT) this.opponents.push({ rated: b[2], rating: b.readUInt16LE(3), deviation: b.readUInt16LE(5) });
    }
  }

  // Answers the join confirmation (done at once unless the client was made with { ack: false }).
  ack() {
    this.sendRaw(Buffer.from([JOIN_ROOM]));
  }

  get others() {
    return this.members.length ? this.members[this.members.length - 1] : 0;
  }

  // One game message to the other member.
  send(bytes) {
    this.sendRaw(Buffer.concat([Buffer.from([ROOM_DATA_BYTES, RELAY]), bytes]));
  }

  sendRaw(buf) {
    if (this.ws.readyState === WebSocket.OPEN) this.ws.send(buf);
  }

  leave() {
    this.sendRaw(Buffer.from([LEAVE_ROOM]));
  }

  // The link ends with no word: what a cut cable looks like to the server.
  drop() {
    this.ws.terminate();
  }

  reconnect() {
    return this.open(true);
  }

  waitClosed(ms = 5000) {
    return waitFor(() => this.closed, ms, "the session to close");
  }
}

// Two clients of one version in one room, both seeing the other.
async function pair(base, app, opts = {}) {
  const a = await WireClient.join(base, app, opts);
  const b = await WireClient.join(base, app, opts);
  await waitFor(() => a.others === 1 && b.others === 1, 5000, "the pair to meet");
  return [a, b];
}

module.exports = { WireClient, pair, post, requestSeat, waitFor, delay, WebSocket, JOIN_ROOM, LEAVE_ROOM, ROOM_DATA_BYTES };
