// Runs inside the game's script before main: the page's side of platform/web (Module.vx), the saves
// in IndexedDB, and the page's own hooks for its tests and figures (window.vexmoor).
(function () {
    const vx = (Module.vx = Module.vx || {});
    vx.back = 0;
    vx.hidden = 0;
    vx.saves = 0; // 1: /save is kept in IndexedDB; 0: saves live in memory (savesWhy says why)
    vx.savesWhy = "";
    vx.syncError = "";
    const status = (window.vexmoor = window.vexmoor || {});
    status.synced = 0;
    status.syncing = 0;

    // A save counts once IndexedDB has it; one sync at a time, another asked for meanwhile follows it.
    let again = false;
    vx.sync = function () {
        if (vx.saves !== 1) return;
        if (status.syncing) {
            again = true;
            return;
        }
        status.syncing = 1;
        FS.syncfs(false, function (err) {
            status.syncing = 0;
            if (err) vx.syncError = String(err && (err.message || err.name || err.errno) || err);
            else status.synced++;
            if (again) {
                again = false;
                vx.sync();
            }
        });
    };
    addEventListener("pagehide", function () { vx.sync(); });
    document.addEventListener("visibilitychange", function () {
        if (document.hidden) {
            vx.hidden++;
            vx.sync();
        } else if (vx.wantAwake) {
            vx.wakeLock(true); // a wake lock is dropped with the page's visibility
        }
    });

    // The screen stays on during a battle, where the browser offers it.
    vx.wantAwake = false;
    vx.wakeLock = function (on) {
        vx.wantAwake = on;
        if (!("wakeLock" in navigator)) return;
        if (on && !vx.lock && !document.hidden) {
            navigator.wakeLock.request("screen").then(function (l) { vx.lock = l; l.addEventListener("release", function () { vx.lock = null; }); }).catch(function () {});
        } else if (!on && vx.lock) {
            vx.lock.release().catch(function () {});
            vx.lock = null;
        }
    };

    // The phone's back gesture: a history entry of our own, taken back and pushed again each time.
    history.pushState({ vexmoor: 1 }, "");
    addEventListener("popstate", function () {
        vx.back++;
        history.pushState({ vexmoor: 1 }, "");
    });

    // The share: the capture as a file, read from the game's file system (null when it was not written).
    const picture = function (file) {
        try {
            const bytes = FS.readFile(file);
            return new File([bytes], file.split("/").pop() || "vexmoor.png", { type: "image/png" });
        } catch (e) {
            return null;
        }
    };
    // The browser's share sheet, where it takes the text and the picture; 0 when it cannot (the game
    // then copies the text and downloads the picture). A share that fails other than by the reader's
    // cancelling falls back the same way.
    vx.share = function (text, title, file) {
        if (!navigator.share || !navigator.canShare) return 0;
        const pic = picture(file);
        const data = pic ? { title: title, text: text, files: [pic] } : { title: title, text: text };
        if (!navigator.canShare(data)) return 0;
        navigator.share(data).catch(function (e) {
            if (e && e.name === "AbortError") return;
            if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(function () {});
            vx.download(file);
        });
        return 1;
    };
    // The picture as a download; 0 when there is none.
    vx.download = function (file) {
        const pic = picture(file);
        if (!pic) return 0;
        const url = URL.createObjectURL(pic);
        const a = document.createElement("a");
        a.href = url;
        a.download = pic.name;
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        status.downloads = (status.downloads || 0) + 1;
        return 1;
    };

    vx.firstFrame = function () {
        status.firstFrameMs = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    };

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        addRunDependency("saves");
        const done = function (why) {
            vx.savesWhy = why || "";
            status.saves = vx.saves;
            removeRunDependency("saves");
        };
        const mount = function () {
            try {
                FS.mkdir("/save");
                FS.mount(IDBFS, {}, "/save");
            } catch (e) {
                done("prefs: no storage in this browser (" + e + "); progress is kept in memory");
                return;
            }
            FS.syncfs(true, function (err) {
                if (err) {
                    done("prefs: the browser's storage cannot be read (" + (err.message || err) +
                         "); progress is kept in memory and not saved this visit");
                    return;
                }
                vx.saves = 1;
                done("");
            });
        };
        if (typeof indexedDB === "undefined") {
            done("prefs: this browser keeps no storage (private browsing?); progress is kept in memory");
            return;
        }
        // Two tabs would undo each other's progress: the first keeps the saves, as a second desktop
        // game leaves the file to the first.
        if (navigator.locks && navigator.locks.request) {
            navigator.locks.request("vexmoor-saves", { ifAvailable: true }, function (lock) {
                if (!lock) {
                    status.secondTab = true;
                    done("prefs: the game is open in another tab, which keeps the saves; progress here is kept in memory and not saved");
                    return;
                }
                mount();
                return new Promise(function () {}); // held for as long as the page is open
            }).catch(function () { mount(); });
        } else {
            mount();
        }
    });
})();
