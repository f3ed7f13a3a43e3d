// PostgreSQL through npm `pg`, for operators who run several server processes on one database.
const { Pool, types } = require("pg");

// int8 arrives as text by default; every count and time here fits a double exactly.
const parsers = {
  getTypeParser(oid, format) {
    if (oid === 20 && format !== "binary") return (v) => (v === null ? null : Number(v));
    return types.getTypeParser(oid, format);
  },
};

// The key of the advisory lock under which migrations run, so two processes starting at once
// do not both apply them.
const MIGRATION_LOCK = 727001;

class PostgresDatabase {
  constructor(url, { max = 10 } = {}) {
    this.pool = new Pool({ connectionString: url, max, types: parsers });
    // An idle client that loses its connection must not end the process.
    this.pool.on("error", () => {});
    this.kind = "postgres";
    this.description = redact(url);
  }

  async all(sql, params = []) {
    return (await this.pool.query(sql, params)).rows;
  }

  async get(sql, params = []) {
    return (await this.pool.query(sql, params)).rows[0];
  }

  async run(sql, params = []) {
    return (await this.pool.query(sql, params)).rowCount;
  }

  async exec(sql) {
    await this.pool.query(sql);
  }

  async transaction(fn, { exclusive = false } = {}) {
    const client = await this.pool.connect();
    try {
      await client.query("BEGIN");
      if (exclusive) await client.query("SELECT pg_advisory_xact_lock($1)", [MIGRATION_LOCK]);
      const tx = {
        all: async (sql, params = []) => (await client.query(sql, params)).rows,
        get: async (sql, params = []) => (await client.query(sql, params)).rows[0],
        run: async (sql, params = []) => (await client.query(sql, params)).rowCount,
        exec: async (sql) => {
          await client.query(sql);
        },
        forUpdate: " FOR UPDATE",
      };
      const out = await fn(tx);
      await client.query("COMMIT");
      return out;
    } catch (e) {
      await client.query("ROLLBACK").catch(() => {});
      throw e;
    } finally {
      client.release();
    }
  }

  close() {
    return this.pool.end();
  }
}

// A connection string without its password, for the log.
function redact(url) {
  return String(url).replace(/\/\/([^:@/]*):[^@/]*@/, "//$1:***@");
}

module.exports = { PostgresDatabase, redact };
