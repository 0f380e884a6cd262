#pragma once
#include <string>

// "file://" URL of a local file, with the characters a URL cannot hold percent-encoded.
std::string FileUrl(const std::string& absolutePath);
