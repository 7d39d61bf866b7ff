// A frame drawn the plain way on a 2D context: each run of strokes of one colour and kind as one
// path (dots as discs as wide as the pen, bars stroked with round caps), then each band stretched
// unsmoothed from its row of colours. The reference the page's frames are checked against
// (pixels.test.mjs), and what the benchmark's plain page replays (bench/plainpage.html).
// `strokes` are [x, y1, y2, colour] and `bands` as the core hands them over, colours 0x00BBGGRR.
function drawPlainFrame(ctx, strokes, bands, pen) {
  "use strict";
  var rgb = function (v) { return "rgb(" + (v & 255) + "," + (v >> 8 & 255) + "," + (v >> 16 & 255) + ")"; };
  ctx.lineWidth = pen;
  ctx.lineCap = "round";
  for (var i = 0; i < strokes.length;) {
    var dots = strokes[i][1] === strokes[i][2], colour = strokes[i][3];
    ctx.fillStyle = ctx.strokeStyle = rgb(colour);
    ctx.beginPath();
    for (; i < strokes.length && (strokes[i][1] === strokes[i][2]) === dots &&
           strokes[i][3] === colour; ++i) {
      var x = strokes[i][0], y1 = strokes[i][1], y2 = strokes[i][2];
      if (dots) {
        ctx.moveTo(x + pen / 2, y1);
        ctx.arc(x, y1, pen / 2, 0, 2 * Math.PI);
      } else {
        ctx.moveTo(x, y1);
        ctx.lineTo(x, y2);
      }
    }
    if (dots) ctx.fill();
    else ctx.stroke();
  }
  bands.forEach(function (band) {
    if (!band.columns.length) return;
    var row = new ImageData(band.columns.length, 1);
    band.columns.forEach(function (v, k) {
      row.data.set([v & 255, v >> 8 & 255, v >> 16 & 255, 255], 4 * k);
    });
    var strip = document.createElement("canvas");
    strip.width = band.columns.length;
    strip.height = 1;
    strip.getContext("2d").putImageData(row, 0, 0);
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(strip, band.left, band.top, band.columns.length * band.columnWidth,
                  band.bottom - band.top);
  });
}
