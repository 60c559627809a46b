// What the browser tests share: a static server for build/web, Debian's Chromium through
// playwright-core (no browser download), a phone-sized touch context, and the page's trace.
import { chromium } from "playwright-core";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const pageDir = process.env.INKPASS_WEB_DIR || path.join(root, "build/web");
export const outDir = path.join(root, "build/web-test");

/**
 * Serves `pageDir` as `make serve-web` does (scripts/web/serve.py) on a free loopback port;
 * resolves to { url, close }. Closing it is the network gone: the page has only the cache.
 */
export async function serve() {
    const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), "--dir", pageDir,
        "--port", "0", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
    const url = await new Promise((resolve, reject) => {
        let out = "";
        server.stdout.on("data", (chunk) => {
            out += chunk;
            const found = out.match(/http:\/\/[^\s]+\//);
            if (found) {
                resolve(found[0]);
            }
        });
        server.on("exit", (code) => reject(new Error(`serve.py ended (${code}) before serving`)));
    });
    // A test that fails before closing it must not keep the runner waiting, nor leave it behind.
    server.stdout.unref();
    server.unref();
    process.on("exit", () => server.kill());
    return {
        url,
        close: () => new Promise((resolve) => {
            if (server.exitCode !== null) {
                resolve();
                return;
            }
            server.on("exit", () => resolve());
            server.kill();
        }),
    };
}

/** Chromium from INKPASS_CHROMIUM, else the first chromium on PATH. */
export function chromiumPath() {
    if (process.env.INKPASS_CHROMIUM) {
        return process.env.INKPASS_CHROMIUM;
    }
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // try the next name
        }
    }
    throw new Error("no chromium on PATH (install Debian's chromium, or set INKPASS_CHROMIUM)");
}

export async function launch() {
    return chromium.launch({
        executablePath: chromiumPath(),
        // Chromium's sandbox cannot start as root; everyone else keeps it.
        chromiumSandbox: process.getuid?.() !== 0,
        args: [
            "--enable-unsafe-swiftshader", // WebGL without a GPU
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--no-first-run",
        ],
    });
}

/**
 * A phone in portrait: 390×844 CSS pixels, touch, 2 device pixels a CSS pixel, and a phone's
 * audio rule: sound stays suspended until the page resumes it (headless Chromium would play
 * at once), so a test sees whether the first touch starts it.
 */
export async function phone(browser) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        deviceScaleFactor: 2,
        isMobile: true,
        hasTouch: true,
    });
    await context.addInitScript(() => {
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
            constructor(...args) {
                super(...args);
                this.suspend();
            }
        };
        window.webkitAudioContext = window.AudioContext;
    });
    return context;
}

/**
 * Opens the page with its trace kept and waits for the game's first frame. The errors it
 * returns fill up with uncaught exceptions, console errors and failed loads from then on.
 */
export async function open(page, url, query = "?trace") {
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("console", (message) => {
        if (message.type() === "error") {
            errors.push(`console: ${message.text()}`);
        }
    });
    page.on("response", (response) => {
        if (response.status() >= 400) {
            errors.push(`${response.status()} ${response.url()}`);
        }
    });
    await page.goto(url + query);
    await page.waitForFunction(() => window.inkpassStartedAt !== undefined, null, {
        timeout: 30000,
    });
    return errors;
}

export async function trace(page) {
    return (await page.evaluate(() => Module.inkpassTrace.slice())).map((line) => JSON.parse(line));
}

/** Waits for the first trace line that `match` accepts, and returns it. */
export async function waitForLine(page, match, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
        const found = (await trace(page)).find(match);
        if (found) {
            return found;
        }
        if (Date.now() > end) {
            throw new Error(`no trace line matched in ${timeout} ms: ${match}`);
        }
        await page.waitForTimeout(50);
    }
}

/** Window pixels (origin top left, as the trace gives them) to page pixels. */
export async function toPage(page, x, y) {
    const box = await page.locator("#canvas").boundingBox();
    return { x: box.x + x, y: box.y + y };
}

function finger(cdp) {
    return (type, at) =>
        cdp.send("Input.dispatchTouchEvent", {
            type,
            touchPoints: type === "touchEnd" ? [] : [{ x: at.x, y: at.y, id: 0 }],
        });
}

/** A finger's tap at a window pixel, held for a tenth of a second like a person's. */
export async function tap(page, point) {
    const cdp = await page.context().newCDPSession(page);
    const touch = finger(cdp);
    const at = await toPage(page, point.x, point.y);
    await touch("touchStart", at);
    await page.waitForTimeout(100);
    await touch("touchEnd", at);
    await cdp.detach();
}

/** One finger drawn through `points` (window pixels), a few pixels a step like a person. */
export async function stroke(page, points) {
    const cdp = await page.context().newCDPSession(page);
    const touch = finger(cdp);
    let at = await toPage(page, points[0].x, points[0].y);
    await touch("touchStart", at);
    for (const next of points.slice(1)) {
        const to = await toPage(page, next.x, next.y);
        const steps = Math.max(1, Math.ceil(Math.hypot(to.x - at.x, to.y - at.y) / 6));
        const from = at;
        for (let i = 1; i <= steps; ++i) {
            at = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
            await touch("touchMove", at);
            await page.waitForTimeout(8);
        }
    }
    await touch("touchEnd", at);
    await cdp.detach();
}

/** Where a control the trace showed (`ui` lines) sits once it has stopped moving. */
export async function settledControl(page, controlPath, timeout = 10000) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
        const lines = (await trace(page)).filter((l) => l.kind === "ui" && l.path === controlPath);
        const box = lines.length > 0 && lines[lines.length - 1].op !== "hidden" ? lines[lines.length - 1] : null;
        if (box && last && box.f === last.f) {
            return box;
        }
        last = box;
        if (Date.now() > end) {
            throw new Error(`${controlPath} is not shown and still within ${timeout} ms`);
        }
        await page.waitForTimeout(300);
    }
}

export function centre(box) {
    return { x: box.x + box.w / 2, y: box.y + box.h / 2 };
}

export function saveOutput(name, data) {
    fs.mkdirSync(outDir, { recursive: true });
    fs.writeFileSync(path.join(outDir, name), data);
}
