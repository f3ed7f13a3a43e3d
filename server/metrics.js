// What the server has done, as plain counters the hot paths bump cheaply, and the Prometheus
// registry that reads them when /metrics is scraped (with Node's own process metrics beside).
const client = require("prom-client");

function createStats() {
  return {
    messages: 0, // game messages relayed
    linksLost: 0, // members whose link dropped during a match (seat held)
    reconnects: 0, // of those, back within the grace
    holdsExpired: 0, // held seats whose grace ran out
    kicked: {}, // clients removed by the server, by reason
    refused: {}, // seat requests and connections refused at the door, by reason
    seatsTaken: 0, // joins refused because the room paired with someone else first
    moved: 0, // lone players asked to take a seat again beside one who waited longer
    slowReaders: 0, // links cut because the client did not read what it was sent
    roomFaults: 0, // rooms closed after a server fault
    processFaults: 0, // errors caught at the process level
    api: {}, // answers of the services, by status
  };
}

// `census()` gives { rooms, present, joining, away } at scrape time; `results` counts outcomes.
function createMetrics({ stats, census, results }) {
  const register = new client.Registry();
  client.collectDefaultMetrics({ register, prefix: "courthero_" });

  const gauge = (name, help, read, labelNames = []) =>
    new client.Gauge({
      name,
      help,
      labelNames,
      registers: [register],
      collect() {
        read(this);
      },
    });
  // A counter whose value lives elsewhere: set to it on every scrape.
  const counter = (name, help, read, labelNames = []) =>
    new client.Counter({
      name,
      help,
      labelNames,
      registers: [register],
      collect() {
        this.reset();
        const value = read();
        if (typeof value === "number") this.inc(value);
        else for (const [label, n] of Object.entries(value)) this.inc({ [labelNames[0]]: label }, n);
      },
    });

  gauge("courthero_rooms", "Match rooms on this process", (g) => g.set(census().rooms));
  gauge(
    "courthero_clients",
    "Members of match rooms, by state (present, joining: not yet acknowledged, away: seat held)",
    (g) => {
      const c = census();
      for (const state of ["present", "joining", "away"]) g.set({ state }, c[state]);
    },
    ["state"],
  );
  counter("courthero_messages_total", "Game messages relayed", () => stats.messages);
  counter("courthero_dropped_clients_total", "Clients removed by the server, by reason", () => stats.kicked, ["reason"]);
  counter("courthero_refused_total", "Requests refused at the door, by reason", () => stats.refused, ["reason"]);
  counter("courthero_links_lost_total", "Members whose link dropped during a match", () => stats.linksLost);
  counter("courthero_reconnects_total", "Members back within the grace", () => stats.reconnects);
  counter("courthero_holds_expired_total", "Held seats whose grace ran out", () => stats.holdsExpired);
  counter("courthero_seats_taken_total", "Joins refused: the room paired with someone else first", () => stats.seatsTaken);
  counter("courthero_moved_players_total", "Lone players sent to a room where another waited longer", () => stats.moved);
  counter("courthero_slow_readers_total", "Links cut because the client did not read", () => stats.slowReaders);
  counter("courthero_room_faults_total", "Rooms closed after a server fault", () => stats.roomFaults);
  counter("courthero_process_faults_total", "Errors caught at the process level", () => stats.processFaults);
  counter("courthero_results_total", "Match results by outcome", () => results.counts, ["outcome"]);
  counter("courthero_api_answers_total", "Answers of the services (/api/v1/), by status", () => stats.api, ["status"]);

  return register;
}

module.exports = { createStats, createMetrics };
