// The page as an app on a phone: the first download is what level 1 needs and the next level's
// pictures come while it is played; after one visit an offline reload plays on where the player
// was; a hidden page is a paused, silent game; the console has no errors.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
    centre, launch, open, phone, serve, settledControl, stroke, tap, trace, waitForLine,
} from "./browser.mjs";

let browser;

before(async () => {
    browser = await launch();
});

after(async () => {
    await browser?.close();
});

const isMsg = (name, args) => (line) =>
    line.kind === "msg" && line.name === name &&
    (args === undefined || JSON.stringify(line.args) === JSON.stringify(args));
const levelPicture = (set) => new RegExp(`/assets/Levels/Vellum_Level${set}-[^/]*\\.webp$`);

/** Passes the level on screen with a stroke through its answers and taps the next button. */
async function passLevel(page, set) {
    const level = await waitForLine(page, (line) => line.kind === "level" && line.set === set);
    await stroke(page, level.answers.map(centre));
    await waitForLine(page, isMsg("GameMainDrawLIneComplete"));
    await tap(page, centre(await settledControl(page, "UIGameMain/BtnNext")));
    return waitForLine(page, (line) => line.kind === "level" && line.set === set + 1);
}

test("level 2's pictures are fetched once level 1 shows, and an offline reload plays level 2", async () => {
    const server = await serve();
    const context = await phone(browser);
    const page = await context.newPage();
    const requests = []; // [url, ms after navigation], the page's and its worker's
    const finished = new Map(); // url → ms its download ended
    const started = Date.now();
    context.on("request", (request) => requests.push([request.url(), Date.now() - started]));
    context.on("requestfinished", (request) => {
        if (!finished.has(request.url())) { // the worker's install fetches them again later
            finished.set(request.url(), Date.now() - started);
        }
    });
    const errors = await open(page, server.url);
    const startedMs = await page.evaluate(() => window.inkpassStartedAt);
    await waitForLine(page, (line) => line.kind === "level" && line.set === 1);

    // Nothing of another level comes before the first frame: level 1 is in the first download.
    const beforeStart = requests.filter(([, ms]) => ms < startedMs).map(([url]) => url);
    assert.deepEqual(beforeStart.filter((url) => /\/assets\//.test(url)), []);
    // Level 2's pictures are fetched while level 1 is played, never beside the first download.
    const level2 = () => requests.filter(([url]) => levelPicture(2).test(url));
    for (let i = 0; level2().length < 2; ++i) {
        assert.ok(i < 100, "level 2's pictures are fetched while level 1 is played");
        await page.waitForTimeout(100);
    }
    const firstDownload = [...finished].filter(([url]) => /inkpass\.(wasm|data)$/.test(url));
    assert.equal(firstDownload.length, 2);
    for (const [url, ms] of level2()) {
        for (const [, done] of firstDownload) {
            assert.ok(ms >= done, `${url} asked for after the first download`);
        }
    }

    // Installed for offline play: the worker controls the page and keeps the game.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
        { timeout: 30000 });
    const level2Line = await passLevel(page, 1);
    await waitForLine(page, (l) => l.kind === "prefs" && l.op === "commit" && l.f >= level2Line.f);
    const manifest = await page.evaluate(() => document.querySelector("link[rel=manifest]")?.href);
    assert.match(manifest, /manifest\.webmanifest$/);
    // Chromium's own installability check (what its install prompt asks); a test profile is
    // incognito, which is the one thing it may say.
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
    await cdp.detach();

    await server.close(); // the network is gone
    await page.reload();
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined, null, { timeout: 30000 });
    await waitForLine(page, (line) => line.kind === "level" && line.set === 2);
    const lines = await trace(page);
    assert.equal(lines.some((l) => l.kind === "log" && /did not arrive/.test(l.text)), false,
        "level 2's pictures came from the cache");
    assert.deepEqual(errors, []);
    await context.close();
});

test("a hidden page pauses the game and its sound, and resumes both when shown", async () => {
    const server = await serve();
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = await open(page, server.url, "?trace&noworker");
    const level = await waitForLine(page, (line) => line.kind === "level" && line.set === 1);
    await tap(page, centre(level.answers[0])); // the first touch lets the page play sound
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === "running");

    const setHidden = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, "hidden", { value, configurable: true });
        Object.defineProperty(document, "visibilityState",
            { value: value ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await waitForLine(page, (l) => l.kind === "app" && l.op === "pause");
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended");
    const frames = await page.evaluate(() => Module.inkpassFrames);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => Module.inkpassFrames), frames, "no frames while hidden");

    await setHidden(false);
    await waitForLine(page, (l) => l.kind === "app" && l.op === "resume");
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running");
    await page.waitForFunction((before) => Module.inkpassFrames > before + 5, frames);
    assert.deepEqual(errors, []);
    await context.close();
    await server.close();
});
