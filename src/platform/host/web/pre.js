// Runs inside the Emscripten module before main: the data folder (analytics files, device
// ids) lives in IndexedDB through IDBFS. Preferences do not: they go to localStorage, whose
// writes are synchronous (platform/prefs/local_storage_web.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    const dir = "/data";
    FS.mkdir(dir);
    try {
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("inkpass: no IndexedDB (" + e + "); the data folder lasts until the page closes");
        return;
    }
    // IndexedDB is asynchronous: a write into the folder schedules a save once the current
    // frame is done, one save at a time. Nothing is saved before the folder was read, or an
    // early save would replace what was kept with the empty folder.
    let loaded = false;
    let syncing = false;
    let scheduled = false;
    function save() {
        scheduled = false;
        if (syncing) {
            scheduled = true; // again once this one is done
            return;
        }
        syncing = true;
        FS.syncfs(false, function (error) {
            syncing = false;
            if (error) {
                console.warn("inkpass: cannot save the data folder (" + error + ")");
            }
            if (scheduled) {
                save();
            }
        });
    }
    function changed(path) {
        if (loaded && !scheduled && String(path).startsWith(dir + "/")) {
            scheduled = true;
            setTimeout(save, 0);
        }
    }
    // Every change to a file goes through these FS calls (the syscalls look them up on FS).
    for (const call of ["write", "rename", "unlink", "mkdir", "truncate"]) {
        const original = FS[call];
        FS[call] = function (target) {
            const result = original.apply(this, arguments);
            changed(typeof target === "string" ? target : target && target.path);
            return result;
        };
    }
    addRunDependency("inkpass-data");
    FS.syncfs(true, function (error) {
        if (error) {
            console.warn("inkpass: cannot read the saved data folder (" + error + "); starting without it");
        }
        loaded = true;
        removeRunDependency("inkpass-data");
    });
});
