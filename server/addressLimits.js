// One token bucket per client address. The map forgets the addresses it heard from longest
// ago once it holds too many, so a flood of addresses costs bounded memory (a forgotten
// address starts again with a full bucket, which is no worse than a new one).
const TokenBucket = require("./tokenBucket");

const MAX_ADDRESSES = 50000;

class AddressLimits {
  constructor(perMinute, burst, maxAddresses = MAX_ADDRESSES) {
    this.rate = perMinute / 60;
    this.burst = burst;
    this.max = maxAddresses;
    this.buckets = new Map();
  }

  take(address, now) {
    let bucket = this.buckets.get(address);
    if (bucket) {
      // Re-inserted so the map's order stays "least recently heard from" first.
      this.buckets.delete(address);
    } else {
      bucket = new TokenBucket(this.rate, this.burst, now);
    }
    this.buckets.set(address, bucket);
    if (this.buckets.size > this.max) this.buckets.delete(this.buckets.keys().next().value);
    return bucket.take(now);
  }

  get size() {
    return this.buckets.size;
  }
}

// The address a request came from. IPv4 clients of a dual-stack socket are written
// "::ffff:a.b.c.d"; they count as a.b.c.d. Behind a trusted proxy, the first X-Forwarded-For hop.
function clientAddress(req, trustProxy) {
  if (trustProxy) {
    const forwarded = req.headers["x-forwarded-for"];
    const first = typeof forwarded === "string" ? forwarded.split(",")[0].trim() : "";
    if (first) return first.slice(0, 64);
  }
  const address = (req.socket && req.socket.remoteAddress) || "unknown";
  return address.startsWith("::ffff:") ? address.slice(7) : address;
}

module.exports = { AddressLimits, clientAddress };
