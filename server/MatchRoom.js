// A room for one online match: two players of the same application version. The room never
// looks inside the game's frames; it passes each one to the other member unchanged and tells a
// member whenever the number of other players changes, which is how a client learns that its
// opponent arrived or left.
const { Room } = require("@colyseus/core");

// Message types on the room's byte channel.
const RELAY = 0;   // client -> server -> the other member: one game frame
const MEMBERS = 1; // server -> client: one byte, how many other players are in the room

function settings(env = process.env) {
  const num = (name, fallback) => {
    const v = Number(env[name]);
    return Number.isFinite(v) && v > 0 ? v : fallback;
  };
  return {
    // A game frame is at most 1024 bytes; a little room is left for the channel's own header.
    maxFrameBytes: num("COURTHERO_MAX_FRAME_BYTES", 1100),
    maxMessagesPerSecond: num("COURTHERO_MAX_MESSAGES_PER_SECOND", 120),
    idleRoomSeconds: num("COURTHERO_IDLE_ROOM_SECONDS", 300),
  };
}

class MatchRoom extends Room {
  onCreate(options) {
    const cfg = settings();
    this.maxClients = 2;
    // Colyseus drops a client that sends more than this in one second; its leave notice then
    // reaches the other member like any other leave.
    this.maxMessagesPerSecond = cfg.maxMessagesPerSecond;
    this.maxFrameBytes = cfg.maxFrameBytes;
    // The matchmaker filters on the room listing; with the Redis driver only the metadata
    // travels between processes, so the version is kept there under the filtered name too.
    this.setMetadata({ app: options.app });
    this.lastTraffic = Date.now();
    this.clock.setInterval(() => {
      if (Date.now() - this.lastTraffic > cfg.idleRoomSeconds * 1000) {
        console.log(`[room] closing idle room ${this.roomId}`);
        this.disconnect();
      }
    }, Math.min(5000, cfg.idleRoomSeconds * 250));

    this.onMessageBytes(RELAY, (client, bytes) => {
      this.lastTraffic = Date.now();
      if (bytes.byteLength > this.maxFrameBytes) {
        console.log(`[room] ${client.sessionId} sent ${bytes.byteLength} bytes, over the cap; disconnected`);
        client.leave(4000);
        return;
      }
      for (const other of this.clients) {
        if (other !== client) other.sendBytes(RELAY, bytes);
      }
    });
  }

  // Asked before a seat is reserved. The version decides who may play whom, so a request
  // without a plain one gets no seat (and could otherwise match any room).
  static onAuth(_token, options) {
    return !!options && typeof options.app === "string" && options.app.length > 0 && options.app.length <= 64;
  }

  onJoin() {
    this.lastTraffic = Date.now();
    this.tellMembers();
  }

  onLeave() {
    this.tellMembers();
  }

  tellMembers() {
    for (const client of this.clients) {
      client.sendBytes(MEMBERS, new Uint8Array([this.clients.length - 1]));
    }
  }
}

module.exports = { MatchRoom, settings, RELAY, MEMBERS };
