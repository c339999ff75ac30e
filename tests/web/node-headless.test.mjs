// The headless runner built for Node prints the native binary's JSON line, state hash included,
// for the same options; and refuses a bad option with the same line and exit status.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { native, root, webDir } from "./paths.mjs";

const nodeRunner = `${webDir}/vexmoor-headless.js`;

function run(command, args) {
    const r = spawnSync(command, args, { cwd: root, encoding: "utf8", timeout: 240_000 });
    return { status: r.status, out: r.stdout, err: r.stderr };
}
const runNative = (args) => run(native, args);
const runNode = (args) => run(process.execPath, ["--no-experimental-fetch", nodeRunner, ...args]);
// The data folder is named after the run and lies under each side's own temporary folder.
const line = (out) => out.split("\n").find((l) => l.startsWith("{"))?.replace(/,"dataDir":"[^"]*"/, "");

test("the runner for Node is built", () => {
    assert.ok(existsSync(nodeRunner), `${nodeRunner} missing: run scripts/web first`);
    assert.ok(existsSync(native), `${native} missing: build the dev preset first`);
});

const runs = [
    ["--scene", "Level2", "--seed", "7", "--autoplay", "--frames", "2400"],
    ["--scene", "Level15", "--seed", "3", "--autoplay", "--frames", "1800"],
    ["--scene", "Endless", "--seed", "11", "--autoplay", "--frames", "1800"],
    // No autoplay: the ship stands still and is hit; the defeat's panels run on.
    ["--scene", "Level3", "--seed", "2", "--frames", "1500", "--run-to-frames"],
    // Through the menus, advertisements and rewards included.
    ["--scene", "Main", "--seed", "5", "--autoplay", "--frames", "1500"],
];
for (const args of runs) {
    test(`same line as native: ${args.join(" ")}`, () => {
        const a = runNative(["--headless", ...args]);
        const b = runNode(["--headless", ...args]);
        assert.equal(a.status, 0, a.err);
        assert.equal(b.status, a.status, b.err);
        assert.match(line(a.out), /"stateHash":"[0-9a-f]{16}"/);
        assert.equal(line(b.out), line(a.out));
    });
}

test("a bad option is refused in one line with the native exit status", () => {
    for (const args of [["--seed", "-1"], ["--scene", "Level99"], ["--frames", "1e3"], ["--dt", "0"]]) {
        const a = runNative(["--headless", ...args]);
        const b = runNode(["--headless", ...args]);
        assert.notEqual(a.status, 0);
        assert.equal(b.status, a.status, `${args}: ${b.err}`);
        assert.equal(b.err.trim().split("\n").at(-1), a.err.trim().split("\n").at(-1));
    }
});
