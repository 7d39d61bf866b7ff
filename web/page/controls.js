// The window's controls as the core reads and writes them, and the signs over the surface.
(function () {
  // In the core's order of wave::Box, wave::Check and wave::Caption.
  var boxes = LAYOUT.boxes.map($);
  var checks = LAYOUT.checks.map(function (id) { return $(id).firstChild; });
  var captions = LAYOUT.captions.map($);
  var particleControls = LAYOUT.controls
    .filter(function (c) { return c.shown === "ParticleView"; })
    .map(function (c) { return $(c.name); });
  boxes.forEach(function (box) { box.maxLength = LAYOUT.boxMaxLength; });

  page.directionTag = "";
  page.text = function (box) { return boxes[box].value; };
  page.setText = function (box, text, unreadable) {
    boxes[box].value = text;
    page.setUnreadable(box, unreadable);
  };
  page.setUnreadable = function (box, unreadable) {
    boxes[box].classList.toggle("unreadable", !!unreadable);
    if (unreadable) boxes[box].title = LAYOUT.unreadableTip;
    else boxes[box].removeAttribute("title");
  };
  page.isChecked = function (check) { return checks[check].checked ? 1 : 0; };
  page.setChecked = function (check, checked) { checks[check].checked = !!checked; };
  page.setCaption = function (caption, text) { captions[caption].textContent = text; };
  page.setDirectionTag = function (tag) { page.directionTag = tag; };
  // What a screen reader says of the direction toggle: which way the wave travels.
  page.describeDirection = function (description) { $("direction").textContent = description; };
  // Asked every frame: set only when it changes, or the page's layout would be done again.
  page.setParticleControlsVisible = function (visible) {
    particleControls.forEach(function (control) {
      if (control.hidden === !!visible) control.hidden = !visible;
    });
  };
  page.showSign = function (name, shown) { $(name).hidden = !shown; };
})();
