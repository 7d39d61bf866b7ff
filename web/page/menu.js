// The tools' context menu on the surface, by a right click or a long press of a finger; a left
// click on the surface; and taps that go to the control under the finger.
(function () {
  var EVENTS = LAYOUT.events;
  var win = $("window"), menu = $("toolmenu");
  // What the core last said of the tools: which menu items do something now and which are
  // switched on, a bit each in the order of LAYOUT.tools.
  var available = 0, switchedOn = 0;
  page.setToolStates = function (availableItems, switchedOnItems) {
    available = availableItems;
    switchedOn = switchedOnItems;
  };

  var closeMenu = function () { menu.hidden = true; };
  var openMenu = function (clientX, clientY) {
    menu.textContent = "";
    LAYOUT.tools.forEach(function (tool, index) {
      var item = document.createElement("button");
      item.setAttribute("role", tool.switchesOn ? "menuitemcheckbox" : "menuitem");
      if (tool.switchesOn) item.setAttribute("aria-checked", String(!!(switchedOn >> index & 1)));
      item.disabled = !(available >> index & 1);
      item.innerHTML = '<span class="caption"></span><span class="key"></span>';
      item.firstChild.textContent = tool.caption;
      item.lastChild.textContent = tool.keyText;
      item.addEventListener("click", function (e) {
        e.stopPropagation();
        closeMenu();
        page.post(EVENTS.ToolChosen, index);
      });
      menu.appendChild(item);
    });
    menu.hidden = false;
    var x = Math.min(clientX, window.innerWidth - menu.offsetWidth);
    var y = Math.min(clientY, window.innerHeight - menu.offsetHeight);
    menu.style.left = Math.max(0, x) + "px";
    menu.style.top = Math.max(0, y) + "px";
    var first = menu.querySelector("button:enabled");
    if (first) first.focus();
  };
  document.addEventListener("keydown", function (e) {
    if (e.key === "Escape") closeMenu();
  }, true);
  var onSurface = function (e) { return e.target === win; };
  win.addEventListener("contextmenu", function (e) {
    if (!onSurface(e)) return;
    e.preventDefault();
    openMenu(e.clientX, e.clientY);
  });
  var LONG_PRESS_MS = 500;
  var press = null;
  win.addEventListener("pointerdown", function (e) {
    if (e.pointerType !== "touch" || !onSurface(e)) return;
    var start = { x: e.clientX, y: e.clientY };
    clearTimeout(press && press.timer);
    press = { start: start, opened: false, timer: setTimeout(function () {
      press.opened = true;
      openMenu(start.x, start.y);
    }, LONG_PRESS_MS) };
  });
  win.addEventListener("pointermove", function (e) {
    if (press && Math.hypot(e.clientX - press.start.x, e.clientY - press.start.y) > 10)
      clearTimeout(press.timer);
  });
  ["pointerup", "pointercancel"].forEach(function (type) {
    win.addEventListener(type, function () { if (press) clearTimeout(press.timer); });
  });
  document.addEventListener("pointerdown", function (e) {
    if (!menu.hidden && !menu.contains(e.target)) closeMenu();
  }, true);
  // A left click on the surface marks a particle; not the click that ends a long press. Its
  // place in the window's pixels crosses in whole steps.
  win.addEventListener("click", function (e) {
    if (!onSurface(e)) return;
    if (press && press.opened) { press = null; return; }
    var origin = win.getBoundingClientRect();
    var step = function (v) { return Math.max(0, Math.round(v / page.scale * LAYOUT.clickSteps)); };
    page.post(EVENTS.SurfaceClick, step(e.clientX - origin.left), step(e.clientY - origin.top));
  });

  // Upright on a phone the controls are about 16 CSS pixels tall, and the browser's touch
  // adjustment may move a tap's click to a larger neighbour (质点 to 纵波): such a click goes
  // to the control under the finger instead. Keyboard and screen reader clicks are no touch.
  var CONTROL = "#window > :not(canvas)";
  var touched = null;
  win.addEventListener("pointerdown", function (e) {
    // The event's target is the adjusted one too: the finger's own point tells.
    var under = e.pointerType === "touch" && document.elementFromPoint(e.clientX, e.clientY);
    touched = under ? under.closest(CONTROL) : null;
  }, true);
  win.addEventListener("click", function (e) {
    var control = touched;
    touched = null;
    if (!control || e.pointerType !== "touch" || e.target.closest(CONTROL) === control) return;
    e.preventDefault();
    e.stopPropagation();
    var box = control.querySelector("input") || control;
    // The adjusted press focused the neighbour; a tapped box is typed into.
    if (box.tabIndex >= 0) box.focus();
    control.click();
  }, true);
})();
