#pragma once
#include <curl/curl.h>

#include <string>

// libcurl and its two dozen libraries (TLS, Kerberos, LDAP, SSH, ...) are loaded on the first
// transfer, on the worker that makes it, not at process start: linked in, they cost the first
// frame about 15 ms of dynamic loading. Entry points keep curl's own prototypes.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_getdate) getdate = nullptr;

    // Loaded and globally set up once, from any thread; null when it cannot be, with the reason
    // in `error` (the same text on every call).
    static const CurlLibrary* Get(std::string* error = nullptr);
};
