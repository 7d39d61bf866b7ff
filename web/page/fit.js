// The window fitted to the viewport and shown, as soon as the page's script runs.
(function () {
  var WIDTH = LAYOUT.width, HEIGHT = LAYOUT.height, GRAPH_HEIGHT = LAYOUT.graph.height;
  var win = $("window"), graph = $("graph"), turn = $("turn");
  // The captions' face is loaded at once: a caption laid out while it is still loading, in a
  // list of faces that names others first (the credits' Song faces), stays in empty boxes on a
  // machine without a Chinese font.
  if (document.fonts) document.fonts.load('15px "' + LAYOUT.captionsFace + '"');

  page.scale = 1;
  // The whole window is seen: 1:1 where it fits, otherwise smaller to fit both ways; ?scale=N
  // asks for N times larger, as far as the viewport allows (the core's fit, web/pagefit.cpp).
  // The picture is kept at one pixel of the canvas per device pixel, and the window's origin on
  // a device pixel.
  var requested = Number(new URLSearchParams(location.search).get("scale"));
  var layout = function () {
    var dpr = window.devicePixelRatio || 1;
    var vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    turn.hidden = !(vh > vw && vw < WIDTH);
    var below = turn.hidden ? 0 : turn.offsetHeight + 8;
    // The vibration graph, while it is shown, under the window and within the fit.
    var height = HEIGHT + (page.graphShown() ? GRAPH_HEIGHT : 0);
    var scale = fit(requested, WIDTH, height, vw, vh - below);
    // The window's origin on a whole CSS pixel that is a whole device pixel too (every 4th at
    // a ratio of 1.25): a fraction of a CSS pixel is not exact in the browser's layout.
    var step = 1;
    while (step < 16 && Math.abs(step * dpr - Math.round(step * dpr)) > 1e-6) ++step;
    var snap = function (v) { return Math.max(0, Math.floor(v / step) * step); };
    var left = snap((vw - WIDTH * scale) / 2), top = snap((vh - below - height * scale) / 2);
    [[win, top], [graph, top + HEIGHT * scale]].forEach(function (part) {
      part[0].style.left = left + "px";
      part[0].style.top = part[1] + "px";
      part[0].style.transform = scale === 1 ? "" : "scale(" + scale + ")";
    });
    turn.style.top = (top + height * scale + 4) + "px";
    page.scale = scale;
    page.fitSurface(scale * dpr);
    page.fitGraph(scale * dpr);
  };
  // Shown or hidden, the graph changes what has to fit.
  page.fitPage = function () { if (fit) layout(); };
  // The window's fit is the core's, a module of its own (web/pagefit.cpp) that compiles at once
  // as the page loads: the window is fitted and shown before the program's module is even parsed,
  // and a click made before that module is ready waits in the queue for it.
  var fit = null;
  var show = function () {
    $("stage").style.visibility = "visible";
    // Hidden as the page loaded, the control marked autofocus takes the focus only now.
    if (document.activeElement === document.body) win.querySelector("[autofocus]").focus();
    layout();
    window.addEventListener("resize", layout);
    // A browser zoom changes the device pixel ratio, not always the viewport.
    var watchRatio = function () {
      matchMedia("(resolution: " + window.devicePixelRatio + "dppx)")
        .addEventListener("change", function () { layout(); watchRatio(); }, { once: true });
    };
    watchRatio();
  };
  if (typeof WebAssembly === "object") {
    var fitModule = new WebAssembly.Module(Uint8Array.from(atob("@PAGEFIT_WASM_BASE64@"),
                                                           function (c) { return c.charCodeAt(0); }));
    fit = new WebAssembly.Instance(fitModule).exports.wave_pageScale;
    show();
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    $("nowasm").hidden = false;
})();
