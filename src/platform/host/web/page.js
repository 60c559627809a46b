// The page around the game: the Emscripten module's settings, the loading line, and what the
// browser tests read (`?trace` keeps the trace lines in Module.inkpassTrace).
"use strict";
var Module = (function () {
    const status = document.getElementById("status");
    const canvas = document.getElementById("canvas");
    const query = new URLSearchParams(window.location.search);
    const module = {
        canvas: canvas,
        arguments: [],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            // Emscripten reports download progress as "Downloading data... (x/y)".
            status.textContent = text ? text.replace(/\.\.\. \((\d+)\/(\d+)\)/,
                (_, done, all) => " " + Math.round(100 * done / all) + " %") : "";
        },
        inkpassStarted: () => {
            status.textContent = "";
            window.inkpassStartedAt = performance.now();
        },
        inkpassStopped: () => {
            status.textContent = "Inkpass has quit. Reload the page to play again.";
        },
        onAbort: (what) => {
            status.textContent = "Inkpass stopped: " + what;
        },
    };
    if (query.has("trace")) {
        module.inkpassTrace = [];
    }
    canvas.addEventListener("webglcontextlost", (event) => {
        status.textContent = "The graphics context was lost; reload the page.";
        event.preventDefault();
    });
    return module;
})();
