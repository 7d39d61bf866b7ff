// The vibration graph's panel under the window: its axes and captions drawn once a fit, and the
// core's picture of the graph (web/pageprotocol.h) drawn over them, one polyline a curve.
(function () {
  var GRAPH = LAYOUT.graph, COLOURS = LAYOUT.colours, SHIFT = LAYOUT.colourShifts;
  var panel = $("graph"), axes = $("graphaxes"), curves = $("graphcurves");
  var ratio = 1;
  var cssColour = function (c) {
    return "rgb(" + [c >> SHIFT.red & 255, c >> SHIFT.green & 255, c >> SHIFT.blue & 255] + ")";
  };
  // Text centred in a rectangle [left, top, width, height] of the layout, or against its right.
  var drawText = function (c, text, rect, fontPixels, right) {
    c.font = fontPixels + "px " + getComputedStyle(panel).fontFamily;
    c.fillStyle = COLOURS.text;
    c.textBaseline = "middle";
    c.textAlign = right ? "right" : "center";
    c.fillText(text, right ? rect[0] + rect[2] : rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
  };

  // The picture last drawn, for the tests to read and to draw again after a fit.
  page.graph = { curves: [], hint: true, marks: [] };
  page.graphShown = function () { return !panel.hidden; };
  page.setGraphShown = function (shown) {
    panel.hidden = !shown;
    page.fitPage();
  };
  page.drawGraph = function (points, heads, curveCount, hint, marks, markCount, markTexts) {
    var f = HEAPF32, u = HEAPU32, P = GRAPH.point, C = GRAPH.curve, M = GRAPH.mark;
    var texts = markTexts.split("\n"), next = points >> 2;
    page.graph = { curves: [], hint: hint, marks: [] };
    for (var k = 0; k < curveCount; ++k) {
      var head = (heads >> 2) + C.words * k, line = [];
      for (var n = 0; n < u[head + C.pointCount]; ++n, next += P.words)
        line.push([f[next + P.x], f[next + P.y]]);
      page.graph.curves.push({ colour: u[head + C.colour], points: line });
    }
    for (var m = 0; m < markCount; ++m) {
      var at = (marks >> 2) + M.words * m;
      page.graph.marks.push({ y: f[at + M.y], text: texts[m],
        rect: [f[at + M.left], f[at + M.top], f[at + M.width], f[at + M.height]] });
    }
    paint();
  };
  // Everything drawn since the last picture goes: the curves' canvas is cleared whole.
  var paint = function () {
    var c = curves.getContext("2d"), picture = page.graph;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, curves.width, curves.height);
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (picture.hint) drawText(c, GRAPH.hint.text, GRAPH.hint.rect, GRAPH.hint.fontPixels);
    c.setTransform(1, 0, 0, 1, 0, 0);
    page.drawLines(c, picture.marks.map(function (m) {
      return [GRAPH.tick[0], Math.round(m.y), GRAPH.tick[1], Math.round(m.y)];
    }), ratio);
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    picture.marks.forEach(function (m) { drawText(c, m.text, m.rect, GRAPH.markFontPixels, true); });
    c.lineWidth = GRAPH.penWidth;
    c.lineCap = c.lineJoin = "round";
    picture.curves.forEach(function (curve) {
      var colour = cssColour(curve.colour), points = curve.points, last = points[points.length - 1];
      c.strokeStyle = c.fillStyle = colour;
      c.beginPath();
      points.forEach(function (p, i) { if (i) c.lineTo(p[0], p[1]); else c.moveTo(p[0], p[1]); });
      c.stroke();
      c.beginPath();
      c.arc(last[0], last[1], GRAPH.newestDiameter / 2, 0, 2 * Math.PI);
      c.fill();
    });
  };
  var drawAxes = function () {
    var a = axes.getContext("2d");
    a.setTransform(1, 0, 0, 1, 0, 0);
    a.clearRect(0, 0, axes.width, axes.height);
    page.drawLines(a, GRAPH.axes, ratio);
    a.setTransform(ratio, 0, 0, ratio, 0, 0);
    GRAPH.captions.forEach(function (caption) {
      drawText(a, caption.text, caption.rect, caption.fontPixels);
    });
  };
  // As the window's surface: one canvas pixel on each device pixel.
  page.fitGraph = function (devicePixels) {
    ratio = devicePixels;
    var w = Math.ceil(GRAPH.width * ratio - 1e-9), h = Math.ceil(GRAPH.height * ratio - 1e-9);
    [axes, curves].forEach(function (canvas) {
      canvas.width = w;
      canvas.height = h;
      canvas.style.width = w / ratio + "px";
      canvas.style.height = h / ratio + "px";
    });
    drawAxes();
    paint();
  };
  // Drawn again once the captions' face has loaded.
  if (document.fonts) document.fonts.ready.then(function () { drawAxes(); paint(); });

  // The window's picture, and the graph under it while it is shown, at the same resolution.
  page.withGraph = function (windowPicture) {
    if (!page.graphShown()) return windowPicture;
    var out = document.createElement("canvas"), scale = windowPicture.width / axes.width;
    out.width = windowPicture.width;
    out.height = windowPicture.height + Math.round(axes.height * scale);
    var c = out.getContext("2d");
    c.fillStyle = COLOURS.window;
    c.fillRect(0, 0, out.width, out.height);
    c.drawImage(windowPicture, 0, 0);
    [axes, curves].forEach(function (canvas) {
      c.drawImage(canvas, 0, windowPicture.height, out.width, out.height - windowPicture.height);
    });
    return out;
  };
})();
