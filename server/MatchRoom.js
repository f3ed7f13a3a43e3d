// A room for one online match: two players of the same application version. The room relays
// each game frame to the other member unchanged and tells each member who else is there
// (MEMBERS) and what became of its opponent (PEER). It reads only the few frames it needs to
// know when a match is on and to follow both sides' count of the points.
//
// Every message from a client passes `_onMessage` below before the room engine sees it: only
// the join acknowledgement, a relay frame, the echo and the leave get through, each checked for
// size and rate; anything else costs the sender its seat. See docs/online.md for the wire.
const { Room, ClientState, CloseCode, ErrorCode, ServerError } = require("@colyseus/core");

const TokenBucket = require("./tokenBucket");
const { MatchTally } = require("./matchTally");
const frames = require("./gameFrames");
const { sendSoon } = require("./sendBatch");

// Message types on the room's byte channel.
const RELAY = 0; // client -> server -> the other member: game frames
const MEMBERS = 1; // server -> client: one byte, how many other players are present
const PEER = 2; // server -> client: the opponent's status and, for DROPPED, the grace in seconds
// server -> a client that came with an account: the opponent's rating, [rated, rating (uint16
// LE), deviation (uint16 LE)], rated 0 for an opponent without an account (then both are 0).
const OPPONENT = 3;

const PEER_DROPPED = 1; // link dropped, seat held
const PEER_BACK = 2;
const PEER_GONE = 3; // left for good: a deliberate leave, an expired seat or a removal

// Room engine protocol codes a client may send (see @colyseus/shared-types Protocol).
const JOIN_ROOM = 10;
const LEAVE_ROOM = 12;
const ROOM_DATA_BYTES = 17;
const PING = 18;

// WebSocket close codes that mean the client broke the protocol, not that its link failed.
// (The room's own removals are marked on the member; the room engine closes a stale link with
// 4002 when its client comes back on a new one, which is a drop like any other.)
const CLIENT_FAULT_CLOSES = new Set([1002, 1003, 1007, 1009]);

// Seats a room may hand out at once beyond its two players: seats that are never used must not
// keep a waiting player from being paired with the next one who asks. More than one address
// can hold at once (see the seat request limits), so a few requests in a loop cannot fill it.
const SPARE_SEATS = 64;

// A kicked client gets a close frame; one that does not answer it is cut off after this long.
const KICK_LINGER_MS = 2000;

// Rooms alive in this process, for the metrics and the idle check.
const liveRooms = new Set();

// Each connection's member, on the room engine's client object (a new one per connection).
const MEMBER = Symbol("member");

class MatchRoom extends Room {
  // Set by withServices(): settings, log, clientMistake, results, stats, loopLag.
  static services = null;

  get services() {
    return this.constructor.services;
  }

  onCreate(options) {
    const { settings } = this.services;
    this.maxClients = 2 + SPARE_SEATS;
    this.seatReservationTimeout = settings.seatSeconds;
    // The room has no state to patch; the engine's per-room patch timer is kept rare.
    this.setPatchRate(60 * 1000);
    this.app = options.app;
    this.members = new Map(); // sessionId -> member, including members whose seat is held
    this.seated = []; // the members of the current pairing (at most two), seat order
    this.phase = "waiting"; // waiting -> paired -> playing -> ended
    this.match = null;
    this.departed = new Set(); // sessions that left for good after being paired here
    this.closing = false;
    this.matchPlayers = null;
    this.lastGameFrameAt = performance.now();
    this.waitingFlag = 0;
    // The first player's rating until someone is present; then the rating of who waits.
    this.rating = typeof options.rating === "number" ? options.rating : 1500;
    this.opened = Date.now();
    // The matchmaker reads the listing's metadata (with the Redis driver nothing else travels
    // between processes): the version, whether and since when (ms since 1970) a player waits,
    // and that player's rating (see waitingRooms.js).
    this.setMetadata(this.listing(0));
    liveRooms.add(this);
  }

  // Asked by the room engine's own matchmaking, which the front door no longer passes seat
  // requests to (seats.js checks the version itself); kept so a request that reached it anyway
  // without a plain version gets no seat (it could otherwise match any room).
  static onAuth(_token, options) {
    return (
      !!options &&
      typeof options === "object" &&
      typeof options.app === "string" &&
      options.app.length > 0 &&
      options.app.length <= 64
    );
  }

  listing(waiting) {
    return { app: this.app, waiting, since: waiting ? Date.now() : 0, opened: this.opened, rating: this.rating };
  }

  // `options` are the seat's, made by the server (seats.js): the account and its rating.
  onJoin(client, options = {}) {
    if (this.phase !== "waiting" || this.seated.length >= 2 || this.closing) {
      this.services.stats.seatsTaken++;
      throw new ServerError(ErrorCode.MATCHMAKE_EXPIRED, "seat taken; ask for another");
    }
    const member = {
      session: client.sessionId,
      client,
      state: "joining",
      seat: null,
      name: "",
      met: null,
      introduced: false,
      kicked: false,
      lastMembers: -1,
      bucket: this.newBucket(),
      ackTimer: null,
      heldUntil: 0,
      account: typeof options.account === "string" ? options.account : null,
      rating: typeof options.rating === "number" ? options.rating : 1500,
      deviation: typeof options.deviation === "number" ? options.deviation : 350,
    };
    this.members.set(member.session, member);
    client[MEMBER] = member;
    this.expectAck(member);
  }

  onReconnect(client) {
    const member = this.members.get(client.sessionId);
    if (!member) throw new ServerError(ErrorCode.MATCHMAKE_EXPIRED, "seat gone");
    member.client = client;
    client[MEMBER] = member;
    member.state = "joining";
    member.bucket = this.newBucket();
    this.expectAck(member);
  }

  // The link ended without a leave message. During a match the seat is held for the grace
  // period; the room engine then calls onLeave when the grace runs out (or at once otherwise).
  onDrop(client, code) {
    const member = this.members.get(client.sessionId);
    if (!member || member.client !== client) return;
    clearTimeout(member.ackTimer);
    if (member.state !== "present" || member.kicked || this.closing || this.phase !== "playing") return;
    if (CLIENT_FAULT_CLOSES.has(code)) return;
    const { settings, stats } = this.services;
    member.state = "away";
    member.heldUntil = performance.now() + settings.reconnectSeconds * 1000;
    stats.linksLost++;
    this.allowReconnection(client, settings.reconnectSeconds);
    this.tellOpponentOf(member, PEER_DROPPED);
    this.tellMembers();
  }

  onLeave(client, code) {
    const member = this.members.get(client.sessionId);
    if (!member || (member.client !== client && member.state !== "away")) return;
    let why = "left";
    if (this.closing) why = "room-closed";
    else if (member.kicked) why = "removed";
    else if (member.state === "away") why = "link-lost";
    else if (code !== CloseCode.CONSENTED) why = "link-lost";
    if (member.state === "away" && !this.closing) this.services.stats.holdsExpired++;
    this.leftForGood(member, why);
  }

  onBeforeShutdown() {
    this.closing = true;
    super.onBeforeShutdown();
  }

  onDispose() {
    liveRooms.delete(this);
    for (const member of this.members.values()) clearTimeout(member.ackTimer);
    if (this.match && !this.match.finished) this.record("room-closed", null);
  }

  // A bug of ours in one room ends that room, never the process: its members are told and the
  // match counts for nobody.
  onUncaughtException(error, methodName) {
    this.fault(error && error.cause ? error.cause : error, methodName);
  }

  fault(error, where) {
    const { log, stats } = this.services;
    stats.roomFaults++;
    log.error({ err: error, room: this.roomId, where }, "room closed after a server fault");
    if (this.closing) return;
    this.closing = true;
    for (const client of this.clients) {
      try {
        client.error(ErrorCode.APPLICATION_ERROR, "the room closed after a server fault");
      } catch {
        // the link may be gone already
      }
    }
    try {
      this.disconnect(CloseCode.SERVER_SHUTDOWN).catch(() => {});
    } catch {
      // still being created: the room engine drops it itself
    }
  }

  // --- Everything a client sends arrives here first ------------------------------------------

  _onMessage(client, buffer) {
    if (client.state === ClientState.LEAVING) return;
    try {
      this.admit(client, buffer);
    } catch (e) {
      this.fault(e, "message");
    }
  }

  admit(client, buffer) {
    const member = client[MEMBER];
    if (!member || member.client !== client || this.members.get(member.session) !== member) return;
    const { settings, loopLag } = this.services;
    const now = performance.now();
    const behind = (loopLag.ms(now) / 1000) * settings.maxMessagesPerSecond;
    if (!member.bucket.take(now, behind)) return this.kick(member, "flood", "too many messages");
    if (!Buffer.isBuffer(buffer) || buffer.length === 0) return this.kick(member, "bad-message", "empty message");
    if (buffer.length > settings.maxFrameBytes + 2) return this.kick(member, "oversized", "message too large");
    const code = buffer[0];
    const joining = client.state === ClientState.JOINING;
    if (code === JOIN_ROOM && joining && buffer.length === 1) {
      super._onMessage(client, buffer);
      if (client.state === ClientState.JOINED) this.acknowledged(member);
    } else if (code === ROOM_DATA_BYTES && !joining && buffer.length >= 2 && buffer[1] === RELAY) {
      this.relay(member, buffer);
    } else if (code === PING || code === LEAVE_ROOM) {
      super._onMessage(client, buffer);
    } else {
      this.kick(member, "bad-message", `unexpected message (code ${code}, ${buffer.length} bytes)`);
    }
  }

  newBucket() {
    const rate = this.services.settings.maxMessagesPerSecond;
    return new TokenBucket(rate, rate * 2, performance.now());
  }

  expectAck(member) {
    clearTimeout(member.ackTimer);
    member.ackTimer = this.later(this.services.settings.joinAckSeconds * 1000, () => {
      if (member.state === "joining" && this.members.get(member.session) === member)
        this.kick(member, "no-ack", "join not acknowledged");
    });
  }

  // A timer of this room: a fault in it ends the room like a fault anywhere else here.
  later(ms, fn) {
    const timer = setTimeout(() => {
      try {
        fn();
      } catch (e) {
        this.fault(e, "timer");
      }
    }, ms);
    timer.unref();
    return timer;
  }

  acknowledged(member) {
    clearTimeout(member.ackTimer);
    const returning = member.seat !== null && this.seated.includes(member);
    if (!returning && (this.phase !== "waiting" || this.seated.length >= 2)) {
      // Another seat of this room was taken first; this client must ask for a new one.
      this.services.stats.seatsTaken++;
      member.client.error(ErrorCode.MATCHMAKE_EXPIRED, "seat taken; ask for another");
      return this.kick(member, null, "seat taken");
    }
    member.state = "present";
    if (returning) {
      this.services.stats.reconnects++;
      this.tellOpponentOf(member, PEER_BACK);
      this.tellReturningOfOpponent(member);
      this.tellRating(member);
    } else {
      this.seated.push(member);
      if (this.seated.length === 2) {
        this.pair();
        for (const m of this.seated) this.tellRating(m);
      }
    }
    this.tellMembers();
    this.updateListing();
  }

  pair() {
    const [a, b] = this.seated;
    a.seat = 0;
    b.seat = 1;
    a.met = b.session;
    b.met = a.session;
    a.introduced = b.introduced = false;
    this.phase = "paired";
    this.lastGameFrameAt = performance.now();
  }

  relay(member, buffer) {
    const { stats, settings } = this.services;
    const opponent = this.opponentOf(member);
    if (member.state !== "present" || !opponent) return;
    this.lastGameFrameAt = performance.now();
    if (opponent.state === "present") {
      const ws = opponent.client.ref;
      // What waits in its socket (the ws library's own count reads the same field).
      if (ws._socket && ws._socket.writableLength > settings.maxQueuedBytes) {
        // The opponent is not reading; its link is treated as lost (it may come back).
        stats.slowReaders++;
        this.services.clientMistake({ room: this.roomId, session: opponent.session }, "client not reading; link cut");
        ws.terminate();
      } else {
        sendSoon(opponent.client, buffer);
        stats.messages++;
      }
    }
    frames.forEachFrame(buffer, 2, (type, from, to) => this.follow(member, type, buffer, from, to));
  }

  // The frames that tell the room what the match is doing.
  follow(member, type, buf, from, to) {
    if (type === frames.INTRO && (this.phase === "paired" || this.phase === "playing")) {
      const name = frames.readIntroName(buf, from, to);
      if (name !== null) member.name = name;
      member.introduced = true;
      if (this.phase === "paired" && this.seated.every((m) => m.introduced)) this.startMatch();
    } else if (type === frames.AWARD_POINT && this.match && !this.match.finished) {
      const award = frames.readAward(buf, from, to);
      if (!award) {
        this.services.clientMistake({ room: this.roomId, session: member.session }, "award of no known player");
      } else if (this.match.award(member.seat, award.tag) && this.match.bothOver()) {
        this.record("game-over", null);
        this.maybeRematch();
      }
    } else if (type === frames.ACCEPT_REMATCH && this.match) {
      if (this.match.acceptRematch(member.seat)) this.maybeRematch();
    }
  }

  startMatch() {
    this.phase = "playing";
    this.matchPlayers = this.seated.slice();
    this.match = new MatchTally();
    this.updateListing();
  }

  maybeRematch() {
    if (this.match.wantsRematch() && this.seated.length === 2) this.match = new MatchTally();
  }

  record(end, stayingSeat) {
    const v = this.match.verdict(end, stayingSeat);
    const seats = [0, 1].map((s) => this.seatHolder(s));
    const result = {
      room: this.roomId,
      app: this.app,
      at: new Date().toISOString(),
      players: seats.map((m) => ({ session: m ? m.session : null, name: m ? m.name : "", account: m ? m.account : null })),
      scores: v.scores,
      outcome: v.outcome,
      winner: v.winnerSeat === null || !seats[v.winnerSeat] ? null : seats[v.winnerSeat].session,
      end,
    };
    if (v.voidReason) {
      result.voidReason = v.voidReason;
      result.claimed = v.claimed;
    }
    this.services.results.submit(result);
  }

  seatHolder(seat) {
    return this.matchPlayers[seat];
  }

  // --- Leaving --------------------------------------------------------------------------------

  kick(member, reason, text) {
    const { stats, clientMistake } = this.services;
    if (member.kicked) return;
    member.kicked = true;
    if (reason) {
      stats.kicked[reason] = (stats.kicked[reason] || 0) + 1;
      clientMistake({ room: this.roomId, session: member.session, reason }, `client removed: ${text}`);
    }
    const socket = member.client.ref;
    this.kickClient(member.session, CloseCode.WITH_ERROR, text);
    this.later(KICK_LINGER_MS, () => socket.terminate());
  }

  leftForGood(member, why) {
    clearTimeout(member.ackTimer);
    this.members.delete(member.session);
    const wasSeated = this.seated.includes(member);
    if (!wasSeated) return this.updateListing();
    this.seated = this.seated.filter((m) => m !== member);
    this.departed.add(member.session);
    if (this.phase === "playing") {
      const stayer = this.seated[0];
      if (this.match && !this.match.finished) this.record(why, stayer ? stayer.seat : null);
      this.phase = "ended";
    } else if (this.phase === "paired") {
      // A pairing that broke before its match began: the one who stays waits for the next.
      this.phase = "waiting";
      for (const m of this.seated) m.seat = null;
    }
    // A room the server ends is nobody's forfeit: its members only see the session close.
    if (why !== "room-closed") this.tellOpponentOf(member, PEER_GONE);
    this.tellMembers();
    this.updateListing();
  }

  // --- Telling the members --------------------------------------------------------------------

  opponentOf(member) {
    if (this.seated.length < 2) return null;
    return this.seated[0] === member ? this.seated[1] : this.seated[1] === member ? this.seated[0] : null;
  }

  tellOpponentOf(member, status) {
    const grace = status === PEER_DROPPED ? Math.min(255, Math.round(this.services.settings.reconnectSeconds)) : 0;
    for (const other of this.members.values()) {
      if (other !== member && other.state === "present" && other.met === member.session)
        other.client.sendBytes(PEER, new Uint8Array([status, grace]));
    }
  }

  // A member back after a drop learns what became of its opponent while it was away.
  tellReturningOfOpponent(member) {
    const opponent = this.opponentOf(member);
    if (opponent && opponent.state === "away") {
      const left = Math.max(0, Math.ceil((opponent.heldUntil - performance.now()) / 1000));
      member.client.sendBytes(PEER, new Uint8Array([PEER_DROPPED, Math.min(255, left)]));
    } else if (!opponent && this.departed.has(member.met)) {
      member.client.sendBytes(PEER, new Uint8Array([PEER_GONE, 0]));
    }
  }

  // Only a member that came with an account reads the opponent's rating (older clients do not
  // know the message).
  tellRating(member) {
    const opponent = this.opponentOf(member);
    if (!member.account || !opponent || member.state !== "present") return;
    const u16 = (x) => Math.max(0, Math.min(65535, Math.round(x)));
    const rated = opponent.account ? 1 : 0;
    const r = rated ? u16(opponent.rating) : 0;
    const d = rated ? u16(opponent.deviation) : 0;
    member.client.sendBytes(OPPONENT, new Uint8Array([rated, r & 255, r >> 8, d & 255, d >> 8]));
  }

  tellMembers() {
    const present = this.seated.filter((m) => m.state === "present");
    for (const m of present) {
      const others = present.length - 1;
      if (m.lastMembers !== others) {
        m.lastMembers = others;
        m.client.sendBytes(MEMBERS, new Uint8Array([others]));
      }
    }
  }

  // Open to new players only while nobody's match has begun here; rooms with a player waiting
  // are served first, so a player is never left alone beside another waiting room.
  updateListing() {
    if (this.closing) return;
    const open = this.phase === "waiting";
    if (open && this.locked) this.unlock().catch(() => {});
    else if (!open && !this.locked) this.lock().catch(() => {});
    const lone = open ? this.seated.find((m) => m.state === "present") : null;
    const waiting = lone ? 1 : 0;
    const rating = lone ? lone.rating : this.rating;
    if (waiting !== this.waitingFlag || rating !== this.rating) {
      this.waitingFlag = waiting;
      this.rating = rating;
      this.setMetadata(this.listing(waiting)).catch(() => {});
    }
  }

  // Another room of this version has had a player waiting for longer: this room's lone player
  // is asked to take a seat again, which puts it beside that one. (Two lone players in two rooms
  // would otherwise wait for ever; it happens when a pairing breaks before its match.)
  releaseWaitingPlayer() {
    const lone = this.seated.length === 1 && this.phase === "waiting" ? this.seated[0] : null;
    if (!lone || lone.state !== "present" || this.closing) return false;
    this.services.stats.moved++;
    lone.client.error(ErrorCode.MATCHMAKE_EXPIRED, "seat taken; ask for another");
    this.kick(lone, null, "another player waits elsewhere; ask for another seat");
    return true;
  }

  // Called once a second for every room by the server: a match nobody plays is ended.
  checkIdle(now) {
    const idleMs = this.services.settings.idleRoomSeconds * 1000;
    if ((this.phase === "paired" || this.phase === "playing") && now - this.lastGameFrameAt > idleMs && !this.closing) {
      this.services.log.info({ room: this.roomId }, "closing a room nobody plays in");
      this.closing = true;
      this.disconnect(CloseCode.SERVER_SHUTDOWN).catch(() => {});
    }
  }
}

// The room type of one server, bound to its services.
function withServices(services) {
  return class extends MatchRoom {
    static services = services;
  };
}

module.exports = { MatchRoom, withServices, liveRooms, RELAY, MEMBERS, PEER, OPPONENT, PEER_DROPPED, PEER_BACK, PEER_GONE };
