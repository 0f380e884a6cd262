#pragma once
#include <string>
#include <string_view>

// A URL fit for a log line: user info and the values of query parameters may carry secrets
// (passwords, API keys), so they become "***":
//   http://user:secret@host/up?key=APIKEY&v=2#top -> http://***@host/up?key=***&v=***#top
std::string RedactUrl(std::string_view url);
