// A TLS terminator for the tests, as an operator would put in front of the room server: it
// listens on a free loopback port with the given key and certificate and passes each
// connection on, decrypted, to the server's port.
//   node tls_front.js KEY.pem CERT.pem UPSTREAM_PORT
const fs = require("node:fs");
const net = require("node:net");
const tls = require("node:tls");

const [keyFile, certFile, upstream] = process.argv.slice(2);
const server = tls.createServer({ key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) }, (secure) => {
  const plain = net.connect(Number(upstream), "127.0.0.1");
  const end = () => {
    secure.destroy();
    plain.destroy();
  };
  secure.on("error", end);
  plain.on("error", end);
  secure.on("close", end);
  plain.on("close", end);
  secure.pipe(plain);
  plain.pipe(secure);
});
// A client that refuses the certificate ends its handshake; that is what some tests want.
server.on("tlsClientError", () => {});
server.listen(0, "127.0.0.1", () => console.log(`tls front listening on 127.0.0.1:${server.address().port}`));
