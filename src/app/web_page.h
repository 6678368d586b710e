// The web build's start: the same game as the desktop's, on the browser's services.
#pragma once

#include <string>

namespace kes {

// Builds the scene on the data folder the page read from the browser's storage (or, for a
// test's address, on one of its own) and hands it to the browser's animation frames; returns
// at once. search is the page's location.search.
int RunWebPage(const std::string& search);

}  // namespace kes
