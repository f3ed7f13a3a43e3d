// Game frames as the game writes them: a 12-byte header (int32 length, int32 version 1, int32
// type) and a little-endian payload.
function frame(type, payload = Buffer.alloc(0)) {
  const head = Buffer.alloc(12);
  head.writeInt32LE(12 + payload.length, 0);
  head.writeInt32LE(1, 4);
  head.writeInt32LE(type, 8);
  return Buffer.concat([head, payload]);
}

function int32s(...values) {
  const b = Buffer.alloc(4 * values.length);
  values.forEach((v, i) => b.writeInt32LE(v, 4 * i));
  return b;
}

// MIntro version 2 with the name; the other fields are zero.
function intro(name, timeStamp = 1.5) {
  const text = Buffer.from(name, "utf8");
  const fixed = Buffer.alloc(12);
  fixed.writeInt32LE(2, 0);
  fixed.writeFloatLE(timeStamp, 4);
  const length = [];
  let n = text.length;
  do {
    length.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
    n >>= 7;
  } while (n > 0);
  return frame(2, Buffer.concat([fixed, Buffer.from(length), text, Buffer.alloc(24)]));
}

// MAwardPoint: tag 0 is the sender's own player.
const award = (tag, fault = 1) => frame(8, int32s(tag, fault));
const acceptRematch = () => frame(9);
const startServe = () => frame(0);
const ballTiming = (t = 0.25) => {
  const b = Buffer.alloc(4);
  b.writeFloatLE(t, 0);
  return frame(7, b);
};

module.exports = { frame, intro, award, acceptRematch, startServe, ballTiming, int32s };
