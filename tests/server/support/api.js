// Calls of the services (/api/v1/) as a client makes them, from a chosen loopback address.
const http = require("node:http");

// Resolves { status, body (parsed JSON or null), text, headers }.
function call(base, method, path, { token, body, raw, headers = {}, localAddress } = {}) {
  const data = raw !== undefined ? Buffer.from(raw) : body === undefined ? null : Buffer.from(JSON.stringify(body));
  const h = { ...headers };
  if (token) h.authorization = `Bearer ${token}`;
  if (data) {
    h["content-type"] = "application/json";
    h["content-length"] = data.length;
  }
  return new Promise((resolve, reject) => {
    const req = http.request(`${base}${path}`, { method, headers: h, localAddress }, (res) => {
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
        resolve({ status: res.statusCode, body: json, text, headers: res.headers });
      });
    });
    req.on("error", reject);
    req.end(data || undefined);
  });
}

// A client of one account: its token and shorthand calls.
class Player {
  constructor(base, accountId, token, localAddress) {
    Object.assign(this, { base, accountId, token, localAddress });
  }

  static async register(base, installId, profile = {}, localAddress) {
    const r = await call(base, "POST", "/api/v1/accounts", { body: { installId, ...profile }, localAddress });
    if (r.status !== 201) throw new Error(`register: ${r.status} ${r.text}`);
    return new Player(base, r.body.accountId, r.body.token, localAddress);
  }

  call(method, path, body, opts = {}) {
    return call(this.base, method, path, { token: this.token, body, localAddress: this.localAddress, ...opts });
  }

  get(path) {
    return this.call("GET", path);
  }
}

module.exports = { call, Player };
