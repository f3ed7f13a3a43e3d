// The few game frames the room reads while it relays them unchanged. A frame is a 12-byte
// header (int32 total length, int32 version 1, int32 type) and a payload, all little-endian;
// one relayed message normally holds one frame but may hold several. Everything here is
// outside input: a frame that does not fit is where reading stops, nothing reads past the end.
const HEADER_BYTES = 12;
const VERSION = 1;

const INTRO = 2;
const AWARD_POINT = 8;
const ACCEPT_REMATCH = 9;

// Calls fn(type, payloadStart, payloadEnd) for each whole frame of `buf` from `start` on.
function forEachFrame(buf, start, fn) {
  let at = start;
  while (buf.length - at >= HEADER_BYTES) {
    const length = buf.readInt32LE(at);
    if (length < HEADER_BYTES || length > buf.length - at) return;
    if (buf.readInt32LE(at + 4) === VERSION) fn(buf.readInt32LE(at + 8), at + HEADER_BYTES, at + length);
    at += length;
  }
}

// AwardPoint: int32 playerTag (0 = the sender's own player), int32 fault. Null when it is not
// one the rules allow.
function readAward(buf, from, to) {
  if (to - from < 8) return null;
  const tag = buf.readInt32LE(from);
  const fault = buf.readInt32LE(from + 4);
  if ((tag !== 0 && tag !== 1) || fault < 0 || fault > 2) return null;
  return { tag, fault };
}

const MAX_NAME_CHARS = 32;

// Intro: int32 version, float timeStamp, int32 flag, then the name as a 7-bit-group length and
// UTF-8. The name is kept for the match record only, so it is cut short and control characters
// go; null when the frame holds no readable name.
function readIntroName(buf, from, to) {
  let at = from + 12;
  let length = 0;
  for (let shift = 0; ; shift += 7) {
    if (at >= to || shift > 28) return null;
    const b = buf[at++];
    length |= (b & 0x7f) << shift;
    if ((b & 0x80) === 0) break;
  }
  if (length < 0 || length > to - at) return null;
  // eslint-disable-next-line no-control-regex
  const name = buf.toString("utf8", at, at + length).replace(/[\u0000-\u001f\u007f-\u009f]/g, "");
  return Array.from(name).slice(0, MAX_NAME_CHARS).join("");
}

module.exports = { forEachFrame, readAward, readIntroName, INTRO, AWARD_POINT, ACCEPT_REMATCH, HEADER_BYTES };
