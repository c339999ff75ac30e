// Runs inside the game's script before main: the page's side of platform/web (Module.vx), the saves
// in IndexedDB, and the page's own hooks for its tests and figures (window.vexmoor).
(function () {
    const vx = (Module.vx = Module.vx || {});
    vx.back = 0;
    vx.hidden = 0;
    vx.saves = 0; // 1: /save is kept in IndexedDB; 2: read from it, never written; 0: in memory
    vx.savesWhy = ""; // why the saves are not kept, and the player's notice
    vx.savesNotice = "";
    const status = (window.vexmoor = window.vexmoor || {});
    status.synced = 0;
    status.syncing = 0;

    // A save counts once IndexedDB has it. vx.sync() asks for a sync of everything written so far and
    // returns its number; vx.results gets { upTo, why, cause } as each ends, covering every number up
    // to upTo. One sync at a time: those asked for meanwhile share the next.
    vx.results = [];
    let asked = 0, started = 0, running = null;
    const causeOf = function (err) {
        const name = err && err.name || "";
        if (name === "QuotaExceededError") return "the browser's storage is full";
        if (name === "TimeoutError") return "the browser's storage did not answer";
        return "the browser's storage refused it";
    };
    const whyOf = function (err) {
        if (!err) return "unknown error";
        if (typeof err === "string") return err;
        return [err.name, err.message].filter(Boolean).join(": ") || String(err);
    };
    const finish = function (run, err) {
        if (running !== run) return; // answered already (the watchdog, or a late callback)
        running = null;
        clearTimeout(run.watchdog);
        status.syncing = 0;
        if (err) {
            vx.results.push({ upTo: run.upTo, why: whyOf(err), cause: causeOf(err) });
        } else {
            vx.results.push({ upTo: run.upTo, why: "", cause: "" });
            status.synced++;
        }
        if (asked > started) begin();
    };
    const begin = function () {
        const run = { upTo: asked };
        started = asked;
        running = run;
        status.syncing = 1;
        // IndexedDB may never answer (a transaction aborted where the file system does not listen):
        // after this long the sync is counted as failed, and the next one may start.
        run.watchdog = setTimeout(function () {
            const e = new Error("no answer from IndexedDB in 30 s");
            e.name = "TimeoutError";
            finish(run, e);
        }, 30000);
        try {
            FS.syncfs(false, function (err) { finish(run, err); });
        } catch (e) {
            finish(run, e);
        }
    };
    vx.sync = function () {
        if (vx.saves !== 1) return 0;
        ++asked;
        if (!running) begin();
        return asked;
    };
    // The file system's own IndexedDB code reports a failed request as no error at all, and does not
    // hear a transaction that aborts (a full quota aborts it at commit): both would leave a lost save
    // counted as kept, or never answered.
    const mend = function () {
        const request = function (make) {
            return function (store, path, entry, callback) {
                if (typeof entry === "function") {
                    callback = entry;
                    entry = undefined;
                }
                let req;
                try {
                    req = make(store, path, entry);
                } catch (e) {
                    callback(e);
                    return;
                }
                req.onsuccess = function (event) { callback(null, event.target.result); };
                req.onerror = function (event) {
                    callback(req.error || new Error("IndexedDB refused " + path));
                    event.preventDefault();
                };
            };
        };
        IDBFS.storeRemoteEntry = request(function (store, path, entry) { return store.put(entry, path); });
        IDBFS.removeRemoteEntry = request(function (store, path) { return store.delete(path); });
        IDBFS.loadRemoteEntry = request(function (store, path) { return store.get(path); });
        const getDB = IDBFS.getDB;
        IDBFS.getDB = function (name, callback) {
            getDB(name, function (err, db) {
                if (db && !db.vxWatched) {
                    db.vxWatched = true;
                    const open = db.transaction.bind(db);
                    db.transaction = function (stores, mode) {
                        const t = open(stores, mode);
                        const run = running;
                        if (mode === "readwrite" && run)
                            t.addEventListener("abort", function () {
                                // This sync's own callback never comes: it no longer counts as under way.
                                if (running === run && FS.syncFSRequests > 0) FS.syncFSRequests--;
                                finish(run, t.error || new Error("the write was aborted"));
                            });
                        return t;
                    };
                }
                callback(err, db);
            });
        };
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
        const done = function (why, notice) {
            vx.savesWhy = why || "";
            vx.savesNotice = notice || "";
            status.saves = vx.saves;
            removeRunDependency("saves");
        };
        // `keep` false: the saves are read, and this page never writes them back.
        const mount = function (keep, why, notice) {
            try {
                mend();
                FS.mkdir("/save");
                FS.mount(IDBFS, {}, "/save");
            } catch (e) {
                done("no storage in this browser (" + whyOf(e) + ")", "Progress will not be saved in this browser");
                return;
            }
            FS.syncfs(true, function (err) {
                if (err) {
                    done("the browser's storage cannot be read (" + whyOf(err) + ")",
                         "Progress will not be saved: the browser's storage cannot be read");
                    return;
                }
                vx.saves = keep ? 1 : 2;
                done(why, notice);
            });
        };
        if (typeof indexedDB === "undefined" || !indexedDB) {
            done("this browser keeps no storage (private browsing, or storage turned off)",
                 "Progress will not be saved: this browser keeps no storage");
            return;
        }
        // Two tabs would undo each other's progress: the first keeps the saves, as a second desktop
        // game leaves the file to the first; the second plays from what they hold, in memory.
        if (navigator.locks && navigator.locks.request) {
            navigator.locks.request("vexmoor-saves", { ifAvailable: true }, function (lock) {
                if (!lock) {
                    status.secondTab = true;
                    mount(false, "the game is open in another tab, which keeps the saves",
                          "Progress will not be saved: the game is open in another tab");
                    return;
                }
                mount(true);
                return new Promise(function () {}); // held for as long as the page is open
            }).catch(function () { mount(true); });
        } else {
            mount(true);
        }
    });
})();
