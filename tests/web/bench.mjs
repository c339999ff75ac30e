// The web build's figures (scripts/bench-web): the WebAssembly headless run against the native one
// on the same options (a short run, and battles for a few seconds), the page's load to its first frame cold and with cached files, what a first
// visit downloads (gzip-compressed, as a server would send it), and frame times in the page: a heavy
// battle of the game, and the heaviest battle with 4,000 more bullets (SwiftShader draws on the
// processor: a pessimistic floor for a phone's GPU).
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { native, root, webDir } from "./paths.mjs";
import { startServer } from "./serve.mjs";

const benchDir = path.join(root, "build/web-bench");

const rows = [];
const row = (what, value, baseline, note) => rows.push({ what, value, baseline, note });
const ms = (a, b) => Number(b - a) / 1e6;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Simulation: the same autoplay run, three times each, the median.
const args = ["--headless", "--scene", "Level23", "--seed", "1", "--autoplay", "--frames", "30000", "--run-to-frames"];
const start = ["--headless", "--scene", "Level23", "--frames", "1"];
const time = (cmd, a) => {
    const t = process.hrtime.bigint();
    const r = spawnSync(cmd, a, { encoding: "utf8" });
    if (r.status !== 0) throw new Error(`${cmd} failed: ${r.stderr}`);
    return ms(t, process.hrtime.bigint());
};
const runner = [process.execPath, "--no-experimental-fetch", path.join(webDir, "vexmoor-headless.js")];
const five = (cmd, a) => median([0, 1, 2, 3, 4].map(() => time(cmd, a)));
const nat = five(native, args), natStart = five(native, start);
const wasm = five(runner[0], [...runner.slice(1), ...args]), wasmStart = five(runner[0], [...runner.slice(1), ...start]);
const simRatio = (wasm - wasmStart) / Math.max(nat - natStart, 1e-3);
row("wasm headless run (Node), Level23 30000 frames", `${wasm.toFixed(0)} ms`, `native (dev build) ${nat.toFixed(0)} ms`,
    `${(wasm / nat).toFixed(2)}x whole runs; ${simRatio.toFixed(2)}x without the start-up (one frame's run: ${wasmStart.toFixed(0)} / ${natStart.toFixed(0)} ms); target 1.5x`);

// The steady state: battles of Level23 again and again for 3 s of real time on each side, the frames
// each got through. The run above is short enough that much of it goes by before V8 has optimised
// the hot functions (it starts them on its baseline compiler and tiers them up as they get hot); a
// player's minutes of play are this figure's.
const steady = ["--headless", "--scene", "Level23", "--seed", "1", "--autoplay", "--again", "--seconds", "3"];
const framesOf = (cmd, a) => {
    const r = spawnSync(cmd, a, { encoding: "utf8" });
    if (r.status !== 0) throw new Error(`${cmd} failed: ${r.stderr}`);
    return Number(r.stdout.split("\n").find((l) => l.startsWith("{")).match(/"frames":(\d+)/)[1]);
};
const natFrames = [], wasmFrames = [];
for (let i = 0; i < 3; ++i) {
    natFrames.push(framesOf(native, steady));
    wasmFrames.push(framesOf(runner[0], [...runner.slice(1), ...steady]));
}
row("wasm battles for 3 s (Node), Level23 again and again", `${median(wasmFrames)} frames`, `native (dev build) ${median(natFrames)} frames`,
    `${(median(natFrames) / median(wasmFrames)).toFixed(2)}x the native time a frame, steady state; median of 3 by turns; target 1.5x`);

// First visit: every file of the page, gzip level 6 as a server would.
let raw = 0, packed = 0;
// (the icons included: the offline worker stores them on the first visit)
for (const f of readdirSync(webDir, { recursive: true })) {
    if (f.startsWith("vexmoor-headless")) continue;  // the Node runner is not part of the page
    if (!statSync(path.join(webDir, f)).isFile()) continue;
    const bytes = readFileSync(path.join(webDir, f));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 6 }).length;
}
row("first visit download", `${(packed / 1048576).toFixed(2)} MB gzip`, `${(raw / 1048576).toFixed(2)} MB raw`, "target 3 MB");

// The page: load to first frame, cold (a new profile) and cached (the same profile, reloaded).
const { server, address } = await startServer(webDir);
const profile = mkdtempSync(path.join(os.tmpdir(), "vexmoor-bench-"));
const browser = await puppeteer.launch({ executablePath: process.env.VEXMOOR_CHROMIUM ?? "/usr/bin/chromium", headless: true, userDataDir: profile,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    const first = async () => {
        await page.waitForFunction(() => window.vexmoor && window.vexmoor.firstFrameMs > 0, { timeout: 60000 });
        return page.evaluate(() => window.vexmoor.firstFrameMs);
    };
    await page.goto(address);
    const cold = await first();
    const cached = [];
    for (let i = 0; i < 3; ++i) {
        await page.reload();
        cached.push(await first());
    }
    row("page load to first frame, cold", `${cold.toFixed(0)} ms`, "-", "target 2 s; navigation start to the first drawn frame");
    row("page load to first frame, cached", `${median(cached).toFixed(0)} ms`, "-", "target 1 s; median of 3 reloads");

    // A heavy battle in the page: the last boss level with the autoplay, frame times over 5 s.
    await page.goto(address + "?scene=Level23&autoplay");
    await page.waitForFunction(() => window.vexmoor && window.vexmoor.firstFrameMs > 0, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 20000));  // into the battle, its turns under way
    const frames = await page.evaluate(() => new Promise((resolve) => {
        const times = [];
        let last = performance.now();
        const tick = (now) => {
            times.push(now - last);
            last = now;
            if (times.length < 300) requestAnimationFrame(tick);
            else resolve(times);
        };
        requestAnimationFrame(tick);
    }));
    const draw = await page.evaluate(() => Module.ccall("vx_draw_ms", "number"));
    row("Level23 battle in the page: frame interval", `${median(frames).toFixed(1)} ms`, "16.7 ms (60 Hz)",
        `median of 300 frames; drawing alone ${draw.toFixed(1)} ms (SwiftShader, 2.6 Mpx)`);

    // The heaviest battle with 4,000 more bullets (as the native drawing benchmark has it), drawn by
    // the page's WebGL backend on a canvas of the page's size: bench/web, served on its own.
    const { server: benchServer, address: benchAddress } = await startServer(benchDir);
    try {
        await page.goto(benchAddress + "heavy.html");
        await page.waitForFunction(() => window.heavy, { timeout: 300000, polling: 500 });
        const h = await page.evaluate(() => window.heavy);
        if (h.error) throw new Error(`the heaviest battle page: ${h.error}`);
        row("heaviest battle + 4000 bullets in the page: frame interval", `${h.intervalMs.toFixed(1)} ms`, "16.7 ms (60 Hz)",
            `median of ${h.frames} frames, ${h.bullets} bullets, ${h.width}x${h.height} canvas; the page's own work ${h.workMs.toFixed(1)} ms a frame ` +
            `(simulation ${h.simulationMs.toFixed(1)}, draw list ${h.drawListMs.toFixed(1)}), the rest SwiftShader rasterising on the processor; ` +
            `${(h.coveredPixels / 1e6).toFixed(1)} Mpx covered a frame (${(h.coveredPixels / (h.width * h.height)).toFixed(1)}x the canvas)`);
    } finally {
        benchServer.kill();
    }
} finally {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
}

console.log("| web | figure | baseline | note |\n|---|---|---|---|");
for (const r of rows) console.log(`| ${r.what} | ${r.value} | ${r.baseline} | ${r.note} |`);
