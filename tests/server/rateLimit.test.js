// The rate limit counts messages as they are read, against two seconds' worth plus whatever the
// server itself was behind: a server that stalls never blames the honest clients whose messages
// it then reads all at once, and a flooder is still cut off.
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");

const { startServer, SERVER_DIR } = require("./support/serverProcess");
const { pair, waitFor, delay } = require("./support/wire");
const f = require("./support/frames");

const TokenBucket = require(path.join(SERVER_DIR, "tokenBucket"));
const LoopLag = require(path.join(SERVER_DIR, "loopLag"));

test("a bucket allows a burst, refills with time and holds more while the server is behind", () => {
  const b = new TokenBucket(100, 200, 0);
  let taken = 0;
  while (b.take(0)) taken++;
  assert.equal(taken, 200);
  assert.equal(b.take(5), false, "half a token after 5 ms");
  assert.equal(b.take(10), true, "one token after 10 ms");
  // Quiet for a minute: no more than the burst is saved up...
  taken = 0;
  while (b.take(60000)) taken++;
  assert.equal(taken, 200);
  // ...unless the server was behind: a 3 s stall explains 300 more.
  taken = 0;
  while (b.take(120000, 300)) taken++;
  assert.equal(taken, 500);
});

test("the lag is known while its tick is still overdue", () => {
  let now = 0;
  const lag = new LoopLag(() => now);
  lag.timer = {}; // as if started, without a real timer
  lag.expected = 100;
  now = 50;
  assert.equal(lag.ms(), 0);
  now = 3100; // the loop stalled: its tick is 3 s late and has not run yet
  assert.equal(lag.ms(), 3000);
  lag.tick();
  now = 3150;
  assert.equal(lag.ms(), 3000, "remembered after the tick");
  for (now = 3200; now <= 6000; now += 100) lag.tick(); // on time again
  assert.equal(lag.ms(), 0, "forgotten two seconds later");
});

test("after a five-second stall of the server the honest pair goes on and the flooder is cut off", async (t) => {
  // Just above the honest rate: the five seconds' backlog is far more than two seconds' worth.
  const server = await startServer({ COURTHERO_MAX_MESSAGES_PER_SECOND: "70" });
  t.after(() => server.stop());
  const [a, b] = await pair(server.url, "honest");
  const [flooder, partner] = await pair(server.url, "flood");
  let sending = true;
  let sent = 0;
  const honest = (async () => {
    while (sending) {
      a.send(f.ballTiming());
      sent++;
      await delay(1000 / 60);
    }
  })();
  await delay(200);
  server.child.kill("SIGSTOP");
  for (let i = 0; i < 50; i++) {
    for (let j = 0; j < 200; j++) flooder.send(f.ballTiming());
    await delay(100);
  }
  server.child.kill("SIGCONT");
  await delay(1000);
  sending = false;
  await honest;
  await waitFor(() => b.relayed.length === sent, 5000, "every honest frame");
  assert.equal(a.closed, null, "the honest client was kept");
  assert.equal((await flooder.waitClosed()).code, 4002);
  assert.ok(partner.relayed.length < 2000, `${partner.relayed.length} of the flood relayed`);
});
