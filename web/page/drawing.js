// The drawing surface: the strokes and bands the core draws, the axes over them, and the copy of
// the window as a picture.
(function () {
  var WIDTH = LAYOUT.width, HEIGHT = LAYOUT.height, COLOURS = LAYOUT.colours;
  var STROKE = LAYOUT.stroke;
  // A colour value's red, green and blue, as the core packs them (core/stroke.h).
  var SHIFT = LAYOUT.colourShifts;
  var channels = function (colour) {
    return [colour >> SHIFT.red & 255, colour >> SHIFT.green & 255, colour >> SHIFT.blue & 255];
  };
  // Each colour's CSS text, made once.
  var cssTexts = new Map();
  var cssColour = function (colour) {
    var css = cssTexts.get(colour);
    if (css === undefined) {
      css = "rgb(" + channels(colour).join(",") + ")";
      cssTexts.set(colour, css);
    }
    return css;
  };

  var win = $("window"), shown = $("surface"), axes = $("axes");
  // The picture is drawn into the shown canvas's OffscreenCanvas where the browser has one: its
  // frames go to the screen without the page's own style, layout, paint and commit, which cost
  // a frame about as much again as its drawing.
  var offscreen2d = function () {
    try { return !!new OffscreenCanvas(1, 1).getContext("2d"); } catch (e) { return false; }
  };
  var surface = shown.transferControlToOffscreen && offscreen2d()
    ? shown.transferControlToOffscreen() : shown;
  var ctx = surface.getContext("2d", { alpha: false });
  // No picture yet: the first fit keeps none.
  surface.width = surface.height = 0;
  var ratio = 1; // device pixels per pixel of the window
  // What differs from the background: round everything drawn since the last clear, in pixels of
  // the window, a pixel more for the smoothing at the edges.
  var drawn = { empty: true, left: 0, top: 0, right: 0, bottom: 0 };
  var cover = function (left, top, right, bottom) {
    if (drawn.empty) {
      drawn.empty = false;
      drawn.left = left - 1;
      drawn.top = top - 1;
      drawn.right = right + 1;
      drawn.bottom = bottom + 1;
      return;
    }
    drawn.left = Math.min(drawn.left, left - 1);
    drawn.top = Math.min(drawn.top, top - 1);
    drawn.right = Math.max(drawn.right, right + 1);
    drawn.bottom = Math.max(drawn.bottom, bottom + 1);
  };
  var finishPath = function (kind) {
    if (kind === 1) ctx.fill();
    else if (kind === 2) ctx.stroke();
  };
  // A band's row of colours, and the canvas it is stretched from, kept from frame to frame.
  var bandRow = null, bandStrip = document.createElement("canvas");

  page.penWidth = 1;
  page.frames = 0;         // frames shown, for tests and for watching the pace
  page.deepestNesting = 0; // the most clicks of 开始/停止 in progress at a frame
  page.picture = surface;  // the surface's canvas as drawn, for tests to read back

  // Only what was drawn since the last clear differs from the background: only that is filled,
  // in whole device pixels, so no edge of the fill is blended into what lies beside it.
  page.clearSurface = function () {
    if (!drawn.empty) {
      var left = Math.max(0, Math.floor(drawn.left * ratio));
      var top = Math.max(0, Math.floor(drawn.top * ratio));
      var right = Math.min(surface.width, Math.ceil(drawn.right * ratio));
      var bottom = Math.min(surface.height, Math.ceil(drawn.bottom * ratio));
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = COLOURS.window;
      if (right > left && bottom > top) ctx.fillRect(left, top, right - left, bottom - top);
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    }
    drawn.empty = true;
  };
  // Strokes as the core lays them out in its memory (LAYOUT.stroke): x, y1, y2 as floats and a
  // packed colour. Runs of one colour and kind go into one path; dots are round caps of no
  // length, drawn as discs.
  page.drawStrokes = function (pointer, count) {
    var f = HEAPF32, u = HEAPU32, base = pointer >> 2, r = page.penWidth / 2;
    ctx.lineWidth = page.penWidth;
    ctx.lineCap = "round";
    var open = 0, openColour = -1; // 0 none, 1 dots, 2 bars
    for (var i = 0; i < count; ++i) {
      var at = base + STROKE.words * i, x = f[at + STROKE.x], y1 = f[at + STROKE.y1],
          y2 = f[at + STROKE.y2], colour = u[at + STROKE.colour];
      var kind = y1 === y2 ? 1 : 2;
      if (kind !== open || colour !== openColour) {
        finishPath(open);
        ctx.fillStyle = ctx.strokeStyle = cssColour(colour);
        ctx.beginPath();
        open = kind;
        openColour = colour;
      }
      if (kind === 1) {
        ctx.moveTo(x + r, y1);
        ctx.arc(x, y1, r, 0, 2 * Math.PI);
      } else {
        ctx.moveTo(x, y1);
        ctx.lineTo(x, y2);
      }
      cover(x - r, Math.min(y1, y2) - r, x + r, Math.max(y1, y2) + r);
    }
    finishPath(open);
  };
  // One device pixel a column, never smoothed into its neighbours.
  page.drawBand = function (left, columnWidth, top, bottom, pointer, count) {
    if (count === 0) return;
    if (!bandRow || bandRow.width !== count) {
      bandRow = new ImageData(count, 1);
      bandStrip.width = count;
      bandStrip.height = 1;
    }
    var data = bandRow.data, u = HEAPU32, base = pointer >> 2;
    for (var i = 0; i < count; ++i) {
      var colour = u[base + i];
      data[4 * i] = colour >> SHIFT.red & 255;
      data[4 * i + 1] = colour >> SHIFT.green & 255;
      data[4 * i + 2] = colour >> SHIFT.blue & 255;
      data[4 * i + 3] = 255;
    }
    bandStrip.getContext("2d").putImageData(bandRow, 0, 0);
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(bandStrip, left, top, count * columnWidth, bottom - top);
    cover(left, top, left + count * columnWidth, bottom);
  };
  // A short text in the captions' face, centred in its box (the core's wave::labelBox).
  var labelFont = null;
  page.drawLabel = function (text, left, top, width, height, colour) {
    labelFont = labelFont || LAYOUT.labelFontPixels + "px " + getComputedStyle(win).fontFamily;
    ctx.font = labelFont;
    ctx.fillStyle = cssColour(colour);
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.fillText(text, left + width / 2, top + height / 2);
    cover(left, top, left + width, top + height);
  };
  page.surfaceRatio = function () { return ratio; };
  page.frameShown = function (nesting) {
    ++page.frames;
    page.deepestNesting = Math.max(page.deepestNesting, nesting);
  };

  // One canvas pixel on each device pixel, `devicePixels` of them a pixel of the window: the
  // canvases take whole device pixels, reaching past the window's right and bottom edges by
  // less than one where those fall within one.
  page.fitSurface = function (devicePixels) {
    ratio = devicePixels;
    var w = Math.ceil(WIDTH * ratio - 1e-9), h = Math.ceil(HEIGHT * ratio - 1e-9);
    if (surface.width === w && surface.height === h && ctx.getTransform().a === ratio) return;
    [shown, axes].forEach(function (canvas) {
      canvas.style.width = w / ratio + "px";
      canvas.style.height = h / ratio + "px";
    });
    // The picture is persistent: keep it, scaled, until the next frame.
    var old = null;
    if (surface.width && surface.height) {
      old = document.createElement("canvas");
      old.width = surface.width;
      old.height = surface.height;
      old.getContext("2d").drawImage(surface, 0, 0);
    }
    surface.width = w;
    surface.height = h;
    ctx.fillStyle = COLOURS.window;
    ctx.fillRect(0, 0, w, h);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.imageSmoothingEnabled = true;
    drawn.empty = true;
    if (old) {
      ctx.drawImage(old, 0, 0, WIDTH, HEIGHT);
      cover(0, 0, WIDTH, HEIGHT);
    }
    drawAxes(w, h);
  };
  // The eight axis lines, 1 pixel in the text's colour as on the desktop, over the picture: level
  // and upright lines as whole device pixels, the slanted arrowheads stroked.
  var drawAxes = function (w, h) {
    axes.width = w;
    axes.height = h;
    page.drawLines(axes.getContext("2d"), LAYOUT.axes, ratio);
  };
  // Lines of the layout ([x1, y1, x2, y2] each) into a canvas of `devicePixels` a pixel.
  page.drawLines = function (a, lines, devicePixels) {
    var pen = Math.max(1, Math.round(devicePixels));
    var at = function (v) { return Math.round(v * devicePixels); };
    a.fillStyle = a.strokeStyle = COLOURS.text;
    a.lineWidth = pen;
    lines.forEach(function (l) {
      var x = Math.min(l[0], l[2]), y = Math.min(l[1], l[3]);
      if (l[0] === l[2] || l[1] === l[3]) {
        a.fillRect(at(x), at(y), at(Math.max(l[0], l[2])) - at(x) + pen,
                   at(Math.max(l[1], l[3])) - at(y) + pen);
      } else {
        a.beginPath();
        a.moveTo(at(l[0]) + pen / 2, at(l[1]) + pen / 2);
        a.lineTo(at(l[2]) + pen / 2, at(l[3]) + pen / 2);
        a.stroke();
      }
    });
  };

  // The window as shown, controls included, at the display's resolution, with the vibration graph
  // under it while it is shown: onto the clipboard where the browser allows it, else downloaded.
  page.copyPicture = function (fileName) {
    page.withGraph(windowPicture()).toBlob(function (blob) {
      var download = function () {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        link.click();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
      };
      if (!navigator.clipboard || typeof ClipboardItem !== "function") return download();
      navigator.clipboard.write([new ClipboardItem({ "image/png": blob })])
        .then(function () { page.copied = (page.copied || 0) + 1; }, download);
    }, "image/png");
  };
  // The surface and axes, then every control shown, drawn as the page's style shows it: its
  // background (the window's where it has none of its own), its frame, its text.
  var transparent = function (colour) { return /^rgba\(.*, 0\)$|^transparent$/.test(colour); };
  var windowPicture = function () {
    var out = document.createElement("canvas");
    out.width = surface.width;
    out.height = surface.height;
    var c = out.getContext("2d");
    c.drawImage(surface, 0, 0, out.width, out.height);
    c.drawImage(axes, 0, 0, out.width, out.height);
    c.scale(out.width / WIDTH, out.height / HEIGHT);
    var origin = win.getBoundingClientRect(), zoom = page.scale;
    var windowColour = getComputedStyle(win).backgroundColor;
    var edgeColour = getComputedStyle(win).getPropertyValue("--edge").trim();
    Array.prototype.forEach.call(win.children, function (e) {
      if (e.tagName === "CANVAS" || e.hidden || e.classList.contains("offscreen")) return;
      var r = e.getBoundingClientRect(), style = getComputedStyle(e);
      var x = (r.left - origin.left) / zoom, y = (r.top - origin.top) / zoom;
      var w = r.width / zoom, h = r.height / zoom;
      c.fillStyle = transparent(style.backgroundColor) ? windowColour : style.backgroundColor;
      c.fillRect(x, y, w, h);
      if (parseFloat(style.borderTopWidth) > 0) {
        c.strokeStyle = style.borderTopColor;
        c.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
      }
      var box = e.querySelector && e.querySelector("input[type=checkbox]");
      var text = e.tagName === "INPUT" ? e.value : e.textContent.trim();
      var left = x + 2;
      c.fillStyle = style.color;
      if (box) {
        c.strokeStyle = edgeColour;
        c.strokeRect(x + 2.5, y + (h - 13) / 2 + 0.5, 12, 12);
        if (box.checked) c.fillRect(x + 5, y + (h - 13) / 2 + 3, 8, 8);
        left = x + 19;
      }
      c.font = style.fontSize + " " + style.fontFamily;
      c.textBaseline = "middle";
      var centred = e.tagName === "BUTTON" || e.classList.contains("sign");
      c.textAlign = centred ? "center" : "left";
      c.fillText(text, centred ? x + w / 2 : left, y + h / 2);
    });
    return out;
  };
})();
