// The installable page in headless Chromium, in a phone's viewport: its manifest and icons, the
// browser's promise on the saves, play with the network off after one visit, and a second build
// served at the same address, taken up whole at the next start with the saves kept. The builds are
// copies of build/web served from a folder of their own, switched by a link: the second build is the
// first with index.html changed and its worker written again by platform/web/Worker.cmake.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, symlinkSync, utimesSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { root, webDir } from "./paths.mjs";
import { startServer } from "./serve.mjs";

const chromium = process.env.VEXMOOR_CHROMIUM ?? "/usr/bin/chromium";
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
let scratch, server, address;
const builds = {};

// A build's identity and files as its worker names them.
function identity(dir) {
    const worker = readFileSync(path.join(dir, "sw.js"), "utf8");
    return { id: worker.match(/const BUILD = "([0-9a-f]+)"/)[1], files: Object.keys(JSON.parse(worker.match(/const FILES = (\{[^}]*\})/)[1])) };
}
// Serves `name`'s folder from now on (the link is replaced in one step).
function serve(name) {
    const next = path.join(scratch, "next");
    symlinkSync(path.join(scratch, name), next);
    renameSync(next, path.join(scratch, "served"));
}

before(async () => {
    scratch = mkdtempSync(path.join(os.tmpdir(), "vexmoor-pwa-"));
    const page = (f) => !path.basename(f).startsWith("vexmoor-headless");
    cpSync(webDir, path.join(scratch, "a"), { recursive: true, filter: page });
    cpSync(path.join(scratch, "a"), path.join(scratch, "b"), { recursive: true });
    appendFileSync(path.join(scratch, "b", "index.html"), "<!-- the second build -->\n");
    const rewrite = spawnSync("cmake", [`-DWEB=${path.join(scratch, "b")}`, `-DSOURCE=${path.join(root, "platform/web")}`,
                                        "-P", path.join(root, "platform/web/Worker.cmake")], { encoding: "utf8" });
    assert.equal(rewrite.status, 0, rewrite.stderr);
    // A server halfway through copying the second build: its worker, the first build's index.html.
    cpSync(path.join(scratch, "a"), path.join(scratch, "torn"), { recursive: true });
    cpSync(path.join(scratch, "b", "sw.js"), path.join(scratch, "torn", "sw.js"));
    // Each build newer than the one before, as a server's revalidation sees them (to the second).
    const age = (dir, seconds) => {
        const when = new Date(Date.now() - seconds * 1000);
        for (const f of readdirSync(dir, { recursive: true })) utimesSync(path.join(dir, f), when, when);
    };
    age(path.join(scratch, "a"), 120);
    age(path.join(scratch, "torn"), 60);
    builds.a = identity(path.join(scratch, "a"));
    builds.b = identity(path.join(scratch, "b"));
    assert.notEqual(builds.a.id, builds.b.id);
    serve("a");

    ({ server, address } = await startServer(path.join(scratch, "served")));
});

after(() => {
    server?.kill();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A phone's tab in a browser of its own (its own profile: worker, caches and saves; a private
// context would never be installable). Every response the tab gets is kept with the build that
// served it, one list per start (a start begins with the page's own address).
async function tab(t, grant = []) {
    const profile = mkdtempSync(path.join(os.tmpdir(), "vexmoor-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--no-first-run"],
    });
    t.after(async () => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    });
    if (grant.length) await browser.defaultBrowserContext().overridePermissions(address, grant);
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
    const errors = [], starts = [];
    page.on("console", (m) => m.type() === "error" && errors.push(`${m.text()} (${m.location()?.url ?? ""})`));
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("response", (r) => {
        if (r.request().frame() !== page.mainFrame() || r.url().startsWith("data:")) return;
        if (r.request().isNavigationRequest()) starts.push([]);
        starts.at(-1)?.push({ file: new URL(r.url()).pathname.slice(1), build: r.headers()["x-vexmoor-build"] ?? "network", worker: r.fromServiceWorker() });
    });
    return { page, errors, starts };
}
const ask = (page, fn, ...args) => page.evaluate((f, a) => Module.ccall(f, "string", a.map(() => "string"), a), fn, args);
async function until(what, check, ms = 60_000) {
    const end = Date.now() + ms;
    for (;;) {
        // A start that begins again (a new build taking over) takes the page from under a question.
        const value = await Promise.resolve().then(check).catch((e) => (/context was destroyed|navigat/i.test(e.message) ? false : Promise.reject(e)));
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}
const sceneIs = (page, name) =>
    until(`scene ${name}`, () => page.evaluate((n) => window.vexmoor?.done && Module.ccall("vx_scene", "string") === n, name));
const gold = async (page) => {
    await sceneIs(page, "Main");
    return ask(page, "vx_label", "GoldText");
};
const logged = (page) => page.evaluate(() => window.vexmoor.errLines ?? []);
// The page's worker once it is active, and the builds in the origin's caches.
const worker = (page) =>
    page.evaluate(async () => {
        const reg = await navigator.serviceWorker.ready;
        return { state: reg.active.state, waiting: !!reg.waiting };
    });
const caches = (page) =>
    page.evaluate(async () => {
        const out = {};
        for (const name of await self.caches.keys()) out[name] = (await (await self.caches.open(name)).keys()).length;
        return out;
    });
// A tap on the centre of an active button once its popup has come to rest.
async function tap(page, name) {
    const at = async () => (await until(`an active ${name}`, () => ask(page, "vx_where", name))).split(" ").map(Number);
    await at();
    await new Promise((r) => setTimeout(r, 1200));
    const [x, y] = await at();
    await page.touchscreen.tap(x, y);
}
// The settings popup's line on the saves.
async function storageLine(page) {
    await sceneIs(page, "Main");
    await tap(page, "btn_Setting");
    return until("the storage line", async () => {
        const text = await ask(page, "vx_label", "StorageNote");
        return text && !text.startsWith("CHECKING") && text;
    }, 10_000);
}
// Every start served by one build from the worker, and which.
function oneBuildEach(starts) {
    return starts.map((files, i) => {
        const seen = new Set(files.map((f) => f.build));
        assert.equal(seen.size, 1, `start ${i + 1} mixed builds: ${JSON.stringify(files)}`);
        return [...seen][0];
    });
}

test("the manifest is valid, its icons load, the page can be installed, and the saves' keeping is told", async (t) => {
    const { page, errors } = await tab(t);
    await page.goto(address + "?scene=Main");
    await worker(page);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.equal(m.name, "Vexmoor");
    assert.equal(m.short_name, "Vexmoor");
    assert.equal(m.display, "standalone");
    assert.equal(m.orientation, "portrait");
    assert.equal(new URL(m.start_url, manifest.url).href, address);
    for (const colour of [m.theme_color, m.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
    // Installable as Chromium sees it: manifest, icons, worker and a secure page.
    const installable = async () => (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
    await until("an installable page", async () => (await installable()).length === 0, 10_000).catch(() => {});
    assert.deepEqual(await installable(), []);
    // Each icon at its size: the plain ones a rounded tile (clear corners), the maskable ones full to
    // their edges (the phone cuts them), and the home-screen icon of other phones.
    const icons = [...m.icons.map((i) => ({ src: i.src, size: Number(i.sizes.split("x")[0]), purpose: i.purpose })),
                   { src: "icons/vexmoor-180.png", size: 180, purpose: "any" }];
    assert.ok(icons.some((i) => i.purpose === "maskable") && icons.some((i) => i.size === 512) && icons.some((i) => i.size === 192));
    for (const icon of icons) {
        const got = await page.evaluate(async (src) => {
            const img = new Image();
            img.src = src;
            await img.decode();
            const g = document.createElement("canvas").getContext("2d");
            g.canvas.width = img.naturalWidth;
            g.canvas.height = img.naturalHeight;
            g.drawImage(img, 0, 0);
            const alpha = (x, y) => g.getImageData(x, y, 1, 1).data[3];
            const w = img.naturalWidth;
            return { width: w, height: img.naturalHeight, corner: alpha(1, 1), middle: alpha(w / 2, w / 2) };
        }, new URL(icon.src, manifest.url).href);
        assert.deepEqual([got.width, got.height], [icon.size, icon.size], icon.src);
        assert.equal(got.middle, 255, `${icon.src} is drawn`);
        assert.equal(got.corner, icon.purpose === "maskable" ? 255 : 0, `${icon.src}'s corner`);
    }
    // The browser's answer on keeping the storage, in the log and in the settings.
    const kept = await page.evaluate(() => navigator.storage.persisted());
    const line = await storageLine(page);
    assert.equal(line, kept ? "PROGRESS IS KEPT ON THIS DEVICE" : "THE BROWSER MAY CLEAR PROGRESS");
    assert.ok((await logged(page)).some((l) => l.startsWith(kept ? "prefs: the browser keeps" : "prefs: the browser did not promise")));
    assert.deepEqual(errors, []);
});

// One tab goes through both: the victory won offline is the progress the update must keep.
test("offline after one visit, then a second build taken up whole at the next start with the saves kept", async (t) => {
    const { page, errors, starts } = await tab(t, ["persistent-storage"]);
    await page.goto(address + "?scene=Main");
    await sceneIs(page, "Main");
    await worker(page);
    assert.deepEqual(await caches(page), { [`vexmoor-${builds.a.id}`]: builds.a.files.length });

    // Network off: the page starts, and a battle is played to its victory and saved.
    await page.setOfflineMode(true);
    await page.goto(address + "?scene=Level1&autoplay&seed=3");
    await assert.rejects(page.evaluate(() => fetch("not-part-of-the-game.txt")), "the network is off");
    await sceneIs(page, "Level1");
    await until("the victory", () => ask(page, "vx_where", "panel_Victory"), 120_000);
    const synced = await page.evaluate(() => window.vexmoor.synced);
    await until("the saves in IndexedDB", () => page.evaluate((n) => window.vexmoor.synced > n, synced), 20_000);
    await page.setOfflineMode(false);

    // A server halfway through the next build: its worker fails to install, the first build stays whole.
    serve("torn");
    await page.goto(address + "?scene=Main");
    const won = await gold(page);
    assert.match(won, /^GOLD: [1-9][0-9]*$/);
    const tried = await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update().catch(() => {});
        const w = reg.installing;
        if (w) await new Promise((r) => { const done = () => ["installed", "redundant"].includes(w.state) && r(); w.addEventListener("statechange", done); done(); });
        return { installing: w?.state ?? "none", waiting: !!reg.waiting };
    });
    assert.ok(["redundant", "none"].includes(tried.installing) && !tried.waiting, JSON.stringify(tried));
    assert.deepEqual(await caches(page), { [`vexmoor-${builds.a.id}`]: builds.a.files.length });
    assert.ok(!(await page.evaluate(() => window.vexmoor.updateReady)));

    // The whole second build: stored while the first plays on, and the page says so.
    serve("b");
    await page.goto(address + "?scene=Main");
    await until("the update notice", () => page.evaluate(() => window.vexmoor.updateReady), 30_000);
    await until("the game's word on it", async () => (await logged(page)).some((l) => l.startsWith("web: a new version of the game is stored")), 5_000);
    assert.equal(await gold(page), won);

    // The next start hands over and starts again on the second build, with the progress kept.
    await page.goto(address + "?scene=Main");
    await until("the second build", () => starts.at(-1).some((f) => f.build === builds.b.id), 30_000).catch(async (e) => {
        const said = await page.evaluate(() => window.vexmoor?.worker).catch(String);
        throw new Error(`${e.message}: ${JSON.stringify(starts.slice(4))} ${JSON.stringify(said)}`);
    });
    assert.equal(await gold(page), won);
    assert.equal(await storageLine(page), "PROGRESS IS KEPT ON THIS DEVICE");
    assert.deepEqual(await caches(page), { [`vexmoor-${builds.b.id}`]: builds.b.files.length });

    // And it too plays offline.
    await page.setOfflineMode(true);
    await page.goto(address + "?scene=Main");
    assert.equal(await gold(page), won);
    await page.setOfflineMode(false);

    const served = oneBuildEach(starts);
    const a = builds.a.id, b = builds.b.id;
    // first visit (network), offline, torn server, second build found, hand-over, second build, offline
    assert.deepEqual(served, ["network", a, a, a, a, b, b]);
    for (const files of starts.slice(1)) assert.ok(files.every((f) => f.worker), JSON.stringify(files));
    assert.ok(starts[1].some((f) => f.file === "vexmoor.wasm") && starts[5].some((f) => f.file === "vexmoor.data"));
    assert.deepEqual(errors.filter((e) => !e.includes("not-part-of-the-game")), []);
});
