// Relayed frames go straight to the client's socket as finished WebSocket frames: the bytes
// the sender sent, behind a two-byte (or four-byte) header, in one write. They are held until
// the event loop has handled everything it read in this turn, so frames that arrived together
// leave together: one system call per socket and turn. At light load a turn holds one frame
// and nothing waits.
//
// This writes beside the `ws` library's own sender, which is safe because that sender writes
// whole frames at once and never queues: the server offers no compression and sends no Blobs.
const HELD = Symbol("held until the turn ends");
const OPEN = 1;

let held = [];
let scheduled = false;

function flush() {
  scheduled = false;
  const sockets = held;
  held = [];
  for (const socket of sockets) {
    socket[HELD] = false;
    socket.uncork();
  }
}

// A final, unmasked binary frame around `payload`.
function binaryFrame(payload) {
  const n = payload.length;
  const head = n < 126 ? 2 : n < 65536 ? 4 : 10;
  const out = Buffer.allocUnsafe(head + n);
  out[0] = 0x82;
  if (n < 126) {
    out[1] = n;
  } else if (n < 65536) {
    out[1] = 126;
    out.writeUInt16BE(n, 2);
  } else {
    out[1] = 127;
    out.writeBigUInt64BE(BigInt(n), 2);
  }
  payload.copy(out, head);
  return out;
}

// `client` is a room engine client over the WebSocket transport (`ref` is its ws socket).
function sendSoon(client, bytes) {
  const ws = client.ref;
  const socket = ws._socket;
  if (ws.readyState !== OPEN || !socket || socket.destroyed) return;
  if (!socket[HELD]) {
    socket[HELD] = true;
    socket.cork();
    held.push(socket);
    if (!scheduled) {
      scheduled = true;
      setImmediate(flush);
    }
  }
  socket.write(binaryFrame(bytes));
}

module.exports = { sendSoon, binaryFrame };
