// The page around the game: the Emscripten module's settings, the loading line, the service
// worker (sw.js, registered once the game shows), and what the browser tests read (`?trace`
// keeps the trace lines in Module.inkpassTrace).
"use strict";
var Module = (function () {
    const status = document.getElementById("status");
    const canvas = document.getElementById("canvas");
    const query = new URLSearchParams(window.location.search);
    const module = {
        canvas: canvas,
        arguments: [],
        // The game's log goes to the console by its own severity (log_console_web.cpp); what
        // else the runtime prints is plain output or a warning.
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            // Emscripten reports download progress as "Downloading data... (x/y)".
            status.textContent = text ? text.replace(/\.\.\. \((\d+)\/(\d+)\)/,
                (_, done, all) => " " + Math.round(100 * done / all) + " %") : "";
        },
        // Called once the first frame is drawn.
        inkpassStarted: () => {
            status.textContent = "";
            window.inkpassStartedAt = performance.now();
            registerWorker();
        },
        inkpassStopped: () => {
            status.textContent = "Inkpass has quit. Reload the page to play again.";
        },
        onAbort: (what) => {
            status.textContent = "Inkpass stopped: " + what;
        },
    };
    // After the first frame, so its install (which fetches the game once more, mostly from the
    // browser's HTTP cache) never competes with the start.
    function registerWorker() {
        if (!("serviceWorker" in navigator) || query.has("noworker")) {
            return;
        }
        navigator.serviceWorker.register("sw.js").then((registration) => {
            window.inkpassWorker = registration;
        }, (error) => {
            console.warn("inkpass: no offline copy (" + error + ")");
        });
    }
    if (query.has("trace")) {
        module.inkpassTrace = [];
    }
    canvas.addEventListener("webglcontextlost", (event) => {
        status.textContent = "The graphics context was lost; reload the page.";
        event.preventDefault();
    });
    return module;
})();
