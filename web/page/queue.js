// The queue of events that only the core takes from (web/webwindow.cpp), the core's wait, and
// what goes into the queue: clicks, typing, ticks, the button keys and the tools' keys.
(function () {
  var EVENTS = LAYOUT.events, EVENT = LAYOUT.event, BUTTON_KEYS = LAYOUT.buttonKeys;
  var queue = [], wake = null;
  // What the wait in progress does when the page is hidden or shown. The page listens once: a
  // listener added and removed for every wait tells the browser each time, twice a frame.
  var visibilityChanged = null;
  document.addEventListener("visibilitychange", function () {
    if (visibilityChanged) visibilityChanged();
  });

  page.waiting = null; // what the core waits for: milliseconds, Infinity when idle
  page.ended = false;
  // Queues an event, as LAYOUT.events names its kinds; ended, the page takes no more.
  page.post = function (kind, which, key, repeat) {
    if (page.ended) return;
    var event = new Int32Array(EVENT.words);
    event[EVENT.kind] = kind;
    event[EVENT.which] = which;
    event[EVENT.key] = key || 0;
    event[EVENT.repeat] = repeat ? 1 : 0;
    queue.push(event);
    if (wake) wake();
  };
  // Moves the next queued event into the core's Event at `pointer`; 0 when there is none.
  page.nextEvent = function (pointer) {
    if (!queue.length) return 0;
    HEAP32.set(queue.shift(), pointer >> 2);
    return 1;
  };
  // The core's wait: over after `ms` milliseconds of a visible page, or as soon as an event
  // comes. A hidden page draws nothing: its wait lasts until it is shown again.
  page.wait = function (ms) {
    page.waiting = ms;
    return new Promise(function (resolve) {
      var timer = null;
      var arm = function () {
        clearTimeout(timer);
        // Whole milliseconds up, as the desktop's timer: a timer cut short to the millisecond
        // would come before the frame is due, and cost a second wait.
        if (!document.hidden && ms !== Infinity) timer = setTimeout(done, Math.ceil(ms));
      };
      var done = function () {
        clearTimeout(timer);
        wake = visibilityChanged = null;
        page.waiting = null;
        resolve();
      };
      if (queue.length) return done();
      wake = done;
      visibilityChanged = function () { if (!document.hidden) done(); else arm(); };
      arm();
    });
  };
  page.programEnded = function () {
    page.ended = true;
    queue.length = 0;
    $("ended").hidden = false;
  };

  LAYOUT.clickable.forEach(function (id, control) {
    $(id).addEventListener("click", function () { page.post(EVENTS.Click, control); });
  });
  LAYOUT.boxes.forEach(function (id, box) {
    $(id).addEventListener("input", function () { page.post(EVENTS.BoxEdited, box); });
  });
  LAYOUT.checks.forEach(function (id, check) {
    $(id).firstChild.addEventListener("change", function () {
      page.post(EVENTS.CheckChanged, check);
    });
  });
  // Space, Return and the keypad's Enter on a clickable control, the direction toggle
  // included, go to the core, whose key rule decides whether they press it: the browser's own
  // answer (a click on Space going up, one for every repeat of Enter) is held back.
  var buttonKey = function (e) {
    if (e.key === " ") return BUTTON_KEYS.Space;
    if (e.key !== "Enter") return -1;
    return e.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD ? BUTTON_KEYS.Enter
                                                                : BUTTON_KEYS.Return;
  };
  [["keydown", EVENTS.ButtonKeyDown], ["keyup", EVENTS.ButtonKeyUp]].forEach(function (type) {
    document.addEventListener(type[0], function (e) {
      var control = LAYOUT.clickable.indexOf(e.target.id), key = buttonKey(e);
      if (control < 0 || key < 0) return;
      e.preventDefault();
      page.post(type[1], control, key, e.repeat);
    }, true);
  });
  // The tools' keys, whatever has the focus, never typed into a box; whether a press the
  // browser repeats uses the tool is the core's rule.
  var pressed = function (e, key) {
    return key.letter !== null && e.code === "Key" + key.letter && e.ctrlKey === key.ctrl &&
      e.altKey === key.alt && e.shiftKey === key.shift && !e.metaKey;
  };
  document.addEventListener("keydown", function (e) {
    LAYOUT.tools.forEach(function (tool, index) {
      if (!pressed(e, tool.key)) return;
      e.preventDefault();
      e.stopPropagation();
      page.post(EVENTS.ToolKey, index, 0, e.repeat);
    });
  }, true);
})();
