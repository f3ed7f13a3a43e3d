// A small HTTP server for the web request tests: it says back what it was sent, answers with a
// chosen status, a large body, a redirect, or never. Listens on a free loopback port.
//   node echo_server.js
const http = require("node:http");

let requests = 0;
const server = http.createServer((req, res) => {
  const chunks = [];
  req.on("data", (c) => chunks.push(c));
  req.on("end", () => {
    const url = new URL(req.url, "http://here");
    if (url.pathname === "/count") return res.end(JSON.stringify({ requests }));
    requests++;
    const json = (status, body, headers = {}) => {
      res.writeHead(status, { "content-type": "application/json", ...headers });
      res.end(JSON.stringify(body));
    };
    if (url.pathname === "/echo") {
      return json(200, {
        method: req.method,
        authorization: req.headers.authorization || null,
        contentType: req.headers["content-type"] || null,
        body: Buffer.concat(chunks).toString("utf8"),
      });
    }
    const status = /^\/status\/(\d{3})$/.exec(url.pathname);
    if (status) return json(Number(status[1]), { error: "as asked", version: 7 });
    if (url.pathname === "/big") return res.end("x".repeat(1 << 20));
    if (url.pathname === "/redirect") return json(302, {}, { location: "/echo" });
    if (url.pathname === "/slow") return; // never answers; the client's time-out ends it
    json(404, { error: "no such path" });
  });
});
server.listen(0, "127.0.0.1", () => console.log(`echo server listening on 127.0.0.1:${server.address().port}`));
