// One load worker: the two clients of each of its rooms, speaking the wire as the game does.
// Every frame carries the time it was sent (this process's clock, which both clients of a room
// share), so the receiver measures the relay delay. Driven by roomsLoad.js over IPC.
const http = require("node:http");
const path = require("node:path");
const { createRequire } = require("node:module");

const WebSocket = createRequire(path.join(__dirname, "..", "index.js"))("ws");

const JOIN_ROOM = 10;
const ROOM_DATA_BYTES = 17;
const RELAY = 0;
const MEMBERS = 1;

const agent = new http.Agent({ keepAlive: false, maxSockets: 64 });

function seat(base, app, localAddress) {
  const body = JSON.stringify({ app });
  return new Promise((resolve, reject) => {
    const req = http.request(
      `${base}/matchmake/joinOrCreate/match`,
      { method: "POST", agent, localAddress, headers: { "content-type": "application/json", "content-length": body.length } },
      (res) => {
        let text = "";
        res.on("data", (d) => (text += d));
        res.on("end", () => (res.statusCode === 200 ? resolve(JSON.parse(text)) : reject(new Error(`seat ${res.statusCode} ${text}`))));
      },
    );
    req.on("error", reject);
    req.end(body);
  });
}

class LoadClient {
  constructor(worker, room, address) {
    this.worker = worker;
    this.room = room;
    this.address = address;
    this.others = 0;
    this.open = false;
    this.unexpectedClose = null;
  }

  async join(base, app) {
    const s = await seat(base, app, this.address);
    const wsBase = s.publicAddress ? `ws://${s.publicAddress}` : base.replace(/^http/, "ws");
    const ws = new WebSocket(`${wsBase}/${s.processId}/${s.roomId}?sessionId=${s.sessionId}`, {
      localAddress: this.address,
      perMessageDeflate: false,
    });
    this.ws = ws;
    this.roomId = s.roomId;
    await new Promise((resolve, reject) => {
      ws.on("message", (data) => {
        if (data[0] === JOIN_ROOM) {
          ws.send(Buffer.from([JOIN_ROOM]));
          this.open = true;
          resolve();
        } else this.onMessage(data);
      });
      ws.on("close", (code) => {
        if (!this.open) reject(new Error(`closed before joining: ${code}`));
        else if (!this.worker.stopping) this.unexpectedClose = code;
        this.open = false;
      });
      ws.on("error", (e) => {
        if (!this.open) reject(e);
      });
    });
  }

  onMessage(b) {
    if (b[0] !== ROOM_DATA_BYTES) return;
    if (b[1] === MEMBERS) this.others = b[2];
    else if (b[1] === RELAY && b.length >= 2 + 24) this.worker.received(performance.now() - b.readDoubleLE(2 + 12));
  }

  send(frame) {
    if (this.open && this.ws.bufferedAmount < 1 << 20) this.ws.send(frame);
  }
}

class Worker {
  constructor() {
    this.clients = [];
    this.stopping = false;
    this.measuring = false;
    this.samples = null;
    this.count = 0;
    this.sent = 0;
    this.receivedTotal = 0;
    this.lagMax = 0;
  }

  async setUp({ base, rooms, addresses, app, concurrency }) {
    const queue = rooms.map((room, i) => ({ room, address: addresses[i] }));
    const run = async () => {
      while (queue.length) {
        const { room, address } = queue.shift();
        const a = new LoadClient(this, room, address);
        await a.join(base, `${app}-${room}`);
        const b = new LoadClient(this, room, address);
        await b.join(base, `${app}-${room}`);
        if (a.roomId !== b.roomId) throw new Error(`room ${room}: the two clients were put in different rooms`);
        this.clients.push(a, b);
      }
    };
    await Promise.all(Array.from({ length: concurrency }, run));
    const end = Date.now() + 10000;
    while (!this.clients.every((c) => c.others === 1)) {
      if (Date.now() > end) throw new Error("not every pair met");
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  received(delay) {
    this.receivedTotal++;
    if (this.measuring && this.count < this.samples.length) this.samples[this.count++] = delay;
  }

  // Sends at `rate` frames a second from every client, phases spread evenly, for the warm-up and
  // the measured seconds; samples delays only in the measured part.
  async play({ rate, warmup, seconds, frameBytes }) {
    const period = 1000 / rate;
    this.samples = new Float64Array(Math.ceil(this.clients.length * rate * seconds * 1.2) + 1000);
    const frames = this.clients.map((c, i) => {
      const f = Buffer.alloc(2 + frameBytes);
      f[0] = ROOM_DATA_BYTES;
      f[1] = RELAY;
      f.writeInt32LE(frameBytes, 2);
      f.writeInt32LE(1, 6);
      f.writeInt32LE(7, 10); // a ball timing: a frame the room only relays
      f.writeUInt32LE(i, 2 + 20);
      return f;
    });
    const start = performance.now();
    const next = this.clients.map((_, i) => start + (period * i) / this.clients.length);
    const measureFrom = start + warmup * 1000;
    const end = measureFrom + seconds * 1000;
    let sentMeasured = 0;
    await new Promise((resolve) => {
      let last = performance.now();
      const tick = setInterval(() => {
        const now = performance.now();
        this.lagMax = this.measuring ? Math.max(this.lagMax, now - last - 2) : 0;
        last = now;
        if (!this.measuring && now >= measureFrom) this.measuring = true;
        for (let i = 0; i < this.clients.length; i++) {
          while (next[i] <= now) {
            frames[i].writeDoubleLE(performance.now(), 2 + 12);
            this.clients[i].send(frames[i]);
            this.sent++;
            if (this.measuring) sentMeasured++;
            next[i] += period;
          }
        }
        if (now >= end) {
          clearInterval(tick);
          resolve();
        }
      }, 2);
    });
    // What is still on its way is given a moment to arrive, then counted as lost if it does not.
    await new Promise((r) => setTimeout(r, 500));
    this.measuring = false;
    return {
      sentMeasured,
      samples: this.samples.slice(0, this.count),
      lagMax: this.lagMax,
      dropped: this.clients.filter((c) => c.unexpectedClose !== null).map((c) => c.unexpectedClose),
    };
  }

  stop() {
    this.stopping = true;
    for (const c of this.clients) if (c.open) c.ws.send(Buffer.from([12]));
  }
}

const worker = new Worker();
process.on("message", async (m) => {
  try {
    if (m.do === "setUp") {
      await worker.setUp(m);
      process.send({ done: "setUp", clients: worker.clients.length });
    } else if (m.do === "play") {
      process.send({ done: "play", ...(await worker.play(m)) });
    } else if (m.do === "stop") {
      worker.stop();
      setTimeout(() => process.exit(0), 300);
    }
  } catch (e) {
    process.send({ failed: String(e && e.message ? e.message : e) });
  }
});
