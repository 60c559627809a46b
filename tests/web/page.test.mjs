// The page in a phone's browser: it starts, a touch stroke passes level 1, what the game saved
// survives a reload, a corrupt store is moved aside, the canvas follows a rotation, a small
// phone and a landscape window are played through to level 2, and a quit leaves a page that
// says so.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
    centre, launch, open, phone, saveOutput, serve, settledControl, stroke, tap, trace, waitForLine,
} from "./browser.mjs";

const storeKey = "inkpass:/data/prefs";
let server;
let browser;

before(async () => {
    server = await serve();
    browser = await launch();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

const isMsg = (name, args) => (line) =>
    line.kind === "msg" && line.name === name &&
    (args === undefined || JSON.stringify(line.args) === JSON.stringify(args));

async function storedValues(page) {
    const text = await page.evaluate((key) => window.localStorage.getItem(key), storeKey);
    return text === null ? null : JSON.parse(text).values;
}

test("a touch stroke passes level 1, with sound, and the next level survives a reload", async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = await open(page, server.url);
    const startedMs = await page.evaluate(() => window.inkpassStartedAt);
    console.log(`# the first frame ran ${Math.round(startedMs)} ms after navigation`);
    saveOutput("start-ms.txt", `${Math.round(startedMs)}\n`);

    await waitForLine(page, isMsg("GameMainJoinNewLevel", [1]));
    const level = await waitForLine(page, (line) => line.kind === "level" && line.set === 1);
    assert.equal(level.answers.length, 3);
    // Browsers keep audio suspended until the first touch; SDL resumes it then.
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "suspended");

    await stroke(page, level.answers.map(centre));
    await waitForLine(page, isMsg("GameMainDrawLIneComplete"));
    let lines = await trace(page);
    assert.equal(lines.some(isMsg("GameMainDrawLineFail")), false);
    assert.ok(lines.some((l) => l.kind === "sound" && l.op === "play" && l.path === "Sounds/right"));
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running");
    // The local ad network answers from the browser's timers: the banner is up.
    assert.ok(lines.some((l) => l.kind === "ad" && l.op === "show" && l.format === "banner"));

    const next = await settledControl(page, "UIGameMain/BtnNext");
    saveOutput("level1-passed.png", await page.screenshot({ scale: "css" }));
    await tap(page, centre(next));
    await waitForLine(page, isMsg("GameMainJoinNewLevel", [2]));
    // The level is stored in that frame's commit: reload as soon as the frame is over.
    await waitForLine(page, (l) => l.kind === "prefs" && l.op === "commit" &&
        l.f >= lines.find(isMsg("GameMainDrawLIneComplete")).f);
    await page.reload();
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined);
    await waitForLine(page, isMsg("GameMainJoinNewLevel", [2]));
    lines = await trace(page);
    assert.equal(lines.some(isMsg("GameMainJoinNewLevel", [1])), false);
    assert.equal((await storedValues(page)).currentlevel.int, 1);
    saveOutput("level2-after-reload.png", await page.screenshot());
    assert.deepEqual(errors, []);
    await context.close();
});

/** Whether the page's IndexedDB copy of the data folder holds `file` yet. */
function savedFile(page, file) {
    return page.evaluate((name) => new Promise((resolve) => {
        const open = indexedDB.open("/data");
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains("FILE_DATA")) {
                db.close();
                resolve(false);
                return;
            }
            const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").getKey(name);
            get.onsuccess = () => { db.close(); resolve(get.result !== undefined); };
            get.onerror = () => { db.close(); resolve(false); };
        };
    }), file);
}

test("what the game saved survives a reload right after it was saved", async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await open(page, server.url);
    // A new player: install tracking registers the device once and the game remembers that
    // (preferences); analytics names the device by an id made once (the data folder).
    await waitForLine(page, (l) => l.kind === "tracking" && l.op === "register");
    const account = await waitForLine(page, (l) => l.kind === "analytics" && l.op === "account");
    await page.waitForFunction((key) => {
        const text = window.localStorage.getItem(key);
        return text !== null && JSON.parse(text).values.registertackingio?.int === 1;
    }, storeKey);
    await waitFor(() => savedFile(page, "/data/analytics_device_id"));

    await page.reload();
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined);
    const again = await waitForLine(page, (l) => l.kind === "analytics" && l.op === "account");
    assert.equal(again.account, account.account, "the device id is kept");
    await waitForLine(page, isMsg("GameMainJoinNewLevel", [1]));
    const lines = await trace(page);
    assert.equal(lines.some((l) => l.kind === "tracking" && l.op === "register"), false,
        "registered once only");
    const values = await storedValues(page);
    assert.equal(values.leveljoin.string, "1");
    assert.equal(values.registertackingio.int, 1);
    await context.close();
});

async function waitFor(check, timeout = 10000) {
    const end = Date.now() + timeout;
    while (!(await check())) {
        assert.ok(Date.now() < end, `not true within ${timeout} ms: ${check}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

test("a corrupt store is moved aside and the game starts afresh", async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await open(page, server.url);
    await page.evaluate((key) => window.localStorage.setItem(key, '{"version":1,"values":'), storeKey);
    await page.reload();
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined);
    const line = await waitForLine(page, (l) => l.kind === "log" && l.sev === "error" &&
        l.text.includes("moved it aside"));
    assert.match(line.text, /not JSON/);
    const kept = await page.evaluate((key) => Object.keys(window.localStorage)
        .filter((k) => k.startsWith(key + ".corrupt-"))
        .map((k) => window.localStorage.getItem(k)), storeKey);
    assert.deepEqual(kept, ['{"version":1,"values":']);
    await waitForLine(page, isMsg("GameMainJoinNewLevel", [1]));
    // The fresh store works: the level entry is committed into it.
    await page.waitForFunction((key) => window.localStorage.getItem(key) !== null, storeKey);
    await context.close();
});

test("the canvas fills the safe area of a phone held either way", async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await open(page, server.url);
    const sizes = [];
    for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }, { width: 360, height: 640 }]) {
        await page.setViewportSize(viewport);
        // SDL follows the CSS size on the resize event, in device pixels.
        await page.waitForFunction(() => {
            const c = document.getElementById("canvas");
            return c.width === Math.floor(c.clientWidth * devicePixelRatio) &&
                c.height === Math.floor(c.clientHeight * devicePixelRatio);
        });
        sizes.push(await page.evaluate(() => {
            const c = document.getElementById("canvas");
            return [c.clientWidth, c.clientHeight];
        }));
    }
    // The game pillarboxes itself in landscape, so the canvas takes the whole viewport.
    assert.deepEqual(sizes, [[390, 844], [844, 390], [360, 640]]);
    await context.close();
});

/** The last box of every control the trace showed and did not hide. */
function shownControls(lines) {
    const boxes = new Map();
    for (const l of lines.filter((line) => line.kind === "ui")) {
        if (l.op === "hidden") {
            boxes.delete(l.path);
        } else {
            boxes.set(l.path, l);
        }
    }
    return boxes;
}

const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

for (const screen of [
    { name: "a small phone at 3 device pixels", width: 360, height: 640, scale: 3, banner: 50, file: "screen-phone-360x640.png" },
    { name: "a landscape window", width: 1280, height: 720, scale: 1, banner: 90, file: "screen-landscape-1280x720.png" },
]) {
    test(`on ${screen.name} (${screen.width}x${screen.height}) level 1 passes and the next-level button leads on`, async () => {
        const context = await browser.newContext({
            viewport: { width: screen.width, height: screen.height },
            deviceScaleFactor: screen.scale,
            hasTouch: true,
        });
        const page = await context.newPage();
        const errors = await open(page, server.url);
        await waitForLine(page, isMsg("GameMainJoinNewLevel", [1]));
        const banner = await settledControl(page, "LocalAdOverlay/AdBanner");
        // An anchored adaptive banner: the screen's width, 50 points on a phone, 90 from 728.
        assert.deepEqual([banner.x, banner.y, banner.w, banner.h],
            [0, screen.height - screen.banner, screen.width, screen.banner]);
        await settledControl(page, "UIGameMain/BtnSet");
        let lines = await trace(page);
        const levels = lines.filter((l) => l.kind === "level" && l.set === 1);
        const level = levels[levels.length - 1];
        for (const a of level.answers) {
            assert.ok(a.x >= 0 && a.y >= 0 && a.x + a.w <= screen.width && a.y + a.h <= screen.height,
                `answer area ${JSON.stringify(a)}`);
        }
        for (const [path, box] of shownControls(lines)) {
            assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.width &&
                box.y + box.h <= screen.height, `${path} ${JSON.stringify(box)} is in the window`);
            if (!path.startsWith("LocalAdOverlay/")) {
                assert.ok(!overlaps(box, banner), `${path} ${JSON.stringify(box)} is clear of the banner`);
            }
        }

        await stroke(page, level.answers.map(centre));
        await waitForLine(page, isMsg("GameMainDrawLIneComplete"));
        const next = await settledControl(page, "UIGameMain/BtnNext");
        assert.ok(!overlaps(next, banner));
        saveOutput(screen.file, await page.screenshot());
        await tap(page, centre(next));
        await waitForLine(page, (l) => l.kind === "msg" && l.id === 50002);
        await waitForLine(page, isMsg("GameMainJoinNewLevel", [2]));
        lines = await trace(page);
        assert.equal(lines.some(isMsg("GameMainDrawLineFail")), false);
        assert.deepEqual(errors, []);
        await context.close();
    });
}

test("Back twice quits the game and the page says so", async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await open(page, server.url);
    await waitForLine(page, isMsg("GameMainJoinNewLevel", [1]));
    await page.keyboard.press("Escape");
    await page.waitForTimeout(50);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("has quit"));
    await context.close();
});
