// The relay: every message reaches the other member byte for byte and in order, whatever its
// size up to the limit (the server writes the WebSocket frames itself), and only to it.
const test = require("node:test");
const assert = require("node:assert/strict");

const { startServer } = require("./support/serverProcess");
const { WireClient, pair, waitFor, delay } = require("./support/wire");

test("relayed messages arrive whole, in order, at the other member only", async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const [a, b] = await pair(server.url, "relay");
  const other = await WireClient.join(server.url, "relay-other");
  // Around the frame header's size steps (125/126 bytes with the two leading bytes) and the limit.
  const sizes = [1, 12, 121, 122, 123, 124, 125, 126, 200, 1024, 1100];
  const sent = sizes.map((n) => Buffer.from(Array.from({ length: n }, (_, i) => (i * 7 + n) & 255)));
  for (const m of sent) a.send(m);
  b.send(Buffer.from([9]));
  await waitFor(() => b.relayed.length === sent.length && a.relayed.length === 1, 5000, "the messages");
  b.relayed.forEach((m, i) => assert.deepEqual(m, sent[i], `message of ${sizes[i]} bytes`));
  assert.deepEqual(a.relayed, [Buffer.from([9])]);
  await delay(100);
  assert.deepEqual(other.relayed, []);
  assert.equal(other.others, 0);
});
