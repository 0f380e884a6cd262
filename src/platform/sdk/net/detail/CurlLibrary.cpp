#include "platform/sdk/net/detail/CurlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
LoadedTable<CurlLibrary> Load() {
    LoadedTable<CurlLibrary> loaded;
    SharedLibrary library;
    CurlLibrary& c = loaded.table;
    bool bound = library.Open("libcurl.so.4") & library.Bind("curl_global_init", c.global_init) &
                 library.Bind("curl_easy_init", c.easy_init) &
                 library.Bind("curl_easy_setopt", c.easy_setopt) &
                 library.Bind("curl_easy_perform", c.easy_perform) &
                 library.Bind("curl_easy_getinfo", c.easy_getinfo) &
                 library.Bind("curl_easy_strerror", c.easy_strerror) &
                 library.Bind("curl_easy_cleanup", c.easy_cleanup) &
                 library.Bind("curl_slist_append", c.slist_append) &
                 library.Bind("curl_slist_free_all", c.slist_free_all) &
                 library.Bind("curl_getdate", c.getdate);
    loaded.error = library.error();
    if (!bound) return loaded;
    if (CURLcode code = c.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = std::string("curl_global_init failed: ") + c.easy_strerror(code);
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    // A function-local static is set up once even when workers race to the first transfer,
    // which also keeps curl_global_init from racing itself.
    static const LoadedTable<CurlLibrary> loaded = Load();
    return loaded.Answer(error);
}
