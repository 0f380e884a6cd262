#pragma once

// The game's side of its web page (web/pre.js is the page's side). Between frames the jobs that
// have no thread of their own run, and a write to the preference store since the last frame asks
// the page to save the data folder to IndexedDB (the page also saves when it is hidden or
// closed, and queues one more save when asked during one). The page hears of the first frame
// (its loading bar goes) and of the run's end.
namespace BrowserPage {
void Started();
void BetweenFrames();
void RunEnded(int status);
}  // namespace BrowserPage
