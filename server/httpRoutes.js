// Handlers for plain HTTP requests that are not the room server's own (matchmaking). Each is
// `(req, res) => boolean`: it answers and returns true when the request is its own, otherwise it
// returns false and leaves `res` alone. They are asked in order; nobody claiming a request
// gives 404.
const { createAdBundleRoute } = require("./adbundle");

module.exports = [createAdBundleRoute()];
