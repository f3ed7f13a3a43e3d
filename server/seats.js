// A seat in a match room, the way the game asks for one (POST /matchmake/joinOrCreate/match):
// the request may carry the player's token (Authorization: Bearer); the server looks up the
// account and its rating and seats the player beside someone of like strength (waitingRooms.js),
// or in a new room to wait in. Without a token the player plays unrated, as 1500. Whatever else
// the body says (an account, a rating) is not read.
const { matchMaker } = require("@colyseus/core");

const { bearer, hash } = require("./api/http");
const { DEFAULT } = require("./glicko2");
const { roomsFor } = require("./waitingRooms");

// Seats tried in rooms that looked open before a new room is made (another player may have
// taken the seat in between).
const TRIES = 4;
const LOCK_KEY = "courthero:making-room";
const LOCK_SECONDS = 5;
const LOCK_TRIES = 40;
const LOCK_WAIT_MS = 50;

function answer(res, status, body) {
  const text = JSON.stringify(body);
  res.writeHead(status, { "content-type": "application/json", "content-length": Buffer.byteLength(text) });
  res.end(text);
}

function validApp(app) {
  return typeof app === "string" && app.length > 0 && app.length <= 64;
}

function createSeats({ store, settings, log, isStopping }) {
  const query = (app) => matchMaker.query({ name: "match", locked: false, private: false, app });

  async function seatIn(listings, options) {
    // The listings' times are the rooms' own wall clock, never the services' (tests move that).
    for (const listing of roomsFor(listings, options.rating, Date.now(), settings).slice(0, TRIES)) {
      try {
        return await matchMaker.reserveSeatFor(listing, options);
      } catch {
        // full or gone by now: the next
      }
    }
    return null;
  }

  // A room of one's own is made by one request of a version at a time (on every process, the
  // count lives in the presence, Redis with several): two players who ask at the same moment
  // would otherwise each make one and wait in two rooms. The others look again meanwhile and
  // most find the room just made.
  async function seatFor(options) {
    const seated = await seatIn(await query(options.app), options);
    if (seated) return seated;
    const { presence } = matchMaker;
    for (let i = 0; i < LOCK_TRIES; i++) {
      const holders = await presence.hincrbyex(LOCK_KEY, options.app, 1, LOCK_SECONDS);
      if (holders === 1) {
        try {
          return (await seatIn(await query(options.app), options)) || (await matchMaker.create("match", options));
        } finally {
          await presence.hincrbyex(LOCK_KEY, options.app, -1, LOCK_SECONDS);
        }
      }
      await presence.hincrbyex(LOCK_KEY, options.app, -1, LOCK_SECONDS);
      await new Promise((r) => setTimeout(r, LOCK_WAIT_MS));
      const later = await seatIn(await query(options.app), options);
      if (later) return later;
    }
    return matchMaker.create("match", options);
  }

  return async function seat(req, res, body, address, refused) {
    if (isStopping()) return answer(res, 503, { error: "the server is stopping" });
    if (!validApp(body.app)) {
      refused("seat-body", address, "seat request without a plain app version");
      return answer(res, 400, { error: "app must be a string of 1 to 64 characters" });
    }
    try {
      let account = null;
      if (req.headers.authorization !== undefined) {
        const token = bearer(req);
        account = token && (await store.accountByToken(hash(token)));
        if (!account) {
          refused("seat-token", address, "seat request with an unknown token");
          return answer(res, 401, { error: "missing or unknown token" });
        }
      }
      const rating = account ? await store.rating(account.id) : { ...DEFAULT, games: 0 };
      const options = { app: body.app, account: account ? account.id : null, rating: rating.rating, deviation: rating.deviation };
      answer(res, 200, await seatFor(options));
    } catch (e) {
      log.error({ err: e }, "no seat could be reserved");
      answer(res, 500, { error: "no seat could be reserved; try again" });
    }
  };
}

module.exports = { createSeats };
