// The embedded store: one SQLite file through Node's built-in `node:sqlite`. Its calls are
// synchronous, so a statement never interleaves with another; a transaction spans awaits in the
// store's code, so while one is open every other call waits its turn (one queue per database).
const fs = require("node:fs");
const path = require("node:path");

// Node 22 marks the module experimental and says so on stderr once, outside the JSON log.
function loadSqlite() {
  const emit = process.emitWarning;
  process.emitWarning = (warning, ...rest) => {
    const type = typeof rest[0] === "string" ? rest[0] : rest[0] && rest[0].type;
    if (type === "ExperimentalWarning" && /SQLite/i.test(String(warning))) return;
    emit.call(process, warning, ...rest);
  };
  try {
    return require("node:sqlite");
  } finally {
    process.emitWarning = emit;
  }
}

// The store's SQL is written with PostgreSQL's numbered placeholders ($1, $2, ...); SQLite
// reads the same positions as ?1, ?2, ...
const toSqlite = (sql) => sql.replace(/\$(\d+)/g, "?$1");

class SqliteDatabase {
  constructor(file) {
    const { DatabaseSync } = loadSqlite();
    if (file !== ":memory:") fs.mkdirSync(path.dirname(file), { recursive: true });
    this.db = new DatabaseSync(file);
    // The busy timeout goes first: switching to WAL takes the file's lock, and two servers
    // opening one new file at once must wait for each other rather than fail.
    this.db.exec("PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    this.statements = new Map();
    this.queue = Promise.resolve();
    this.kind = "sqlite";
    this.description = file;
  }

  prepare(sql) {
    let st = this.statements.get(sql);
    if (!st) {
      st = this.db.prepare(toSqlite(sql));
      this.statements.set(sql, st);
    }
    return st;
  }

  // One connection's calls, as the store uses them; `tx` gives the same three in a transaction.
  direct() {
    return {
      all: async (sql, params = []) => this.prepare(sql).all(...params),
      get: async (sql, params = []) => this.prepare(sql).get(...params),
      run: async (sql, params = []) => Number(this.prepare(sql).run(...params).changes),
      exec: async (sql) => this.db.exec(sql),
      forUpdate: "",
    };
  }

  serially(fn) {
    const next = this.queue.then(fn, fn);
    this.queue = next.catch(() => {});
    return next;
  }

  all(sql, params) {
    return this.serially(() => this.direct().all(sql, params));
  }

  get(sql, params) {
    return this.serially(() => this.direct().get(sql, params));
  }

  run(sql, params) {
    return this.serially(() => this.direct().run(sql, params));
  }

  exec(sql) {
    return this.serially(async () => this.db.exec(sql));
  }

  // BEGIN IMMEDIATE takes the write lock at once, so another process on the same file waits
  // (busy_timeout) instead of failing halfway through.
  transaction(fn) {
    return this.serially(async () => {
      this.db.exec("BEGIN IMMEDIATE");
      try {
        const out = await fn(this.direct());
        this.db.exec("COMMIT");
        return out;
      } catch (e) {
        this.db.exec("ROLLBACK");
        throw e;
      }
    });
  }

  async close() {
    await this.queue;
    this.db.close();
  }
}

module.exports = { SqliteDatabase };
