// The browser and the phone every web benchmark measures in: Debian's Chromium headless
// (CHROMIUM overrides), software rendering, sound muted but allowed to start, and a page with
// a phone's screen (390x844 CSS px at ratio 2, touch) and user agent.
export const launchChromium = puppeteer => puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required'],
});

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36' });
  return page;
}
