// The page in headless Chromium at a phone's landscape viewport with touch, as a child plays it:
// it loads and draws; a tap on Accept is seen by the game; the more-games feed's icons come from
// a loopback server and show, and one of them opens its store page only through the grown-up's
// check; the phone's tilt reaches the game; the boat of level 2 moves under ten seconds of a
// finger on the throttle and turns under a second finger; a reload keeps the consent and the
// progress; and nothing is logged as an error.
//
//   NODE_PATH=<puppeteer-core's node_modules> node web/test/page_test.js build-web [--shots DIR]
//
// It measures, for scripts/web's report: the time to the first frame, and the frame time at the
// phone's viewport (Chromium draws WebGL 2 with SwiftShader, on the processor).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const dir = process.argv[2];
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
                   isLandscape: true };

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}${detail ? ' (' + detail + ')' : ''}`);
  }
}

// ---- a small PNG, and reading one back (the screenshots)
function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function solidPng(size, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const row = Buffer.alloc(1 + size * 3);
  for (let x = 0; x < size; x++) row.set(rgb, 1 + x * 3);
  const raw = Buffer.concat(Array(size).fill(row));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
function readPng(bytes) {  // 8-bit RGB or RGBA, as Chromium writes them: { width, height, rgba }
  let at = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride);
  const cur = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? cur[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = cur[x * channels + k];
      out[(y * width + x) * 4 + 3] = 255;
    }
    cur.copy(prev);
  }
  return { width, height, rgba: out };
}
// How a picture is made up: its distinct colours (in steps of 8) and the share of the commonest.
function colours(picture) {
  const counts = new Map();
  for (let i = 0; i < picture.rgba.length; i += 4 * 7) {
    const key = (picture.rgba[i] >> 3) << 10 | (picture.rgba[i + 1] >> 3) << 5 |
                picture.rgba[i + 2] >> 3;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = [...counts.values()].reduce((a, b) => a + b, 0);
  return { distinct: counts.size, commonest: Math.max(...counts.values()) / total };
}
function pixelsNear(picture, rgb, tolerance) {
  let n = 0;
  for (let i = 0; i < picture.rgba.length; i += 4) {
    if (Math.abs(picture.rgba[i] - rgb[0]) <= tolerance &&
        Math.abs(picture.rgba[i + 1] - rgb[1]) <= tolerance &&
        Math.abs(picture.rgba[i + 2] - rgb[2]) <= tolerance) n++;
  }
  return n;
}

// ---- the loopback feed: three games, each icon a solid magenta square
const iconColour = [255, 0, 255];
const icon = solidPng(64, iconColour);
let iconRequests = 0;
function startFeed() {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const port = server.address().port;
      res.setHeader('Access-Control-Allow-Origin', '*');
      if (req.url === '/feed.json') {
        const games = [1, 2, 3].map((n) => ({
          id: n, bundle_id: `com.example.game${n}`, image_url: `https://store.example/game${n}`,
          active: true, image_link: `http://127.0.0.1:${port}/icon${n}.png`,
          hit_link: `https://store.example/game${n}`,
        }));
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify(games));
      } else if (/^\/icon\d\.png$/.test(req.url)) {
        iconRequests++;
        res.writeHead(200, { 'Content-Type': 'image/png' });
        res.end(icon);
      } else {
        res.writeHead(404);
        res.end();
      }
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const pageServer = await new Promise((resolve) => serve(dir, '127.0.0.1', 0, resolve));
  const feed = await startFeed();
  const feedUrl = `http://127.0.0.1:${feed.address().port}/feed.json`;
  const address = `http://127.0.0.1:${pageServer.address().port}/?trace&seed=3&feed-url=` +
                  encodeURIComponent(feedUrl);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidewatch-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-quic',
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium will not start as root with its sandbox; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile, protocolTimeout: 120000 });
  const errors = [];
  const trace = [];
  let page;
  const watch = (p) => {
    p.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
      else trace.push(m.text());
    });
    p.on('pageerror', (e) => errors.push(String(e)));
  };
  const traced = (text, since = 0) => trace.slice(since).some((line) => line.includes(text));
  const waitFor = async (fn, ms, what) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (await fn()) return true;
      await sleep(200);
    }
    console.log(`  (waited ${ms / 1000} s for ${what})`);
    return false;
  };
  const controls = () => page.evaluate(() => JSON.parse(
      Module.UTF8ToString(Module.ccall('twShownControls', 'number', [], []))));
  const control = async (name) => (await controls()).find((c) => c.name === name);
  // A finger on a control's centre, for `ms` milliseconds (a tap when short).
  // Waits until the control takes presses and stands still (buttons may slide in first).
  const press = async (name, ms = 80) => {
    let c, before;
    const found = await waitFor(async () => {
      before = c;
      c = await control(name);
      // The centre, since a breathing button grows and shrinks about it.
      return c && c.pressable && before &&
             Math.abs(before.x + before.width / 2 - c.x - c.width / 2) < 1 &&
             Math.abs(before.y + before.height / 2 - c.y - c.height / 2) < 1;
    }, 30000, name);
    if (!found) return false;
    const x = c.x + c.width / 2, y = c.y + c.height / 2;
    await page.touchscreen.touchStart(x, y);
    await sleep(ms);
    await page.touchscreen.touchEnd();
    return true;
  };
  const texts = () => page.evaluate(() => JSON.parse(
      Module.UTF8ToString(Module.ccall('twShownTexts', 'number', [], []))));
  const stored = (key) => page.evaluate(
      (k) => Module.ccall('twStoredInt', 'number', ['string'], [k]), key);
  const shoot = async (name) => {
    const bytes = await page.screenshot({ type: 'png' });
    if (shots) fs.writeFileSync(path.join(shots, name), bytes);
    return readPng(Buffer.from(bytes));
  };

  try {
    page = await browser.newPage();
    watch(page);
    await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) ' +
        'AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36' });
    const opened = Date.now();
    await page.goto(address, { waitUntil: 'load' });
    const started = await waitFor(() => page.evaluate(() => !!(Module.tw && Module.tw.started)),
                                  90000, 'the first frame');
    check('the page loads and shows its first frame', started);
    if (!started) throw new Error('no first frame');
    const firstFrame = await page.evaluate(() => Module.tw.firstFrameAt);
    console.log(`measure: first frame ${(firstFrame / 1000).toFixed(2)} s after the page was ` +
                `asked for (${((Date.now() - opened) / 1000).toFixed(1)} s seen from here)`);
    await waitFor(async () => !!(await control('acceptBtn')), 20000, 'the consent popup');
    await sleep(1500);
    const menu = colours(await shoot('web-consent.png'));
    check('the main menu is drawn (not blank)', menu.distinct >= 12 && menu.commonest < 0.9,
          `${menu.distinct} colours, the commonest ${(menu.commonest * 100).toFixed(0)} %`);
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                                  devicePixelRatio]);
    check('the canvas fills the viewport at the pixel ratio',
          canvasSize[0] === Math.round(viewport.width * canvasSize[2]) &&
          canvasSize[1] === Math.round(viewport.height * canvasSize[2]), canvasSize.join(' × '));

    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                                 Module.SDL2.audioContext.state);
    const soundBeforeTouch = await audioState();

    // Consent: a tap on Accept, seen by the game.
    const beforeAccept = trace.length;
    check('a finger can tap Accept', await press('acceptBtn'));
    check('the game sees the tap on Accept',
          await waitFor(() => traced('button pressed: acceptBtn', beforeAccept), 10000, 'Accept'));
    // Accept agrees to the privacy policy ("Privacy" 2: adverts not picked for the player).
    check('the consent is stored', await waitFor(async () => (await stored('Privacy')) === 2,
                                                 5000, 'Privacy'));
    check('the first tap takes the page fullscreen',
          await waitFor(() => page.evaluate(() => !!document.fullscreenElement), 3000,
                        'fullscreen'));
    // Phones' browsers hold sound until a touch; SDL's Web Audio resumes on the first one.
    const sound = await audioState();
    // (Headless Chromium lets sound play before any touch, so only the after is checked here.)
    check('sound plays after the first touch', sound === 'running',
          `audio ${soundBeforeTouch}, then ${sound}`);

    // The more-games feed from the loopback server: its icons are fetched and shown.
    check('the feed\'s icons are fetched from the loopback server',
          await waitFor(async () => iconRequests >= 1, 20000, 'icon requests'),
          `${iconRequests} icon requests`);
    if (await control('MoreGamesBtn') || await control('moreGamesBtn')) {
      await press((await control('MoreGamesBtn')) ? 'MoreGamesBtn' : 'moreGamesBtn');
      await sleep(1500);
    }
    const withIcons = await shoot('web-more-games.png');
    check('the feed\'s icons show', pixelsNear(withIcons, iconColour, 24) > 200,
          `${pixelsNear(withIcons, iconColour, 24)} icon pixels`);

    // A promoted game's icon leads out of the game: the grown-up's check asks first, and only
    // its right answer, typed on the keypad with one finger and OK held, opens the store page in
    // a new tab (window.open, recorded here instead of opening a tab).
    await page.evaluate(() => {
      window.twOpened = [];
      window.open = (address) => { window.twOpened.push(address); return {}; };
    });
    const tabsOpened = () => page.evaluate(() => window.twOpened.slice());
    await press('iconPlace0');
    const asked = await waitFor(async () => !!(await control('gateKeyOk')), 5000, 'the gate');
    if (asked && shots) {
      await sleep(600);  // the popup's opening
      await shoot('web-grown-up-gate.png');
    }
    const question = asked ? (await texts()).map((t) => t.text).find((t) => /\d+ x \d+/.test(t))
                           : null;
    check('a tap on a promoted game asks the grown-up first and opens nothing yet',
          asked && question && (await tabsOpened()).length === 0,
          `gate ${asked}, question ${JSON.stringify(question)}, opened ${await tabsOpened()}`);
    if (question) {
      const [, left, right] = question.match(/(\d+) x (\d+)/);
      for (const digit of String(Number(left) * Number(right))) await press(`gateKey${digit}`);
      await press('gateKeyOk', 1400);
    }
    check('the grown-up\'s right answer opens the store page in a new tab',
          await waitFor(async () => (await tabsOpened()).length === 1, 5000, 'window.open') &&
          /^https:\/\/.*com\.example\.game1$/.test((await tabsOpened())[0]),
          `opened ${JSON.stringify(await tabsOpened())}`);

    // The phone's tilt: the browser's device orientation reaches the game as gravity in the
    // screen's frame (a landscape phone, its top edge raised by 30 degrees, rolls gravity to
    // the screen's right; web/tilt.h).
    const angle = await page.evaluate(() => screen.orientation ? screen.orientation.angle : 0);
    await page.evaluate(() => window.dispatchEvent(new DeviceOrientationEvent(
        'deviceorientation', { alpha: 0, beta: 30, gamma: 0 })));
    await sleep(300);
    const tilt = await page.evaluate(() => [0, 1, 2].map(
        (axis) => Module.ccall('twTilt', 'number', ['number'], [axis])));
    const wantX = angle === 90 ? 0.5 : angle === 270 ? -0.5 : 0;
    check('the device orientation reaches the game as the phone\'s tilt',
          Math.abs(tilt[0] - wantX) < 0.01 && Math.abs(tilt[2] + 0.866) < 0.01,
          `screen at ${angle} degrees, gravity ${tilt.map((v) => v.toFixed(3)).join(', ')}`);

    // Frame time at the phone's viewport.
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const tick = (now) => {
        times.push(now - last);
        last = now;
        if (times.length < 60) requestAnimationFrame(tick);
        else resolve(times.slice(5));
      };
      requestAnimationFrame(tick);
    }));
    frames.sort((a, b) => a - b);
    console.log(`measure: frame time at ${viewport.width} × ${viewport.height}: median ` +
                `${frames[frames.length >> 1].toFixed(1)} ms on the main menu`);

    // Hidden, the game waits: no frame runs until the page shows again.
    const framesNow = () => page.evaluate(() => Module.tw.frames);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(300);
    const hiddenFrom = await framesNow();
    await sleep(1000);
    const hiddenTo = await framesNow();
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(1000);
    const shownAgain = await framesNow();
    check('a hidden page runs no frame, and the game goes on when it shows',
          hiddenTo === hiddenFrom && shownAgain > hiddenTo,
          `${hiddenFrom} → ${hiddenTo} hidden, ${shownAgain} shown`);

    // Upright, the "turn your phone" card shows and the game waits.
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width,
                             isLandscape: false });
    await sleep(500);
    const uprightFrom = await framesNow();
    await sleep(800);
    const card = await page.evaluate(() => !document.getElementById('turn').hidden);
    const uprightTo = await framesNow();
    if (shots) await shoot('web-turn-your-phone.png');
    await page.setViewport(viewport);
    await sleep(1000);
    check('held upright, the card asks to turn the phone and the game waits',
          card && uprightTo === uprightFrom && (await framesNow()) > uprightTo);

    // A lost WebGL context: the game makes its pictures again once the browser gives it back.
    await page.evaluate(() => {
      const ext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      ext.loseContext();
      setTimeout(() => ext.restoreContext(), 600);
    });
    await sleep(2500);
    const restored = colours(await shoot('web-after-context-loss.png'));
    check('after a lost WebGL context the menu is drawn again',
          restored.distinct >= 12 && restored.commonest < 0.9,
          `${restored.distinct} colours`);

    // Level 2 by touch: Play, level 2, the gun, the story, then a finger on the throttle.
    await page.reload({ waitUntil: 'load' });  // back to the menu without the panel open
    await waitFor(() => page.evaluate(() => !!(Module.tw && Module.tw.started)), 90000, 'reload');
    for (const step of ['PlayBtn', 'level2Btn', 'PlayLevelBtn', 'SelectBtn']) {
      if (!(await press(step))) console.log(`  could not press ${step}`);
      await sleep(400);
    }
    check('the story of level 2 shows', await press('StoryPlayBtn'));
    await sleep(1500);
    const shown = (await controls()).filter((c) => c.pressable).map((c) => c.name);
    console.log(`  level 2's controls: ${shown.join(', ')}`);
    const at = () => page.evaluate(() => [0, 2].map((axis) => Module.ccall(
        'twObjectPosition', 'number', ['string', 'number'], ['playerBoat', axis])));
    const heading = (a, b) => Math.atan2(b[0] - a[0], b[1] - a[1]) * 180 / Math.PI;
    const held = shown.includes('gasBtn') && shown.includes('steerLeftBtn');
    const centre = async (name) => {
      const c = await control(name);
      return [c.x + c.width / 2, c.y + c.height / 2];
    };
    // One finger holds Go for ten seconds; after four, a second finger holds the left turn as
    // well: the boat goes ahead, then turns.
    const from = await at();
    const heldFrom = await page.evaluate(() => performance.now());
    const framesAtGas = await framesNow();
    let ahead = from, turning = from, to = from;
    if (held) {
      const gas = await page.touchscreen.touchStart(...await centre('gasBtn'));
      await sleep(4000);
      ahead = await at();
      const steer = await page.touchscreen.touchStart(...await centre('steerLeftBtn'));
      await sleep(4000);
      turning = await at();
      await sleep(2000);
      to = await at();
      await steer.end();
      await gas.end();
    } else {
      await sleep(10000);
      to = await at();
    }
    const moved = Math.hypot(to[0] - from[0], to[1] - from[1]);
    const heldFor = (await page.evaluate(() => performance.now())) - heldFrom;
    const turned = Math.abs(((heading(turning, to) - heading(from, ahead)) + 540) % 360 - 180);
    console.log(`measure: level 2 by touch: the boat moved ${moved.toFixed(1)} m and turned ` +
                `${turned.toFixed(0)} degrees; frame time ` +
                `${(heldFor / Math.max(1, (await framesNow()) - framesAtGas)).toFixed(1)} ms`);
    await shoot('web-boat-level-2.png');
    check('ten seconds of level 2 by touch move the boat', held && moved > 5,
          `controls ${held ? 'found' : 'not found'}, moved ${moved.toFixed(1)} m in ` +
          `${(heldFor / 1000).toFixed(1)} s`);
    check('two fingers at once: Go held and a turn added, the boat turns', held && turned > 20,
          `turned ${turned.toFixed(0)} degrees`);
    const levelNow = await stored('currentLevel');

    // A reload keeps the consent and the progress, from the browser's storage.
    const beforeReload = trace.length;
    await page.reload({ waitUntil: 'load' });
    await waitFor(() => page.evaluate(() => !!(Module.tw && Module.tw.started)), 90000, 'reload');
    await waitFor(async () => !!(await control('PlayBtn')), 20000, 'the main menu');
    await sleep(500);
    check('after a reload the consent is kept', (await stored('Privacy')) === 2);
    check('after a reload the progress is kept', levelNow === 2 &&
          (await stored('currentLevel')) === 2, `currentLevel ${await stored('currentLevel')}`);
    const consentAgain = await control('acceptBtn');
    check('after a reload the consent popup does not ask again',
          !consentAgain || !consentAgain.pressable);
    void beforeReload;

    // A window whose storage cannot be used (as in some private windows): it says so once and
    // the game plays on.
    const closed = await browser.newPage();
    watch(closed);
    await closed.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await closed.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('no storage here'); };
    });
    await closed.goto(address, { waitUntil: 'load' });
    const playsOn = await waitFor(() => closed.evaluate(() => !!(Module.tw && Module.tw.started)),
                                  90000, 'the first frame without storage');
    const told = await closed.evaluate(() => {
      const box = document.getElementById('notice');
      return box.hidden ? '' : box.textContent;
    });
    check('without storage the page says once that progress is not kept, and plays on',
          playsOn && /cannot keep your progress/.test(told), told || 'no notice');
    await closed.close();
  } catch (e) {
    check('the test ran to its end', false, String(e && e.stack || e));
  } finally {
    check('no console error', errors.length === 0, errors.slice(0, 5).join(' | '));
    await browser.close();
    pageServer.close();
    feed.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log(String(e && e.stack || e));
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
