// The page in headless Chromium (Debian's, on SwiftShader's WebGL 2) in a phone's viewport with
// touch, against scripts/web's server on 127.0.0.1: it loads clean, is played by touch, keys and a
// gamepad, pauses when hidden, shares, keeps its saves across a reload, and its headless runs print
// the native binary's line.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { native, webDir } from "./paths.mjs";
import { startServer } from "./serve.mjs";

const chromium = process.env.VEXMOOR_CHROMIUM ?? "/usr/bin/chromium";
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
let server, address, browser, profile;

before(async () => {
    ({ server, address } = await startServer(webDir));
    profile = mkdtempSync(path.join(os.tmpdir(), "vexmoor-chromium-"));
    browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--no-first-run"],
    });
});

after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) rmSync(profile, { recursive: true, force: true });
});

// A phone's tab on the page, with every console error and page error kept; closed after test `t`
// whatever came of it (an open tab keeps the saves from the next). `prepare` may return a function
// that undoes what it did, run before the tab closes.
async function open(t, query = "", prepare) {
    const page = await browser.newPage();
    let undo;
    t.after(async () => {
        if (typeof undo === "function") await undo();
        await page.close();
    });
    if (prepare) undo = await prepare(page);
    await page.emulate({ viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
    const errors = [], logged = [];
    page.on("console", (m) => (m.type() === "error" ? errors : logged).push(m.text()));
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(address + query);
    return { page, errors, logged };
}
const ask = (page, fn, ...args) =>
    page.evaluate((f, a) => Module.ccall(f, f === "vx_time_scale" ? "number" : "string", a.map(() => "string"), a), fn, args);
async function until(page, what, check, ms = 60_000) {
    const end = Date.now() + ms;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}
const sceneIs = (page, name) =>
    until(page, `scene ${name}`, () => page.evaluate((n) => window.vexmoor?.done && Module.ccall("vx_scene", "string") === n, name));
async function where(page, name) {
    const at = await until(page, `an active ${name}`, () => ask(page, "vx_where", name));
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
}
// The canvas's pixel under a CSS point (its drawing buffer is kept).
const pixel = (page, { x, y }) =>
    page.evaluate((x, y) => {
        const c = document.getElementById("canvas");
        const k = c.width / c.clientWidth;
        const g = document.createElement("canvas").getContext("2d");
        g.canvas.width = c.width;
        g.canvas.height = c.height;
        g.drawImage(c, 0, 0);
        return Array.from(g.getImageData(Math.round(x * k), Math.round(y * k), 1, 1).data);
    }, x, y);
// How many different colours a coarse grid over the canvas meets (a blank canvas has one).
const colours = (page) =>
    page.evaluate(() => {
        const c = document.getElementById("canvas");
        const g = document.createElement("canvas").getContext("2d");
        g.canvas.width = c.width;
        g.canvas.height = c.height;
        g.drawImage(c, 0, 0);
        const seen = new Set();
        for (let y = 0; y < c.height; y += 37)
            for (let x = 0; x < c.width; x += 37) seen.add(g.getImageData(x, y, 1, 1).data.join(","));
        return seen.size;
    });
// A tap on the centre of an active button, once its popup has come to rest.
const tap = async (page, name) => {
    await where(page, name);
    await new Promise((r) => setTimeout(r, 1200));
    const p = await where(page, name);
    await page.touchscreen.tap(p.x, p.y);
};

// The home screen of a new player, drawn: many colours, ADVENTURE green, no gold yet.
async function homeScreenIsDrawn(page) {
    await sceneIs(page, "Main");
    await new Promise((r) => setTimeout(r, 500));
    assert.ok((await colours(page)) > 20, "the home screen is drawn");
    const [r, g, b] = await pixel(page, await where(page, "btn_Play"));
    assert.ok(g > r + 40 && g > b + 40, `ADVENTURE is drawn green, not ${[r, g, b]}`);
    assert.equal(await ask(page, "vx_label", "GoldText"), "GOLD: 0");
}

test("the page loads without a console error: the loading scene, then the home screen", async (t) => {
    const { page, errors } = await open(t);
    await until(page, "the first frame", () => page.evaluate(() => window.vexmoor?.firstFrameMs > 0));
    assert.equal(await ask(page, "vx_scene"), "Loading");
    assert.ok((await colours(page)) > 3, "the loading scene is drawn");
    await homeScreenIsDrawn(page);
    assert.deepEqual(errors, []);
});

// A browser whose canvas offers only the WebGL versions given.
const onlyWebGl = (...offered) => (page) =>
    page.evaluateOnNewDocument((offered) => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
            if ((type === "webgl2" && !offered.includes(2)) || ((type === "webgl" || type === "experimental-webgl") && !offered.includes(1)))
                return null;
            return get.call(this, type, ...rest);
        };
    }, offered);

test("where there is only WebGL 1 the page draws through it: the home screen as with WebGL 2", async (t) => {
    const { page, errors } = await open(t, "", onlyWebGl(1));
    await homeScreenIsDrawn(page);
    const said = (await page.evaluate(() => window.vexmoor.errLines || [])).find((l) => / canvas \(WebGL/.test(l));
    assert.match(said ?? "", / canvas \(WebGL 1,/);
    assert.deepEqual(errors, []);
});

test("without WebGL the page says so and stops", async (t) => {
    const { page, errors } = await open(t, "", onlyWebGl());
    await until(page, "the refusal", () => page.evaluate(() => window.vexmoor?.done), 30_000);
    assert.notEqual(await page.evaluate(() => window.vexmoor.exit), 0);
    const shown = await page.evaluate(() => document.getElementById("status").textContent);
    assert.equal(shown, "vexmoor: this browser has no WebGL (the game needs it to draw)");
    assert.deepEqual(errors, [shown]);
});

test("touch: ADVENTURE, level 1 and START reach the battle; a drag from the ship moves it; hidden pauses", async (t) => {
    const { page, errors } = await open(t, "?scene=Main");
    await sceneIs(page, "Main");
    await tap(page, "btn_Play");
    await sceneIs(page, "Map_Level");
    await tap(page, "btn_Level1");
    await tap(page, "btn_Start");
    await sceneIs(page, "Level1");
    // START shows an interstitial first, which holds the game until it closes by itself.
    await until(page, "the interstitial's end", async () => (await ask(page, "vx_where", "AdOverlay")) === "", 30_000);
    // The ship's entrance takes no drag, and on a loaded machine it can outlast any fixed wait: as a
    // player would, lift the finger and drag again until the entrance is over (10 s at most).
    let ship, moved, followed = false;
    for (let attempt = 0; attempt < 10 && !followed; ++attempt) {
        await new Promise((r) => setTimeout(r, attempt ? 1000 : 1500));
        ship = await where(page, "Player_ingame");
        await page.touchscreen.touchStart(ship.x, ship.y);
        for (let i = 1; i <= 10; ++i) {  // over a few frames, as a finger moves
            await page.touchscreen.touchMove(ship.x + 8 * i, ship.y - 12 * i);
            await new Promise((r) => setTimeout(r, 30));
        }
        await new Promise((r) => setTimeout(r, 300));
        moved = await where(page, "Player_ingame");
        await page.touchscreen.touchEnd();
        followed = Math.abs(moved.x - (ship.x + 80)) < 25 && Math.abs(moved.y - (ship.y - 120)) < 25;
    }
    assert.ok(followed, `the ship followed the finger: from ${JSON.stringify(ship)} to ${JSON.stringify(moved)}`);
    assert.ok((await ask(page, "vx_time_scale")) > 0);
    await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { value: true, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    });
    await until(page, "the pause", async () => (await ask(page, "vx_time_scale")) === 0, 5_000);
    assert.deepEqual(errors, []);
});

// A battle's ship once the level has started (no interstitial in the way).
async function battle(page) {
    await sceneIs(page, "Level1");
    await until(page, "no interstitial", async () => (await ask(page, "vx_where", "AdOverlay")) === "", 30_000);
    await new Promise((r) => setTimeout(r, 1500));  // the ship's entrance
    return where(page, "Player_ingame");
}
const paused = async (page) => (await ask(page, "vx_time_scale")) === 0;

test("keys: held arrows and D steer the ship, P pauses the battle and resumes it", async (t) => {
    const { page, errors } = await open(t, "?scene=Level1");
    const ship = await battle(page);
    await page.keyboard.down("ArrowUp");
    await page.keyboard.down("KeyD");
    await new Promise((r) => setTimeout(r, 400));
    await page.keyboard.up("ArrowUp");
    await page.keyboard.up("KeyD");
    const moved = await where(page, "Player_ingame");
    assert.ok(moved.y < ship.y - 20 && moved.x > ship.x + 20,
              `up and right: from ${JSON.stringify(ship)} to ${JSON.stringify(moved)}`);
    // Let go, it stays put: no key is left held.
    await new Promise((r) => setTimeout(r, 200));
    const still = await where(page, "Player_ingame");
    await new Promise((r) => setTimeout(r, 400));
    const later = await where(page, "Player_ingame");
    assert.ok(Math.abs(later.x - still.x) < 2 && Math.abs(later.y - still.y) < 2,
              `the ship stopped: ${JSON.stringify(still)} then ${JSON.stringify(later)}`);
    assert.ok(!(await paused(page)));
    await page.keyboard.press("KeyP");
    await until(page, "the pause", () => paused(page), 5_000);
    await page.keyboard.press("KeyP");
    await until(page, "the battle again", async () => !(await paused(page)), 5_000);
    assert.deepEqual(errors, []);
});

test("keys: an arrow held as the page loses focus does not steer on after the pause", async (t) => {
    const { page, errors } = await open(t, "?scene=Level1");
    await battle(page);
    await page.keyboard.down("ArrowLeft");  // never let go in the page (and briefly: no wall in the way)
    await new Promise((r) => setTimeout(r, 100));
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await until(page, "the pause", () => paused(page), 5_000);
    await page.keyboard.press("KeyP");  // back in the battle, the arrow never lifted in the page
    await until(page, "the battle again", async () => !(await paused(page)), 5_000);
    await new Promise((r) => setTimeout(r, 100));
    const still = await where(page, "Player_ingame");
    await new Promise((r) => setTimeout(r, 300));
    const later = await where(page, "Player_ingame");
    assert.ok(Math.abs(later.x - still.x) < 2, `the ship stopped: ${JSON.stringify(still)} then ${JSON.stringify(later)}`);
    assert.deepEqual(errors, []);
});

// A standard-layout pad the page reads through navigator.getGamepads, set by window.pad.
const fakePad = (page) =>
    page.evaluateOnNewDocument(() => {
        window.pad = { axes: [0, 0, 0, 0], pressed: new Set(), connected: true };
        navigator.getGamepads = () => [
            window.pad.connected
                ? {
                      id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
                      axes: window.pad.axes.slice(),
                      buttons: Array.from({ length: 17 }, (_, i) => {
                          const on = window.pad.pressed.has(i);
                          return { pressed: on, touched: on, value: on ? 1 : 0 };
                      }),
                  }
                : null,
        ];
    });

test("gamepad: the stick steers, Start pauses, and an unplugged pad lets go", async (t) => {
    const { page, errors } = await open(t, "?scene=Level1", fakePad);
    const ship = await battle(page);
    await page.evaluate(() => (window.pad.axes = [-1, 0, 0, 0]));
    await new Promise((r) => setTimeout(r, 200));  // briefly: no wall in the way
    await page.evaluate(() => (window.pad.connected = false));  // gone with the stick still pushed
    const left = await where(page, "Player_ingame");
    assert.ok(left.x < ship.x - 20 && Math.abs(left.y - ship.y) < 10,
              `left: from ${JSON.stringify(ship)} to ${JSON.stringify(left)}`);
    await new Promise((r) => setTimeout(r, 100));
    const still = await where(page, "Player_ingame");
    await new Promise((r) => setTimeout(r, 300));
    const later = await where(page, "Player_ingame");
    assert.ok(Math.abs(later.x - still.x) < 2, `the ship stopped: ${JSON.stringify(still)} then ${JSON.stringify(later)}`);
    await page.evaluate(() => {
        window.pad.axes = [0, 0, 0, 0];
        window.pad.connected = true;
        window.pad.pressed.add(9);  // Start
    });
    await until(page, "the pause", () => paused(page), 5_000);
    assert.deepEqual(errors, []);
});

test("share without the browser's share sheet: the capture is downloaded, the text copied", async (t) => {
    const downloads = mkdtempSync(path.join(os.tmpdir(), "vexmoor-downloads-"));
    t.after(() => rmSync(downloads, { recursive: true, force: true }));
    const { page, errors, logged } = await open(t, "?scene=Main", async (page) => {
        // Headless Chromium has no share sheet; this says so whatever its version offers.
        await page.evaluateOnNewDocument(() => {
            delete Navigator.prototype.share;
            delete Navigator.prototype.canShare;
        });
        const cdp = await page.createCDPSession();
        await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    });
    await sceneIs(page, "Main");
    await tap(page, "btn_Share");
    const file = await until(page, "the download", () => readdirSync(downloads).find((f) => f.endsWith(".png")), 20_000);
    const png = readFileSync(path.join(downloads, file));
    assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47], "a PNG file");
    assert.ok(png.length > 10_000, `a picture of the screen, not ${png.length} bytes`);
    const copied = logged.find((l) => /Share: .*"Join this exciting battle.*My Best Score\| 0 \|/.test(l));
    assert.ok(copied, `the share text is logged as copied: ${logged.filter((l) => l.startsWith("Share")).join(" / ")}`);
    assert.ok(logged.some((l) => /Share: .*screenshot\.png downloaded$/.test(l)));
    assert.deepEqual(errors, []);
});

test("share with the browser's share sheet: the text and the capture as a PNG file, no download", async (t) => {
    const { page, errors, logged } = await open(t, "?scene=Main", (page) =>
        page.evaluateOnNewDocument(() => {
            // A share sheet that takes anything and keeps what it was given.
            navigator.canShare = (data) => Array.isArray(data.files) && typeof data.text === "string";
            navigator.share = async (data) => {
                const f = data.files[0];
                const head = [...new Uint8Array(await f.arrayBuffer()).subarray(1, 4)];
                window.shared = { text: data.text, name: f.name, type: f.type, size: f.size, head };
            };
        }),
    );
    await sceneIs(page, "Main");
    await tap(page, "btn_Share");
    const shared = await until(page, "the share sheet", () => page.evaluate(() => window.shared), 20_000);
    assert.match(shared.text, /My Best Score\| 0 \|/);
    assert.equal(shared.type, "image/png");
    assert.deepEqual(shared.head, [0x50, 0x4e, 0x47]);
    assert.ok(shared.size > 10_000, `a picture of the screen, not ${shared.size} bytes`);
    assert.equal(await page.evaluate(() => window.vexmoor.downloads ?? 0), 0);
    assert.ok(logged.some((l) => /Share: the browser's share sheet/.test(l)));
    assert.deepEqual(errors, []);
});

// The saves' file as IndexedDB holds it: its time stamp, or null when it is not there.
const storedAt = (page) =>
    page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open("/save");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/save/preferences.txt");
            get.onerror = () => reject(get.error);
            get.onsuccess = () => {
                open.result.close();
                resolve(get.result ? get.result.timestamp.getTime() : null);
            };
        };
    }));
// Leaving the page saves (as a phone's browser may drop a page in the background).
const leave = (page) => page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
const saveErrors = (page) => page.evaluate(() => Module.ccall("vx_save_errors", "number"));

test("a victory's GOLD is still there after a reload; a second tab plays from it in memory and writes nothing", async (t) => {
    const { page, errors } = await open(t, "?scene=Level1&autoplay&seed=3");
    await sceneIs(page, "Level1");
    await until(page, "the victory", () => ask(page, "vx_where", "panel_Victory"), 120_000);
    const synced = await page.evaluate(() => window.vexmoor.synced);
    await until(page, "the saves in IndexedDB", () => page.evaluate((n) => window.vexmoor.synced > n, synced), 20_000);
    assert.equal(await saveErrors(page), 0);
    await page.goto(address + "?scene=Main");
    await sceneIs(page, "Main");
    const gold = await ask(page, "vx_label", "GoldText");
    assert.match(gold, /^GOLD: [1-9][0-9]*$/);
    // The first tab may still be syncing what it saved as it started; only then may its stamp move.
    const firstSynced = await page.evaluate(() => window.vexmoor.synced);
    const stamp = await storedAt(page);
    assert.ok(stamp > 0, "the saves are in IndexedDB");

    const second = await open(t, "?scene=Main");
    await sceneIs(second.page, "Main");
    assert.equal(await second.page.evaluate(() => window.vexmoor.secondTab), true);
    assert.equal(await ask(second.page, "vx_label", "GoldText"), gold, "the second tab plays from the saves");
    assert.equal(await ask(second.page, "vx_notice"), "Progress will not be saved: the game is open in another tab");
    assert.ok(second.logged.some((l) => /^prefs: no save file: the game is open in another tab/.test(l)));
    await leave(second.page);
    await until(second.page, "a save counted as failed", async () => (await saveErrors(second.page)) > 0, 10_000);
    await new Promise((r) => setTimeout(r, 1000));  // time enough for a sync it should not make
    assert.equal(await second.page.evaluate(() => window.vexmoor.synced), 0);
    if ((await page.evaluate(() => window.vexmoor.synced)) === firstSynced)
        assert.equal(await storedAt(page), stamp, "the first tab's saves are as it left them");

    // The first tab still keeps its saves.
    await page.bringToFront();
    const before = await page.evaluate(() => window.vexmoor.synced);
    await leave(page);
    await until(page, "the first tab's save", () => page.evaluate((n) => window.vexmoor.synced > n, before), 20_000);
    assert.ok((await storedAt(page)) > stamp);
    assert.equal(await saveErrors(page), 0);
    assert.deepEqual(errors, []);
    assert.deepEqual(second.errors, []);
});

// Storage that fails: the failed save is counted, said in the log and the notice, and play goes on.
const failing = [
    {
        what: "a full quota",
        prepare: async (page) => {
            // The browser's own quota for the page's origin, given back after the test.
            const cdp = await page.createCDPSession();
            const origin = new URL(address).origin;
            // From empty storage: the browser lets an origin already over its quota write on.
            await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
            await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
            return () => cdp.send("Storage.overrideQuotaForOrigin", { origin });
        },
        notice: "Progress could not be saved: the browser's storage is full",
        log: /^prefs: \/save\/preferences\.txt was not kept: QuotaExceededError/,
    },
    {
        what: "a write IndexedDB refuses",
        prepare: (page) =>
            page.evaluateOnNewDocument(() => {
                IDBObjectStore.prototype.put = function () {
                    throw new DOMException("the disk is gone", "UnknownError");
                };
            }),
        notice: "Progress could not be saved: the browser's storage refused it",
        log: /^prefs: \/save\/preferences\.txt was not kept: UnknownError: the disk is gone/,
    },
    {
        what: "no IndexedDB (storage turned off)",
        prepare: (page) => page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined })),
        notice: "Progress will not be saved: this browser keeps no storage",
        log: /^prefs: no save file: this browser keeps no storage/,
    },
];
for (const f of failing) {
    test(`${f.what}: the save counts as failed, the log and the notice say so, and play goes on`, async (t) => {
        const { page, errors, logged } = await open(t, "?scene=Main", f.prepare);
        await sceneIs(page, "Main");
        await leave(page);
        await until(page, "a save counted as failed", async () => (await saveErrors(page)) > 0, 20_000);
        assert.equal(await ask(page, "vx_notice"), f.notice);
        assert.ok(logged.some((l) => f.log.test(l)), logged.filter((l) => l.startsWith("prefs")).join(" / "));
        assert.equal(await page.evaluate(() => window.vexmoor.synced), 0);
        await tap(page, "btn_Play");
        await sceneIs(page, "Map_Level");
        assert.deepEqual(errors, []);
    });
}

// The page's headless runs against the native binary's (the data folder's name is each side's own).
const line = (text) => text.split("\n").find((l) => l.startsWith("{"))?.replace(/,"dataDir":"[^"]*"/, "");
for (const [scene, seed, frames] of [["Level1", 1, 3000], ["Level5", 2, 3000], ["Level10", 3, 2400], ["Level23", 1, 2400], ["Endless", 5, 2400]]) {
    test(`the page's line for ${scene} equals the native one`, async (t) => {
        const args = ["--headless", "--scene", scene, "--seed", String(seed), "--autoplay", "--frames", String(frames)];
        const want = spawnSync(native, args, { encoding: "utf8" });
        assert.equal(want.status, 0, want.stderr);
        const { page, errors } = await open(t, `?headless&scene=${scene}&seed=${seed}&autoplay&frames=${frames}`);
        await until(page, "the run's end", () => page.evaluate(() => window.vexmoor?.done), 120_000);
        assert.equal(await page.evaluate(() => window.vexmoor.exit), 0);
        assert.equal(line((await page.evaluate(() => window.vexmoor.lines)).join("\n")), line(want.stdout));
        assert.deepEqual(errors, []);
        });
}

test("a bad value in the address is refused in one line, on the page and in the console", async (t) => {
    const { page, errors } = await open(t, "?headless&scene=Level1&seed=-4");
    await until(page, "the refusal", () => page.evaluate(() => window.vexmoor?.done), 30_000);
    assert.notEqual(await page.evaluate(() => window.vexmoor.exit), 0);
    const shown = await page.evaluate(() => document.getElementById("status").textContent);
    assert.match(shown, /^vexmoor: --seed: .*"-4"/);
    assert.deepEqual(errors, [shown]);
});
