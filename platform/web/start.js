// The page's start, before the game's script: the offline worker (sw.js) and the browser's promise
// to keep the saves. A start that finds a new build waiting hands over to it and starts again, so a
// start runs one build's files only and an update never lands in the middle of a game.
(function () {
    "use strict";
    const vx = (Module.vx = Module.vx || {});
    const status = (window.vexmoor = window.vexmoor || {});
    vx.updateReady = 0;  // 1: a new build is stored and starts next time (the game says so)
    vx.kept = "asking";  // "kept": the browser keeps the saves; "may-clear": it may clear them to free space

    // Progress is in IndexedDB, which a browser may clear when the device is short of space unless
    // the page was promised otherwise. The game logs the answer and the settings show it.
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persisted()
            .then((already) => already || navigator.storage.persist())
            .then((kept) => { vx.kept = kept ? "kept" : "may-clear"; }, () => { vx.kept = "may-clear"; });
    } else {
        vx.kept = "may-clear";
    }

    let loaded = false;  // the game's files are all in: a new build taking over now changes nothing
    const init = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
        loaded = true;
        if (sw) register();
        if (init) return init.apply(this, arguments);
    };
    const game = () => {
        // What makes the page an app, read by the browser: linked now that this build runs.
        for (const [rel, href] of [["manifest", "manifest.webmanifest"], ["icon", "icons/vexmoor-192.png"],
                                   ["apple-touch-icon", "icons/vexmoor-180.png"]]) {
            const link = document.querySelector(`link[rel="${rel}"]`) || document.head.appendChild(document.createElement("link"));
            link.rel = rel;
            link.href = href;
        }
        const script = document.createElement("script");
        script.src = "vexmoor.js";
        document.body.appendChild(script);
    };

    // Browsers give a worker only to a secure page (https, or this machine's own address).
    const sw = "serviceWorker" in navigator ? navigator.serviceWorker : null;
    status.worker = sw ? "asked" : "none";
    if (!sw) {
        game();
        return;
    }
    // Another build took over (this page asked, or another tab did): while the game's files are still
    // coming they would be the other build's, so the start begins again.
    let restarting = false;
    sw.addEventListener("controllerchange", () => {
        if (loaded || restarting) return;
        restarting = true;
        location.reload();
    });
    const ready = () => {
        vx.updateReady = 1;
        status.updateReady = true;
    };
    const register = () => {
        sw.register("sw.js").then((reg) => {
            status.worker = "registered";
            const watch = (worker) => {
                if (!worker) return;
                worker.addEventListener("statechange", () => {
                    // An update, not the first install (that one just serves the next start).
                    if (worker.state === "installed" && sw.controller) ready();
                });
            };
            watch(reg.installing);
            reg.addEventListener("updatefound", () => watch(reg.installing));
            if (reg.waiting && sw.controller) ready();
            // A game left open for long looks again when it comes back to the front.
            document.addEventListener("visibilitychange", () => {
                if (!document.hidden) reg.update().catch(() => {});
            });
        }, (e) => {
            status.worker = "refused";
            console.warn("vexmoor: no offline play: " + e);
        });
    };
    sw.getRegistration().then((reg) => {
        if (reg && reg.waiting && sw.controller) {
            status.worker = "taking over";
            const shown = document.getElementById("status");
            if (shown) shown.textContent = "Updating…";
            reg.waiting.postMessage("take-over");  // the reload follows its controllerchange
            // Should it never come, the build in use starts (a late take-over still restarts).
            setTimeout(() => { if (!restarting) game(); }, 3000);
            return;
        }
        game();
    }, game);
})();
