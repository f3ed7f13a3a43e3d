// Where a server's time went: reads a .cpuprofile (node --cpu-prof, as roomsLoad.js --cpu-prof
// writes it) and prints self time by package and by function.
//
//   node load/profileSummary.js FILE.cpuprofile [--top 25]
const fs = require("node:fs");

const file = process.argv[2];
const topIndex = process.argv.indexOf("--top");
const top = topIndex > 0 ? Number(process.argv[topIndex + 1]) : 25;
if (!file) {
  console.error("usage: node load/profileSummary.js FILE.cpuprofile [--top N]");
  process.exit(2);
}
const profile = JSON.parse(fs.readFileSync(file, "utf8"));

const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
const self = new Map();
for (let i = 0; i < profile.samples.length; i++) {
  const dt = profile.timeDeltas[i] || 0;
  self.set(profile.samples[i], (self.get(profile.samples[i]) || 0) + dt);
}
const total = [...self.values()].reduce((a, b) => a + b, 0);

function where(url) {
  if (!url) return "(native / engine)";
  const m = /node_modules\/((?:@[^/]+\/)?[^/]+)/.exec(url);
  if (m) return m[1];
  if (url.startsWith("node:")) return "node core";
  if (/\/server\//.test(url)) return "server (ours)";
  return url;
}

const byPackage = new Map();
const byFunction = new Map();
for (const [id, us] of self) {
  const { callFrame } = nodes.get(id);
  const pkg = callFrame.url ? where(callFrame.url) : callFrame.functionName || "(native / engine)";
  byPackage.set(pkg, (byPackage.get(pkg) || 0) + us);
  const fn = `${callFrame.functionName || "(anonymous)"}  ${where(callFrame.url)}${callFrame.url ? `:${callFrame.lineNumber + 1}` : ""}`;
  byFunction.set(fn, (byFunction.get(fn) || 0) + us);
}

const print = (title, map, n) => {
  console.log(`\n${title}`);
  for (const [k, us] of [...map].sort((a, b) => b[1] - a[1]).slice(0, n))
    console.log(`${((100 * us) / total).toFixed(1).padStart(6)} %  ${(us / 1e6).toFixed(2).padStart(7)} s  ${k}`);
};
console.log(`${(total / 1e6).toFixed(2)} s sampled`);
print("by package", byPackage, 15);
print("by function", byFunction, top);
