// Loaded into each page under test before its own script, in every engine
// alike (the server puts it there): a clock that only moves when the test
// steps it, and the page's dialogs and uncaught errors reported to the
// server at once, since the page may be gone the next moment.
(function () {
    'use strict';
    var RealDate = Date;
    var now = __START__;
    var timers = {};
    var nextId = 1;

    function report(kind, body) {
        var xhr = new XMLHttpRequest();
        xhr.open('POST', '/__e2e/' + kind, false);
        xhr.send(JSON.stringify(body));
        return xhr.responseText;
    }
    function reportError(message) {
        report('error', { message: String(message), page: location.pathname });
    }

    function FakeDate(y, m, d, h, mi, s, ms) {
        if (!(this instanceof FakeDate))
            return new RealDate(now).toString();
        switch (arguments.length) {
        case 0: return new RealDate(now);
        case 1: return new RealDate(y);
        default: return new RealDate(y, m, d === undefined ? 1 : d, h || 0, mi || 0, s || 0, ms || 0);
        }
    }
    FakeDate.now = function () { return now; };
    FakeDate.UTC = RealDate.UTC;
    FakeDate.parse = RealDate.parse;
    FakeDate.prototype = RealDate.prototype;
    window.Date = FakeDate;

    function schedule(fn, delay, args, repeat) {
        var wait = Math.max(0, Number(delay) || 0);
        var id = nextId++;
        timers[id] = { id: id, fn: fn, args: args, at: now + wait, every: repeat ? Math.max(1, wait) : 0 };
        return id;
    }
    window.setTimeout = function (fn, delay) {
        return schedule(fn, delay, Array.prototype.slice.call(arguments, 2), false);
    };
    window.setInterval = function (fn, delay) {
        return schedule(fn, delay, Array.prototype.slice.call(arguments, 2), true);
    };
    window.clearTimeout = window.clearInterval = function (id) {
        delete timers[id];
    };

    function due(end) {
        var first = null;
        for (var id in timers) {
            var t = timers[id];
            if (t.at <= end && (!first || t.at < first.at || (t.at === first.at && t.id < first.id)))
                first = t;
        }
        return first;
    }

    // Runs every timer due within ms, in time order; an error in one is
    // reported as uncaught and the clock goes on, as a browser's would.
    function runFor(ms) {
        var end = now + ms;
        for (var fired = 0, t; (t = due(end)); ++fired) {
            if (fired > 100000)
                throw new Error('e2e clock: timers never settle');
            now = t.at;
            if (t.every)
                t.at += t.every;
            else
                delete timers[t.id];
            try {
                if (typeof t.fn === 'function')
                    t.fn.apply(window, t.args);
                else
                    (0, eval)(String(t.fn));
            } catch (e) {
                reportError(e && e.message ? e.name + ': ' + e.message : e);
            }
        }
        now = end;
    }

    // Browsers show no dialog while a page is being left (its unload
    // handler's farewell included): neither do these.
    var leaving = false;
    window.addEventListener('pagehide', function () { leaving = true; });
    window.alert = function (message) {
        if (!leaving)
            report('dialog', { type: 'alert', message: String(message) });
    };
    window.confirm = function (message) {
        if (leaving)
            return false;
        report('dialog', { type: 'confirm', message: String(message) });
        return true;
    };
    // The answer is the next one the test queued on the server; none cancels.
    window.prompt = function (message) {
        if (leaving)
            return null;
        var answer = JSON.parse(report('dialog', { type: 'prompt', message: String(message) }));
        return answer === null ? null : String(answer);
    };

    window.addEventListener('error', function (e) {
        reportError(e.error && e.error.message ? e.error.name + ': ' + e.error.message : e.message);
    });

    window.__e2e = { runFor: runFor };
})();
