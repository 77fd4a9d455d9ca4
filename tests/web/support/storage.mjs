// Looking into the game's storage from beside the game: a page of its origin
// that does not run it, and the progress lock that one tab of the game holds.

// A page of the game's origin without the game, to look into its storage.
export async function blankPageOf(browser, server) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('/blank')) request.respond({ status: 200, contentType: 'text/html', body: '<!doctype html><title>blank</title>' });
    else request.continue();
  });
  await page.goto(server.url + 'blank');
  return page;
}

// Waits until no tab holds the game's progress lock: a closed tab lets go of
// it a moment after it has gone.
export function untilProgressLockFree(page) {
  return page.waitForFunction(async () => {
    const state = await navigator.locks.query();
    return !state.held.some((lock) => lock.name === 'truckgame-progress');
  }, { timeout: 10000, polling: 50 });
}
