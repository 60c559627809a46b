// The browser figures of docs/perf.md, measured the same way each time (`make measure-web`):
// the page from scripts/web/serve.py in Debian's headless Chromium at 390×844, density 3,
// touch; every run a fresh profile (no HTTP cache, no service worker).
//  - bytes before the first frame: every file the page fetched before its first drawn frame,
//    at gzip -9 size (as a compressing server sends it) and as sent (serve.py's brotli);
//  - the first frame after navigation at 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency
//    (Chromium's network emulation), and without throttling; medians of the runs.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launch, outDir, pageDir, saveOutput, serve } from "./browser.mjs";

const runs = Number(process.env.INKPASS_MEASURE_RUNS || 3);
const mobile = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

function gzipSize(file) {
    return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

async function load(browser, url, network) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    if (network) {
        await cdp.send("Network.emulateNetworkConditions", network);
    }
    const sent = new Map(); // requestId → { url, bytes, end }
    const urls = new Map();
    cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
    cdp.on("Network.loadingFinished", (e) =>
        sent.set(e.requestId, { url: urls.get(e.requestId), bytes: e.encodedDataLength, end: e.timestamp }));
    const navigated = Date.now();
    await page.goto(url + "?noworker");
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined, null, { timeout: 120000 });
    const startedMs = await page.evaluate(() => window.inkpassStartedAt);
    // Whatever had arrived by the first frame counts: look at what finished up to now, less
    // what started after it (the next level's pictures are asked for in that frame).
    const now = Date.now();
    const before = [...sent.values()].filter((r) => r.url && !/\/assets\//.test(r.url));
    await context.close();
    return { startedMs, wallMs: now - navigated, files: before };
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

const server = await serve();
const browser = await launch();
try {
    const throttled = [];
    const local = [];
    let files = [];
    for (let i = 0; i < runs; ++i) {
        const run = await load(browser, server.url, mobile);
        throttled.push(run.startedMs);
        files = run.files;
        local.push((await load(browser, server.url, null)).startedMs);
    }
    const rows = files.map((f) => {
        const name = decodeURIComponent(new URL(f.url).pathname).replace(/^\//, "") || "index.html";
        const file = path.join(pageDir, name);
        return { name, sent: f.bytes, gzip: fs.existsSync(file) ? gzipSize(file) : f.bytes };
    }).sort((a, b) => b.gzip - a.gzip);
    const total = (key) => rows.reduce((sum, r) => sum + r[key], 0);
    const result = {
        files: rows,
        bytesBeforeFirstFrameGzip9: total("gzip"),
        bytesBeforeFirstFrameSent: total("sent"),
        firstFrameThrottledMs: throttled.map(Math.round),
        firstFrameLocalMs: local.map(Math.round),
    };
    saveOutput("perf.json", JSON.stringify(result, null, 1) + "\n");
    console.log("| file | gzip -9 | as sent (serve.py) |\n|---|---|---|");
    for (const r of rows) {
        console.log(`| \`${r.name}\` | ${r.gzip.toLocaleString("en")} | ${r.sent.toLocaleString("en")} |`);
    }
    console.log(`| before the first frame | ${total("gzip").toLocaleString("en")} | ${total("sent").toLocaleString("en")} |`);
    console.log(`\nfirst frame at 1.6 Mbit/s, 150 ms: median ${Math.round(median(throttled))} ms (${result.firstFrameThrottledMs.join(", ")})`);
    console.log(`first frame unthrottled: median ${Math.round(median(local))} ms (${result.firstFrameLocalMs.join(", ")})`);
    console.log(`(written to ${path.relative(process.cwd(), path.join(outDir, "perf.json"))})`);
} finally {
    await browser.close();
    await server.close();
}
